#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TDocument;

// Frees the documents a window no longer shows on a thread of its own: the tree of a long page takes
// longer to free than the next page takes to start, and the window would stand still meanwhile.
// Each document's engine is stopped before it is handed over, so nothing of it runs any more.
class TDocumentReaper {
public:
    TDocumentReaper();
    // Frees what is still handed over, then ends.
    ~TDocumentReaper();
    TDocumentReaper(const TDocumentReaper&) = delete;
    TDocumentReaper& operator=(const TDocumentReaper&) = delete;

    // Stops aDocument's engine and frees it soon.
    void Retire(std::unique_ptr<TDocument> aDocument);

private:
    void Run();

    std::mutex FLock;
    std::condition_variable FWake;
    std::vector<std::unique_ptr<TDocument>> FQueue;
    bool FEnding = false;
    std::thread FThread;
};
