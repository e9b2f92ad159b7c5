/*
 * Keeps retired documents in a queue that a worker thread empties, either once loading has been
 * quiet long enough or when a document's own deadline passes. Callers change the queue and the
 * load state under one lock and wake the worker, which then works out its next waiting time again.
 */
#include "engine/view/DocumentReaper.h"

#include <algorithm>

#include "engine/document/Document.h"

TDocumentReaper::TDocumentReaper(TDuration aLongestWait, TDuration aQuiet)
    : FLongestWait(aLongestWait), FQuiet(aQuiet), FThread([this] { Run(); }) {}

TDocumentReaper::~TDocumentReaper() {
    {
        // Set under the lock, so the worker cannot miss it between its check and its wait.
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
        // The deadline is fixed here; later loads do not move it.
        FQueue.push_back({std::move(aDocument), std::chrono::steady_clock::now() + FLongestWait});
    }
    FWake.notify_one();
}

void TDocumentReaper::LoadStarted() {
    const std::lock_guard guard(FLock);
    FLoading = true;
}

void TDocumentReaper::LoadEnded() {
    {
        const std::lock_guard guard(FLock);
        FLoading = false;
        FLoadEndedAt = std::chrono::steady_clock::now();
    }
    FWake.notify_one();
}

// The caller holds FLock.
TDocumentReaper::TTime TDocumentReaper::QuietAt() const {
    return FLoading ? TTime::max() : FLoadEndedAt + FQuiet;
}

void TDocumentReaper::Run() {
    std::unique_lock lock(FLock);
    for (;;) {
        if (FQueue.empty()) {
            if (FEnding)
                return;
            FWake.wait(lock);
            continue;
        }
        const TTime now = std::chrono::steady_clock::now();
        const TTime quietAt = FEnding ? now : QuietAt();
        std::vector<TRetired> due;
        TTime next = quietAt;
        for (auto it = FQueue.begin(); it != FQueue.end();) {
            // With a load ended at 10.0 s and the default times, a document retired at 6.0 goes at
            // 10.5, before its deadline of 11.0.
            if (now >= quietAt || now >= it->FreeBy) {
                due.push_back(std::move(*it));
                it = FQueue.erase(it);
            } else {
                next = std::min(next, it->FreeBy);
                ++it;
            }
        }
        if (due.empty()) {
            FWake.wait_until(lock, next);
            continue;
        }
        // Destroying documents without the lock keeps Retire and the load calls from blocking on
        // it.
        lock.unlock();
        due.clear();
        lock.lock();
    }
}
