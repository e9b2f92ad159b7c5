// The hub's requests to the cache store, the cookie store's deletions and the stores' checks;
// each forwards to THubStoreRequests.
#include "broker/hub/DownloadManager.h"

#include <QString>

#include "broker/hub/HubThreads.h"
#include "storage/DatabaseMessages.h"

bool TDownloadManager::Cookies_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htCookiesStore, aHandle);
}

bool TDownloadManager::Phishtank_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htPhishTankStore, aHandle);
}

bool TDownloadManager::SafeBrowsing_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htSafeBrowsingStore, aHandle);
}

bool TDownloadManager::Signatures_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htSignaturesStore, aHandle);
}

bool TDownloadManager::Contacts_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htContactsStore, aHandle);
}

bool TDownloadManager::Feeds_FullCheck(plat::HWND aFormHandle) {
    // The store the core registered, else one the hub runs itself.
    return FMessageStores.PostToFeeds(DBM_FULL_CHECK, static_cast<plat::WPARAM>(aFormHandle), 0) ||
           FStoreRequests.FullCheck(THubThread::htFeedsStore, aFormHandle);
}

bool TDownloadManager::EMAIL_FullCheck(plat::HWND aFormHandle) {
    // The store the core registered, else one the hub runs itself.
    return FMessageStores.PostToMail(DBM_FULL_CHECK, static_cast<plat::WPARAM>(aFormHandle), 0) ||
           FStoreRequests.FullCheck(THubThread::htMailStore, aFormHandle);
}

bool TDownloadManager::NNTP_FullCheck(plat::HWND aFormHandle) {
    // The store the core registered, else one the hub runs itself.
    return FMessageStores.PostToNews(DBM_FULL_CHECK, static_cast<plat::WPARAM>(aFormHandle), 0) ||
           FStoreRequests.FullCheck(THubThread::htNewsStore, aFormHandle);
}

bool TDownloadManager::Cache_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htCacheStore, aHandle);
}

bool TDownloadManager::Cache_QuickCheck(plat::HWND aHandle) {
    return FStoreRequests.CacheQuickCheck(aHandle);
}

bool TDownloadManager::History_SelectAllHistory(plat::HWND aHandle) {
    return FStoreRequests.HistorySelectAll(aHandle);
}

bool TDownloadManager::Cache_CheckSize() {
    return FStoreRequests.CacheCheckSize();
}

bool TDownloadManager::Cookies_Delete(plat::HWND aHandle) {
    FCookies.ClearSessionCookies();
    return FStoreRequests.CookiesDeleteAll(aHandle);
}

bool TDownloadManager::Cookies_DeleteByID(plat::HWND aHandle, int32_t aID) {
    return FStoreRequests.CookiesDeleteByID(aHandle, aID);
}

bool TDownloadManager::History_InsertHistoryItem(const QString& aURI, const QString& aTitle) {
    return FStoreRequests.HistoryInsertItem(aURI, aTitle);
}

bool TDownloadManager::History_CopyToData(THistoryData& aHistoryData) {
    return FStoreRequests.HistoryCopyToData(aHistoryData);
}
