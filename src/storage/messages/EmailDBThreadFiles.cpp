// The mail store's jobs on its own thread: a folder's messages exported as ".eml" files and the
// ".eml" files of a disk folder imported into a folder.
#include <algorithm>
#include <future>
#include <iterator>
#include <thread>
#include <vector>

#include <QDir>
#include <QFileInfo>

#include "platform/base/Messages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"

namespace {

// Imported messages are stored in batches, each one transaction: a commit of its own for every
// message synced the file once per message, and a commit each percent still spent most of the time
// waiting for the disk. A batch is a twentieth of the files, at most this many and the bytes below,
// so that it stays small in memory and the file is locked only briefly; the progress reports what is
// stored.
constexpr qsizetype ImportBatches = 20;
constexpr qsizetype MaxImportBatch = 1024;
constexpr qsizetype MaxImportBatchBytes = qsizetype {32} << 20;
// Parsing and compressing the messages is most of an import's time: a batch is parsed by a thread
// for each core but the one that stores the batch before, at least three and at most eight.
qsizetype ImportReaders() {
    static const qsizetype readers =
        std::clamp<qsizetype>(static_cast<qsizetype>(std::thread::hardware_concurrency()) - 1, 3, 8);
    return readers;
}

// Reports the whole-number percentage whenever it changes.
class TProgress {
public:
    TProgress(plat::HWND aWindow, int32_t aFolderID, qsizetype aTotal)
        : FWindow(aWindow), FFolderID(aFolderID), FTotal(aTotal) {
        Post(0);
    }
    void Done(qsizetype aCount) {
        const int32_t percent = Percent(aCount);
        if (percent != FLast)
            Post(percent);
    }

private:
    [[nodiscard]] int32_t Percent(qsizetype aCount) const {
        return static_cast<int32_t>(aCount * 100 / FTotal);
    }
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

TEmailDBThread::TReadFiles TEmailDBThread::ReadMessageFiles(const QDir& aFolder, const QStringList& aNames,
                                                            qsizetype aMaxBytes) {
    if (aNames.isEmpty())
        return {};
    const qsizetype readers = ImportReaders();
    const qsizetype part = (aNames.size() + readers - 1) / readers;
    std::vector<std::future<TReadFiles>> others;
    for (qsizetype first = part; first < aNames.size(); first += part)
        others.push_back(
            std::async(std::launch::async, [&aFolder, names = aNames.mid(first, part), aMaxBytes, readers] {
                return ReadMessageFilesHere(aFolder, names, aMaxBytes / readers);
            }));
    TReadFiles read = ReadMessageFilesHere(aFolder, aNames.mid(0, part), aMaxBytes / readers);
    // The rows follow one another up to the first part that ended early; the parts after it are
    // dropped, to be read again by the next batch.
    bool whole =
        !read.Unreadable && static_cast<qsizetype>(read.Rows.size()) == std::min(part, aNames.size());
    qsizetype first = part;
    for (std::future<TReadFiles>& other : others) {
        TReadFiles more = other.get();
        if (!whole)
            continue;
        read.Unreadable = more.Unreadable;
        whole = !more.Unreadable &&
                static_cast<qsizetype>(more.Rows.size()) == std::min(part, aNames.size() - first);
        std::move(more.Rows.begin(), more.Rows.end(), std::back_inserter(read.Rows));
        first += part;
    }
    return read;
}

TEmailDBThread::TReadFiles
TEmailDBThread::ReadMessageFilesHere(const QDir& aFolder, const QStringList& aNames, qsizetype aMaxBytes) {
    TReadFiles read;
    read.Rows.reserve(static_cast<size_t>(aNames.size()));
    TArticle message;
    qsizetype bytes = 0;
    for (const QString& name : aNames) {
        if (bytes >= aMaxBytes)
            break;
        TMessageRow row;
        int32_t flags = 0;
        if (message.LoadFromFile(aFolder.filePath(name))) {
            flags = message.HasBody() ? FlagBody : 0;
            if (message.HasAttachments())
                flags |= FlagBody | FlagAttachments;
        }
        if (message.IsEmpty() || !MakeMessageRow(message, flags, 0, row)) {
            read.Unreadable = true;
            break;
        }
        bytes += row.Stream.size() + row.Text.size() * 2;
        read.Rows.push_back(std::move(row));
    }
    return read;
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
        TProgress progress(aWindow, aFolderID, files.size());
        // The next batch is read and parsed, which costs most, while this one is written and synced.
        const auto read = [&](qsizetype aFirst) {
            const qsizetype end =
                std::min(files.size(),
                         aFirst + std::clamp<qsizetype>(files.size() / ImportBatches, 1, MaxImportBatch));
            return std::async(std::launch::async, [&folder, names = files.mid(aFirst, end - aFirst)] {
                return ReadMessageFiles(folder, names, MaxImportBatchBytes);
            });
        };
        qsizetype count = 0;
        std::future<TReadFiles> reading = read(0);
        for (;;) {
            const TReadFiles batch = reading.get();
            const qsizetype after = count + static_cast<qsizetype>(batch.Rows.size());
            // A file that holds no message ends the import after the ones before it.
            const bool more = !batch.Unreadable && after < files.size() && !Terminated() && !StopProcessing();
            if (more)
                reading = read(after);
            const size_t stored = InsertMessageRows(batch.Rows, aFolderID);
            count += static_cast<qsizetype>(stored);
            progress.Done(count);
            if (!more || stored != batch.Rows.size())
                break;
        }
        done = count == files.size();
        SetStatus(DBSTATUS_READY);
    }
    if (aWindow != 0)
        static_cast<void>(plat::PostMessage(aWindow, EMAILDB_IMPORT_DONE, done ? 1 : 0, aFolderID));
    SetStopProcessing(false);
    return done;
}
