#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TDocument;

// Frees the documents a window no longer shows on a thread of its own: the tree of a long page takes
// longer to free than the next page takes to start, and the window would stand still meanwhile.
// Each document's engine is stopped before it is handed over, so nothing of it runs any more.
//
// The freeing waits while a page loads, and for a quiet moment after: the freed nodes go back to the
// heap the loading page's engine takes its own from, and the two would take turns at its lock. No
// document waits longer than aLongestWait, however long the loads go on.
class TDocumentReaper {
public:
    using TDuration = std::chrono::steady_clock::duration;

    explicit TDocumentReaper(TDuration aLongestWait = std::chrono::seconds(5),
                             TDuration aQuiet = std::chrono::milliseconds(500));
    // Frees what is still handed over, however busy, then ends.
    ~TDocumentReaper();
    TDocumentReaper(const TDocumentReaper&) = delete;
    TDocumentReaper& operator=(const TDocumentReaper&) = delete;

    // Stops aDocument's engine and frees it soon.
    void Retire(std::unique_ptr<TDocument> aDocument);
    // A page starts loading, or has ended its load.
    void LoadStarted();
    void LoadEnded();

private:
    using TTime = std::chrono::steady_clock::time_point;
    struct TRetired {
        std::unique_ptr<TDocument> Document;
        TTime FreeBy;
    };

    void Run();
    // When the documents that are not past their longest wait may go; the end of time while loading.
    [[nodiscard]] TTime QuietAt() const;

    const TDuration FLongestWait;
    const TDuration FQuiet;
    std::mutex FLock;
    std::condition_variable FWake;
    std::vector<TRetired> FQueue;
    bool FLoading = false;
    TTime FLoadEndedAt;
    bool FEnding = false;
    std::thread FThread;
};
