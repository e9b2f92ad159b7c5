#include "broker/hub/DownloadManager.h"

#include <mutex>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QThread>

#include "broker/hub/BrokerLog.h"
#include "broker/jobs/JobSchedulerItem.h"
#include "broker/safebrowsing/SafeBrowsingService.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/FacadeCall.h"
#include "broker/downloads/FileDownloaderManagerThread.h"
#include "broker/downloads/FileDownloaderMessages.h"
#include "broker/hub/HubServicesGate.h"
#include "broker/hub/HubThreadFactory.h"
#include "broker/hub/MainWindowCoreServices.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/Thread.h"
#include "platform/net/DNSServerAddresses.h"
#include "core/DataFolder.h"
#include "core/LocaleFormat.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationsEx.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarksDBThread.h"
#include "storage/CacheDBThread.h"
#include "storage/CookiesDBThread.h"
#include "core/CriticalSectionLock.h"
#include "storage/DatabaseMessages.h"
#include "storage/settings/ContentTypeActionList.h"
#include "storage/settings/ProtocolList.h"
#include "storage/settings/SettingsDBThread.h"
#include "storage/settings/SettingsMessages.h"
#include "storage/settings/TabInfoList.h"

TDownloadManager::TDownloadManager(TMainWindowCoreServices* aOwner,
                                   std::unique_ptr<THubThreadFactory> aThreadFactory,
                                   TLifecycleConfig aConfig)
    : FOwner(aOwner), FThreadFactory(std::move(aThreadFactory)), FConfig(std::move(aConfig)),
      FSettings([this] { return Status() == DMSTATUS_STARTING; }),
      FPending([this] { DMWT_SendPendingResources(); }), FRoad(FSettings, FResourceIDs, FPending),
      FJobs(*this, FResourceIDs, FPending),
      FMaxResourceTasks(MaxResourceTasksFor(QThread::idealThreadCount())), FCookies(FSettings),
      FLanguages(std::move(FConfig.LanguageCodes)) {
    FServicesGate = std::make_shared<THubServicesGate>(*this);
    FContentTypeActionList = std::make_unique<TContentTypeActionList>();
    FWindow = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return WndProc(aMsg, aWParam, aLParam);
        });
    FWindowHandle = FWindow->Handle();
    FLoginManager = std::make_unique<TLoginManager>();
    FLoginManager->SetOnAnswered([this](const QString&, const TLoginTarget&, bool, const QString&,
                                        const QString&) { ResumeDownloads(); });
}

TDownloadManager::~TDownloadManager() {
    BeforeDestruction();
    try {
        FLoginManager.reset();
        FWindowHandle = 0;
        FWindow.reset();
        ProtocolListCS.Destroy();
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

void TDownloadManager::AfterCreation() {
    FacadeRun([&] {
        const bool read = FConfig.ResolverConfig.isEmpty()
                              ? plat::GetDNSServerAddresses(FDNSServers)
                              : plat::GetDNSServerAddresses(FDNSServers, FConfig.ResolverConfig);
        if (!read)
            qCWarning(lcBroker()) << "the machine's DNS servers could not be read";
        StartThreads();
    });
}

bool TDownloadManager::CopyDNSServers(QStringList& aDNSServers) const {
    aDNSServers = FDNSServers.isEmpty() ? QStringList {QString::fromLatin1(PublicDNSResolver)} : FDNSServers;
    return true;
}

void TDownloadManager::BeforeDestruction() {
    if (FStopped)
        return;
    FStopped = true;
    FacadeRun([&] {
        if (FOwner != nullptr)
            FOwner->ReleaseDownloadManager();
        // The window reads the hub; it goes before the hub does.
        if (FDownloadForm != nullptr)
            FDownloadForm->DestroyForm();
        FDownloadForm = nullptr;
        // A worker waiting for the user inside a gate call would hold the detach below.
        FQuestions.Close();
        // The scheduler calls the hub itself, not through the gate.
        FJobs.Stop();
        // Threads that keep running past the shutdown wait must find nothing behind the gate.
        if (FServicesGate)
            FServicesGate->Detach();
        StopThreads();
    });
}

void TDownloadManager::StartThreads() {
    if (!FThreadFactory || !FServicesGate)
        return;
    // Running before the settings store, which adds the first jobs.
    FJobs.Start(FConfig.JobAddresses, GetAppDataFolder(), FConfig.JobClock);
    FCookies.SetPublicSuffixFolder(GetAppDataFolder());
    FThreads.Start(*FThreadFactory, *FServicesGate, [this](THubThread aWhich, plat::TThread& aThread) {
        if (aWhich == THubThread::htCacheStore)
            FRoad.SetCacheStore(dynamic_cast<TCacheDBThread*>(&aThread));
        else if (aWhich == THubThread::htCookiesStore)
            FCookies.SetStore(dynamic_cast<TCookiesDBThread*>(&aThread));
        else if (aWhich == THubThread::htFileDownloader)
            FFileDownloader = dynamic_cast<TFileDownloaderManagerThread*>(&aThread);
    });
    FSettings.SetRoutes(ThreadID(THubThread::htDownloadDispatcher), ThreadID(THubThread::htTaskDispatcher),
                        ThreadID(THubThread::htFileDownloader), FWindowHandle);
    const uint32_t unreported = FThreadFactory->UnreportedComponents() & RB_ALL;
    for (uint32_t bit = 1; bit <= RB_ALL; bit <<= 1) {
        if ((unreported & bit) != 0)
            NextStatus(bit, true);
    }
}

void TDownloadManager::StopThreads() {
    // No loading call is inside a disk-cache look-up once this returns.
    FRoad.SetCacheStore(nullptr);
    FCookies.SetStore(nullptr);
    FFileDownloader = nullptr;
    FThreads.Stop(FConfig.ThreadWaitMs, FServicesGate);
}

void TDownloadManager::NextStatus(uint32_t aInitThread, bool aOK) {
    // Whatever the outcome, and before the status lock, so the two locks are never held together.
    if (aInitThread == RB_BOOKMARKS_STORE)
        static_cast<void>(CopySpeedDialFromStore());
    FReadiness.Report(aInitThread, aOK, [this](bool aFailed, uint32_t aBits) {
        if (aFailed) {
            static_cast<void>(PostOwnerMessage(TBM_READINESS_FAILED, aBits, 0));
            return;
        }
        static_cast<void>(PostOwnerMessage(TBM_READINESS_PROGRESS, aBits, 0));
        if (aBits == RB_ALL)
            SendDMMessage(DMM_COMPLETE_INITIALIZATION, 0, 0);
    });
}

void TDownloadManager::CompleteInitialization() {
    const bool completed = FReadiness.Complete([this] {
        static_cast<void>(History_DeleteOldHistoryItems(0, MaxHistoryLongevity() == 1));
        static_cast<void>(LoadContentTypeActionList());
        static_cast<void>(LoadProtocolList());
        static_cast<void>(
            PostToThread(ThreadID(THubThread::htSettingsStore), DBM_SCHEDULE_UPDATE_JOBS, 0, 0));
        if (CacheClearDue(AutomaticCacheClearInterval(), AutomaticCacheClearDate(), CurrentUTC()))
            static_cast<void>(Cache_Delete(0));
        else if (MaxDatabaseSize() == 0)
            // Stored as 0: the clearing the loaded value asked for, once the store runs. The load
            // stamped the clearing date already, and the stored date replaced the stamp.
            static_cast<void>(FStoreRequests.CacheDelete(0));
    });
    if (completed)
        static_cast<void>(PostOwnerMessage(TBM_READY, 0, 0));
}

TDateTime TDownloadManager::CurrentUTC() const {
    return FConfig.UTCNow ? FConfig.UTCNow() : UTCNow();
}

bool TDownloadManager::CacheClearDue(int32_t aInterval, TDateTime aLastClear, TDateTime aNow) {
    switch (aInterval) {
    case 1:
        return true;
    case 2:
        return aNow - aLastClear > 1.0;
    case 3:
        return aNow - aLastClear > 7.0;
    case 4: {
        // A calendar month on: the day is kept where the next month has it, else its last day.
        const QDateTime stamp = DateTimeToQDateTime(aLastClear);
        return stamp.isValid() && aNow > QDateTimeToDateTime(stamp.addMonths(1));
    }
    default:
        return false;
    }
}

bool TDownloadManager::Cache_Delete(plat::HWND aHandle) {
    const bool posted = FStoreRequests.CacheDelete(aHandle);
    SetAutomaticCacheClearDate(CurrentUTC());
    return posted;
}

bool TDownloadManager::History_DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll) {
    return FStoreRequests.HistoryDeleteOldItems(aHandle, aClearAll);
}

TSettingsDBThread* TDownloadManager::SettingsStore() const {
    return FThreads.Running<TSettingsDBThread>(THubThread::htSettingsStore);
}

bool TDownloadManager::LoadContentTypeActionList() {
    const std::unique_lock lock(ContentTypeActionList_MREW);
    if (!FContentTypeActionList)
        return false;
    TSettingsDBThread* store = SettingsStore();
    const bool copied = store != nullptr && store->CopyToContenTypesList(*FContentTypeActionList);
    if (!copied || FContentTypeActionList->Count() == 0) {
        FContentTypeActionList->ClearAndFree();
        static_cast<void>(FContentTypeActionList->SetDefaultValues());
    }
    // Look-ups search the list by halves.
    FContentTypeActionList->SortList();
    return true;
}

bool TDownloadManager::LoadProtocolList() {
    const TCriticalSectionLock lock(ProtocolListCS);
    TSettingsDBThread* store = SettingsStore();
    if (!lock.Owned() || store == nullptr)
        return false;
    if (!FProtocolList)
        FProtocolList = std::make_unique<TProtocolList>();
    return store->CopyToProtocolList(*FProtocolList);
}

bool TDownloadManager::CopyContentTypeActions(QStringList& aContentTypes, QStringList& aActions) const {
    const std::shared_lock lock(ContentTypeActionList_MREW);
    if (!FContentTypeActionList)
        return false;
    for (int32_t i = 0; i < FContentTypeActionList->Count(); ++i) {
        const TContentTypeAction* action = FContentTypeActionList->Items[static_cast<std::size_t>(i)];
        aContentTypes.append(action->AsString());
        aActions.append(action->ActionStr());
    }
    return true;
}

bool TDownloadManager::SearchProtocolScheme(int32_t aScheme, QString& aPath) const {
    aPath.clear();
    const TCriticalSectionLock lock(ProtocolListCS);
    return lock.Owned() && FProtocolList && FProtocolList->SearchScheme(aScheme, aPath);
}

plat::LRESULT TDownloadManager::WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    switch (aMsg) {
    case DMM_COMPLETE_INITIALIZATION:
        CompleteInitialization();
        break;
    case DMM_UPGRADING_DATABASE:
        static_cast<void>(PostOwnerMessage(TBM_UPGRADING_DATABASE, 0, 0));
        break;
    case DMM_CREATING_DATABASE:
        static_cast<void>(PostOwnerMessage(TBM_CREATING_DATABASE, 0, 0));
        break;
    case DMM_FLASH_WINDOW:
        static_cast<void>(PostOwnerMessage(TBM_FLASH_WINDOW, aWParam, aLParam));
        break;
    case DMM_SHOW_ANNOUNCEMENTS:
        ShowPendingAnnouncements();
        break;
    case DMM_REMOVE_SUGGESTIONS:
    case DMM_REMOVE_EXTERNAL_IP:
        FJobs.RemovePanelRequest(static_cast<uint32_t>(aWParam));
        break;
    case DMM_OPEN_DOWNLOAD:
        OfferToOpenDownload(static_cast<uint16_t>(aWParam & 0xFFFF));
        break;
    case DMM_SHOW_DOWNLOAD_FORM:
        ShowDownloadForm();
        break;
    case DMM_DOWNLOAD_COUNT:
        if (FDownloadForm != nullptr)
            FDownloadForm->UpdateItemCount(static_cast<int32_t>(aWParam));
        break;
    case BMM_FAVICON_LINKS_SAVED:
        if (aWParam != 0)
            Notify(FOnUpdatedFavIcons);
        break;
    case BMM_PENDING_SAVED:
        if (aWParam != 0)
            Notify(FOnRefreshDockedBookmarks);
        break;
    case BMM_SPEEDDIAL_LOADED:
        if (aWParam != 0) {
            static_cast<void>(CopySpeedDialFromStore());
            Notify(FOnRefreshSpeedDial);
        }
        break;
    case SDBM_PROTOCOLS_SAVED:
        static_cast<void>(RefreshProtocolList());
        break;
    case SDBM_PROTOCOLS_REFRESHED:
        static_cast<void>(LoadProtocolList());
        break;
    case SDBM_AD_BLOCK_HOSTS_ADDED:
        static_cast<void>(
            PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_REFRESH_AD_BLOCK_HOSTS, 0, 0));
        break;
    case SDBM_COOKIE_BLOCK_HOSTS_ADDED:
        static_cast<void>(
            PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_REFRESH_COOKIE_BLOCK_HOSTS, 0, 0));
        break;
    case SDBM_COOKIE_ALLOW_HOSTS_ADDED:
        static_cast<void>(
            PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_REFRESH_COOKIE_ALLOW_HOSTS, 0, 0));
        break;
    default:
        break;
    }
    return 0;
}

void TDownloadManager::SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) {
    if (FWindowHandle != 0)
        static_cast<void>(plat::PostMessage(FWindowHandle, aMsg, aWParam, aLParam));
}

uint32_t TDownloadManager::GetNextResourceID() {
    return FResourceIDs.Next();
}

uint32_t TDownloadManager::GetNextDocID() {
    return FDocIDs.Next();
}

uint32_t TDownloadManager::GetNextLinkActionID() {
    return FLinkActionIDs.Next();
}

THubReadiness::TStatus TDownloadManager::Status() const {
    return FReadiness.Status();
}

void TDownloadManager::SetStatus(THubReadiness::TStatus aValue) {
    FReadiness.SetStatus(aValue);
}

uint32_t TDownloadManager::InitializedThreads() const {
    return FReadiness.InitializedThreads();
}

bool TDownloadManager::PostOwnerMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    if (FOwner == nullptr)
        return false;
    const plat::HWND handle = FOwner->CoreWindowHandle();
    return handle != 0 && plat::PostMessage(handle, aMsg, aWParam, aLParam);
}

bool TDownloadManager::PostToThread(plat::DWORD aThreadID, plat::UINT aMsg, plat::WPARAM aWParam,
                                    plat::LPARAM aLParam) {
    return aThreadID != 0 && plat::PostThreadMessage(aThreadID, aMsg, aWParam, aLParam);
}

bool TDownloadManager::DestroyingBrowser() const {
    return FOwner != nullptr && FOwner->DestroyingBrowser();
}

plat::HWND TDownloadManager::OwnerHandle() const {
    const plat::HWND core = FOwner != nullptr ? FOwner->CoreWindowHandle() : 0;
    return core != 0 ? core : FWindowHandle;
}

QString TDownloadManager::ApplicationPath() {
    return QCoreApplication::applicationDirPath() + u'/';
}

plat::DWORD TDownloadManager::ThreadID(THubThread aThread) const {
    return FThreads.ThreadID(aThread);
}

int32_t TDownloadManager::MaxResourceTasksFor(int32_t aProcessorCount) {
    if (aProcessorCount < 2)
        return 1;
    return aProcessorCount * 3 / 2;
}

int64_t TDownloadManager::MaxDatabaseSize() const {
    return FSettings.MaxDatabaseSize();
}

void TDownloadManager::SetMaxDatabaseSize(int64_t aValue) {
    FSettings.SetMaxDatabaseSize(aValue);
    ApplyMaxDatabaseSize(aValue);
}

void TDownloadManager::ApplyMaxDatabaseSize(int64_t aValue) {
    // Outside the settings' lock. No cache at all empties the one there is; a smaller one trims it.
    if (aValue == 0)
        static_cast<void>(Cache_Delete(0));
    else
        static_cast<void>(Cache_CheckSize());
}

int64_t TDownloadManager::MaxCacheItemSize() const {
    return THubSettings::MaxCacheItemSize();
}

int32_t TDownloadManager::AutomaticCacheClearInterval() const {
    return FSettings.AutomaticCacheClearInterval();
}

void TDownloadManager::SetAutomaticCacheClearInterval(int32_t aValue) {
    FSettings.SetAutomaticCacheClearInterval(aValue);
}

TDateTime TDownloadManager::AutomaticCacheClearDate() const {
    return FSettings.AutomaticCacheClearDate();
}

void TDownloadManager::SetAutomaticCacheClearDate(TDateTime aValue) {
    FSettings.SetAutomaticCacheClearDate(aValue);
}

int32_t TDownloadManager::MaxHistoryLongevity() const {
    return FSettings.MaxHistoryLongevity();
}

void TDownloadManager::SetMaxHistoryLongevity(int32_t aValue) {
    FSettings.SetMaxHistoryLongevity(aValue);
}

bool TDownloadManager::UseGDIPlus() const {
    return FSettings.UseGDIPlus();
}

void TDownloadManager::SetUseGDIPlus(bool aValue) {
    FSettings.SetUseGDIPlus(aValue);
}

bool TDownloadManager::Allow3rdPtyCookies() const {
    return FSettings.Allow3rdPtyCookies();
}

void TDownloadManager::SetAllow3rdPtyCookies(bool aValue) {
    FSettings.SetAllow3rdPtyCookies(aValue);
}

int32_t TDownloadManager::UILangID() {
    return FSettings.UILangID();
}

void TDownloadManager::SetUILangID(int32_t aValue) {
    FSettings.SetUILangID(aValue);
    // The settings store sets the language once it is in force: from then on the own downloads
    // ask for pages in it.
    const QString list = AcceptLanguageList();
    if (!list.isEmpty())
        static_cast<void>(FSettings.SetValue(u"AcceptLanguage", list));
}

bool TDownloadManager::UpdateStampsWritable() const {
    // Asked before the configuration lock is taken: start-up completion holds the status lock
    // while it reads settings, so asking for it under the configuration lock could block both
    // threads for good.
    return Status() != DMSTATUS_STARTING;
}

TDateTime TDownloadManager::LastTLDCheck() {
    return FSettings.LastTLDCheck();
}

void TDownloadManager::SetLastTLDCheck(TDateTime aValue) {
    if (UpdateStampsWritable())
        FSettings.SetLastTLDCheck(aValue);
}

TDateTime TDownloadManager::LastPhishTankUpdate() {
    return FSettings.LastPhishTankUpdate();
}

void TDownloadManager::SetLastPhishTankUpdate(TDateTime aValue) {
    if (UpdateStampsWritable())
        FSettings.SetLastPhishTankUpdate(aValue);
}

TDateTime TDownloadManager::LastVersionCheck() {
    return FSettings.LastVersionCheck();
}

void TDownloadManager::SetLastVersionCheck(TDateTime aValue) {
    if (UpdateStampsWritable())
        FSettings.SetLastVersionCheck(aValue);
}

bool TDownloadManager::UsePhishTank() {
    return FSettings.UsePhishTank();
}

void TDownloadManager::SetUsePhishTank(bool aValue) {
    FSettings.SetUsePhishTank(aValue);
}

bool TDownloadManager::UseSafeBrowsing() {
    return FSettings.UseSafeBrowsing();
}

void TDownloadManager::SetUseSafeBrowsing(bool aValue) {
    FSettings.SetUseSafeBrowsing(aValue);
}

bool TDownloadManager::Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) {
    return FCookies.Check3rdPtyDomain(aCookieHost, aDocHosts);
}

bool TDownloadManager::Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) {
    return FCookies.Check3rdPtyDomain(aCookieHost, QStringList {aDocHost});
}

bool TDownloadManager::JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    return FJobs.AddJobSchedulerItem(aID, aInterval, aItemType);
}

bool TDownloadManager::JobSched_JobSchedulerItemTypeExists(int32_t aItemType) {
    return FJobs.JobSchedulerItemTypeExists(aItemType);
}

bool TDownloadManager::CopyAdBlockNewHostsToList(QStringList& aList) {
    return FAdBlocker.TakeNewHosts(aList);
}

bool TDownloadManager::CopyCookieBlockNewHostsToList(QStringList& aList) {
    return FCookieBlocker.TakeNewHosts(aList);
}

bool TDownloadManager::CopyCookieAllowNewHostsToList(QStringList& aList) {
    return FCookieAllower.TakeNewHosts(aList);
}

bool TDownloadManager::CopyAdBlockHostsToList(QStringList& aList) {
    return FAdBlocker.CopyTo(aList);
}

bool TDownloadManager::CopyCookieBlockHostsToList(QStringList& aList) {
    return FCookieBlocker.CopyTo(aList);
}

bool TDownloadManager::CopyCookieAllowHostsToList(QStringList& aList) {
    return FCookieAllower.CopyTo(aList);
}

bool TDownloadManager::CopyAdBlockHostsFromList(const QStringList& aList) {
    return FAdBlocker.CopyFrom(aList);
}

bool TDownloadManager::CopyCookieBlockHostsFromList(const QStringList& aList) {
    return FCookieBlocker.CopyFrom(aList);
}

bool TDownloadManager::CopyCookieAllowHostsFromList(const QStringList& aList) {
    return FCookieAllower.CopyFrom(aList);
}

bool TDownloadManager::CheckAdBlocker(const QString& aAddress) {
    return !FSettings.UseAdBlocker() || !FAdBlocker.BlocksAddress(aAddress);
}

bool TDownloadManager::CheckCookieBlocker(const QString& aDomain) {
    return FCookieBlocker.Holds(aDomain);
}

bool TDownloadManager::CheckCookieAllowed(const QString& aDomain) {
    return FCookieAllower.Holds(aDomain);
}

bool TDownloadManager::HTTP_AddAllowedURI(const QString& aAddress) {
    return FAllowedAddresses.Add(aAddress);
}

TAddressVerdict TDownloadManager::HTTP_AllowedURI(const QString& aAddress, const TAddressLookups& aLookups,
                                                  QStringList& aHashes) {
    return FAllowedAddresses.Verdict(aAddress, aLookups, aHashes);
}

TAddressVerdict TDownloadManager::HTTP_AllowedURI(const QString& aAddress, QStringList& aHashes) {
    TSafeBrowsingService* safeBrowsing = FJobs.SafeBrowsing();
    const bool service = safeBrowsing != nullptr &&
                         !safeBrowsing->ServiceAddress(TSafeBrowsingProtocol::FullHashesPath).isEmpty();
    const bool useSafeBrowsing = UseSafeBrowsing();
    if (useSafeBrowsing && !service) {
        static std::once_flag told;
        std::call_once(told, [] {
            qCInfo(lcBroker)
                << "Safe Browsing is on but no service is set: addresses are not checked against it";
        });
    }
    const std::optional<TSettingValue> list = FSettings.Value(u"PhishTankList");
    // A list fetched before its address was cleared is not checked any longer.
    const bool phishingList = list && std::holds_alternative<QString>(*list) &&
                              TSafeBrowsingService::IsServiceAddress(std::get<QString>(*list));
    const TAddressLookups lookups {
        .UsePhishTank = UsePhishTank() && phishingList,
        .UseSafeBrowsing = useSafeBrowsing && service,
        .PhishingListed = [this](const TURI& aURI) { return PhishTank_SearchURI(aURI); },
        .SafeBrowsingAction =
            [this](const TURI& aURI, QStringList& aFullHashes) {
                return FJobs.SafeBrowsingAction(aURI, aFullHashes);
            }};
    return FAllowedAddresses.Verdict(aAddress, lookups, aHashes);
}

uint32_t TDownloadManager::LoadSafeBrowsing_FULLHASHES_FIND(TResourceOwner* aOwner,
                                                            const QStringList& aHashes) {
    try {
        return FJobs.LoadFullHashes(aOwner, aHashes);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
    return 0;
}

void TDownloadManager::SafeBrowsing_RemoveRequest(uint32_t aID) {
    FJobs.RemoveSafeBrowsingRequest(aID);
}

bool TDownloadManager::SafeBrowsing_GoogleManualCheck(const QString& aAddress) {
    return FJobs.ManualThreatCheck(aAddress, TJobSchedulerItem::JobThreatLookup);
}

bool TDownloadManager::SafeBrowsing_YandexManualCheck(const QString& aAddress) {
    return FJobs.ManualThreatCheck(aAddress, TJobSchedulerItem::JobThreatLookupSecond);
}

bool TDownloadManager::CopyTabInfoFromList(const TTabInfoList* aList) {
    return FTabInfo.CopyTabInfoFromList(aList);
}

bool TDownloadManager::CopyStartupPagesFromList(const QStringList& aList) {
    return FTabInfo.CopyStartupPagesFromList(aList);
}

bool TDownloadManager::CopyStartupPagesToList(QStringList& aList) {
    return FTabInfo.CopyStartupPagesToList(aList);
}

bool TDownloadManager::LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                uint8_t aDownloadPriority, TResourceElement*& aRsltElement, bool aIsObject) {
    return FRoad.LoadText(aURI, aReferer, aDocument, aDownloadPriority, aRsltElement, aIsObject);
}

bool TDownloadManager::LoadImage(const QString& aURI, const TURI* aReferer, const TURI* aBaseURI,
                                 THubDocument* aDocument, uint8_t aDownloadPriority, bool aIsBackground,
                                 bool aIsFavIcon, TResourceElement*& aRsltElement, bool aIsObject) {
    return FRoad.LoadImage(aURI, aReferer, aBaseURI, aDocument, aDownloadPriority, aIsFavIcon, aRsltElement,
                           aIsObject, aIsBackground);
}

bool TDownloadManager::LoadStyle(const TURI& aURI, const TURI* aReferer, THubDocument* aDocument,
                                 uint8_t aDownloadPriority, TResourceElement*& aRsltElement) {
    return FRoad.LoadStyle(aURI, aReferer, aDocument, aDownloadPriority, aRsltElement);
}

bool TDownloadManager::LoadImage(const QString& aURI, TResourceOwner* aPanel, uint8_t aDownloadPriority,
                                 TResourceElement*& aRsltElement, bool aSaveToCache) {
    return FRoad.LoadImage(aURI, aPanel, aDownloadPriority, aRsltElement, aSaveToCache);
}

bool TDownloadManager::Contacts_LoadImage(const QString& aURI, TResourceOwner* aRscOwner) {
    return FRoad.Contacts_LoadImage(aURI, aRscOwner);
}

void TDownloadManager::DMWT_AddPendingResource(TResourceElement* aNewPendingElement) {
    FPending.Add(aNewPendingElement);
}

void TDownloadManager::GetPendingResourcesList(std::vector<TResourceElement*>& aResourcesList) {
    FPending.TakeIdle(aResourcesList);
}

bool TDownloadManager::RunUnderPendingLock(const std::function<void()>& aDrain) {
    return FPending.RunLocked(aDrain);
}

std::vector<TResourceElement*> TDownloadManager::PendingResources() {
    return FPending.Elements();
}

void TDownloadManager::Notify(const TNotifyEvent& aEvent) {
    if (aEvent)
        aEvent(*this);
}

bool TDownloadManager::CopySpeedDialFromStore() {
    return FSpeedDial.CopySpeedDialFromStore(
        FThreads.Running<TBookmarksDBThread>(THubThread::htBookmarksStore));
}

bool TDownloadManager::GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) {
    return FSpeedDial.GetSpeedDialInfo(aPosition, aURI, aTitle);
}

bool TDownloadManager::AddAnnoucerItem(const QString& aTitle, const QString& aMsgText, uint32_t aColor,
                                       uint8_t aType, bool aFlash) {
    return FacadeCall<bool>(false, [&]() -> bool {
        if (!FAnnouncer.Add({.FTitle = aTitle, .FMsgText = aMsgText, .FBkgColor = aColor, .FAnnType = aType}))
            return false;
        SendDMMessage(DMM_SHOW_ANNOUNCEMENTS, 0, 0);
        if (aFlash)
            SendDMMessage(DMM_FLASH_WINDOW, 0, 0);
        return true;
    });
}

bool TDownloadManager::CopyAnnouncements(std::vector<TAnnouncerItem>& aList) {
    return FAnnouncer.CopyAnnouncements(aList);
}

void TDownloadManager::ShowPendingAnnouncements() {
    std::vector<TAnnouncerItem> items;
    if (!CopyAnnouncements(items))
        return;
    for (const TAnnouncerItem& item : items) {
        if (item.FAnnType == TAnnouncerItem::ANNTYPE_BALLOON)
            ShowBalloon(item.FTitle, item.FMsgText);
        else if (item.FAnnType == TAnnouncerItem::ANNTYPE_POPUP)
            static_cast<void>(FAnnouncer.ShowPopup(item));
    }
}

bool TDownloadManager::PostTabBodyMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    return FOwner != nullptr && FOwner->PostBrowserTabBodyMessage(aMsg, aWParam, aLParam);
}

bool TDownloadManager::StartDownload(const QString& aURL) {
    return FacadeCall<bool>(false,
                            [&]() -> bool { return FOwner != nullptr && FOwner->StartDownload(aURL); });
}

void TDownloadManager::ShowBalloon(const QString& aTitle, const QString& aText) {
    constexpr uint32_t balloonTimeoutMs = 2000;
    if (FOwner != nullptr)
        FOwner->ShowBalloon(aTitle, aText, balloonTimeoutMs);
}

void TDownloadManager::SetAvlblDics(const QStringList& aSrcList) {
    static_cast<void>(FAvlblDics.Assign(aSrcList));
}

void TDownloadManager::GetAvlblDics(QStringList& aDstList) {
    static_cast<void>(FAvlblDics.CopyTo(aDstList));
}

QString TDownloadManager::GetDicName(int32_t aIndex) {
    return FAvlblDics.At(aIndex);
}

QString TDownloadManager::GetDefaultDicLanguage() const {
    return FLanguages.DefaultDicLanguage(GetUserUILanguage(), GetDefaultDicPath());
}

QString TDownloadManager::GetDefaultDicPath() {
    return GetAppDataFolder() + QStringLiteral("dict/");
}

int32_t TDownloadManager::SearchLanguage(int32_t aLangCode, int32_t aSubLangCode) const {
    return FLanguages.SearchLanguage(aLangCode, aSubLangCode);
}

int32_t TDownloadManager::SearchLanguage(const QString& aLangStr) const {
    return FLanguages.SearchLanguage(aLangStr);
}

QString TDownloadManager::GetLanguageDescription(int32_t aIndex) const {
    return FLanguages.GetLanguageDescription(aIndex);
}

QString TDownloadManager::GetLanguageCode(int32_t aIndex) const {
    return FLanguages.GetLanguageCode(aIndex);
}

bool TDownloadManager::GetAllLanguageDescriptions(QStringList& aDescriptions) const {
    return FLanguages.GetAllLanguageDescriptions(aDescriptions);
}

QString TDownloadManager::AcceptLanguageList() const {
    // The stored language in force; before one is loaded, the user's locale.
    const TTranslationsEx& language = GlobalTranslations();
    if (language.LangID() != NoLangID && language.LangCode() > 0)
        return FLanguages.BuildAcceptLanguageList(
            static_cast<uint16_t>(language.LangCode() | (language.LangSubCode() << 10)));
    return FLanguages.BuildAcceptLanguageList(GetUserUILanguage());
}

void TDownloadManager::UpdateTranslation() {
    FLanguages.UpdateTranslation();
}

bool TDownloadManager::Suggestions_CopyToSuggestions(const QString& /*aQuery*/,
                                                     const QStringList& aSuggestions) {
    return FAQSuggestions.Assign(aSuggestions);
}

bool TDownloadManager::Suggestions_CopyFromSuggestions(plat::HWND /*aHandle*/, const QString& /*aQuery*/,
                                                       QStringList& aSuggestions) {
    return FAQSuggestions.CopyTo(aSuggestions);
}

void TDownloadManager::AddSafeBrowsingJobs() {
    static_cast<void>(PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_ADD_SAFE_BROWSING_JOBS, 0, 0));
}

bool TDownloadManager::RefreshProtocolList() {
    return PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_REFRESH_PROTOCOLS,
                        static_cast<plat::WPARAM>(FWindowHandle), 0);
}

namespace {

// The count keeps to the 28 bits below the tab kind.
plat::WPARAM NewItemsParam(plat::WPARAM aTabKind, uint32_t aNewItems) {
    return aTabKind | (aNewItems & 0x0FFFFFFFU);
}

} // namespace

bool TDownloadManager::UpdateFeedTabs(int32_t aJobID, uint32_t aNewItems) {
    return PostTabBodyMessage(TBM_NEW_ITEMS, NewItemsParam(TABKIND_FEEDS, aNewItems), aJobID);
}

bool TDownloadManager::UpdateEmailTabs(int32_t aJobID, uint32_t aNewItems) {
    return PostTabBodyMessage(TBM_NEW_ITEMS, NewItemsParam(TABKIND_EMAIL, aNewItems), aJobID);
}

bool TDownloadManager::UpdateNNTPTabs(int32_t aJobID, uint32_t aNewItems) {
    return PostTabBodyMessage(TBM_NEW_ITEMS, NewItemsParam(TABKIND_NNTP, aNewItems), aJobID);
}
