#pragma once

#include <cstdint>
#include <memory>

#include "broker/hub/HubThreads.h"
#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

class QString;
class TBookmark;
class TBookmarkList;
class TCommonBookmark;
class TCommonBookmarksDBThread;
class TFTPBookmark;
class THubStoreAccess;
class TIRCBookmark;
class TResourceElement;
struct TBookmarkACData;

// The hub's facades to the three bookmark stores (web, FTP, IRC). Posted requests answer whether the
// store took them, and the store answers the window given; direct calls run the store's method on
// the caller's thread. Without a running store every call does nothing and answers false (-1 for
// the root's id). Any thread; the stores guard themselves.
class THubBookmarks {
public:
    enum class TKind { Web, FTP, IRC };

    explicit THubBookmarks(const THubStoreAccess& aStores) : FStores(aStores) {}

    // Posted: the whole tree (BMM_LOAD_TREE), one deletion (BMM_DELETE_BOOKMARK, the id in wParam,
    // the window in lParam), the integrity check (DBM_FULL_CHECK).
    [[nodiscard]] bool SelectAll(TKind aKind, plat::HWND aHandle) const;
    [[nodiscard]] bool DeleteBookmark(TKind aKind, int32_t aID, plat::HWND aHandle) const;
    [[nodiscard]] bool FullCheck(TKind aKind, plat::HWND aHandle) const;
    // Posted to the web store: empties its favicon cache.
    [[nodiscard]] bool CacheDelete(plat::HWND aHandle) const;
    // Hands the search to the web store, then posts it with its id; nothing is posted when the
    // hand-over fails.
    [[nodiscard]] bool SearchAutoComplete(plat::HWND aHandle, const TBookmarkACData& aACData) const;

    // Direct calls on every kind.
    [[nodiscard]] bool SelectParentBookmark(TKind aKind, int32_t aParentID,
                                            std::unique_ptr<TCommonBookmark>& aBookmark,
                                            bool& aReplaced) const;
    [[nodiscard]] bool DeleteBookmark(TKind aKind, int32_t aID) const;
    [[nodiscard]] bool UpdateBookmark(TKind aKind, const TCommonBookmark* aBookmark,
                                      plat::HWND aHandle) const;
    [[nodiscard]] int32_t RootBookmarkID(TKind aKind) const;
    [[nodiscard]] bool CopyAllResults(TKind aKind, TBookmarkList& aRsltList) const;
    [[nodiscard]] bool SaveAll(TKind aKind, plat::HWND aHandle, const TBookmarkList& aList) const;
    [[nodiscard]] bool CopySingleResult(TKind aKind, std::unique_ptr<TCommonBookmark>& aBookmark,
                                        int32_t aID) const;
    // False also without a parent.
    [[nodiscard]] bool CopyChildren(TKind aKind, int32_t aParentID, TCommonBookmark* aParentBookmark) const;

    // Direct calls on the web store.
    [[nodiscard]] bool UpdateBookmarkName(const TBookmark& aBookmark) const;
    [[nodiscard]] bool InsertBookmark(TBookmark& aBookmark) const;
    [[nodiscard]] bool SelectAllFolders(TBookmarkList& aBookmarkList) const;
    [[nodiscard]] bool CheckURI(const QString& aURI) const;
    [[nodiscard]] bool CopyToACData(TBookmarkACData& aDstACData) const;
    void UpdateFavIconHash(const QString& aURI, uint64_t aHash) const;
    // Nothing for a missing element.
    void StoreFavIcon(const TResourceElement* aResourceElement) const;
    void Insert(const QString& aURI, const QString& aName, int32_t aType, int32_t aParentID,
                int32_t aPosition, uint64_t aHash, TDateTime aLastModified) const;
    // Queues a copy in the FTP or IRC store.
    void Insert(const TFTPBookmark* aBookmark) const;
    void Insert(const TIRCBookmark* aBookmark) const;

    [[nodiscard]] static THubThread StoreThread(TKind aKind);

private:
    [[nodiscard]] TCommonBookmarksDBThread* Store(TKind aKind) const;

    const THubStoreAccess& FStores;
};
