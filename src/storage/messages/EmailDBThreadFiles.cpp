// The mail store's jobs on its own thread: a folder's messages exported as ".eml" files and the
// ".eml" files of a disk folder imported into a folder.
#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "platform/base/Messages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/MailStoreMessages.h"

namespace {

// Imported messages are stored in batches, each one transaction: a commit of its own for every
// message synced the file once per message, and each commit journals anew the index pages its rows
// touch, so a commit for each tenth of the files still cost about a tenth more than one for each
// fifth. A batch is a fifth of the files, at most this many and about the bytes below, so that the
// progress moves, the batch stays small in memory and the file is locked for a fraction of a
// second; the progress reports what is stored.
constexpr qsizetype ImportBatches = 5;
constexpr qsizetype MaxImportBatch = 4096;
constexpr qsizetype ImportBatchBytes = qsizetype {16} << 20;
// Parsing and compressing the messages is most of an import's time: a batch is parsed by a thread
// for each core the program may use but the one that stores the batch before, at least three and
// at most eight.
qsizetype ImportReaders() {
    static const qsizetype readers = std::clamp<qsizetype>(QThread::idealThreadCount() - 1, 3, 8);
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

bool TEmailDBThread::ReadMessageFile(TArticle& aMessage, const QString& aPath, TMessageRow& aRow) {
    int32_t flags = 0;
    if (aMessage.LoadFromFile(aPath)) {
        flags = aMessage.HasBody() ? FlagBody : 0;
        if (aMessage.HasAttachments())
            flags |= FlagBody | FlagAttachments;
    }
    return !aMessage.IsEmpty() && MakeMessageRow(aMessage, flags, 0, aRow);
}

TEmailDBThread::TReadFiles TEmailDBThread::ReadMessageFiles(const QDir& aFolder, const QStringList& aNames,
                                                            qsizetype aMaxBytes) {
    const qsizetype count = aNames.size();
    // Each reader takes the next file when it is done with one, so that a large message or a
    // reader the system holds back does not keep the others waiting at the end of the batch.
    std::vector<std::optional<TMessageRow>> rows(static_cast<size_t>(count));
    std::atomic<qsizetype> next {0};
    std::atomic<qsizetype> bytes {0};
    // The first file that holds no message; no reader takes one after it.
    std::atomic<qsizetype> unreadable {count};
    const auto readFiles = [&] {
        TArticle message;
        while (bytes.load() < aMaxBytes) {
            const qsizetype index = next.fetch_add(1);
            if (index >= unreadable.load())
                return;
            TMessageRow row;
            if (!ReadMessageFile(message, aFolder.filePath(aNames[index]), row)) {
                qsizetype first = unreadable.load();
                while (index < first && !unreadable.compare_exchange_weak(first, index)) {
                }
                return;
            }
            bytes += row.Stream.size() + row.Text.size() * 2;
            rows[static_cast<size_t>(index)] = std::move(row);
        }
    };
    std::vector<std::future<void>> others;
    for (qsizetype reader = 1; reader < std::min(ImportReaders(), count); ++reader)
        others.push_back(std::async(std::launch::async, readFiles));
    readFiles();
    for (std::future<void>& other : others)
        other.get();
    // The rows follow one another up to the first file not read: the one that holds no message,
    // or one left for the next batch once the rows held enough bytes.
    TReadFiles read;
    read.Rows.reserve(rows.size());
    for (std::optional<TMessageRow>& row : rows) {
        if (!row)
            break;
        read.Rows.push_back(std::move(*row));
    }
    read.Unreadable =
        static_cast<qsizetype>(read.Rows.size()) == unreadable.load() && unreadable.load() < count;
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
            const qsizetype size = std::clamp<qsizetype>(files.size() / ImportBatches, 1, MaxImportBatch);
            return std::async(std::launch::async, [&folder, names = files.mid(aFirst, size)] {
                return ReadMessageFiles(folder, names, ImportBatchBytes);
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
