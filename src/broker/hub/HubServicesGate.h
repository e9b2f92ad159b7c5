#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/cookies/CookieManagerServices.h"
#include "broker/cookies/PublicSuffixCheck.h"
#include "broker/dispatch/DispatcherServices.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/downloads/FileDownloaderServices.h"
#include "core/CriticalSectionWrapper.h"
#include "storage/CacheStoreServices.h"
#include "storage/CookieStoreServices.h"
#include "storage/DownloadManagerServices.h"
#include "storage/settings/SettingsDBServices.h"

// What the hub's threads hold instead of the hub itself. A thread that is still running when the
// hub goes away keeps the gate alive; once the hub has detached, its calls do nothing and readers
// answer the values of a hub without settings. The gate offers every interface a store looks for
// on its owner, and forwards each to the hub when the hub implements it. Dispatchers and their
// children hold it too: a detached gate places nothing, stores nothing and sends no cookie.
class THubServicesGate final : public TDownloadManagerServices,
                               public TCacheStoreServices,
                               public TCookieStoreServices,
                               public TSettingsDBServices,
                               public TDispatcherServices,
                               public TFetchWorkerServices,
                               public TFileDownloaderServices,
                               public TCookieManagerServices,
                               public TAnnouncementQueue,
                               public TPublicSuffixCheck {
public:
    explicit THubServicesGate(TDownloadManagerServices& aHub);
    ~THubServicesGate() override = default;

    void NextStatus(uint32_t aInitThread, bool aOK) override;
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override;
    // 0 once detached.
    [[nodiscard]] uint32_t GetNextResourceID() override;

    // Detached: no disk cache, the default item size, history kept for ever (0 is "None", which
    // the store takes as no longevity check), GDI+ on.
    [[nodiscard]] int64_t MaxDatabaseSize() const override;
    [[nodiscard]] int64_t MaxCacheItemSize() const override;
    [[nodiscard]] int32_t MaxHistoryLongevity() const override;
    [[nodiscard]] bool UseGDIPlus() const override;

    // Detached: no cookie passes.
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) override;
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) override;

    [[nodiscard]] int32_t UILangID() override;
    void SetUILangID(int32_t aValue) override;
    [[nodiscard]] TDateTime LastTLDCheck() override;
    void SetLastTLDCheck(TDateTime aValue) override;
    [[nodiscard]] TDateTime LastVersionCheck() override;
    void SetLastVersionCheck(TDateTime aValue) override;
    [[nodiscard]] bool UsePhishTank() override;
    [[nodiscard]] bool UseSafeBrowsing() override;
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override;
    [[nodiscard]] bool JobSched_JobSchedulerItemTypeExists(int32_t aItemType) override;
    bool CopyAdBlockNewHostsToList(QStringList& aList) override;
    bool CopyCookieBlockNewHostsToList(QStringList& aList) override;
    bool CopyCookieAllowNewHostsToList(QStringList& aList) override;
    bool CopyAdBlockHostsToList(QStringList& aList) override;
    bool CopyCookieBlockHostsToList(QStringList& aList) override;
    bool CopyCookieAllowHostsToList(QStringList& aList) override;
    bool CopyAdBlockHostsFromList(const QStringList& aList) override;
    bool CopyCookieBlockHostsFromList(const QStringList& aList) override;
    bool CopyCookieAllowHostsFromList(const QStringList& aList) override;
    bool CopyTabInfoFromList(const TTabInfoList* aList) override;
    bool CopyStartupPagesFromList(const QStringList& aList) override;
    bool CopyStartupPagesToList(QStringList& aList) override;

    // The dispatchers' side. Detached: a drain runs under the gate's own lock and finds nothing
    // pending, and there is no pool. A drain that runs under the hub's pending lock keeps the hub
    // attached until it returns, so the lock never outlives the hub.
    [[nodiscard]] TChildThreadServices* ChildServices() override { return this; }
    [[nodiscard]] int32_t ConnectionsPerHost() override;
    [[nodiscard]] int32_t MaxResourceTasks() override;
    [[nodiscard]] bool RunUnderPendingLock(const std::function<void()>& aDrain) override;
    void GetPendingResourcesList(std::vector<TResourceElement*>& aList) override;
    [[nodiscard]] int32_t EmailAccountID(const TResourceElement& aElement) override;
    void CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) override;
    void FreeUnusedResources() override;

    // The children's side. Detached: no processing, no cache, the default configuration.
    void AddResourceTask(TResourceElement* aElement) override;
    void DMWT_RequeueResource(TResourceElement* aElement) override;
    void StoreResourceElement(TResourceElement* aElement) override;
    [[nodiscard]] int64_t MaxDatabaseSize() override;
    void CopyConfiguration(TDMConfig& aConfig) override;
    [[nodiscard]] uint32_t ConfigurationChanges() override;
    [[nodiscard]] int32_t GetContentTypeAction(const TContentType& aContentType) override;
    [[nodiscard]] bool DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                         int32_t aType) override;
    [[nodiscard]] bool DefaultStyle() override;
    [[nodiscard]] TCookieManagerServices* CookieServices() override { return this; }
    void ConfigureHTTPClient(plat::THTTPClient& aClient) override;
    // Detached: refused.
    [[nodiscard]] TUserAnswer AskHTTPLogin(const TUserQuestion& aQuestion,
                                           const std::function<bool()>& aStopped) override;
    [[nodiscard]] bool CertificateAccepted(const plat::TCertificateCheck& aCheck) override;
    [[nodiscard]] bool WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) override;
    [[nodiscard]] bool WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) override;
    [[nodiscard]] TNNTPConfig NNTPConfig() override;
    [[nodiscard]] bool AskCertificate(const plat::TCertificateCheck& aCheck,
                                      const std::function<bool()>& aStopped) override;

    // The user downloads' side. Detached: no request is pending, and reports go nowhere.
    [[nodiscard]] bool DownloaderList_GetNextPending(TDownloaderListItem& aDstItem) override;
    void SendUpdateFDItemCount(int32_t aCount) override;
    [[nodiscard]] bool StartDownload(const QString& aURL) override;
    void FileDownloader_UpdateWorkCount(uint16_t aItemID, int64_t aWorkCount) override;
    void FileDownloader_UpdateWorkCountMax(uint16_t aItemID, int64_t aWorkCountMax) override;
    void FileDownloader_UpdateStartTime(uint16_t aItemID) override;
    void FileDownloader_SetItemStatus(uint16_t aItemID, int32_t aStatus) override;
    void FileDownloader_Ended(uint16_t aItemID, const QString& aFinalPath, bool aFinished) override;

    // The cookie managers' side. Detached: no cookie is sent, a received one is dropped.
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QStringList& aDocHosts,
                                  QString& RsltCookies) override;
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) override;
    void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) override;
    // The gate itself while the hub has a list; detached, every domain counts as a public suffix.
    [[nodiscard]] const TPublicSuffixCheck* PublicSuffixes() override;
    [[nodiscard]] bool IsPublicSuffix(const QString& aDomain) const override;

    // Detached: nothing is queued.
    [[nodiscard]] bool AddAnnoucerItem(const QString& aTitle, const QString& aMsgText, uint32_t aColor,
                                       uint8_t aType, bool aFlash) override;

    // Waits for calls in progress to return; later calls do nothing. A call made while it waits,
    // from a call in progress too, answers as detached at once, so a call that calls the gate
    // again never waits for the detach that waits for it.
    void Detach();

private:
    class TCallScope;

    // Runs aCall on the settings interface of an attached hub, else answers aDetached.
    template <typename TResult, typename TCall> TResult WithSettings(TResult aDetached, TCall aCall);
    // Runs aCall on aService of an attached hub, else answers aDetached.
    template <typename TService, typename TResult, typename TCall>
    TResult With(TService* const& aService, TResult aDetached, TCall aCall);

    mutable std::mutex FCallsLock;
    mutable std::condition_variable FCallsEnded;
    mutable int32_t FCalls = 0;
    bool FDetaching = false;
    TDownloadManagerServices* FHub = nullptr;
    TCacheStoreServices* FCache = nullptr;
    TCookieStoreServices* FCookies = nullptr;
    TSettingsDBServices* FSettings = nullptr;
    TDispatcherServices* FDispatch = nullptr;
    TFetchWorkerServices* FWorkers = nullptr;
    TFileDownloaderServices* FDownloads = nullptr;
    TCookieManagerServices* FCookieManager = nullptr;
    TAnnouncementQueue* FAnnouncements = nullptr;
    // Taken by drains once the hub has gone, so a drain still runs under a lock.
    TCriticalSectionWrapper FDetachedPendingLock;
};
