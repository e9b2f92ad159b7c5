// The tabs of the last run and the start-up pages; each call forwards to THubTabInfo.
#include "broker/hub/DownloadManager.h"

#include <QString>

bool TDownloadManager::SaveOpenTabInfo(const TTabInfoList* aList) {
    return FTabInfo.SaveOpenTabInfo(aList);
}

bool TDownloadManager::DeleteTabInfoList() {
    return FTabInfo.DeleteTabInfoList();
}

bool TDownloadManager::ReadTabInfo(int32_t aIndex, int32_t& aPageType, int32_t& aPageIndex, QString& aURI,
                                   uint32_t& aColor) {
    return FTabInfo.ReadTabInfo(aIndex, aPageType, aPageIndex, aURI, aColor);
}

int32_t TDownloadManager::TabInfoCount() {
    return FTabInfo.TabInfoCount();
}

int32_t TDownloadManager::TabInfoMaxIndex() {
    return FTabInfo.TabInfoMaxIndex();
}

void TDownloadManager::DestroyTabInfoFromList() {
    FTabInfo.DestroyTabInfoFromList();
}

bool TDownloadManager::ReadStartupPage(int32_t aIndex, QString& aURI) {
    return FTabInfo.ReadStartupPage(aIndex, aURI);
}

int32_t TDownloadManager::StartupPageCount() {
    return FTabInfo.StartupPageCount();
}

bool TDownloadManager::SaveStartupPages() {
    return FTabInfo.SaveStartupPages();
}
