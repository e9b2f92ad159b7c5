#pragma once

#include <cstdint>

#include <QString>

#include "platform/base/WinTypes.h"

struct TFeedFolder;
struct TFeedSubscription;

// What the feed folder selector asks of the feeds store: the folder tree, folder changes, and the
// new subscription, whose answer (FEEDSDB_SUBSCRIPTION_SAVED, wParam 1 saved) is posted to aHandle.
class TFeedFolderStore {
public:
    [[nodiscard]] virtual bool GetAllFolders(TFeedFolder& aRoot) = 0;
    [[nodiscard]] virtual bool AddFolder(const QString& aName, int32_t aParentID) = 0;
    [[nodiscard]] virtual bool DeleteFolder(int32_t aID) = 0;
    [[nodiscard]] virtual bool SaveSubscription(plat::HWND aHandle,
                                                const TFeedSubscription& aSubscription) = 0;

protected:
    ~TFeedFolderStore() = default;
};
