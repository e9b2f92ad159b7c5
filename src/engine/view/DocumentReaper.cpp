#include "engine/view/DocumentReaper.h"

#include "engine/document/Document.h"

TDocumentReaper::TDocumentReaper() : FThread([this] { Run(); }) {}

TDocumentReaper::~TDocumentReaper() {
    {
        const std::lock_guard guard(FLock);
        FEnding = true;
    }
    FWake.notify_one();
    FThread.join();
}

void TDocumentReaper::Retire(std::unique_ptr<TDocument> aDocument) {
    if (aDocument == nullptr)
        return;
    aDocument->Retire();
    {
        const std::lock_guard guard(FLock);
        FQueue.push_back(std::move(aDocument));
    }
    FWake.notify_one();
}

void TDocumentReaper::Run() {
    std::unique_lock lock(FLock);
    for (;;) {
        FWake.wait(lock, [this] { return FEnding || !FQueue.empty(); });
        std::vector<std::unique_ptr<TDocument>> due = std::move(FQueue);
        FQueue.clear();
        lock.unlock();
        due.clear();
        lock.lock();
        if (FEnding && FQueue.empty())
            return;
    }
}
