#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include <QDateTime>
#include <QString>

// One file of a transfer batch.
struct TTransferFileInfo {
    enum TStatus : int32_t { Waiting = 0, Running = 1, Finished = 2, Failed = 3, Cancelled = 4 };

    uint32_t ID = 0xFFFFFFFF;
    QString Name;
    // The folders it comes from and goes to, each ending with its separator.
    QString SrcPath;
    QString DstPath;
    int64_t Size = 0;
    int64_t WorkCount = 0;
    int32_t Status = Waiting;
    QDateTime StartDT;
};

using TSelectedFileInfoArray = std::vector<TTransferFileInfo>;

// The batch of files being transferred, shared by the tab (which fills, draws and cancels it) and
// the FTP worker (which takes the items and reports their progress); every call takes its lock.
// Each batch gets an identifier of its own, so a request for an older batch is told apart.
class TTransferBatch {
public:
    // Replaces the batch with aItems; gives its new identifier.
    int64_t Start(TSelectedFileInfoArray aItems);
    void Clear();

    // The batch's identifier and item count; false (with -1 and 0) when there is no batch.
    [[nodiscard]] bool GetSelectionInfo(int64_t& aBatchID, int& aCount) const;
    // A copy of item aIndex when it is still waiting.
    [[nodiscard]] bool GetSelectionItem(int aIndex, TTransferFileInfo& aItem) const;
    // Running also stamps the start; Finished sets the count to the size. False when not found.
    bool UpdateFileStatus(uint32_t aID, int32_t aStatus);
    bool UpdateFileWorkCount(uint32_t aID, int64_t aWorkCount);
    [[nodiscard]] bool CheckCancelledFileStatus(uint32_t aID) const;
    // Cancels a waiting or running item; false for any other.
    bool CancelSelectedFile(int aIndex);

    [[nodiscard]] TSelectedFileInfoArray Snapshot() const;
    [[nodiscard]] int Count() const;

private:
    // From the last item backwards: a name given twice is the later one's.
    [[nodiscard]] TTransferFileInfo* Find(uint32_t aID);

    mutable std::mutex FLock;
    TSelectedFileInfoArray FItems;
    int64_t FBatchID = -1;
    int64_t FNextBatchID = 1;
};
