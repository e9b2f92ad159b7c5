#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

#include <QString>

#include "broker/jobs/JobAccounts.h"
#include "broker/jobs/JobAddresses.h"
#include "broker/jobs/JobServices.h"
#include "broker/jobs/SystemJobClock.h"
#include "core/CriticalSectionWrapper.h"
#include "core/URI.h"
#include "platform/base/WinTypes.h"

class TDownloadManager;
class TFeedStoreSubscriptions;
class TIDCounter;
class TJobClock;
class TJobSchedulerThread;
class TPendingList;
class TPhishingListStore;
class TResourceElement;
class TResourceOwner;
class TSafeBrowsingService;

// The hub's jobs: the scheduler's thread, and the requests it makes (feeds, mail and group checks, the
// public-suffix list, the version check, the time query), each kept here until the scheduler has read
// its result. It is
// the scheduler's way into the hub, and the hub stops the scheduler before anything behind it goes.
class THubJobs final : public TJobServices {
public:
    // The name the public-suffix list is kept under in the data folder; refetched when older than
    // MaxListAgeDays.
    static constexpr const char16_t* SuffixListFileName = u"effective_tld_names.dat";
    static constexpr int64_t MaxListAgeDays = 14;

    THubJobs(TDownloadManager& aHub, TIDCounter& aResourceIDs, TPendingList& aPending);
    ~THubJobs();
    THubJobs(const THubJobs&) = delete;
    THubJobs& operator=(const THubJobs&) = delete;

    // Starts the scheduler. aClock (not owned) replaces the machine's clocks; aHeartbeatMs 0 runs
    // due jobs only when the job list changes. aDataFolder keeps the downloaded lists.
    void Start(const TJobAddresses& aAddresses, const QString& aDataFolder, const TJobClock* aClock = nullptr,
               uint32_t aHeartbeatMs = 1000);
    // Stops the scheduler and frees the requests still kept. A second call does nothing.
    void Stop();
    [[nodiscard]] uint32_t SchedulerThreadID() const;
    // Where the mail and group jobs find their accounts and groups; not owned, null removes it.
    // Setting another (or none) waits until no job reads the old one.
    void SetAccounts(TJobAccounts* aAccounts);
    // Where the feed jobs find their subscriptions and store the articles; not owned, null removes
    // it. It must outlive the hub, whose feed requests hand their articles to it.
    void SetFeeds(TFeedStoreSubscriptions* aFeeds);

    // The hub's JobSched_ facades; false before Start and after Stop.
    [[nodiscard]] bool AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType);
    [[nodiscard]] bool RemoveJobSchedulerItem(int32_t aID, int32_t aItemType);
    [[nodiscard]] bool UpdateJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType);
    [[nodiscard]] bool JobSchedulerItemTypeExists(int32_t aItemType);
    // Has the scheduler drop jobs whose subscription, account or group is gone.
    [[nodiscard]] bool PruneJobs();

    // Loaders: each makes a new request owned by the scheduler's thread with the job's type and
    // number, keeps it and queues it; false when the service has no address or the guard refuses.
    // Feeds: http and https only.
    [[nodiscard]] bool LoadFeed(const QString& aURI, const QString& aName, int32_t aJobID, uint32_t aColor,
                                uint8_t aType);
    // Only when the kept list is missing or, by the scheduler's clock, older than MaxListAgeDays.
    [[nodiscard]] bool LoadTLD(int32_t aJobID) override;
    [[nodiscard]] bool LoadVersion(int32_t aJobID) override;
    [[nodiscard]] bool LoadSNTP(int32_t aJobID) override;
    // A spelling dictionary for the dictionary window aFormObj, which is told at its window when it
    // ends: the language found by its English name, its tag naming the archive "<tag>.zip", whose
    // dictionary files are unpacked into the dictionary folder. False when the service has no
    // address, the language is unknown or its tag is not a plain tag.
    [[nodiscard]] bool LoadDictionary(TResourceOwner* aFormObj, const QString& aLangName);
    // Whether the phishing list holds the address, by the SHA-256 hash aURI carries; false before
    // Start and while the list is being replaced. Any thread.
    [[nodiscard]] bool PhishingListed(const TURI& aURI) const;
    // Replaces the phishing list by the hashes of aAddresses and, when that succeeded, stamps the
    // update; false keeps the old list and the old stamp. Called by the list's request.
    [[nodiscard]] bool ImportPhishingList(const QStringList& aAddresses);
    static constexpr uint32_t PhishingListIntervalMs = 8 * 3600 * 1000;
    static constexpr uint32_t SafeBrowsingListsIntervalMs = 12 * 3600 * 1000;
    // Whether a list updated at aLast (UTC) is due at aNow for a job of aIntervalMs: when aLast lies
    // in the future, or when at least the interval less an eighth of it has passed, so that a job's
    // own tick finds its list due although the last download ended a little after the tick before.
    [[nodiscard]] static bool ListDue(TDateTime aLast, TDateTime aNow, uint32_t aIntervalMs);

    // Safe Browsing; null before Start. Its services are settings, none by default.
    [[nodiscard]] TSafeBrowsingService* SafeBrowsing() { return FSafeBrowsing.get(); }
    // What the lists say of an address before a page loads (see TSafeBrowsingService::Action).
    [[nodiscard]] std::optional<int32_t> SafeBrowsingAction(const TURI& aURI, QStringList& aHashes);
    // A full-hash request for a tab's panel aOwner, told as its panel requests are; the request's
    // number, 0 when refused or while no service is set. Freed by RemoveSafeBrowsingRequest.
    [[nodiscard]] uint32_t LoadFullHashes(TResourceOwner* aOwner, const QStringList& aHashes);
    void RemoveSafeBrowsingRequest(uint32_t aID);
    // A manual check of aAddress at the v4 service (job type 11) or the second one (12), announced
    // when it ends; false when no such check can be made.
    [[nodiscard]] bool ManualThreatCheck(const QString& aAddress, uint8_t aJobType);
    // The requests kept, waiting for the scheduler.
    [[nodiscard]] int32_t RequestCount();

    // The web panels' requests, kept until the element asks the hub's window to free it
    // (RemovePanelRequest). Search suggestions for aQuery, announced to aPanelHandle; false when the
    // service has no address, the query is empty or the guard refuses.
    [[nodiscard]] bool LoadAutocompleteQuery(plat::HWND aPanelHandle, const QString& aQuery);
    // The external address for a tab's panel, which gets the answer; the request's number, 0 when
    // refused.
    [[nodiscard]] uint32_t ExternalIP_LoadResource(TResourceOwner* aPanel);
    // The external-address page ("/ip.php" on the service); empty while the service is off or its
    // address is not http(s). User-interface thread, once the hub has started.
    [[nodiscard]] QString ExternalIPPage() const;
    void RemovePanelRequest(uint32_t aID);
    [[nodiscard]] int32_t PanelRequestCount();

    // TJobServices, on the scheduler's thread. Stores the program does not have yet answer false.
    [[nodiscard]] bool LoadFeedJob(int32_t aSubscriptionID) override;
    [[nodiscard]] bool EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) override;
    void EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) override;
    // A check of the account's incoming (POP3 or IMAP) server, carrying its own copy of the account.
    [[nodiscard]] bool LoadEmail(int32_t aAccountID) override;
    // A check of the group for new articles; the login goes with the request, not in its address.
    [[nodiscard]] bool LoadNewsgroup(int32_t aNewsgroupID) override;
    // The address a group check fetches, carrying the group's login as stored (plain text); none
    // when the host is not a bare host name or there is no group.
    [[nodiscard]] static std::optional<TURI> NewsgroupAddress(const TJobAccounts::TNewsgroup& aGroup);
    [[nodiscard]] bool UsePhishTank() override;
    [[nodiscard]] bool UseSafeBrowsing() override;
    [[nodiscard]] bool LoadPhishTankUpdate(int32_t aJobID) override;
    [[nodiscard]] bool LoadSafeBrowsingUpdate(int32_t aJobID) override;
    [[nodiscard]] bool LoadThreatLookup(int32_t aJobID, uint8_t aJobType) override;
    void AddUpdateJobs(uint8_t aSetUpJobType) override;
    void PrepareOnSchedulerThread() override;
    [[nodiscard]] bool GetJobResult(uint8_t aJobType, uint32_t aResourceID24, TJobResult& aResult) override;
    void RemoveJobResource(uint8_t aJobType, uint32_t aResourceID24) override;
    void UpdateTabs(uint8_t aJobType, int32_t aJobID, uint32_t aNewItems) override;
    void Announce(const QString& aTitle, const QString& aMsgText, uint32_t aColor, uint8_t aAnnType) override;
    [[nodiscard]] QString Text(int32_t aIndex) override;
    void SetLastTLDCheck(TDateTime aValue) override;
    void SetLastVersionCheck(TDateTime aValue) override;
    void DictionaryInstalled() override;
    [[nodiscard]] bool JobTargetExists(uint8_t aJobType, int32_t aID) override;

private:
    struct TRequest {
        uint8_t JobType;
        std::unique_ptr<TResourceElement> Element;
    };

    // Hands a kept element to the hub's road; false when the hub refuses it.
    using TQueueCall = std::function<bool(TResourceElement& aElement)>;

    // Gives the element the scheduler as its owner (with aDictForm, as a dictionary owner), keeps it
    // and queues it (on the pending list unless aQueue says otherwise).
    [[nodiscard]] bool Queue(std::unique_ptr<TResourceElement> aElement, uint8_t aJobType, int32_t aJobID,
                             const TQueueCall& aQueue = {}, TResourceOwner* aDictForm = nullptr);
    // Logs that a request is off because the program names no service for it.
    static void ReportOff(const char* aRequest);
    // Runs aUse with the accounts (the feeds); false, without running it, while none are set.
    [[nodiscard]] bool WithAccounts(const std::function<void(TJobAccounts& aAccounts)>& aUse) const;
    [[nodiscard]] bool WithFeeds(const std::function<void(TFeedStoreSubscriptions& aFeeds)>& aUse) const;
    // Adds the periodic jobs of one type that a store asks for.
    void AddPeriodicJobs(uint8_t aJobType, const std::vector<TJobAccounts::TPeriodicCheck>& aChecks);
    [[nodiscard]] uint32_t ProgramVersion() const;
    // Keeps a panel's request and queues it on the pending list.
    [[nodiscard]] bool QueuePanelRequest(std::unique_ptr<TResourceElement> aElement);
    // A list-update request; aRetry after a checksum mismatch (no further retry follows it).
    [[nodiscard]] bool QueueListUpdate(int32_t aJobID, bool aRetry);

    TDownloadManager& FHub;
    TIDCounter& FResourceIDs;
    TPendingList& FPending;
    TJobAddresses FAddresses;
    QString FDataFolder;
    TSystemJobClock FSystemClock;
    const TJobClock* FClock = &FSystemClock;
    std::unique_ptr<TJobSchedulerThread> FScheduler;
    std::unique_ptr<TPhishingListStore> FPhishingList;
    std::unique_ptr<TSafeBrowsingService> FSafeBrowsing;
    TCriticalSectionWrapper FSuspiciousCS;
    QString FSuspiciousURL;
    mutable std::shared_mutex FAccountsLock;
    TJobAccounts* FAccounts = nullptr;
    TFeedStoreSubscriptions* FFeeds = nullptr;
    TCriticalSectionWrapper FRequestsCS;
    std::vector<TRequest> FRequests;
    TCriticalSectionWrapper FPanelRequestsCS;
    std::vector<std::unique_ptr<TResourceElement>> FPanelRequests;
};
