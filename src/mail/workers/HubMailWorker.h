#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

class TDownloadManager;
class TEmailThread;
class TMailWorkerTab;
class THubIMAPThreadServices;
class THubMailCheckQueue;
class THubMailWorkerStore;

// A mail tab's worker on the hub: the worker thread with its store, its check queue and its IMAP
// account threads, started at construction and stopped, IMAP threads first, at destruction. The
// tab posts its requests to ThreadID once WorkerReady has arrived.
class THubMailWorker {
public:
    THubMailWorker(TDownloadManager& aHub, TMailWorkerTab& aTab);
    ~THubMailWorker();
    THubMailWorker(const THubMailWorker&) = delete;
    THubMailWorker& operator=(const THubMailWorker&) = delete;

    [[nodiscard]] plat::DWORD ThreadID() const;
    [[nodiscard]] TEmailThread& Worker() { return *FWorker; }

private:
    std::unique_ptr<THubMailWorkerStore> FStore;
    std::unique_ptr<THubMailCheckQueue> FChecks;
    std::unique_ptr<THubIMAPThreadServices> FIMAPServices;
    std::unique_ptr<TEmailThread> FWorker;
};
