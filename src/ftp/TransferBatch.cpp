/*
 * Guards one list of transfer items with one mutex. Each public method holds the lock for its
 * whole run and hands out copies, so no pointer into the list leaves the class. Progress and
 * status are addressed by item ID, while taking and cancelling go by position; positions stay put
 * because Start and Clear only replace or empty the list as a whole.
 */
#include "ftp/TransferBatch.h"

int64_t TTransferBatch::Start(TSelectedFileInfoArray aItems) {
    const std::lock_guard lock(FLock);
    FItems = std::move(aItems);
    // Numbers count up from 1 and go on after Clear, so -1 is free to mean no batch.
    FBatchID = FNextBatchID++;
    return FBatchID;
}

void TTransferBatch::Clear() {
    const std::lock_guard lock(FLock);
    FItems.clear();
    FBatchID = -1;
}

bool TTransferBatch::GetSelectionInfo(int64_t& aBatchID, int& aCount) const {
    const std::lock_guard lock(FLock);
    aBatchID = -1;
    aCount = 0;
    if (FItems.empty())
        return false;
    aBatchID = FBatchID;
    aCount = static_cast<int>(FItems.size());
    return true;
}

bool TTransferBatch::GetSelectionItem(int aIndex, TTransferFileInfo& aItem) const {
    const std::lock_guard lock(FLock);
    aItem = {};
    if (aIndex < 0 || aIndex >= static_cast<int>(FItems.size()) ||
        FItems[aIndex].Status != TTransferFileInfo::Waiting)
        return false;
    aItem = FItems[aIndex];
    return true;
}

// The caller must already hold FLock: std::mutex cannot be locked twice by one thread. The pointer
// is good only until that lock is released.
TTransferFileInfo* TTransferBatch::Find(uint32_t aID) {
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item)
        if (item->ID == aID)
            return &*item;
    return nullptr;
}

bool TTransferBatch::UpdateFileStatus(uint32_t aID, int32_t aStatus) {
    const std::lock_guard lock(FLock);
    TTransferFileInfo* item = Find(aID);
    if (item == nullptr)
        return false;
    item->Status = aStatus;
    if (aStatus == TTransferFileInfo::Running)
        item->StartDT = QDateTime::currentDateTimeUtc();
    else if (aStatus == TTransferFileInfo::Finished)
        item->WorkCount = item->Size;
    return true;
}

bool TTransferBatch::UpdateFileWorkCount(uint32_t aID, int64_t aWorkCount) {
    const std::lock_guard lock(FLock);
    TTransferFileInfo* item = Find(aID);
    if (item == nullptr)
        return false;
    item->WorkCount = aWorkCount;
    return true;
}

bool TTransferBatch::CheckCancelledFileStatus(uint32_t aID) const {
    const std::lock_guard lock(FLock);
    // Find is not const, so its backward search is written out here.
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item)
        if (item->ID == aID)
            return item->Status == TTransferFileInfo::Cancelled;
    return false;
}

bool TTransferBatch::CancelSelectedFile(int aIndex) {
    const std::lock_guard lock(FLock);
    if (aIndex < 0 || aIndex >= static_cast<int>(FItems.size()))
        return false;
    int32_t& status = FItems[aIndex].Status;
    if (status != TTransferFileInfo::Waiting && status != TTransferFileInfo::Running)
        return false;
    status = TTransferFileInfo::Cancelled;
    return true;
}

TSelectedFileInfoArray TTransferBatch::Snapshot() const {
    const std::lock_guard lock(FLock);
    return FItems;
}

int TTransferBatch::Count() const {
    const std::lock_guard lock(FLock);
    return static_cast<int>(FItems.size());
}
