#include "broker/stores/HubBookmarks.h"

#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/stores/HubStoreAccess.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkACData.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarksDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/FTPBookmarksDBThread.h"
#include "storage/IRCBookmarksDBThread.h"

THubThread THubBookmarks::StoreThread(TKind aKind) {
    switch (aKind) {
    case TKind::FTP:
        return THubThread::htFTPBookmarksStore;
    case TKind::IRC:
        return THubThread::htIRCBookmarksStore;
    case TKind::Web:
        break;
    }
    return THubThread::htBookmarksStore;
}

TCommonBookmarksDBThread* THubBookmarks::Store(TKind aKind) const {
    return FStores.Store<TCommonBookmarksDBThread>(StoreThread(aKind));
}

bool THubBookmarks::SelectAll(TKind aKind, plat::HWND aHandle) const {
    return FStores.Post(StoreThread(aKind), BMM_LOAD_TREE, static_cast<plat::WPARAM>(aHandle), 0);
}

bool THubBookmarks::DeleteBookmark(TKind aKind, int32_t aID, plat::HWND aHandle) const {
    return FStores.Post(StoreThread(aKind), BMM_DELETE_BOOKMARK, static_cast<plat::WPARAM>(aID),
                        static_cast<plat::LPARAM>(aHandle));
}

bool THubBookmarks::FullCheck(TKind aKind, plat::HWND aHandle) const {
    return FStores.Post(StoreThread(aKind), DBM_FULL_CHECK, static_cast<plat::WPARAM>(aHandle), 0);
}

bool THubBookmarks::CacheDelete(plat::HWND aHandle) const {
    return FStores.Post(THubThread::htBookmarksStore, DBM_CLEAR_CACHE, static_cast<plat::WPARAM>(aHandle), 0);
}

bool THubBookmarks::SearchAutoComplete(plat::HWND aHandle, const TBookmarkACData& aACData) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->CopyFromACData(aACData) &&
               FStores.Post(THubThread::htBookmarksStore, BMM_AUTOCOMPLETE,
                            static_cast<plat::WPARAM>(aHandle), aACData.SearchID);
    });
}

bool THubBookmarks::SelectParentBookmark(TKind aKind, int32_t aParentID,
                                         std::unique_ptr<TCommonBookmark>& aBookmark, bool& aReplaced) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && store->SelectParentBookmark(aParentID, aBookmark, aReplaced);
    });
}

bool THubBookmarks::DeleteBookmark(TKind aKind, int32_t aID) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && store->SyncBookmarkDeletion(aID);
    });
}

bool THubBookmarks::UpdateBookmark(TKind aKind, const TCommonBookmark* aBookmark, plat::HWND aHandle) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && store->AsyncBookmarkUpdate(aBookmark, aHandle);
    });
}

int32_t THubBookmarks::RootBookmarkID(TKind aKind) const {
    return FacadeCall(-1, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr ? store->RootBookmarkID() : -1;
    });
}

bool THubBookmarks::CopyAllResults(TKind aKind, TBookmarkList& aRsltList) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && store->CopyAllResults(aRsltList);
    });
}

bool THubBookmarks::SaveAll(TKind aKind, plat::HWND aHandle, const TBookmarkList& aList) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && store->SaveAllResults(aHandle, aList);
    });
}

bool THubBookmarks::CopySingleResult(TKind aKind, std::unique_ptr<TCommonBookmark>& aBookmark,
                                     int32_t aID) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && store->CopySingleResult(aBookmark, aID);
    });
}

bool THubBookmarks::CopyChildren(TKind aKind, int32_t aParentID, TCommonBookmark* aParentBookmark) const {
    return FacadeCall(false, [&] {
        TCommonBookmarksDBThread* store = Store(aKind);
        return store != nullptr && aParentBookmark != nullptr &&
               store->CopyResultsParentID(aParentID, aParentBookmark);
    });
}

bool THubBookmarks::UpdateBookmarkName(const TBookmark& aBookmark) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->UpdateBookmarkName(aBookmark);
    });
}

bool THubBookmarks::InsertBookmark(TBookmark& aBookmark) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->InsertBookmark(aBookmark);
    });
}

bool THubBookmarks::SelectAllFolders(TBookmarkList& aBookmarkList) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->SelectAllFolders(aBookmarkList);
    });
}

bool THubBookmarks::CheckURI(const QString& aURI) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->CheckURI(aURI);
    });
}

bool THubBookmarks::CopyToACData(TBookmarkACData& aDstACData) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        return store != nullptr && store->CopyToACData(aDstACData);
    });
}

void THubBookmarks::UpdateFavIconHash(const QString& aURI, uint64_t aHash) const {
    FacadeRun([&] {
        if (auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore))
            store->UpdateFavIconHash(aURI, aHash);
    });
}

void THubBookmarks::StoreFavIcon(const TResourceElement* aResourceElement) const {
    FacadeRun([&] {
        auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore);
        if (store != nullptr && aResourceElement != nullptr)
            store->StoreResourceElement(aResourceElement);
    });
}

void THubBookmarks::Insert(const QString& aURI, const QString& aName, int32_t aType, int32_t aParentID,
                           int32_t aPosition, uint64_t aHash, TDateTime aLastModified) const {
    FacadeRun([&] {
        if (auto* store = FStores.Store<TBookmarksDBThread>(THubThread::htBookmarksStore))
            store->StoreBookmark(aURI, aName, aType, aParentID, aPosition, aHash, aLastModified);
    });
}

void THubBookmarks::Insert(const TFTPBookmark* aBookmark) const {
    FacadeRun([&] {
        if (auto* store = FStores.Store<TFTPBookmarksDBThread>(THubThread::htFTPBookmarksStore))
            store->StoreBookmark(aBookmark);
    });
}

void THubBookmarks::Insert(const TIRCBookmark* aBookmark) const {
    FacadeRun([&] {
        if (auto* store = FStores.Store<TIRCBookmarksDBThread>(THubThread::htIRCBookmarksStore))
            store->StoreBookmark(aBookmark);
    });
}
