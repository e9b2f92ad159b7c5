#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

#include <QDateTime>
#include <QStringList>

#include "broker/hub/HubAccess.h"
#include "broker/stores/BookmarkAccess.h"
#include "broker/stores/SpeedDialAccess.h"
#include "broker/stores/StoreRequestAccess.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/logins/LoginManagerAccess.h"
#include "broker/logins/WebLoginAccess.h"
#include "broker/settings/LanguageAccess.h"
#include "broker/settings/TabInfoAccess.h"
#include "broker/addresses/HostListAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "broker/road/DocumentLoadAccess.h"
#include "broker/announcer/AnnouncementQueue.h"
#include "broker/cookies/CookieManagerServices.h"
#include "broker/dispatch/DispatcherServices.h"
#include "broker/downloads/DownloadFormDisplay.h"
#include "broker/downloads/FileDownloaderMessages.h"
#include "broker/logins/AcceptedCertificates.h"
#include "broker/addresses/AllowedAddresses.h"
#include "broker/announcer/AnnouncerItem.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/downloads/FileDownloaderServices.h"
#include "broker/downloads/FileDownloaderThreadListItem.h"
#include "broker/downloads/HubDownloads.h"
#include "broker/addresses/HostList.h"
#include "broker/announcer/HubAnnouncer.h"
#include "broker/stores/HubBookmarks.h"
#include "broker/stores/HubContacts.h"
#include "broker/stores/HubFeeds.h"
#include "broker/stores/HubMailNews.h"
#include "broker/stores/HubMessageStores.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HubConfigExchange.h"
#include "broker/cookies/HubCookies.h"
#include "broker/fetch/HubFetchStores.h"
#include "broker/jobs/HubJobs.h"
#include "broker/settings/HubLanguages.h"
#include "broker/hub/HubReadiness.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/HubSpeedDial.h"
#include "broker/spelling/HubSpellingQueue.h"
#include "broker/stores/HubStoreAccess.h"
#include "broker/stores/HubStoreRequests.h"
#include "broker/settings/HubTabInfo.h"
#include "broker/hub/HubThreadSet.h"
#include "broker/logins/HubWebLogins.h"
#include "broker/logins/HTTPLogins.h"
#include "broker/logins/LoginManager.h"
#include "broker/logins/UserQuestions.h"
#include "broker/hub/IDCounter.h"
#include "broker/settings/LanguageCodeTable.h"
#include "broker/hub/LockedStringList.h"
#include "broker/hub/MainWindowCoreServices.h"
#include "broker/road/PendingList.h"
#include "broker/road/RequestRoad.h"
#include "broker/hub/HubThreads.h"
#include "core/BrowserConfigRecords.h"
#include "core/CriticalSectionWrapper.h"
#include "core/FastList.h"
#include "platform/base/WinTypes.h"
#include "core/text/DateTime.h"
#include "storage/CacheStoreServices.h"
#include "storage/CookieStoreServices.h"
#include "storage/DownloadManagerServices.h"
#include "storage/settings/SettingsDBServices.h"

class QString;
class THubServicesGate;
class THubThreadFactory;
class TBrowserCookie;
class TContentTypeActionList;
class TProtocolList;
class TContentType;
class TCEFDownloadCallback;
class TDownloaderListItem;
class TFileDownloaderManagerThread;
class TSettingsDBThread;
class TLanguageList;
class TTranslationList;
class THubDocument;
class TMainWindowCoreServices;
class TResourceElement;
class TResourceOwner;
class TURI;
class TTabInfoList;
class TBookmark;
class TBookmarkList;
class TCommonBookmark;
class TEmailPostResourceElement;
class TEmailResourceElement;
class TNNTPArticleResourceElement;
class TNNTPHeadersResourceElement;
class TNNTPListResourceElement;
class TNNTPPostResourceElement;
class TFTPBookmark;
class TIRCBookmark;
struct TAutoFillResults;
struct TBookmarkACData;
struct THistoryData;
struct THTTPConfigInfo;
struct THostAutoFillResultItem;
struct THostCfgItem;
struct THostData;
namespace plat {
struct TCertificateCheck;
class TMessageReceiver;
} // namespace plat

// The hub: owns the background threads, collects their readiness into one mask and tells the main
// window core how start-up goes, and owns a hidden window through which other threads hand work to
// the user-interface thread. Create, AfterCreation and destroy it on the user-interface thread.
// It also answers what its stores ask of it: the settings they read, the third-party cookie test,
// and the lists the settings store pushes in and takes out; and it serves its dispatchers and their
// fetch workers and task threads. Threads reach it only through its services gate.
class TDownloadManager final : public TDownloadManagerServices,
                               public TCacheStoreServices,
                               public TCookieStoreServices,
                               public TSettingsDBServices,
                               public TDispatcherServices,
                               public TFetchWorkerServices,
                               public TFileDownloaderServices,
                               public TCookieManagerServices,
                               public THubAccess,
                               public TEngineSettingsAccess,
                               public TBookmarkAccess,
                               public TSpeedDialAccess,
                               public TStoreRequestAccess,
                               public TDownloadAccess,
                               public TWebLoginAccess,
                               public TLoginManagerAccess,
                               public TLanguageAccess,
                               public TTabInfoAccess,
                               public THostListAccess,
                               public TPanelRequestAccess,
                               public TDocumentLoadAccess,
                               public TAnnouncementQueue {
public:
    // ==== Life cycle: construction, start and stop, readiness and the threads ====
    // The values of Status. Starting is left exactly once, to ready or failed.
    static constexpr THubReadiness::TStatus DMSTATUS_READY = THubReadiness::Ready;
    static constexpr THubReadiness::TStatus DMSTATUS_STARTING = THubReadiness::Starting;
    static constexpr THubReadiness::TStatus DMSTATUS_FAILED = THubReadiness::Failed;

    struct TLifecycleConfig {
        // How long shutdown waits for all threads together before it goes on without them.
        plat::DWORD ThreadWaitMs = 3000;
        // The present UTC time of the cache-clear schedule; UTCNow when empty.
        std::function<TDateTime()> UTCNow;
        // The table of languages; without one the language entry points answer their defaults.
        std::unique_ptr<TLanguageCodeTable> LanguageCodes;
        // Starts the external download manager and the protocol programs; the detached starter
        // when empty.
        TProgramStarter ProgramStarter;
        // Where the job and service requests go; none by default.
        TJobAddresses JobAddresses;
        // The job scheduler's clock (not owned); the machine's clocks when null.
        const TJobClock* JobClock = nullptr;
        // The resolver configuration the machine's DNS servers are read from at start; the
        // machine's own when empty.
        QString ResolverConfig;
    };

    // The hub's events, raised on the user-interface thread with the hub as sender.
    using TNotifyEvent = std::function<void(TDownloadManager& aSender)>;

    // aOwner is observed and may be null (then nothing reaches a core). Builds the locks and the
    // hidden window; starts nothing.
    TDownloadManager(TMainWindowCoreServices* aOwner, std::unique_ptr<THubThreadFactory> aThreadFactory,
                     TLifecycleConfig aConfig);
    // Runs BeforeDestruction first.
    ~TDownloadManager() override;
    TDownloadManager(const TDownloadManager&) = delete;
    TDownloadManager& operator=(const TDownloadManager&) = delete;

    // Called by the core once its own windows exist: reads the machine's DNS servers and starts
    // the threads.
    void AfterCreation();
    // Stops the threads; a second call does nothing.
    void BeforeDestruction();

    // Readiness report of one component; any thread.
    void NextStatus(uint32_t aInitThread, bool aOK) override;
    // The threads view: the dispatchers' lines, then the cache, bookmarks, FTP bookmarks, IRC
    // bookmarks and cookie stores', each of a thread that runs.
    [[nodiscard]] QString ThreadsInfo() const;
    [[nodiscard]] bool IsReady() const override { return Status() == THubReadiness::Ready; }

    // DMSTATUS_FAILED as well when the status lock cannot be taken.
    [[nodiscard]] THubReadiness::TStatus Status() const;
    void SetStatus(THubReadiness::TStatus aValue);
    // The readiness bits reported so far.
    [[nodiscard]] uint32_t InitializedThreads() const;
    // 0 while the thread does not run (not created, or told to quit).
    [[nodiscard]] plat::DWORD ThreadID(THubThread aThread) const;
    // One and a half task threads per processor, at least one.
    [[nodiscard]] static int32_t MaxResourceTasksFor(int32_t aProcessorCount);

    // The DNS tab's fallback when the machine names no DNS server of its own.
    static constexpr const char* PublicDNSResolver = "9.9.9.9";
    // Replaces aDNSServers by the machine's IPv4 DNS servers read at start, or by the public
    // resolver alone when it named none. GUI thread.
    [[nodiscard]] bool CopyDNSServers(QStringList& aDNSServers) const;

    // ==== Messages and windows: the hub's window, the owner core's and the threads' ====
    // Posts to the hub's window; any thread.
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override;

    // True when the owner core's window exists and took the message.
    [[nodiscard]] bool PostOwnerMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    // Nothing is posted for thread 0.
    [[nodiscard]] static bool PostToThread(plat::DWORD aThreadID, plat::UINT aMsg, plat::WPARAM aWParam,
                                           plat::LPARAM aLParam);
    [[nodiscard]] bool DestroyingBrowser() const;
    // The owner core's window, else the hub's.
    [[nodiscard]] plat::HWND OwnerHandle() const;
    [[nodiscard]] plat::HWND WindowHandle() const { return FWindowHandle; }
    // The folder of the executable, with a trailing "/".
    [[nodiscard]] static QString ApplicationPath();
    // The main window's smallest size, in device-independent pixels.
    static constexpr int32_t FormMinWidth = 800;
    static constexpr int32_t FormMinHeight = 600;
    [[nodiscard]] static bool MainFormCanResize(int32_t aNewWidth, int32_t aNewHeight) {
        return aNewWidth >= FormMinWidth && aNewHeight >= FormMinHeight;
    }
    // Through the main window core: false, or nothing done, without one.
    [[nodiscard]] bool PostTabBodyMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

    // New items found by a check, told to the tabs of that kind: the top four bits of wParam name
    // the kind, the low 28 bits carry the count, lParam the job.
    bool UpdateFeedTabs(int32_t aJobID, uint32_t aNewItems);
    bool UpdateEmailTabs(int32_t aJobID, uint32_t aNewItems);
    bool UpdateNNTPTabs(int32_t aJobID, uint32_t aNewItems);

    // ==== Numbers: resources, documents and link actions ====
    [[nodiscard]] uint32_t GetNextResourceID() override;
    // Independent counters: the first number is 1; 0 when the lock cannot be taken.
    [[nodiscard]] uint32_t GetNextDocID() override;
    [[nodiscard]] uint32_t GetNextLinkActionID();

    // ==== Request road: loads, mail and news requests, the pending list, the kept resources ====
    // Loading methods of the resources documents and panels share. Each answers from the memory
    // list of its kind or the disk cache when it may, otherwise it makes an element for the
    // request, files it in that list and queues it. The document methods answer:
    //   true  - aRsltElement is queued or under way, and the document will be told when it is done;
    //   false - with aRsltElement: it is complete and the document has been attached to it now;
    //           without: the request was refused (stopping document, scheme not served, a local
    //           file asked for by a page that is not local, external links off for images and
    //           style sheets, or a lock that could not be taken).
    // aRsltElement stays owned by the hub.
    [[nodiscard]] bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                uint8_t aDownloadPriority, TResourceElement*& aRsltElement,
                                bool aIsObject) override;
    // aURI is resolved against aBaseURI when one is given; the referrer sent is cut by the
    // strict-origin-when-cross-origin policy. A request that is not for a background clears the
    // image's background mark.
    [[nodiscard]] bool LoadImage(const QString& aURI, const TURI* aReferer, const TURI* aBaseURI,
                                 THubDocument* aDocument, uint8_t aDownloadPriority, bool aIsBackground,
                                 bool aIsFavIcon, TResourceElement*& aRsltElement, bool aIsObject);
    [[nodiscard]] bool LoadStyle(const TURI& aURI, const TURI* aReferer, THubDocument* aDocument,
                                 uint8_t aDownloadPriority, TResourceElement*& aRsltElement);
    // A site icon for a panel: true with the element it waits for, false when refused.
    [[nodiscard]] bool LoadImage(const QString& aURI, TResourceOwner* aPanel, uint8_t aDownloadPriority,
                                 TResourceElement*& aRsltElement, bool aSaveToCache);
    // A contact's picture for a vCard panel: true when the panel will be told; false when refused or
    // when a finished cid or data picture is there to be used as it is.
    [[nodiscard]] bool Contacts_LoadImage(const QString& aURI, TResourceOwner* aRscOwner) override;

    // Appends the element to the pending list and asks the download dispatcher to take it.
    void DMWT_AddPendingResource(TResourceElement* aNewPendingElement);

    // Mail and news requests the caller made and keeps until its owner hears they are over
    // (DownloadManagerMailNews.cpp). Each answers whether the request was queued: a check or send
    // needs an account with a server; a news request an nntp address with a host, and the headers,
    // article and post requests a group in it (an article its Message-ID as well).
    [[nodiscard]] bool EMAIL_CheckAccount(TEmailResourceElement* aRscElement);
    // Queues a request that carries an IMAP account and a change of one of its stored messages:
    // the worker makes the change on the server, then in the mail store. Its owner keeps it.
    [[nodiscard]] bool EMAIL_ChangeIMAPMessage(TEmailResourceElement* aRscElement);
    [[nodiscard]] bool EMAIL_SendMessage(TEmailPostResourceElement* aRscElement);
    [[nodiscard]] bool NNTP_LoadNewsgroups(const QString& aURI, TNNTPListResourceElement* aRscElement,
                                           const QDateTime& aListDate = {});
    [[nodiscard]] bool NNTP_LoadHeaders(const QString& aURI, TNNTPHeadersResourceElement* aRscElement,
                                        int32_t aNewsgroupID, bool aRefresh);
    [[nodiscard]] bool NNTP_LoadArticle(const QString& aURI, TNNTPArticleResourceElement* aRscElement,
                                        int32_t aNewsgroupID);
    [[nodiscard]] bool NNTP_SendArticle(const QString& aURI, TNNTPPostResourceElement* aRscElement);
    // The dispatcher's take, with PendingCS held: every idle pending element, now marked loading,
    // appended to aResourcesList by priority (highest first), in queue order within a priority.
    // The others stay pending untouched.
    void GetPendingResourcesList(std::vector<TResourceElement*>& aResourcesList) override;
    [[nodiscard]] TCriticalSectionWrapper& PendingCS() { return FPending.Lock(); }
    [[nodiscard]] bool RunUnderPendingLock(const std::function<void()>& aDrain) override;
    // A copy of the pending list, in queue order.
    [[nodiscard]] std::vector<TResourceElement*> PendingResources();

    // Bookkeeping of the kept resources (see TRequestRoad). Closing documents and panels detach
    // themselves; SendFreeResources asks the download dispatcher for a clean-up pass, false when
    // it does not run.
    void RemoveDocFromResources(int32_t aDocID);
    void RemoveHTMLPanelFromResources(plat::HWND aHandle) override;
    bool Ping_PingDomain(const QString& aDomain) override;
    void RemoveResourceFromPending(uint32_t aID);
    bool SendFreeResources();
    // Runs aUse on the kept element with that number while no clean-up pass can free it.
    bool UseResourceByID(uint32_t aID, const std::function<void(TResourceElement& aElement)>& aUse);
    void GetResourcesInfo(QStringList& aLines);
    void GetImagesInfo(QStringList& aLines);
    [[nodiscard]] TResourceElement* AddImageResource(std::unique_ptr<TResourceElement>& aNewImageElement);
    [[nodiscard]] bool CopyImageResource(uint32_t aID, TResourceElement* aDstResource) override;
    [[nodiscard]] bool SearchImageResource(uint32_t aID);
    [[nodiscard]] int32_t TextCount();
    [[nodiscard]] int32_t ImageCount();
    [[nodiscard]] int32_t StyleCount();
    bool NNTP_FullCheck(plat::HWND aFormHandle);

    // ==== The windows' view: each service behind its own small interface (THubAccess) ====
    // The hub as the windows see it: each member they use behind its own small interface.
    [[nodiscard]] TBookmarkAccess& Bookmarks() override { return *this; }
    [[nodiscard]] TSpeedDialAccess& SpeedDial() override { return *this; }
    [[nodiscard]] TStoreRequestAccess& StoreRequests() override { return *this; }
    [[nodiscard]] TDownloadAccess& Downloads() override { return *this; }
    [[nodiscard]] TWebLoginAccess& WebLogins() override { return *this; }
    [[nodiscard]] TLoginManagerAccess& Logins() override { return *this; }
    [[nodiscard]] TLanguageAccess& Languages() override { return *this; }
    [[nodiscard]] TTabInfoAccess& TabInfo() override { return *this; }
    [[nodiscard]] THostListAccess& HostLists() override { return *this; }
    [[nodiscard]] TPanelRequestAccess& PanelRequests() override { return *this; }
    [[nodiscard]] TAnnouncementQueue& Announcements() override { return *this; }
    [[nodiscard]] TDocumentLoadAccess& DocumentLoads() override { return *this; }

    // ==== The dispatchers, fetch workers and task threads (through the services gate) ====
    [[nodiscard]] int32_t ConnectionsPerHost() override { return FConnectionsPerHost; }
    [[nodiscard]] int32_t MaxResourceTasks() override { return FMaxResourceTasks; }

    // What the dispatchers and their children ask of the hub (through the services gate).
    [[nodiscard]] TChildThreadServices* ChildServices() override;
    // The account of a mail request; 0 for any other element.
    [[nodiscard]] int32_t EmailAccountID(const TResourceElement& aElement) override;
    void CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) override;
    // The clean-up passes over the kept elements; run by the download dispatcher.
    void FreeUnusedResources() override;
    // Hands a fetched element to the task dispatcher; nothing happens without one. A small page is
    // processed at once on the calling fetch worker instead: a task thread woken for it costs more
    // (a wake-up and two thread switches) than decoding it.
    void AddResourceTask(TResourceElement* aElement) override;
    // The longest page, in bytes, processed on its fetch worker.
    static constexpr int64_t MaxStepOnFetchWorker = 64 * 1024;
    // Wakes the download dispatcher: the pending list's signal.
    void DMWT_SendPendingResources();
    void DMWT_RequeueResource(TResourceElement* aElement) override;
    // Writes a fetched element the cache may keep to the disk cache (a site icon to the bookmarks
    // store as well).
    void StoreResourceElement(TResourceElement* aElement) override;
    void CopyConfiguration(TDMConfig& aConfig) override;
    [[nodiscard]] uint32_t ConfigurationChanges() override;
    // A Content-Type header value, parameters and all.
    [[nodiscard]] int32_t GetContentTypeAction(const QString& aContentType);
    // Whether the style in force is the default one (see THubSettings::DefaultStyle).
    [[nodiscard]] bool DefaultStyle() override { return FSettings.DefaultStyle(); }
    [[nodiscard]] TCookieManagerServices* CookieServices() override { return this; }
    void ConfigureHTTPClient(plat::THTTPClient& aClient) override;
    [[nodiscard]] TUserAnswer AskHTTPLogin(const TUserQuestion& aQuestion,
                                           const std::function<bool()>& aStopped) override;
    [[nodiscard]] bool CertificateAccepted(const plat::TCertificateCheck& aCheck) override;
    [[nodiscard]] bool AskCertificate(const plat::TCertificateCheck& aCheck,
                                      const std::function<bool()>& aStopped) override;
    [[nodiscard]] bool WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) override {
        return FFetchStores.WithMailStore(aUse);
    }
    [[nodiscard]] bool WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) override {
        return FFetchStores.WithNewsStore(aUse);
    }
    [[nodiscard]] TNNTPConfig NNTPConfig() override;
    // The mail and news stores the fetch workers file into (see THubFetchStores); until the program
    // registers one, a mail download or a news request fails with a message that says so.
    void SetFetchMailStore(TFetchMailStore* aStore) { FFetchStores.SetMailStore(aStore); }
    void SetFetchNewsStore(TFetchNewsStore* aStore) { FFetchStores.SetNewsStore(aStore); }
    // For the main window core, on its thread: the logins and certificates the fetch workers wait
    // on, and the user's answer to one of them (false when nobody waits on it any more).
    [[nodiscard]] std::vector<TUserQuestion> PendingQuestions() const { return FQuestions.Pending(); }
    [[nodiscard]] bool AnswerQuestion(uint32_t aID, const TUserAnswer& aAnswer) {
        return FQuestions.Answer(aID, aAnswer);
    }

    // ==== Settings (see THubSettings) ====
    [[nodiscard]] int64_t MaxDatabaseSize() override;

    // Settings, each read and written under the configuration lock; a reader answers the default
    // when the lock cannot be taken, and a writer then does nothing.
    [[nodiscard]] int64_t MaxDatabaseSize() const override;
    // A size of 0 clears the web cache; any other asks the cache store to keep within it.
    void SetMaxDatabaseSize(int64_t aValue);
    [[nodiscard]] int64_t MaxCacheItemSize() const override;
    [[nodiscard]] int32_t MaxHistoryLongevity() const override;
    void SetMaxHistoryLongevity(int32_t aValue);
    [[nodiscard]] bool UseGDIPlus() const override;
    void SetUseGDIPlus(bool aValue);
    [[nodiscard]] bool Allow3rdPtyCookies() const;
    void SetAllow3rdPtyCookies(bool aValue);
    // No language chosen: NoUILanguage.
    [[nodiscard]] int32_t UILangID() override;
    void SetUILangID(int32_t aValue) override;
    // The update stamps are not changed while the hub starts.
    [[nodiscard]] TDateTime LastTLDCheck() override;
    void SetLastTLDCheck(TDateTime aValue) override;
    // When the phishing list was last replaced (UTC).
    [[nodiscard]] TDateTime LastPhishTankUpdate();
    void SetLastPhishTankUpdate(TDateTime aValue);
    [[nodiscard]] TDateTime LastVersionCheck() override;
    void SetLastVersionCheck(TDateTime aValue) override;
    [[nodiscard]] bool UsePhishTank() override;
    void SetUsePhishTank(bool aValue);
    [[nodiscard]] bool UseSafeBrowsing() override;
    void SetUseSafeBrowsing(bool aValue);

    static constexpr int32_t NoUILanguage = THubSettings::NoUILanguage;
    // Every stored setting by its value name, and the store's load and save; the main window core
    // loads them before AfterCreation and saves them at exit.
    [[nodiscard]] THubSettings& Settings() override { return FSettings; }

    // When the web cache is cleared at start-up: 0 never, 1 every start, 2 daily, 3 weekly,
    // 4 monthly; other values never. The date is the UTC time of the last clearing.
    [[nodiscard]] int32_t AutomaticCacheClearInterval() const;
    void SetAutomaticCacheClearInterval(int32_t aValue);
    [[nodiscard]] TDateTime AutomaticCacheClearDate() const;
    void SetAutomaticCacheClearDate(TDateTime aValue);
    // Whether a start at aNow clears the cache last cleared at aLastClear (both UTC).
    [[nodiscard]] static bool CacheClearDue(int32_t aInterval, TDateTime aLastClear, TDateTime aNow);

    // Requests to the cache store; aHandle is the window that gets the answer (0: none). False
    // when the store does not run. Cache_Delete also stamps AutomaticCacheClearDate.
    bool Cache_Delete(plat::HWND aHandle) override;
    bool History_DeleteOldHistoryItems(plat::HWND aHandle, bool aClearAll) override;

    // The own engine's settings dialog: every setting of the record but InitialPage, and the
    // content-type actions appended to the two lists (see THubConfigExchange).
    void HTTP_GetConfigInfo(THTTPConfigInfo& aInfo, QStringList& aContentTypes,
                            QStringList& aActions) override;
    void HTTP_SetConfigInfo(const THTTPConfigInfo& aInfo) override;
    [[nodiscard]] TEngineSettingsAccess& EngineSettings() override { return *this; }
    [[nodiscard]] std::optional<TSettingValue> SettingValue(QStringView aName) override;
    void WriteSetting(QStringView aName, const TSettingValue& aValue) override;
    void ApplyMaxHistoryLongevity(int32_t aValue) override;
    void SetDefaultSearchEngine(int32_t aValue) override;
    [[nodiscard]] bool UseMinimumFontHeight() const;
    // Whether a setting changed since the last save.
    [[nodiscard]] bool ConfigModified() const;
    void SetConfigModified(bool aValue);

    // ==== Content-type actions and protocol handlers ====
    // The content-type actions and protocol handlers in force. The content-type list is the
    // settings store's, or the defaults when the store has none; the protocol list exists once a
    // load from the store succeeded.
    bool LoadContentTypeActionList();
    bool LoadProtocolList();
    // The action of a content type: 0 when the list has none for it. The list is kept sorted, so
    // look-ups search it by halves.
    [[nodiscard]] int32_t GetContentTypeAction(const TContentType& aContentType) override;
    // The entry at aIndex as "type/subtype" and its action; false outside the list.
    [[nodiscard]] bool GetContentTypeActionInfo(QString& aName, int32_t& aAction,
                                                int32_t aIndex) const override;
    [[nodiscard]] int32_t ContentTypeActionListCount() const override;
    // Edits of the list; each that succeeds marks the settings modified. A type that another entry
    // has already is refused; the list is sorted again after every change.
    bool CreateContentTypeAction(const QString& aContentType, int32_t aAction) override;
    bool EditContentTypeAction(const QString& aContentType, int32_t aAction, int32_t aIndex) override;
    bool DeleteContentTypeAction(int32_t aIndex) override;
    bool SortContentTypeAction() override;
    // Hands the list to the settings store, which replaces its table with it.
    bool SaveContentTypeActionList() override;
    // Appends every action's content type and action text, in list order.
    [[nodiscard]] bool CopyContentTypeActions(QStringList& aContentTypes,
                                              QStringList& aActions) const override;
    // The handler of the scheme number; false with an empty path when it has none.
    [[nodiscard]] bool SearchProtocolScheme(int32_t aScheme, QString& aPath) const;
    [[nodiscard]] QString SearchProtocolPath(int32_t aScheme) const;
    // Replaces aList's items by copies of the handlers in force; false while there are none.
    [[nodiscard]] bool CopyToProtocolList(TProtocolList& aList) const override;
    // Hands aList to the settings store, which stores it and answers the hub's window; the hub then
    // loads what the store holds. True without a store.
    bool SaveProtocolList(const TProtocolList& aList) override;
    // Asks the settings store to read its protocol table again; the hub loads the list it answers.
    bool RefreshProtocolList();

    // ==== Cookies and accepted certificates (see THubCookies, TAcceptedCertificates) ====
    // Whether a cookie of aCookieHost may go with a request of a document on those hosts: always
    // when third-party cookies are allowed; otherwise when a document host is the cookie host
    // (letter case aside) or lies inside its domain. False for no hosts.
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) override;
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) override;

    // The Cookie header of a request: the session cookies in memory and the stored ones whose scope
    // takes the address and that pass the rule on cookies of other sites. False on failure.
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QStringList& aDocHosts,
                                  QString& RsltCookies) override;
    [[nodiscard]] bool GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) override;
    // A persistent cookie goes to the cookie store with its lifetime capped, unless the cookie
    // lifetime is 0; everything else lives in memory for this run.
    void StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) override;
    [[nodiscard]] const TPublicSuffixCheck* PublicSuffixes() override { return FCookies.PublicSuffixes(); }
    // Asks the cookie store to list every stored cookie; aFormHandle gets DBM_COOKIES_SELECTED and
    // then takes the list with CopyCookieResults. False when the store does not run.
    bool GetAllCookies(plat::HWND aFormHandle) override;
    [[nodiscard]] bool CopyCookieResults(TFastList<TBrowserCookie>& aCookieList) override;
    // Days a stored cookie may live; 0 keeps every cookie in memory only.
    [[nodiscard]] int32_t MaxCookieLifetime() const;
    void SetMaxCookieLifetime(int32_t aValue);
    // Server certificates the user accepted in this run. CheckVerified: whether it was accepted;
    // SetVerified: remembers it, false when it was known already or could not be kept.
    [[nodiscard]] bool Cert_CheckVerified(const plat::TCertificateCheck& aCheck);
    [[nodiscard]] bool Cert_SetVerified(const plat::TCertificateCheck& aCheck);

    // ==== Jobs and the panels' requests (see THubJobs) ====
    // Whether the phishing list holds the address (its SHA-256 hash computed); false without a list.
    [[nodiscard]] bool PhishTank_SearchURI(const TURI& aURI) { return FJobs.PhishingListed(aURI); }

    // The job scheduler is not part of the program yet: nothing is scheduled.
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override;
    [[nodiscard]] bool JobSched_JobSchedulerItemTypeExists(int32_t aItemType) override;
    // The job scheduler and its requests.
    [[nodiscard]] THubJobs& Jobs() { return FJobs; }

    // ==== The message stores' facades for their windows ====
    // The mail, news and feed stores the core runs beside the hub, registered here while they live.
    [[nodiscard]] THubMessageStores& MessageStores() { return FMessageStores; }
    [[nodiscard]] THubFeeds& Feeds() override { return FHubFeeds; }
    [[nodiscard]] THubMailNews& MailNews() override { return FHubMailNews; }
    [[nodiscard]] THubContacts& Contacts() override { return FHubContacts; }

    // The last search suggestions; the query and the window do not select them, as only the last
    // answer is kept. False when the suggestions' lock cannot be taken.
    [[nodiscard]] bool Suggestions_CopyToSuggestions(const QString& aQuery, const QStringList& aSuggestions);
    [[nodiscard]] bool Suggestions_CopyFromSuggestions(plat::HWND aHandle, const QString& aQuery,
                                                       QStringList& aSuggestions) override;
    // A web panel's requests (see THubJobs): suggestions announced to aHandle, and the external
    // address for aPanel (its number, 0 when refused).
    [[nodiscard]] bool LoadAutocompleteQuery(plat::HWND aHandle, const QString& aQuery) override {
        return FJobs.LoadAutocompleteQuery(aHandle, aQuery);
    }
    [[nodiscard]] uint32_t ExternalIP_LoadResource(TResourceOwner* aPanel) override {
        return FJobs.ExternalIP_LoadResource(aPanel);
    }
    [[nodiscard]] QString ExternalIPPage() const override { return FJobs.ExternalIPPage(); }
    void RemovePanelRequest(uint32_t aID) override { FJobs.RemovePanelRequest(aID); }
    // A dictionary download for the dictionary window aFormObj (see THubJobs).
    [[nodiscard]] bool LoadDictionary(TResourceOwner* aFormObj, const QString& aLangName) {
        return FJobs.LoadDictionary(aFormObj, aLangName);
    }

    // Asks the settings store to schedule the PhishTank and safe-browsing jobs its settings call for.
    void AddSafeBrowsingJobs() override;

    // ==== Host lists, addresses opened despite a warning and the Chromium settings ====
    // The host lists in force and the hosts added during the run that the store has not written.
    bool CopyAdBlockNewHostsToList(QStringList& aList) override;
    bool CopyCookieBlockNewHostsToList(QStringList& aList) override;
    bool CopyCookieAllowNewHostsToList(QStringList& aList) override;
    bool CopyAdBlockHostsToList(QStringList& aList) override;
    bool CopyCookieBlockHostsToList(QStringList& aList) override;
    bool CopyCookieAllowHostsToList(QStringList& aList) override;
    bool CopyAdBlockHostsFromList(const QStringList& aList) override;
    bool CopyCookieBlockHostsFromList(const QStringList& aList) override;
    bool CopyCookieAllowHostsFromList(const QStringList& aList) override;
    // The settings store writes the list in force; no answer comes. False without a store.
    bool SaveAdBlockHosts() override;
    bool SaveCookieBlockHosts() override;
    bool SaveCookieAllowHosts() override;
    // Whether a web tab's request for aAddress may go ahead: always while the ad blocker is off.
    [[nodiscard]] bool CheckAdBlocker(const QString& aAddress) override;
    // Whether a cookie domain falls under a listed domain (leading dots ignored).
    [[nodiscard]] bool CheckCookieBlocker(const QString& aDomain) override;
    [[nodiscard]] bool CheckCookieAllowed(const QString& aDomain);
    // Hands the Chromium settings to a Chromium browser, which applies them to its live page and
    // profile at once with aUpdate; false without a target.
    bool CopyCEFWebBrowserConfig(TChromiumConfigTarget* aTarget, bool aUpdate);
    // The addresses the user opens despite a warning, for the rest of the run.
    [[nodiscard]] bool HTTP_AddAllowedURI(const QString& aAddress) override;
    [[nodiscard]] TAddressVerdict HTTP_AllowedURI(const QString& aAddress, const TAddressLookups& aLookups,
                                                  QStringList& aHashes);
    // Adds aDomains to the stored cookie-block list and the one in force: the store answers aHandle
    // with SDBM_DOMAINS_BLACKLISTED (wParam 1 for success). False when the settings store does not
    // run or aDomains is empty.
    [[nodiscard]] bool BlacklistDomains(plat::HWND aHandle, const QStringList& aDomains) override;
    // With the lists in use: the phishing list, and the safe-browsing lists once a service is set.
    [[nodiscard]] TAddressVerdict HTTP_AllowedURI(const QString& aAddress, QStringList& aHashes) override;
    [[nodiscard]] uint32_t LoadSafeBrowsing_FULLHASHES_FIND(TResourceOwner* aOwner,
                                                            const QStringList& aHashes) override;
    void SafeBrowsing_RemoveRequest(uint32_t aID) override;
    // A manual check of aAddress, announced when it ends; false while no service is set.
    [[nodiscard]] bool SafeBrowsing_GoogleManualCheck(const QString& aAddress) override;
    [[nodiscard]] bool SafeBrowsing_YandexManualCheck(const QString& aAddress) override;

    // ==== Events raised on the user-interface thread ====
    // The bookmarks store saved the site icons of its pages.
    void SetOnUpdatedFavIcons(TNotifyEvent aEvent) { FOnUpdatedFavIcons = std::move(aEvent); }
    // A bookmark store saved new bookmarks.
    void SetOnRefreshDockedBookmarks(TNotifyEvent aEvent) { FOnRefreshDockedBookmarks = std::move(aEvent); }
    // The hub took a new copy of the speed-dial tiles.
    void SetOnRefreshSpeedDial(TNotifyEvent aEvent) { FOnRefreshSpeedDial = std::move(aEvent); }

    // ==== Announcements (see THubAnnouncer) ====
    // Where pop-up announcements are shown; observed, null for none (they are then dropped).
    void SetAnnouncerDisplay(TAnnouncerDisplay* aDisplay) { FAnnouncer.SetDisplay(aDisplay); }

    // Queues an announcement for the user-interface thread (any thread): a pop-up (type 0) or a
    // tray balloon (type 1); other types are taken and not shown. With aFlash the main window
    // flashes as well. False when it could not be queued.
    [[nodiscard]] bool AddAnnoucerItem(const QString& aTitle, const QString& aMsgText, uint32_t aColor,
                                       uint8_t aType, bool aFlash) override;
    // Takes every queued announcement (see THubAnnouncer::CopyAnnouncements).
    [[nodiscard]] bool CopyAnnouncements(std::vector<TAnnouncerItem>& aList);
    void ShowBalloon(const QString& aTitle, const QString& aText);

    // ==== User downloads (see THubDownloads) ====
    // A download of the address into the downloads folder (see THubDownloads); aType 0 for the
    // program's own worker, 1 for the background browser.
    [[nodiscard]] bool DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                         int32_t aType) override;
    // The downloads window the hub shows; observed, null for none. User-interface thread.
    void SetDownloadFormDisplay(TDownloadFormDisplay* aDisplay) { FDownloadForm = aDisplay; }
    // Shows the downloads window, or brings it to the front; nothing without a display.
    // User-interface thread.
    void ShowDownloadForm() override;
    [[nodiscard]] bool StartDownload(const QString& aURL) override;

    // The number of the next user download, 0 following 0xFFFF, skipping the numbers of recorded
    // downloads; 0 when every number is taken.
    [[nodiscard]] uint16_t IDGenerator();
    // Whether the program may close as far as downloads go: none waits and none runs.
    [[nodiscard]] bool CheckRunningDownloads() const override;

    // The user downloads (see THubDownloads and TFileDownloaderManagerThread). The request methods
    // run on the caller's thread; the downloads window's requests and the workers' reports are
    // posted to the file download manager, and its queries answer false, -1 or 0 without it.
    [[nodiscard]] QString SuggestFileName(const QString& aURI, const QString& aDirectory) const;
    // aName is a suggested file name, made safe and free.
    bool DownloaderList_AddPendingDownload(const QString& aName, const QString& aURI, bool aAutoExecute,
                                           int32_t aType, const QString& aReferrer = QString()) override;
    bool DownloaderList_AddPendingItem(const QString& aURI, const QString& aFileName,
                                       const QString& aDirectory, bool aAutoExecute, int32_t aType);
    // A web tab's Chromium browser started a download itself.
    bool DownloaderList_AddDownloaderChild(int32_t aPageID, uint32_t aCEFID, const QString& aURI,
                                           const QString& aFileName, const QString& aPath,
                                           const QString& aDirectory) override;
    // The web engine's downloads, forwarded to the file download manager's operations of the same
    // meaning (see TFileDownloaderManagerThread); false without it. Any thread.
    [[nodiscard]] bool DownloaderList_SearchCEFDownloadItem(const QString& aURL, const QString& aOriginalURL,
                                                            uint32_t aID, QString& aPath) override;
    [[nodiscard]] bool DownloaderList_UpdateCEFDownloadItem(
        uint32_t aID, const QString& aURL, const QString& aOriginalUrl, int64_t aRecBytes,
        int64_t aTotalBytes, int64_t aSpeed, int32_t aPercent, bool aIsValid, bool aIsInProgress,
        bool aIsComplete, bool aIsCanceled, const std::shared_ptr<TCEFDownloadCallback>& aCallBack,
        QString& aFileName) override;
    [[nodiscard]] bool DownloaderList_CEFDownloadItemExists(const QString& aURL) const;
    void DownloaderList_SetProcessingError(const QString& aURL) override;
    [[nodiscard]] bool DownloaderList_GetNextPending(TDownloaderListItem& aDstItem) override;
    [[nodiscard]] bool DownloaderList_HasPending() const override;
    // Where the recorded download of that number went; empty when none is recorded.
    [[nodiscard]] QString DownloaderList_GetItemPath(uint16_t aItemID) const;
    [[nodiscard]] bool HasActiveDownloads() const override;
    [[nodiscard]] int32_t ActiveDownloads() const override;
    [[nodiscard]] int32_t FileDownloader_SearchItem(const QString& aFindString) const;
    [[nodiscard]] bool FileDownloader_GetItem(int32_t aIndex, TDownloaderThreadInfo& aItem) const override;
    bool FileDownloader_PauseItem(int32_t aIndex) override;
    bool FileDownloader_ResumeItem(int32_t aIndex) override;
    bool FileDownloader_CancelItem(int32_t aIndex);
    bool FileDownloader_RemoveFinished() override;
    bool FileDownloader_RemoveSingleItem(int32_t aIndex) override;
    void FileDownloader_UpdateWorkCount(uint16_t aItemID, int64_t aWorkCount) override;
    void FileDownloader_UpdateWorkCountMax(uint16_t aItemID, int64_t aWorkCountMax) override;
    void FileDownloader_UpdateStartTime(uint16_t aItemID) override;
    void FileDownloader_SetItemStatus(uint16_t aItemID, int32_t aStatus) override;
    void FileDownloader_Ended(uint16_t aItemID, const QString& aFinalPath, bool aFinished) override;
    void SendUpdateFDItemCount(int32_t aCount) override;

    // ==== Dictionaries and interface languages (see THubLanguages) ====
    // The installed spelling dictionaries, as the spell checker found them.
    void SetAvlblDics(const QStringList& aSrcList);
    void GetAvlblDics(QStringList& aDstList);
    // Empty outside 0 .. count - 1.
    [[nodiscard]] QString GetDicName(int32_t aIndex);
    // The dictionary of the interface language when its files are installed, else en_US.
    [[nodiscard]] QString GetDefaultDicLanguage() const;
    // The dictionary folder: "dict/" in the data folder.
    [[nodiscard]] static QString GetDefaultDicPath();
    // The queue the spell checker's thread serves.
    [[nodiscard]] THubSpellingQueue& SpellingQueue() { return FSpellingQueue; }

    // The language entry points (see THubLanguages).
    [[nodiscard]] int32_t SearchLanguage(int32_t aLangCode, int32_t aSubLangCode) const;
    [[nodiscard]] int32_t SearchLanguage(const QString& aLangStr) const;
    [[nodiscard]] QString GetLanguageDescription(int32_t aIndex) const;
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const;
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList& aDescriptions) const;
    // The Accept-Language list of the interface language; empty without a table of languages.
    [[nodiscard]] QString AcceptLanguageList() const;
    // Takes the texts of the language now in force.
    void UpdateTranslation();
    // Every stored language with its texts, for the language manager on the user-interface thread:
    // the store answers aHandle with SDBM_ALL_LANGUAGES_READ, after which the copy takes them; a
    // save of aList is answered with SDBM_ALL_LANGUAGES_SAVED (wParam 1 for success). False when
    // the settings store does not run or the request cannot be made.
    [[nodiscard]] bool Settings_GetAllLanguages(plat::HWND aHandle) override;
    [[nodiscard]] bool Settings_CopyToTranslationsList(TTranslationList& aList) override;
    [[nodiscard]] bool Settings_SetAllLanguages(plat::HWND aHandle, const TTranslationList* aList) override;
    // The stored languages without their texts, for the main menu: the store answers aHandle with
    // SDBM_LANGUAGES_LISTED, after which the copy takes them. Loading another interface language is
    // answered with SDBM_TRANSLATION_UPDATED. False when the settings store does not run.
    [[nodiscard]] bool Settings_GetLanguages(plat::HWND aHandle) override;
    [[nodiscard]] bool Settings_CopyLanguagesList(TLanguageList& aList) override;
    [[nodiscard]] bool Settings_UpdateTranslation(plat::HWND aHandle, int32_t aLangID) override;
    // Rebuilds the settings store's file without its free pages: the store answers aHandle (0 for
    // no answer) with DBM_VACUUM_DONE, wParam 1 for success. False when the settings store does not
    // run.
    [[nodiscard]] bool Settings_Vacuum(plat::HWND aHandle);

    // ==== HTTP logins (see TLoginManager) ====
    // The login manager of the browsers' HTTP logins (see TLoginManager); each call answers false, 0
    // or nothing while the core tears the browser down or when there is no login manager.
    [[nodiscard]] bool LoginManager_Add(const QString& aURI, const TLoginTarget& aTarget);
    void LoginManager_SendLoginPending(bool aShowAutoFillCheck) override;
    [[nodiscard]] int32_t LoginManager_SearchRealm(const QString& aURI, const TLoginTarget& aTarget,
                                                   QString& aUsername, QString& aPassword, bool& aSendMsg,
                                                   TLoginManager::TAnswer aAnswer) override;
    [[nodiscard]] bool LoginManager_SearchRealm(const TLoginTarget& aTarget, QString& aUsername,
                                                QString& aPassword) override;
    [[nodiscard]] int32_t LoginManager_GetItemStatus(const TLoginTarget& aTarget) override;
    [[nodiscard]] bool LoginManager_SetItemStatus(const TLoginTarget& aTarget, int32_t aStatus,
                                                  TLoginManager::TAnswer aAnswer = {}) override;
    // The login dialog the login manager runs; set by the main window core.
    void SetLoginDialog(TLoginManager::TDialog aDialog);

    // ==== Speed dial (see THubSpeedDial) ====
    // The speed-dial tiles the hub holds (see THubSpeedDial); pictures are BMP files, an empty one
    // none. Every change is saved through the bookmarks store.
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle) override;
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, QString& aURI, QString& aTitle,
                                        QByteArray& aSnapshot, QByteArray& aFavIcon, QByteArray& aCustomImg,
                                        int32_t& aUsedImg) override;
    [[nodiscard]] bool GetSpeedDialInfo(int32_t aPosition, int32_t& aUsedImg) override;
    bool SetSpeedDialList(const TBookmarksDBThread::TSpeedDialList& aList) override;
    bool SetSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle,
                          const QByteArray& aSnapshot, const QByteArray& aFavIcon,
                          const QByteArray& aCustomImg, int32_t aUsedImg) override;
    bool EditSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) override;
    bool AddSpeedDialInfo(int32_t aPosition, const QString& aURI, const QString& aTitle) override;
    bool SetSpeedDialPosition(int32_t aOldPosition, int32_t aNewPosition) override;
    bool ClearSpeedDialInfo(int32_t aPosition) override;
    bool SpeedDialSetUsedImg(int32_t aPosition, int32_t aValue) override;
    bool SpeedDial_UpdateCustomImg(int32_t aPosition, const QByteArray& aImage) override;
    [[nodiscard]] bool SpeedDial_URIExists(const QString& aURI);
    bool SpeedDial_UpdateFavIcon(const QString& aCurrentURI, const QString& aInitialURI,
                                 const QByteArray& aFavIcon) override;
    [[nodiscard]] bool CheckSpeedDialLength();
    bool SaveSpeedDialInfo();
    // The store loads the tiles and answers the hub's window, which takes them and raises
    // OnRefreshSpeedDial.
    bool RefreshSpeedDialInfo() override;
    [[nodiscard]] int32_t SpeedDialCols() override;
    void SetSpeedDialCols(int32_t aValue);
    [[nodiscard]] int32_t SpeedDialRows() override;
    void SetSpeedDialRows(int32_t aValue);

    // ==== Tabs of the last run and start-up pages (see THubTabInfo) ====
    // The tabs of the last run and the start-up pages, as the settings store hands them over.
    bool CopyTabInfoFromList(const TTabInfoList* aList) override;
    bool CopyStartupPagesFromList(const QStringList& aList) override;
    bool CopyStartupPagesToList(QStringList& aList) override;

    // The tabs of the last run and the start-up pages (see THubTabInfo). This run's tabs are saved
    // or deleted once.
    [[nodiscard]] bool SaveOpenTabInfo(const TTabInfoList* aList) override;
    [[nodiscard]] bool DeleteTabInfoList() override;
    [[nodiscard]] bool ReadTabInfo(int32_t aIndex, int32_t& aPageType, int32_t& aPageIndex, QString& aURI,
                                   uint32_t& aColor) override;
    [[nodiscard]] int32_t TabInfoCount();
    [[nodiscard]] int32_t TabInfoMaxIndex() override;
    void DestroyTabInfoFromList() override;
    [[nodiscard]] bool ReadStartupPage(int32_t aIndex, QString& aURI) override;
    [[nodiscard]] int32_t StartupPageCount() override;
    bool SaveStartupPages() override;

    // ==== Spelling tasks (see THubSpellingQueue) ====
    // The spelling tasks between the editors and the spell checker's thread (see THubSpellingQueue).
    bool SpellChecker_AddSpellingTask(const TWordList& aWordList, plat::HWND aHandle, uint32_t aTaskID,
                                      bool aSingleWord, int32_t aWordIdx, int32_t aWordStart,
                                      int32_t aWordEnd, const QString& aLanguage);
    bool SpellChecker_AddSpellingTask(const QString& aWord, plat::HWND aHandle, uint32_t aTaskID,
                                      const QString& aLanguage);
    bool SpellChecker_FindDictionaries(plat::HWND aHandle);
    [[nodiscard]] bool SpellChecker_GetNextSpellingTask(std::unique_ptr<TSpellingTask>& aDstSpellingTask);
    [[nodiscard]] bool SpellChecker_SetSpellingTaskCompleted(const TSpellingTask& aSpellingTask);
    [[nodiscard]] bool SpellChecker_CopyWordListResults(TWordList& aWordList, plat::HWND aHandle,
                                                        uint32_t aTaskID);
    [[nodiscard]] bool SpellChecker_CopyNextWordResults(TWordList& aWordList, plat::HWND aHandle,
                                                        uint32_t aTaskID);
    [[nodiscard]] bool SpellChecker_CopySuggestResults(QStringList& aStringList, plat::HWND aHandle,
                                                       uint32_t aTaskID);

    // ==== Browser stores: bookmarks, cookies, cache, history (see THubBookmarks, THubStoreRequests) ====
    // Facades to the browser stores (see THubBookmarks, THubStoreRequests, THubWebLogins). A posted
    // request answers whether the store took it; the store answers aHandle. Without a running store,
    // or with one that failed to open, nothing is posted or called and the answer is false, -1 for a
    // request id or a root id, or nothing.
    bool Bookmark_FullCheck(plat::HWND aHandle) override;
    bool FTPBookmark_FullCheck(plat::HWND aFormHandle);
    bool IRCBookmark_FullCheck(plat::HWND aFormHandle);
    bool Cookies_FullCheck(plat::HWND aHandle) override;
    bool Phishtank_FullCheck(plat::HWND aHandle) override;
    bool SafeBrowsing_FullCheck(plat::HWND aHandle) override;
    bool Signatures_FullCheck(plat::HWND aHandle);
    bool Contacts_FullCheck(plat::HWND aHandle);
    bool Feeds_FullCheck(plat::HWND aFormHandle);
    bool EMAIL_FullCheck(plat::HWND aFormHandle);
    bool Cache_FullCheck(plat::HWND aHandle) override;
    bool Cache_QuickCheck(plat::HWND aHandle);
    bool Cache_CheckSize();
    bool Bookmark_Cache_Delete(plat::HWND aHandle) override;
    // Empties the session cookies first, whether the cookie store runs or not.
    bool Cookies_Delete(plat::HWND aHandle) override;
    bool Cookies_DeleteByID(plat::HWND aHandle, int32_t aID) override;
    bool History_SelectAllHistory(plat::HWND aHandle) override;
    bool History_InsertHistoryItem(const QString& aURI, const QString& aTitle) override;
    [[nodiscard]] bool History_CopyToData(THistoryData& aHistoryData) override;

    bool Bookmark_SelectAll(plat::HWND aHandle) override;
    bool FTPBookmark_SelectAll(plat::HWND aHandle);
    bool IRCBookmark_SelectAll(plat::HWND aHandle);
    // Hands the search over, then posts it with its id.
    [[nodiscard]] bool Bookmark_SearchAutoComplete(plat::HWND aHandle,
                                                   const TBookmarkACData& aACData) override;
    bool Bookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) override;
    bool FTPBookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle);
    bool IRCBookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle);
    // Direct deletions on the caller's thread.
    [[nodiscard]] bool Bookmark_DeleteBookmark(int32_t aID);
    [[nodiscard]] bool FTPBookmark_DeleteBookmark(int32_t aID);
    [[nodiscard]] bool IRCBookmark_DeleteBookmark(int32_t aID);
    [[nodiscard]] bool Bookmark_SelectParentBookmark(int32_t aParentID,
                                                     std::unique_ptr<TCommonBookmark>& aBookmark,
                                                     bool& aReplaced) override;
    [[nodiscard]] bool FTPBookmark_SelectParentBookmark(int32_t aParentID,
                                                        std::unique_ptr<TCommonBookmark>& aBookmark,
                                                        bool& aReplaced);
    [[nodiscard]] bool IRCBookmark_SelectParentBookmark(int32_t aParentID,
                                                        std::unique_ptr<TCommonBookmark>& aBookmark,
                                                        bool& aReplaced);
    [[nodiscard]] bool Bookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) override;
    [[nodiscard]] bool FTPBookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle);
    [[nodiscard]] bool IRCBookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle);
    [[nodiscard]] bool Bookmark_UpdateBookmarkName(const TBookmark& aBookmark);
    [[nodiscard]] bool Bookmark_InsertBookmark(TBookmark& aBookmark) override;
    [[nodiscard]] bool Bookmark_SelectAllFolders(TBookmarkList& aBookmarkList);
    [[nodiscard]] bool Bookmark_CheckURI(const QString& aURI) override;
    void Bookmark_UpdateFavIconHash(const QString& aURI, uint64_t aHash) override;
    void Bookmark_StoreFavIcon(const TResourceElement* aResourceElement) override;
    void Bookmark_Insert(const QString& aURI, const QString& aName, int32_t aType, int32_t aParentID,
                         int32_t aPosition, uint64_t aHash, TDateTime aLastModified);
    void FTPBookmark_Insert(const TFTPBookmark* aBookmark);
    void IRCBookmark_Insert(const TIRCBookmark* aBookmark);
    [[nodiscard]] int32_t Bookmark_RootBookmarkID() override;
    [[nodiscard]] int32_t FTPBookmark_RootBookmarkID();
    [[nodiscard]] int32_t IRCBookmark_RootBookmarkID();
    [[nodiscard]] bool Bookmark_CopyToACData(TBookmarkACData& aDstACData) override;
    [[nodiscard]] bool Bookmark_CopyAllResults(TBookmarkList& aRsltList) override;
    [[nodiscard]] bool FTPBookmark_CopyAllResults(TBookmarkList& aRsltList);
    [[nodiscard]] bool IRCBookmark_CopyAllResults(TBookmarkList& aRsltList);
    [[nodiscard]] bool Bookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) override;
    [[nodiscard]] bool FTPBookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList);
    [[nodiscard]] bool IRCBookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList);
    [[nodiscard]] bool Bookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID);
    [[nodiscard]] bool FTPBookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID);
    [[nodiscard]] bool IRCBookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID);
    [[nodiscard]] bool Bookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark);
    [[nodiscard]] bool FTPBookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark);
    [[nodiscard]] bool IRCBookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark);

    // ==== Saved web logins (see THubWebLogins) ====
    [[nodiscard]] int32_t Web_SelectAllHosts(plat::HWND aHandle) override;
    [[nodiscard]] int32_t Web_SelectHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                         const QString& aRealm, plat::HWND aHandle);
    [[nodiscard]] int32_t Web_SelectHost(int32_t aHostID, plat::HWND aHandle);
    [[nodiscard]] int32_t Web_InsertHost(const QString& aScheme, const QString& aHost, int32_t aPort,
                                         const QString& aRealm, int32_t aAutofill, plat::HWND aHandle);
    [[nodiscard]] int32_t Web_UpdateHost(int32_t aID, int32_t aAutofill, plat::HWND aHandle) override;
    [[nodiscard]] int32_t Web_CheckAutofill(const QString& aScheme, const QString& aHost,
                                            const QString& aUsername, const QString& aPassword,
                                            const QString& aRealm, int32_t aPort,
                                            plat::HWND aHandle) override;
    [[nodiscard]] int32_t Web_SelectAutofill(const QString& aScheme, const QString& aHost,
                                             const QString& aRealm, int32_t aPort, plat::HWND aHandle);
    [[nodiscard]] int32_t Web_SelectAutofill(int32_t aHostID, plat::HWND aHandle) override;
    [[nodiscard]] int32_t Web_InsertAutofill(int32_t aHostID, const QString& aScheme, const QString& aHost,
                                             int32_t aPort, const QString& aRealm, int32_t aAutofill,
                                             int32_t aFieldType, const QString& aName1,
                                             const QString& aValue1, const QString& aName2,
                                             const QString& aValue2, plat::HWND aHandle) override;
    [[nodiscard]] int32_t Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                             const QString& aName1, const QString& aValue1,
                                             const QString& aName2, const QString& aValue2,
                                             plat::HWND aHandle) override;
    bool Web_DeleteHost(int32_t aID, plat::HWND aHandle) override;
    bool Web_DeleteAutofill(int32_t aID, plat::HWND aHandle) override;
    bool Web_DeleteAllHosts(plat::HWND aHandle);
    bool Web_DeleteAllAutoFill(plat::HWND aHandle);
    bool Web_DeleteLoginAutoFill(plat::HWND aHandle) override;
    [[nodiscard]] bool Web_CopyCheckAutofillResults(int32_t aReqID,
                                                    THostAutoFillResultItem& aResult) override;
    [[nodiscard]] bool Web_CopyAutofillResults(int32_t aReqID, QList<TAutoFillResults>& aArray) override;
    [[nodiscard]] bool Web_CopySelectHostResults(int32_t aReqID, THostData& aHost);
    [[nodiscard]] bool Web_CopySelectAllHostsResults(int32_t aReqID, QList<THostCfgItem>& aResult) override;

private:
    plat::LRESULT WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void StartThreads();
    void StopThreads();
    // Runs on the user-interface thread once every component has reported ready.
    void CompleteInitialization();
    [[nodiscard]] TDateTime CurrentUTC() const;
    // A new cache size takes effect at once: 0 clears the cache, any other trims it to the size.
    void ApplyMaxDatabaseSize(int64_t aValue);
    // Whether an update stamp may be written: not while the hub is still starting.
    [[nodiscard]] bool UpdateStampsWritable() const;
    // The settings store while it runs; used on the user-interface thread only.
    [[nodiscard]] TSettingsDBThread* SettingsStore() const;
    // On the user-interface thread: shows every queued announcement.
    void ShowPendingAnnouncements();
    bool CopySpeedDialFromStore();
    void Notify(const TNotifyEvent& aEvent);
    // A finished download asked to be opened: offered to the user through the core, unless it is a
    // program or script, which is never opened from here.
    void OfferToOpenDownload(uint16_t aID);
    // The user answered a login: the core tells its tabs, whose browsers take the answer.
    void ResumeDownloads();
    // The core asks the user where to save a download; nothing when there is no core or the caller
    // is not the user-interface thread (the download then goes to the downloads folder).
    [[nodiscard]] std::optional<QString> AskDownloadPath(const QString& aDirectory, const QString& aFileName);
    [[nodiscard]] TProgramStarter ProgramStarter() const;

    TMainWindowCoreServices* FOwner = nullptr;
    std::unique_ptr<THubThreadFactory> FThreadFactory;
    TLifecycleConfig FConfig;
    std::shared_ptr<THubServicesGate> FServicesGate;

    std::unique_ptr<plat::TMessageReceiver> FWindow;
    plat::HWND FWindowHandle = 0;

    THubReadiness FReadiness;
    THubSettings FSettings;
    TIDCounter FResourceIDs;
    TIDCounter FDocIDs;
    TIDCounter FLinkActionIDs;
    TPendingList FPending;
    TRequestRoad FRoad;
    THubJobs FJobs;
    int32_t FConnectionsPerHost = 5;
    int32_t FMaxResourceTasks = 1;

    mutable std::shared_mutex ContentTypeActionList_MREW;
    std::unique_ptr<TContentTypeActionList> FContentTypeActionList;
    mutable TCriticalSectionWrapper ProtocolListCS;
    std::unique_ptr<TProtocolList> FProtocolList;

    THostList FAdBlocker {THostList::TMatch::ExactHost};
    THostList FCookieBlocker {THostList::TMatch::DomainAndSubDomains};
    THostList FCookieAllower {THostList::TMatch::DomainAndSubDomains};
    TAllowedAddresses FAllowedAddresses;

    THubCookies FCookies;
    TAcceptedCertificates FCertificates;
    THubFetchStores FFetchStores;
    // The questions the fetch workers wait on; the core hears of each and answers on its thread.
    TUserQuestions FQuestions {[this] {
        if (FOwner != nullptr)
            FOwner->QuestionsPending();
    }};
    THTTPLogins FLogins {FQuestions};
    // Made with the hub's window, on the user-interface thread, where it shows its dialog.
    std::unique_ptr<TLoginManager> FLoginManager;

    THubAnnouncer FAnnouncer;
    THubDownloads FDownloads {FSettings,
                              [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                  return PostToThread(ThreadID(THubThread::htFileDownloader), aMsg, aWParam,
                                                      aLParam);
                              },
                              ProgramStarter(),
                              [this](const QString& aDirectory, const QString& aFileName) {
                                  return AskDownloadPath(aDirectory, aFileName);
                              },
                              [this] { SendDMMessage(DMM_SHOW_DOWNLOAD_FORM, 0, 0); }};
    // The downloads window; observed, null for none.
    TDownloadFormDisplay* FDownloadForm = nullptr;
    // The file download manager while it runs; used on the user-interface thread only.
    TFileDownloaderManagerThread* FFileDownloader = nullptr;
    TLockedStringList FAvlblDics;
    TLockedStringList FAQSuggestions;
    THubLanguages FLanguages;
    TNotifyEvent FOnUpdatedFavIcons;
    TNotifyEvent FOnRefreshDockedBookmarks;
    TNotifyEvent FOnRefreshSpeedDial;

    // Calls that come through the services gate find the threads here; the hub detaches the gate
    // before it stops them.
    THubThreadSet FThreads;
    bool FStopped = false;
    QStringList FDNSServers;

    // The facades to the stores reach the threads only through this.
    THubStoreAccess FStores {FThreads};
    THubBookmarks FBookmarkStores {FStores};
    THubStoreRequests FStoreRequests {FStores};
    THubWebLogins FWebLogins {FStores};
    THubSpeedDial FSpeedDial {FStores};
    THubTabInfo FTabInfo {FStores};
    THubConfigExchange FConfigExchange {FSettings};
    THubSpellingQueue FSpellingQueue {[this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        return FStores.Post(THubThread::htSpellChecker, aMsg, aWParam, aLParam);
    }};
    THubMessageStores FMessageStores {FJobs};
    THubFeeds FHubFeeds {FMessageStores, FSettings};
    THubMailNews FHubMailNews {FMessageStores, FSettings};
    THubContacts FHubContacts {FStores};
};
