#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/WinTypes.h"

class QString;
class TBookmark;
class TBookmarkList;
class TCommonBookmark;
class TResourceElement;
struct TBookmarkACData;

// The web bookmarks store as the windows reach it through the hub: the address bar's
// auto-complete, the star of a bookmarked page, and the site icons of bookmarked pages. Posted
// requests answer whether the store took them and the store answers aHandle; without a running
// store the answer is false, -1 for the root id, or nothing.
class TBookmarkAccess {
public:
    [[nodiscard]] virtual bool Bookmark_CopyToACData(TBookmarkACData& aDstACData) = 0;
    // Hands the search over, then posts it with its id.
    [[nodiscard]] virtual bool Bookmark_SearchAutoComplete(plat::HWND aHandle,
                                                           const TBookmarkACData& aACData) = 0;
    [[nodiscard]] virtual bool Bookmark_CheckURI(const QString& aURI) = 0;
    [[nodiscard]] virtual bool Bookmark_InsertBookmark(TBookmark& aBookmark) = 0;
    [[nodiscard]] virtual int32_t Bookmark_RootBookmarkID() = 0;
    // The bookmark explorer's: a folder with its children (the root for one that is gone, with
    // aReplaced set), and edits and deletions the store answers aHandle for.
    [[nodiscard]] virtual bool Bookmark_SelectParentBookmark(int32_t aParentID,
                                                             std::unique_ptr<TCommonBookmark>& aBookmark,
                                                             bool& aReplaced) = 0;
    [[nodiscard]] virtual bool Bookmark_UpdateBookmark(const TCommonBookmark* aBookmark,
                                                       plat::HWND aHandle) = 0;
    virtual bool Bookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) = 0;
    // The bookmark manager's: the whole tree read for aHandle (BMM_TREE_LOADED) and taken once
    // answered, and a whole tree saved in its place (BMM_ALL_IMPORTED).
    virtual bool Bookmark_SelectAll(plat::HWND aHandle) = 0;
    [[nodiscard]] virtual bool Bookmark_CopyAllResults(TBookmarkList& aRsltList) = 0;
    [[nodiscard]] virtual bool Bookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) = 0;
    virtual bool Bookmark_Cache_Delete(plat::HWND aHandle) = 0;
    virtual void Bookmark_UpdateFavIconHash(const QString& aURI, uint64_t aHash) = 0;
    virtual void Bookmark_StoreFavIcon(const TResourceElement* aResourceElement) = 0;

protected:
    ~TBookmarkAccess() = default;
};
