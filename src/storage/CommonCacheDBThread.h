#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/CriticalSectionWrapper.h"
#include "core/FastList.h"
#include "storage/DatabaseThread.h"
#include "storage/SQLiteStatement.h"

class TCacheStoreServices;
class TResourceElement;
class TResourceInfoItem;

// The table "cache" of fetched resources, its write queue and its clearing: the common base of the
// cache store and of the stores that keep favicons. Rows are keyed by the 64-bit hash of the address
// together with the address: two addresses with one hash keep rows of their own, and a look-up
// matches both.
class TCommonCacheDBThread : public TDatabaseThread {
public:
    // The largest resource kept on disk when the hub gives no setting.
    static constexpr int64_t DefaultMaxCacheItemSize = 50 * 1024 * 1024;
    // A write that follows another within the gap waits out the rest of it for more rows to join,
    // unless this many rows are queued: a steady stream of pages costs one transaction per gap
    // rather than one per page. A crash loses at most the rows of one gap more than it would.
    static constexpr int32_t MaxBatchRows = 64;
    static constexpr std::chrono::milliseconds DefaultWriteGap {20};

    explicit TCommonCacheDBThread(TDownloadManagerServices* aDownloadManagerObj);
    ~TCommonCacheDBThread() override;

    // Runs on the caller's thread. Queues a copy of the element's caching data and raw data and
    // wakes the store, which writes the whole queue in one transaction. Nothing is queued for a
    // terminating or failed store, for an element without data or above the size cap, and for an
    // answer whose Cache-Control says no-store or private.
    void StoreResourceElement(const TResourceElement* aResourceElement);

protected:
    bool CreateTables() override;
    bool HandleRequest(const plat::MSG& aMsg) override;
    void TerminatedSet() override;
    // Rows still queued when the loop ends (queued within the write gap, or after the last write
    // request was taken) are written before the thread leaves.
    void LoopEnded() override;
    void ReleaseKeptStatements() override;
    void SetWriteGap(std::chrono::milliseconds aGap);

    // Rows taken off the write queue, owned.
    using TPendingBatch = std::vector<std::unique_ptr<TResourceInfoItem>>;

    // Takes every queued row off the queue and writes them in one transaction; the rows go whether
    // they could be written or not. True when every row was written. A store that is ending still
    // writes them: they were accepted before it was told to end.
    bool FlushPendingResources();
    // Writes aBatch inside the open transaction; true when every row was written. Virtual so that a
    // test can hold a write open while it checks what others may do meanwhile.
    [[nodiscard]] virtual bool WritePendingRows(const TPendingBatch& aBatch);
    // Deletes every row; replies to aHandle unless it is 0. Ends with Status 0, also on a store
    // that had failed.
    bool ClearCache(plat::HWND aHandle);

    // Null when the owner is not the hub.
    [[nodiscard]] TCacheStoreServices* CacheServices() const { return FCacheServices; }

private:
    // The insert of a row, prepared at the first write and kept while the file is open: a batch
    // holds a few dozen rows, and preparing it anew for each cost more than writing two of them.
    TSQLiteStatement FInsertStatement;
    // The owner's face for the cache, found once: every row stored asks it for its size cap.
    TCacheStoreServices* FCacheServices = nullptr;

    [[nodiscard]] bool RunStatement(const QString& aSQL) const;
    // True for a table of a release whose unique key was the hash alone.
    [[nodiscard]] bool HashAloneIsUnique() const;
    [[nodiscard]] bool RebuildWithAddressKey();
    void AddPendingResource(std::unique_ptr<TResourceInfoItem> aItem);
    void SignalPendingResources();
    // Waits while the last write is more recent than the gap, the queue is short and the thread
    // goes on.
    void WaitForBatch();
    [[nodiscard]] int32_t QueuedRows() const;
    [[nodiscard]] bool DeleteAllCacheRows();

    mutable TCriticalSectionWrapper RscListCS;
    TCriticalSectionWrapper HasPendingResourcesCS;
    // Owned items, freed by every write and by the destructor.
    TFastList<TResourceInfoItem> FRscList;
    bool FHasPendingResources = false;
    // Guards the gap and the end of the last write; wakes a waiting write.
    std::mutex FBatchLock;
    std::condition_variable FBatchReady;
    std::chrono::milliseconds FWriteGap = DefaultWriteGap;
    // Before the first write: the steady clock counts from the machine's start, so its zero would
    // be less than a gap ago on a machine started recently, and the first row would wait.
    std::chrono::steady_clock::time_point FLastWrite = std::chrono::steady_clock::time_point::min();
};
