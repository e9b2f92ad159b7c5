/*
 * Runs disk jobs one after another on a worker thread, taking them from a queue and announcing
 * each finished one with a signal. FQueueLock guards the queue; FResultsLock guards the entries
 * and the error text, which are stored before Answered is emitted so that the receiver finds them
 * in place. Stopping is final, as FStopping is not set back.
 */
#include "ftp/explorer/LocalExplorerThread.h"

#include "ftp/LocalFiles.h"

TLocalExplorerThread::TLocalExplorerThread(TTrash aTrash, QObject* aParent)
    : QThread(aParent), FTrash(std::move(aTrash)) {
    // A queued signal copies its arguments between threads, which needs the enum known to the
    // meta-type system.
    qRegisterMetaType<TLocalExplorerThread::TRequest>();
}

// A QThread must not be destroyed while it runs. Repeating this after the explorer has already
// stopped the thread does no harm.
TLocalExplorerThread::~TLocalExplorerThread() {
    StopProcessing();
    wait();
}

void TLocalExplorerThread::Post(TRequest aRequest, uint32_t aID, const QStringList& aPaths) {
    {
        const std::lock_guard lock(FQueueLock);
        FQueue.push_back({aRequest, aID, aPaths});
    }
    FQueueWake.notify_one();
}

void TLocalExplorerThread::StopProcessing() {
    FStopping = true;
    FQueueWake.notify_all();
}

TFileInfoNodes TLocalExplorerThread::TakeResultList() {
    const std::lock_guard lock(FResultsLock);
    // Leaves an empty list behind, so a second call returns nothing until another listing
    // succeeds.
    return std::exchange(FResultList, {});
}

QString TLocalExplorerThread::LastErrorMsg() const {
    const std::lock_guard lock(FResultsLock);
    return FLastErrorMsg;
}

void TLocalExplorerThread::run() {
    Q_EMIT Ready();
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(FQueueLock);
            FQueueWake.wait(lock, [this] { return FStopping.load() || !FQueue.empty(); });
            // Tested before the queue is read: jobs still waiting at the stop are dropped.
            if (FStopping)
                return;
            job = std::move(FQueue.front());
            FQueue.pop_front();
        }
        // The queue lock is released by now, so Post does not wait for the disk.
        QString error;
        bool success = false;
        try {
            success = Perform(job, error);
        } catch (const std::exception& exception) {
            error = QString::fromLocal8Bit(exception.what());
        }
        {
            const std::lock_guard lock(FResultsLock);
            // Stored after a success too, so the text of an earlier failure does not linger.
            FLastErrorMsg = error;
        }
        if (FStopping)
            return;
        Q_EMIT Answered(job.Request, success, job.ID);
    }
}

bool TLocalExplorerThread::Perform(const TJob& aJob, QString& aError) {
    if (aJob.Paths.isEmpty() || aJob.Paths.first().isEmpty())
        return false;
    const QString& path = aJob.Paths.first();
    switch (aJob.Request) {
    case TRequest::ListFolder: {
        // Filled without the lock and moved in when complete; a failed listing leaves FResultList
        // as it was.
        TFileInfoNodes entries;
        if (!TLocalFiles::List(path, FStopping, entries, aError))
            return false;
        const std::lock_guard lock(FResultsLock);
        FResultList = std::move(entries);
        return true;
    }
    case TRequest::DeleteFiles:
    case TRequest::DeleteFolder: {
        // Every item is tried; the answer is a success only when every one reached the trash.
        bool all = true;
        for (const QString& item : aJob.Paths) {
            QString error;
            if (!FTrash.Move(item, error)) {
                all = false;
                // Failures are joined one per line, as "path: reason".
                aError += (aError.isEmpty() ? QString() : QStringLiteral("\n")) + item +
                          QStringLiteral(": ") + error;
            }
        }
        return all;
    }
    case TRequest::AddFolder:
        return TLocalFiles::MakeFolder(path, aError);
    case TRequest::RenameFolder:
    case TRequest::RenameFile:
        // The size test comes first and keeps at(1) within the list.
        return aJob.Paths.size() == 2 && TLocalFiles::RenameNoReplace(path, aJob.Paths.at(1), aError);
    }
    return false;
}
