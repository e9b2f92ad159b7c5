#pragma once

#include "shell/BookmarkExplorer.h"

class TBookmarkAccess;

// The web bookmarks for the explorer: the hub's web bookmark store, site icons as row pictures,
// the name and address box for editing, and links dropped on the panel stored at once.
class TWebBookmarkExplorerSource final : public TBookmarkExplorerSource {
public:
    explicit TWebBookmarkExplorerSource(TBookmarkAccess& aStore) : FStore(aStore) {}

    [[nodiscard]] int32_t RootBookmarkID() override;
    [[nodiscard]] bool SelectParentBookmark(int32_t aParentID, std::unique_ptr<TCommonBookmark>& aFolder,
                                            bool& aReplaced) override;
    [[nodiscard]] bool DeleteBookmark(int32_t aID, plat::HWND aHandle) override;
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override;
    [[nodiscard]] bool EditBookmark(TCommonBookmark& aBookmark, QWidget* aParent) override;
    [[nodiscard]] bool UpdateBookmark(const TCommonBookmark& aBookmark, plat::HWND aHandle) override;
    [[nodiscard]] QString AddItemCaption() const override;
    [[nodiscard]] QIcon IconOf(const TCommonBookmark& aBookmark) const override;
    [[nodiscard]] bool TakesDroppedLinks() const override { return true; }
    [[nodiscard]] bool InsertLink(int32_t aParentID, const QString& aURI, const QString& aName) override;

private:
    TBookmarkAccess& FStore;
};
