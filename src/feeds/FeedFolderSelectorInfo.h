#pragma once

#include <cstdint>
#include <mutex>

#include <QString>

#include "storage/messages/FeedStoreRecords.h"

// What the feed folder selector and its worker hand each other: the folder tree the worker read,
// the subscription to store, and the name and parent of the folder to add. Shared by both, so the
// worker never reaches into the dialog; every copy is taken under the one lock.
class TFeedFolderSelectorInfo {
public:
    void SetFolders(const TFeedFolder& aRoot) {
        const std::lock_guard lock(FLock);
        FRoot = aRoot;
    }
    [[nodiscard]] TFeedFolder Folders() const {
        const std::lock_guard lock(FLock);
        return FRoot;
    }
    void SetSubscription(const TFeedSubscription& aSubscription) {
        const std::lock_guard lock(FLock);
        FSubscription = aSubscription;
    }
    [[nodiscard]] TFeedSubscription Subscription() const {
        const std::lock_guard lock(FLock);
        return FSubscription;
    }
    void SetNewFolder(const QString& aName, int32_t aParentID) {
        const std::lock_guard lock(FLock);
        FNewFolderName = aName;
        FNewFolderParentID = aParentID;
    }
    void NewFolder(QString& aName, int32_t& aParentID) const {
        const std::lock_guard lock(FLock);
        aName = FNewFolderName;
        aParentID = FNewFolderParentID;
    }

private:
    mutable std::mutex FLock;
    TFeedFolder FRoot;
    TFeedSubscription FSubscription;
    QString FNewFolderName;
    int32_t FNewFolderParentID = -1;
};
