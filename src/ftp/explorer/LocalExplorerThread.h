#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include <QStringList>
#include <QThread>

#include "ftp/Trash.h"
#include "ftp/explorer/FileInfoNode.h"

// Does the disk work of the local explorer, one request at a time: listing a folder, moving files
// and folders to the trash, making a folder, renaming without replacing. Each request is answered
// with Answered (queued to the explorer's thread); the entries and the error text wait here until
// the explorer takes them.
class TLocalExplorerThread : public QThread {
    Q_OBJECT
public:
    enum class TRequest { ListFolder, DeleteFiles, DeleteFolder, AddFolder, RenameFolder, RenameFile };

    explicit TLocalExplorerThread(TTrash aTrash, QObject* aParent = nullptr);
    ~TLocalExplorerThread() override;

    void Post(TRequest aRequest, uint32_t aID, const QStringList& aPaths);
    // Ends the thread; a listing stops at its next entry and no answer follows.
    void StopProcessing();

    [[nodiscard]] TFileInfoNodes TakeResultList();
    [[nodiscard]] QString LastErrorMsg() const;

Q_SIGNALS:
    void Ready();
    void Answered(TLocalExplorerThread::TRequest aRequest, bool aSuccess, quint32 aID);

protected:
    void run() override;

private:
    struct TJob {
        TRequest Request;
        uint32_t ID;
        QStringList Paths;
    };
    [[nodiscard]] bool Perform(const TJob& aJob, QString& aError);

    TTrash FTrash;
    std::mutex FQueueLock;
    std::condition_variable FQueueWake;
    std::deque<TJob> FQueue;
    std::atomic<bool> FStopping {false};
    mutable std::mutex FResultsLock;
    TFileInfoNodes FResultList;
    QString FLastErrorMsg;
};

Q_DECLARE_METATYPE(TLocalExplorerThread::TRequest)
