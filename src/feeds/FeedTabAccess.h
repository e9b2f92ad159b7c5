#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/MessageConfigRecords.h"

struct TFeedFolder;
struct TStoredFeedItem;

// What a feeds tab's worker reads from and hands to its tab. Each call takes the tab's lock of that
// datum; the worker calls them from its own thread.
class TFeedTabAccess {
public:
    // The tab keeps a copy of the tree.
    virtual void SetRootFolder(const TFeedFolder& aRoot) = 0;
    // The OPML file of the export or import asked for.
    [[nodiscard]] virtual QString FileName() = 0;
    // The name and folder of the folder to add (the parent) or rename.
    [[nodiscard]] virtual bool GetFolderInfo(QString& aName, int32_t& aFolderID) = 0;
    // False, and nothing taken, when aSubscriptionID is no longer the selected one.
    [[nodiscard]] virtual bool SetItemList(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID) = 0;
    // False, and nothing taken, when aItemID is no longer the item being read.
    [[nodiscard]] virtual bool SetItemContent(const QString& aPage, int32_t aItemID) = 0;
    [[nodiscard]] virtual TArticlesFlagsCfgArray Labels() = 0;
    virtual void SetLabels(const TArticlesFlagsCfgArray& aLabels) = 0;

protected:
    ~TFeedTabAccess() = default;
};
