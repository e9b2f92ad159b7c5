// The hub's facades to the browser stores; each forwards to the member class of its store family.
#include "broker/DownloadManager.h"

#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>

#include "broker/BrokerMessages.h"
#include "broker/FacadeCall.h"
#include "broker/HTTPConfigInfo.h"
#include "broker/HubThreads.h"
#include "i18n/LanguageList.h"
#include "i18n/TranslationList.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/SettingsDBThread.h"
#include "storage/settings/SettingsMessages.h"
#include "storage/WebDBRecords.h"

namespace {

using TKind = THubBookmarks::TKind;

// The count keeps to the 28 bits below the tab kind.
plat::WPARAM NewItemsParam(plat::WPARAM aTabKind, uint32_t aNewItems) {
    return aTabKind | (aNewItems & 0x0FFFFFFFU);
}

} // namespace
bool TDownloadManager::Bookmark_FullCheck(plat::HWND aHandle) {
    return FBookmarkStores.FullCheck(TKind::Web, aHandle);
}

bool TDownloadManager::FTPBookmark_FullCheck(plat::HWND aFormHandle) {
    return FBookmarkStores.FullCheck(TKind::FTP, aFormHandle);
}

bool TDownloadManager::IRCBookmark_FullCheck(plat::HWND aFormHandle) {
    return FBookmarkStores.FullCheck(TKind::IRC, aFormHandle);
}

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
    return FStoreRequests.FullCheck(THubThread::htFeedsStore, aFormHandle);
}

bool TDownloadManager::EMAIL_FullCheck(plat::HWND aFormHandle) {
    return FStoreRequests.FullCheck(THubThread::htMailStore, aFormHandle);
}

bool TDownloadManager::NNTP_FullCheck(plat::HWND aFormHandle) {
    return FStoreRequests.FullCheck(THubThread::htNewsStore, aFormHandle);
}

bool TDownloadManager::Cache_FullCheck(plat::HWND aHandle) {
    return FStoreRequests.FullCheck(THubThread::htCacheStore, aHandle);
}

bool TDownloadManager::Cache_QuickCheck(plat::HWND aHandle) {
    return FStoreRequests.CacheQuickCheck(aHandle);
}

bool TDownloadManager::Bookmark_Cache_Delete(plat::HWND aHandle) {
    return FBookmarkStores.CacheDelete(aHandle);
}

bool TDownloadManager::History_SelectAllHistory(plat::HWND aHandle) {
    return FStoreRequests.HistorySelectAll(aHandle);
}

bool TDownloadManager::Bookmark_SelectAll(plat::HWND aHandle) {
    return FBookmarkStores.SelectAll(TKind::Web, aHandle);
}

bool TDownloadManager::FTPBookmark_SelectAll(plat::HWND aHandle) {
    return FBookmarkStores.SelectAll(TKind::FTP, aHandle);
}

bool TDownloadManager::IRCBookmark_SelectAll(plat::HWND aHandle) {
    return FBookmarkStores.SelectAll(TKind::IRC, aHandle);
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

bool TDownloadManager::Bookmark_SearchAutoComplete(plat::HWND aHandle, const TBookmarkACData& aACData) {
    return FBookmarkStores.SearchAutoComplete(aHandle, aACData);
}

bool TDownloadManager::Bookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return FBookmarkStores.DeleteBookmark(TKind::Web, aID, aHandle);
}

bool TDownloadManager::FTPBookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return FBookmarkStores.DeleteBookmark(TKind::FTP, aID, aHandle);
}

bool TDownloadManager::IRCBookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return FBookmarkStores.DeleteBookmark(TKind::IRC, aID, aHandle);
}

bool TDownloadManager::Bookmark_DeleteBookmark(int32_t aID) {
    return FBookmarkStores.DeleteBookmark(TKind::Web, aID);
}

bool TDownloadManager::FTPBookmark_DeleteBookmark(int32_t aID) {
    return FBookmarkStores.DeleteBookmark(TKind::FTP, aID);
}

bool TDownloadManager::IRCBookmark_DeleteBookmark(int32_t aID) {
    return FBookmarkStores.DeleteBookmark(TKind::IRC, aID);
}

bool TDownloadManager::Bookmark_SelectParentBookmark(int32_t aParentID,
                                                     std::unique_ptr<TCommonBookmark>& aBookmark,
                                                     bool& aReplaced) {
    return FBookmarkStores.SelectParentBookmark(TKind::Web, aParentID, aBookmark, aReplaced);
}

bool TDownloadManager::FTPBookmark_SelectParentBookmark(int32_t aParentID,
                                                        std::unique_ptr<TCommonBookmark>& aBookmark,
                                                        bool& aReplaced) {
    return FBookmarkStores.SelectParentBookmark(TKind::FTP, aParentID, aBookmark, aReplaced);
}

bool TDownloadManager::IRCBookmark_SelectParentBookmark(int32_t aParentID,
                                                        std::unique_ptr<TCommonBookmark>& aBookmark,
                                                        bool& aReplaced) {
    return FBookmarkStores.SelectParentBookmark(TKind::IRC, aParentID, aBookmark, aReplaced);
}

bool TDownloadManager::Bookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    return FBookmarkStores.UpdateBookmark(TKind::Web, aBookmark, aHandle);
}

bool TDownloadManager::FTPBookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    return FBookmarkStores.UpdateBookmark(TKind::FTP, aBookmark, aHandle);
}

bool TDownloadManager::IRCBookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    return FBookmarkStores.UpdateBookmark(TKind::IRC, aBookmark, aHandle);
}

bool TDownloadManager::Bookmark_UpdateBookmarkName(const TBookmark& aBookmark) {
    return FBookmarkStores.UpdateBookmarkName(aBookmark);
}

bool TDownloadManager::Bookmark_InsertBookmark(TBookmark& aBookmark) {
    return FBookmarkStores.InsertBookmark(aBookmark);
}

bool TDownloadManager::Bookmark_SelectAllFolders(TBookmarkList& aBookmarkList) {
    return FBookmarkStores.SelectAllFolders(aBookmarkList);
}

bool TDownloadManager::Bookmark_CheckURI(const QString& aURI) {
    return FBookmarkStores.CheckURI(aURI);
}

void TDownloadManager::Bookmark_UpdateFavIconHash(const QString& aURI, uint64_t aHash) {
    FBookmarkStores.UpdateFavIconHash(aURI, aHash);
}

void TDownloadManager::Bookmark_StoreFavIcon(const TResourceElement* aResourceElement) {
    FBookmarkStores.StoreFavIcon(aResourceElement);
}

void TDownloadManager::Bookmark_Insert(const QString& aURI, const QString& aName, int32_t aType,
                                       int32_t aParentID, int32_t aPosition, uint64_t aHash,
                                       TDateTime aLastModified) {
    FBookmarkStores.Insert(aURI, aName, aType, aParentID, aPosition, aHash, aLastModified);
}

void TDownloadManager::FTPBookmark_Insert(const TFTPBookmark* aBookmark) {
    FBookmarkStores.Insert(aBookmark);
}

void TDownloadManager::IRCBookmark_Insert(const TIRCBookmark* aBookmark) {
    FBookmarkStores.Insert(aBookmark);
}

int32_t TDownloadManager::Bookmark_RootBookmarkID() {
    return FBookmarkStores.RootBookmarkID(TKind::Web);
}

int32_t TDownloadManager::FTPBookmark_RootBookmarkID() {
    return FBookmarkStores.RootBookmarkID(TKind::FTP);
}

int32_t TDownloadManager::IRCBookmark_RootBookmarkID() {
    return FBookmarkStores.RootBookmarkID(TKind::IRC);
}

bool TDownloadManager::Bookmark_CopyToACData(TBookmarkACData& aDstACData) {
    return FBookmarkStores.CopyToACData(aDstACData);
}

bool TDownloadManager::Bookmark_CopyAllResults(TBookmarkList& aRsltList) {
    return FBookmarkStores.CopyAllResults(TKind::Web, aRsltList);
}

bool TDownloadManager::FTPBookmark_CopyAllResults(TBookmarkList& aRsltList) {
    return FBookmarkStores.CopyAllResults(TKind::FTP, aRsltList);
}

bool TDownloadManager::IRCBookmark_CopyAllResults(TBookmarkList& aRsltList) {
    return FBookmarkStores.CopyAllResults(TKind::IRC, aRsltList);
}

bool TDownloadManager::Bookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) {
    return FBookmarkStores.SaveAll(TKind::Web, aHandle, aList);
}

bool TDownloadManager::FTPBookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) {
    return FBookmarkStores.SaveAll(TKind::FTP, aHandle, aList);
}

bool TDownloadManager::IRCBookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) {
    return FBookmarkStores.SaveAll(TKind::IRC, aHandle, aList);
}

bool TDownloadManager::Bookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID) {
    return FBookmarkStores.CopySingleResult(TKind::Web, aBookmark, aID);
}

bool TDownloadManager::FTPBookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark,
                                                    int32_t aID) {
    return FBookmarkStores.CopySingleResult(TKind::FTP, aBookmark, aID);
}

bool TDownloadManager::IRCBookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark,
                                                    int32_t aID) {
    return FBookmarkStores.CopySingleResult(TKind::IRC, aBookmark, aID);
}

bool TDownloadManager::Bookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    return FBookmarkStores.CopyChildren(TKind::Web, aParentID, aParentBookmark);
}

bool TDownloadManager::FTPBookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    return FBookmarkStores.CopyChildren(TKind::FTP, aParentID, aParentBookmark);
}

bool TDownloadManager::IRCBookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    return FBookmarkStores.CopyChildren(TKind::IRC, aParentID, aParentBookmark);
}

int32_t TDownloadManager::Web_SelectAllHosts(plat::HWND aHandle) {
    return FWebLogins.SelectAllHosts(aHandle);
}

int32_t TDownloadManager::Web_SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                         const QString& aRealm, plat::HWND aHandle) {
    return FWebLogins.SelectHost(aScheme, aHost, aPort, aRealm, aHandle);
}

int32_t TDownloadManager::Web_SelectHost(int32_t aHostID, plat::HWND aHandle) {
    return FWebLogins.SelectHost(aHostID, aHandle);
}

int32_t TDownloadManager::Web_InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                         const QString& aRealm, int32_t aAutofill, plat::HWND aHandle) {
    return FWebLogins.InsertHost(aScheme, aHost, aPort, aRealm, aAutofill, aHandle);
}

int32_t TDownloadManager::Web_UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) {
    return FWebLogins.UpdateHost(aID, aAutofill, aHandle);
}

int32_t TDownloadManager::Web_CheckAutofill(const QString& aScheme, const QString& aHost,
                                            const QString& aUsername, const QString& aPassword,
                                            const QString& aRealm, int32_t aPort, plat::HWND aHandle) {
    return FWebLogins.CheckAutofill(aScheme, aHost, aUsername, aPassword, aRealm, aPort, aHandle);
}

int32_t TDownloadManager::Web_SelectAutofill(const QString& aScheme, const QString& aHost,
                                             const QString& aRealm, int32_t aPort, plat::HWND aHandle) {
    return FWebLogins.SelectAutofill(aScheme, aHost, aRealm, aPort, aHandle);
}

int32_t TDownloadManager::Web_SelectAutofill(int32_t aHostID, plat::HWND aHandle) {
    return FWebLogins.SelectAutofill(aHostID, aHandle);
}

int32_t TDownloadManager::Web_InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                             int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                             int32_t aFieldType, const QString& aName1,
                                             const QString& aValue1, const QString& aName2,
                                             const QString& aValue2, plat::HWND aHandle) {
    return FWebLogins.InsertAutofill(aHostID, aScheme, aHost, aPort, aRealm, aAutofill, aFieldType, aName1,
                                     aValue1, aName2, aValue2, aHandle);
}

int32_t TDownloadManager::Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                             const QString& aName1, const QString& aValue1,
                                             const QString& aName2, const QString& aValue2,
                                             plat::HWND aHandle) {
    return FWebLogins.UpdateAutofill(aID, aHostID, aFieldType, aName1, aValue1, aName2, aValue2, aHandle);
}

bool TDownloadManager::Web_DeleteHost(int32_t aID, plat::HWND aHandle) {
    return FWebLogins.DeleteHost(aID, aHandle);
}

bool TDownloadManager::Web_DeleteAutofill(int32_t aID, plat::HWND aHandle) {
    return FWebLogins.DeleteAutofill(aID, aHandle);
}

bool TDownloadManager::Web_DeleteAllHosts(plat::HWND aHandle) {
    return FWebLogins.DeleteAllHosts(aHandle);
}

bool TDownloadManager::Web_DeleteAllAutoFill(plat::HWND aHandle) {
    return FWebLogins.DeleteAllAutoFill(aHandle);
}

bool TDownloadManager::Web_DeleteLoginAutoFill(plat::HWND aHandle) {
    return FWebLogins.DeleteLoginAutoFill(aHandle);
}

bool TDownloadManager::Web_CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult) {
    return FWebLogins.CopyCheckAutofillResults(aReqID, aResult);
}

bool TDownloadManager::Web_CopyAutofillResults(int32_t aReqID, QList<TAutoFillResults>& aArray) {
    return FWebLogins.CopyAutofillResults(aReqID, aArray);
}

bool TDownloadManager::Web_CopySelectHostResults(int32_t aReqID, THostData& aHost) {
    return FWebLogins.CopySelectHostResults(aReqID, aHost);
}

bool TDownloadManager::Web_CopySelectAllHostsResults(int32_t aReqID, QList<THostCfgItem>& aResult) {
    return FWebLogins.CopySelectAllHostsResults(aReqID, aResult);
}

bool TDownloadManager::UpdateFeedTabs(int32_t aJobID, uint32_t aNewItems) {
    return PostTabBodyMessage(TBM_NEW_ITEMS, NewItemsParam(TABKIND_FEEDS, aNewItems), aJobID);
}

bool TDownloadManager::UpdateEmailTabs(int32_t aJobID, uint32_t aNewItems) {
    return PostTabBodyMessage(TBM_NEW_ITEMS, NewItemsParam(TABKIND_EMAIL, aNewItems), aJobID);
}

bool TDownloadManager::UpdateNNTPTabs(int32_t aJobID, uint32_t aNewItems) {
    return PostTabBodyMessage(TBM_NEW_ITEMS, NewItemsParam(TABKIND_NNTP, aNewItems), aJobID);
}

bool TDownloadManager::GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle,
                                        QByteArray& aSnapshot, QByteArray& aFavIcon, QByteArray& aCustomImg,
                                        int32_t& aUsedImg) {
    return FSpeedDial.GetSpeedDialInfo(aPosition, aURI, aTitle, aSnapshot, aFavIcon, aCustomImg, aUsedImg);
}

bool TDownloadManager::GetSpeedDialInfo(int32_t aPosition, int32_t& aUsedImg) {
    return FSpeedDial.GetSpeedDialInfo(aPosition, aUsedImg);
}

bool TDownloadManager::SetSpeedDialList(const TBookmarksDBThread::TSpeedDialList& aList) {
    return FSpeedDial.SetSpeedDialList(aList);
}

bool TDownloadManager::SetSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle,
                                        const QByteArray& aSnapshot, const QByteArray& aFavIcon,
                                        const QByteArray& aCustomImg, int32_t aUsedImg) {
    return FSpeedDial.SetSpeedDialInfo(aPosition, aURI, aTitle, aSnapshot, aFavIcon, aCustomImg, aUsedImg);
}

bool TDownloadManager::EditSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) {
    return FSpeedDial.EditSpeedDialInfo(aPosition, aURI, aTitle);
}

bool TDownloadManager::AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) {
    return FSpeedDial.AddSpeedDialInfo(aPosition, aURI, aTitle);
}

bool TDownloadManager::SetSpeedDialPosition(int32_t aOldPosition, int32_t aNewPosition) {
    return FSpeedDial.SetSpeedDialPosition(aOldPosition, aNewPosition);
}

bool TDownloadManager::ClearSpeedDialInfo(int32_t aPosition) {
    return FSpeedDial.ClearSpeedDialInfo(aPosition);
}

bool TDownloadManager::SpeedDialSetUsedImg(int32_t aPosition, int32_t aValue) {
    return FSpeedDial.SpeedDialSetUsedImg(aPosition, aValue);
}

bool TDownloadManager::SpeedDial_UpdateCustomImg(int32_t aPosition, const QByteArray& aImage) {
    return FSpeedDial.UpdateCustomImg(aPosition, aImage);
}

bool TDownloadManager::SpeedDial_URIExists(const QString& aURI) {
    return FSpeedDial.URIExists(aURI);
}

bool TDownloadManager::SpeedDial_UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                               const QByteArray& aFavIcon) {
    return FSpeedDial.UpdateFavIcon(aCurrentURI, aInitialURI, aFavIcon);
}

bool TDownloadManager::CheckSpeedDialLength() {
    return FSpeedDial.CheckSpeedDialLength();
}

bool TDownloadManager::SaveSpeedDialInfo() {
    return FSpeedDial.SaveSpeedDialInfo();
}

bool TDownloadManager::RefreshSpeedDialInfo() {
    return FSpeedDial.RefreshSpeedDialInfo(FWindowHandle);
}

int32_t TDownloadManager::SpeedDialCols() {
    return FSpeedDial.SpeedDialCols();
}

void TDownloadManager::SetSpeedDialCols(int32_t aValue) {
    FSpeedDial.SetSpeedDialCols(aValue);
}

int32_t TDownloadManager::SpeedDialRows() {
    return FSpeedDial.SpeedDialRows();
}

void TDownloadManager::SetSpeedDialRows(int32_t aValue) {
    FSpeedDial.SetSpeedDialRows(aValue);
}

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

bool TDownloadManager::SpellChecker_AddSpellingTask(const TWordList& aWordList, plat::HWND aHandle,
                                                    uint32_t aTaskID, bool aSingleWord, int32_t aWordIdx,
                                                    int32_t aWordStart, int32_t aWordEnd,
                                                    const QString& aLanguage) {
    return FSpellingQueue.AddSpellingTask(aWordList, aHandle, aTaskID, aSingleWord, aWordIdx, aWordStart,
                                          aWordEnd, aLanguage);
}

bool TDownloadManager::SpellChecker_AddSpellingTask(const QString& aWord, plat::HWND aHandle,
                                                    uint32_t aTaskID, const QString& aLanguage) {
    return FSpellingQueue.AddSpellingTask(aWord, aHandle, aTaskID, aLanguage);
}

bool TDownloadManager::SpellChecker_FindDictionaries(plat::HWND aHandle) {
    return FSpellingQueue.FindDictionaries(aHandle);
}

bool TDownloadManager::SpellChecker_GetNextSpellingTask(std::unique_ptr<TSpellingTask>& aDstSpellingTask) {
    return FSpellingQueue.GetNextSpellingTask(aDstSpellingTask);
}

bool TDownloadManager::SpellChecker_SetSpellingTaskCompleted(const TSpellingTask& aSpellingTask) {
    return FSpellingQueue.SetSpellingTaskCompleted(aSpellingTask);
}

bool TDownloadManager::SpellChecker_CopyWordListResults(TWordList& aWordList, plat::HWND aHandle,
                                                        uint32_t aTaskID) {
    return FSpellingQueue.CopyWordListResults(aWordList, aHandle, aTaskID);
}

bool TDownloadManager::SpellChecker_CopyNextWordResults(TWordList& aWordList, plat::HWND aHandle,
                                                        uint32_t aTaskID) {
    return FSpellingQueue.CopyNextWordResults(aWordList, aHandle, aTaskID);
}

bool TDownloadManager::SpellChecker_CopySuggestResults(QStringList& aStringList, plat::HWND aHandle,
                                                       uint32_t aTaskID) {
    return FSpellingQueue.CopySuggestResults(aStringList, aHandle, aTaskID);
}

void TDownloadManager::HTTP_GetConfigInfo(THTTPConfigInfo& aInfo, QStringList& aContentTypes,
                                          QStringList& aActions) {
    FConfigExchange.GetConfigInfo(aInfo);
    // After the settings' lock is left: the actions' lock is never taken inside it.
    (void)CopyContentTypeActions(aContentTypes, aActions);
}

void TDownloadManager::HTTP_SetConfigInfo(const THTTPConfigInfo& aInfo) {
    FConfigExchange.SetConfigInfo(aInfo);
}

bool TDownloadManager::UseMinimumFontHeight() const {
    const std::optional<TSettingValue> value = FSettings.Value(u"UseMinimumFontHeight");
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

bool TDownloadManager::ConfigModified() const {
    return FSettings.ConfigModified();
}

void TDownloadManager::SetConfigModified(bool aValue) {
    FSettings.SetConfigModified(aValue);
}

bool TDownloadManager::Settings_GetAllLanguages(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_GET_ALL_LANGUAGES,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::Settings_CopyToTranslationsList(TTranslationList& aList) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && store->CopyToTranslationList(aList);
    });
}

bool TDownloadManager::Settings_SetAllLanguages(plat::HWND aHandle, const TTranslationList* aList) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && aList != nullptr && store->CopyFromTranslationList(aList) &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SET_ALL_LANGUAGES,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::BlacklistDomains(plat::HWND aHandle, const QStringList& aDomains) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && !aDomains.isEmpty() && store->CopyFromDomains(aDomains) &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_BLACKLIST_DOMAINS,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::SaveCookieBlockHosts() {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_COOKIE_BLOCK_HOSTS, 0, 0);
    });
}

bool TDownloadManager::SaveCookieAllowHosts() {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_COOKIE_ALLOW_HOSTS, 0, 0);
    });
}

bool TDownloadManager::Settings_GetLanguages(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_GET_LANGUAGES,
                            static_cast<plat::WPARAM>(aHandle), 0);
    });
}

bool TDownloadManager::Settings_CopyLanguagesList(TLanguageList& aList) {
    return FacadeCall(false, [&] {
        TSettingsDBThread* store = SettingsStore();
        return store != nullptr && store->CopyToLanguagesList(aList);
    });
}

bool TDownloadManager::Settings_UpdateTranslation(plat::HWND aHandle, int32_t aLangID) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr &&
               PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_UPDATE_TRANSLATION,
                            static_cast<plat::WPARAM>(aHandle), static_cast<plat::LPARAM>(aLangID));
    });
}

bool TDownloadManager::Settings_Vacuum(plat::HWND aHandle) {
    return FacadeCall(false, [&] {
        return SettingsStore() != nullptr && PostToThread(ThreadID(THubThread::htSettingsStore), DBM_VACUUM,
                                                          static_cast<plat::WPARAM>(aHandle), 0);
    });
}
