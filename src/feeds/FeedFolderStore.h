#pragma once

#include <cstdint>

#include <QString>

struct TFeedFolder;
struct TFeedSubscription;

// What the feed folder selector asks of the feeds store: the folder tree, folder changes, and the
// new subscription, which the store keeps and schedules for updates. Called on the selector's
// worker thread only, one call at a time.
class TFeedFolderStore {
public:
    [[nodiscard]] virtual bool GetAllFolders(TFeedFolder& aRoot) = 0;
    [[nodiscard]] virtual bool AddFolder(const QString& aName, int32_t aParentID) = 0;
    [[nodiscard]] virtual bool DeleteFolder(int32_t aID) = 0;
    [[nodiscard]] virtual bool InsertSubscription(TFeedSubscription& aSubscription) = 0;

protected:
    ~TFeedFolderStore() = default;
};
