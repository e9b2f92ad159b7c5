// The mail store's jobs on its own thread: a folder's messages exported as ".eml" files and the
// ".eml" files of a disk folder imported into a folder.
#include <QDir>
#include <QFileInfo>

#include "platform/base/Messages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"

namespace {

// Reports the whole-number percentage whenever it changes.
class TProgress {
public:
    TProgress(plat::HWND aWindow, int32_t aFolderID, qsizetype aTotal)
        : FWindow(aWindow), FFolderID(aFolderID), FTotal(aTotal) {
        Post(0);
    }
    void Done(qsizetype aCount) {
        const auto percent = static_cast<int32_t>(aCount * 100 / FTotal);
        if (percent != FLast)
            Post(percent);
    }

private:
    void Post(int32_t aPercent) {
        FLast = aPercent;
        if (FWindow != 0)
            static_cast<void>(
                plat::PostMessage(FWindow, EMAILDB_PROGRESS, static_cast<plat::WPARAM>(aPercent), FFolderID));
    }
    plat::HWND FWindow;
    int32_t FFolderID;
    qsizetype FTotal;
    int32_t FLast = -1;
};

} // namespace

bool TEmailDBThread::ExportMessages(plat::HWND aWindow, int32_t aFolderID) {
    bool done = false;
    std::vector<int32_t> ids;
    {
        const TGuard guard(*this, false);
        if (guard.Allowed())
            static_cast<void>(Select(QStringLiteral("SELECT id FROM messages WHERE (msg_folderid=?) "),
                                     {int64_t {aFolderID}}, [&](const TSQLiteStatement& aRow) {
                                         ids.push_back(static_cast<int32_t>(aRow.ColumnInt64(0)));
                                         return !Terminated() && !StopProcessing();
                                     }));
    }
    const QString path = Path();
    const QFileInfo folder(path);
    if (!ids.empty() && !Terminated() && !StopProcessing() && !path.isEmpty() && folder.isDir()) {
        SetStatus(DBSTATUS_BUSY);
        TArticle message;
        TProgress progress(aWindow, aFolderID, static_cast<qsizetype>(ids.size()));
        qsizetype count = 0;
        for (const int32_t id : ids) {
            if (Terminated() || StopProcessing())
                break;
            bool read = false;
            {
                const TGuard guard(*this, false);
                QByteArray stream;
                if (guard.Allowed())
                    static_cast<void>(
                        Select(QStringLiteral("SELECT msg_datastream FROM messages WHERE (id=?);"),
                               {int64_t {id}}, [&](const TSQLiteStatement& aRow) {
                                   stream = Blob(aRow, 0);
                                   return false;
                               }));
                read = message.LoadFromCompressedStream(stream);
            }
            // A header-only row has nothing to export.
            if (read && message.ExportToPath(path).isEmpty())
                break;
            progress.Done(++count);
        }
        done = count == static_cast<qsizetype>(ids.size());
        SetStatus(DBSTATUS_READY);
    }
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, EMAILDB_EXPORT_DONE, done ? 1 : 0, aFolderID));
    SetStopProcessing(false);
    return done;
}

bool TEmailDBThread::ImportMessages(plat::HWND aWindow, int32_t aFolderID) {
    bool done = false;
    const QString path = Path();
    const QDir folder(path);
    const QStringList files = path.isEmpty() || !folder.exists()
                                  ? QStringList {}
                                  : folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    if (!files.isEmpty() && !Terminated() && !StopProcessing()) {
        SetStatus(DBSTATUS_BUSY);
        TArticle message;
        TProgress progress(aWindow, aFolderID, files.size());
        qsizetype count = 0;
        for (const QString& name : files) {
            if (Terminated() || StopProcessing())
                break;
            if (!message.LoadFromFile(folder.filePath(name)))
                break;
            int32_t flags = message.HasBody() ? FlagBody : 0;
            if (message.HasAttachments())
                flags |= FlagBody | FlagAttachments;
            bool exists = false;
            {
                const TGuard guard(*this, false);
                if (!guard.Allowed() || aFolderID <= 0 ||
                    !InsertMessageRow(message, aFolderID, flags, 0, exists, nullptr))
                    break;
            }
            progress.Done(++count);
        }
        done = count == files.size();
        SetStatus(DBSTATUS_READY);
    }
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, EMAILDB_IMPORT_DONE, done ? 1 : 0, aFolderID));
    SetStopProcessing(false);
    return done;
}
