#include "broker/stores/HubStoreRequests.h"

#include <QString>

#include "broker/hub/FacadeCall.h"
#include "broker/stores/HubStoreAccess.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"

namespace {

plat::WPARAM Window(plat::HWND aHandle) {
    return static_cast<plat::WPARAM>(aHandle);
}

} // namespace

bool THubStoreRequests::FullCheck(THubThread aStore, plat::HWND aHandle) const {
    return FStores.Post(aStore, DBM_FULL_CHECK, Window(aHandle), 0);
}

bool THubStoreRequests::CacheQuickCheck(plat::HWND aHandle) const {
    return FStores.Post(THubThread::htCacheStore, DBM_QUICK_CHECK, Window(aHandle), 0);
}

bool THubStoreRequests::CacheDelete(plat::HWND aHandle) const {
    return FStores.Post(THubThread::htCacheStore, DBM_CLEAR_CACHE, Window(aHandle), 0);
}

bool THubStoreRequests::CacheCheckSize() const {
    return FStores.Post(THubThread::htCacheStore, DBM_CHECK_CACHE_SIZE, 0, 0);
}

bool THubStoreRequests::HistorySelectAll(plat::HWND aHandle) const {
    return FStores.Post(THubThread::htCacheStore, TCacheDBThread::HISTORY_SELECT_ALL, Window(aHandle), 0);
}

bool THubStoreRequests::HistoryDeleteOldItems(plat::HWND aHandle, bool aClearAll) const {
    return FStores.Post(THubThread::htCacheStore, TCacheDBThread::HISTORY_DELETE_OLD, Window(aHandle),
                        aClearAll ? 1 : 0);
}

bool THubStoreRequests::HistoryInsertItem(const QString& aURI, const QString& aTitle) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TCacheDBThread>(THubThread::htCacheStore);
        if (store == nullptr)
            return false;
        store->SetHistoryItemInfo(aURI, aTitle);
        return FStores.Post(THubThread::htCacheStore, TCacheDBThread::HISTORY_INSERT, 0, 0);
    });
}

bool THubStoreRequests::HistoryCopyToData(THistoryData& aHistoryData) const {
    return FacadeCall(false, [&] {
        auto* store = FStores.Store<TCacheDBThread>(THubThread::htCacheStore);
        return store != nullptr && store->CopyToData(aHistoryData);
    });
}

bool THubStoreRequests::CookiesDeleteAll(plat::HWND aHandle) const {
    return FStores.Post(THubThread::htCookiesStore, DBM_DELETE_ALL_COOKIES, Window(aHandle), 0);
}

bool THubStoreRequests::CookiesDeleteByID(plat::HWND aHandle, int32_t aID) const {
    return FStores.Post(THubThread::htCookiesStore, DBM_DELETE_COOKIE, Window(aHandle), aID);
}

bool THubStoreRequests::CookiesSelectAll(plat::HWND aHandle) const {
    return FStores.Post(THubThread::htCookiesStore, DBM_SELECT_ALL_COOKIES, Window(aHandle), 0);
}
