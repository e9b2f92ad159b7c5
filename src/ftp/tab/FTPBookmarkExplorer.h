#pragma once

#include <memory>

#include "shell/BookmarkExplorer.h"

class TDownloadManager;

// The FTP site bookmarks for the explorer: the hub's FTP bookmark store, the FTP connect dialog for
// editing a site and the name box for a folder.
class TFTPBookmarkExplorerSource final : public TBookmarkExplorerSource {
public:
    explicit TFTPBookmarkExplorerSource(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] int32_t RootBookmarkID() override;
    [[nodiscard]] bool SelectParentBookmark(int32_t aParentID, std::unique_ptr<TCommonBookmark>& aFolder,
                                            bool& aReplaced) override;
    [[nodiscard]] bool DeleteBookmark(int32_t aID, plat::HWND aHandle) override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override;
    [[nodiscard]] bool EditBookmark(TCommonBookmark& aBookmark, QWidget* aParent) override;
    [[nodiscard]] bool UpdateBookmark(const TCommonBookmark& aBookmark, plat::HWND aHandle) override;
    [[nodiscard]] QString AddItemCaption() const override;

private:
    TDownloadManager& FHub;
};
