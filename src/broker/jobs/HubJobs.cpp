/*
 * Builds the hub's background requests, such as feeds, mail and newsgroup checks, lists, version,
 * time and threat look-ups, and keeps each one alive until it is removed. The scheduler thread is
 * given this object to call back. Job requests go through Queue, which registers the scheduler as
 * the one to notify, and GetJobResult and RemoveJobResource later find them by job type and
 * number. Requests made for a panel go through QueuePanelRequest into a list of their own and are
 * removed by full number. FPending holds plain pointers to queued elements, so an element has to
 * leave it before it is freed.
 */
#include "broker/jobs/HubJobs.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "broker/road/AQResourceElement.h"
#include "broker/hub/BrokerLog.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/road/EIPResourceElement.h"
#include "broker/jobs/FileResourceElement.h"
#include "broker/hub/IDCounter.h"
#include "broker/jobs/JobAccounts.h"
#include "broker/jobs/JobSchedulerThread.h"
#include "broker/road/PendingList.h"
#include "broker/jobs/PhishingListReader.h"
#include "broker/jobs/SNTPResourceElement.h"
#include "broker/jobs/VersionCheckResourceElement.h"
#include "broker/safebrowsing/SafeBrowsingResourceElement.h"
#include "broker/safebrowsing/SafeBrowsingService.h"
#include "core/CriticalSectionLock.h"
#include "core/EmailConfig.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/DateTime.h"
#include "core/UITextSource.h"
#include "platform/base/SwallowedError.h"
#include "resources/EmailCheckerResourceElement.h"
#include "resources/FeedResourceElement.h"
#include "resources/NewsgroupCheckerResourceElement.h"
#include "resources/OwnerInfo.h"
#include "broker/stores/WindowInput.h"
#include "storage/FeedStoreSubscriptions.h"
#include "storage/PhishingListStore.h"
#include "storage/SafeBrowsingStore.h"

using namespace Qt::StringLiterals;

THubJobs::THubJobs(TDownloadManager& aHub, TIDCounter& aResourceIDs, TPendingList& aPending)
    : FHub(aHub), FResourceIDs(aResourceIDs), FPending(aPending) {}

THubJobs::~THubJobs() {
    Stop();
}

// A second call while a scheduler exists does nothing. An empty data folder keeps both list stores
// in memory, and a null aClock leaves the clock that is already set.
void THubJobs::Start(const TJobAddresses& aAddresses, const QString& aDataFolder, const TJobClock* aClock,
                     uint32_t aHeartbeatMs) {
    if (FScheduler)
        return;
    FAddresses = aAddresses;
    FDataFolder = aDataFolder;
    if (aClock != nullptr)
        FClock = aClock;
    // The stores are made before the scheduler, because its thread calls back into this object,
    // for instance through PrepareOnSchedulerThread, and has to find them ready.
    FPhishingList = std::make_unique<TPhishingListStore>(
        FDataFolder.isEmpty() ? u":memory:"_s
                              : QDir(FDataFolder).filePath(QString::fromUtf16(TPhishingListStore::FileName)));
    FSafeBrowsing = std::make_unique<TSafeBrowsingService>(
        FDataFolder.isEmpty() ? u":memory:"_s
                              : QDir(FDataFolder).filePath(QString::fromUtf16(TSafeBrowsingStore::FileName)),
        FHub.Settings(), *FClock,
        u"%1.%2.%3"_s.arg(CORVALUNE_VERSION_MAJOR).arg(CORVALUNE_VERSION_MINOR).arg(CORVALUNE_VERSION_PATCH));
    FScheduler = std::make_unique<TJobSchedulerThread>(*this, *FClock, aHeartbeatMs);
    FScheduler->Start();
    // Blocks without a time limit until the scheduler reports ready, so the jobs added after Start
    // meet a running thread.
    static_cast<void>(FScheduler->WaitReady(plat::INFINITE));
}

void THubJobs::Stop() {
    // The scheduler stops first, so it adds no new requests while the lists are being emptied.
    if (FScheduler)
        FScheduler->Stop();
    // Requests still under way are stopped while the workers that hold them still run: the hub
    // frees its threads after this.
    const TCriticalSectionLock lock(FRequestsCS);
    for (TRequest& request : FRequests) {
        // Taken off the pending list before its use is stopped, so it is not handed out again in
        // between.
        FPending.Remove(request.Element->ID());
        request.Element->StopThreadUsage(false);
    }
    FRequests.clear();
    // Taken while FRequestsCS is still held. Code that ever needs both locks has to take them in
    // this order, or two threads can block each other.
    const TCriticalSectionLock panelLock(FPanelRequestsCS);
    for (const std::unique_ptr<TResourceElement>& element : FPanelRequests) {
        FPending.Remove(element->ID());
        element->StopThreadUsage(false);
    }
    FPanelRequests.clear();
}

// 0 before Start. Queue refuses a request on 0, since nobody could then be told of its completion.
uint32_t THubJobs::SchedulerThreadID() const {
    return FScheduler ? FScheduler->ThreadID() : 0;
}

void THubJobs::SetAccounts(TJobAccounts* aAccounts) {
    // Waits for every running WithAccounts and WithFeeds call. Once this returns, the earlier
    // object is no longer in use through them, so its owner may free it.
    const std::unique_lock lock(FAccountsLock);
    FAccounts = aAccounts;
}

void THubJobs::SetFeeds(TFeedStoreSubscriptions* aFeeds) {
    // The same lock guards both pointers, so changing the feeds also waits for users of the
    // accounts.
    const std::unique_lock lock(FAccountsLock);
    FFeeds = aFeeds;
}

// True says only that aUse ran, not that it found anything, which is why callers keep a separate
// flag for the outcome. The shared lock is held throughout, so aUse must not call SetFeeds or
// SetAccounts, which would wait for it for ever.
bool THubJobs::WithFeeds(const std::function<void(TFeedStoreSubscriptions& aFeeds)>& aUse) const {
    const std::shared_lock lock(FAccountsLock);
    if (FFeeds == nullptr)
        return false;
    aUse(*FFeeds);
    return true;
}

bool THubJobs::WithAccounts(const std::function<void(TJobAccounts& aAccounts)>& aUse) const {
    const std::shared_lock lock(FAccountsLock);
    if (FAccounts == nullptr)
        return false;
    aUse(*FAccounts);
    return true;
}

// The type must fit a byte: without the range check, 256 would be cast to 0 and add a job of
// another type. An interval of 0 is accepted here, while UpdateJobSchedulerItem refuses it.
bool THubJobs::AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    return FScheduler && aInterval >= 0 && aItemType >= 0 && aItemType <= 0xFF &&
           FScheduler->AddJobSchedulerItem(aID, static_cast<uint32_t>(aInterval),
                                           static_cast<uint8_t>(aItemType));
}

bool THubJobs::RemoveJobSchedulerItem(int32_t aID, int32_t aItemType) {
    return FScheduler && aItemType >= 0 && aItemType <= 0xFF &&
           FScheduler->RemoveJobSchedulerItem(aID, static_cast<uint8_t>(aItemType));
}

bool THubJobs::UpdateJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    return FScheduler && aInterval > 0 && aItemType >= 0 && aItemType <= 0xFF &&
           FScheduler->UpdateJobSchedulerItem(aID, static_cast<uint32_t>(aInterval),
                                              static_cast<uint8_t>(aItemType));
}

bool THubJobs::JobSchedulerItemTypeExists(int32_t aItemType) {
    return FScheduler && aItemType >= 0 && aItemType <= 0xFF &&
           FScheduler->JobSchedulerItemTypeExists(static_cast<uint8_t>(aItemType));
}

bool THubJobs::PruneJobs() {
    return FScheduler && FScheduler->Post(TJobSchedulerThread::PruneJobsMsg);
}

// Takes ownership of the element and registers the scheduler as its owner before the element can
// start, so its completion is not missed. With aQueue the caller hands the element over itself;
// without it the element goes to the pending list. On false the element has been destroyed.
bool THubJobs::Queue(std::unique_ptr<TResourceElement> aElement, uint8_t aJobType, int32_t aJobID,
                     const TQueueCall& aQueue, TResourceOwner* aDictForm) {
    // An element number of 0 means that the counter could not take its lock, and such a request
    // could not be told from others.
    const uint32_t scheduler = SchedulerThreadID();
    if (scheduler == 0 || aElement->ID() == 0)
        return false;
    if (aDictForm != nullptr ? !aElement->AddDict(aDictForm, scheduler, aJobID, aJobType)
                             : !aElement->AddThreadID(scheduler, aJobID, aJobType))
        return false;
    const TCriticalSectionLock lock(FRequestsCS);
    if (!lock.Owned())
        return false;
    // Fetched before the move, which leaves aElement empty.
    TResourceElement* element = aElement.get();
    // Stored before it is handed on, and under the lock: a completion that comes at once then
    // waits in GetJobResult and finds the element.
    FRequests.push_back({aJobType, std::move(aElement)});
    if (!aQueue) {
        FPending.Add(element);
        return true;
    }
    if (aQueue(*element))
        return true;
    // The lock has been held since the push, so the last entry is still this element; removing it
    // also frees it.
    FRequests.pop_back();
    return false;
}

// Takes the feed's details from the caller, while LoadFeedJob looks them up by subscription. It
// gives the element no feed store.
bool THubJobs::LoadFeed(const QString& aURI, const QString& aName, int32_t aJobID, uint32_t aColor,
                        uint8_t aType) {
    if (!IsWebAddress(aURI))
        return false;
    auto element = std::make_unique<TFeedResourceElement>(FResourceIDs.Next());
    element->SetURI(aURI);
    element->SetName(aName);
    element->SetColor(aColor);
    element->SetAnnType(aType);
    element->SetSubscriptionID(aJobID);
    element->SetSaveToCache(false);
    return Queue(std::move(element), TJobSchedulerItem::JobFeed, aJobID);
}

// False also when the kept copy is still fresh, so the answer does not tell a failure from nothing
// to do. Without a data folder there is no place to keep the file.
bool THubJobs::LoadTLD(int32_t aJobID) {
    if (FAddresses.PublicSuffixList.isEmpty() || FDataFolder.isEmpty())
        return false;
    const QFileInfo kept(QDir(FDataFolder).filePath(QString::fromUtf16(SuffixListFileName)));
    // The file's modification time serves as the date of the last download. A missing file gives
    // an invalid date, which skips the age test and leads to a download.
    const QDateTime keptDate = kept.exists() ? kept.lastModified().toUTC() : QDateTime();
    // Aged by the scheduler's clock, in UTC like the clock's date.
    if (keptDate.isValid() &&
        QDateTimeToDateTime(keptDate) + static_cast<TDateTime>(MaxListAgeDays) >= FClock->UTCNow())
        return false;
    const QString address =
        FAddresses.PublicSuffixList + u"/list/"_s + QString::fromUtf16(SuffixListFileName);
    if (!IsWebAddress(address))
        return false;
    auto element = std::make_unique<TFileResourceElement>(FResourceIDs.Next());
    element->SetURI(address);
    element->SetFilePath(FDataFolder);
    element->SetFileName(QString::fromUtf16(SuffixListFileName));
    // Has to be set, because a file element starts out as a ZIP archive.
    element->SetCompressionType(TFileResourceElement::CompressionNone);
    return Queue(std::move(element), TJobSchedulerItem::JobPublicSuffixList, aJobID);
}

uint32_t THubJobs::ProgramVersion() const {
    return TVersionCheckResourceElement::VersionNumber(CORVALUNE_VERSION_MAJOR, CORVALUNE_VERSION_MINOR,
                                                       CORVALUNE_VERSION_PATCH);
}

bool THubJobs::LoadVersion(int32_t aJobID) {
    // A missing address is logged as a service that is switched off; one that is present but no
    // web address is refused without a message.
    if (FAddresses.VersionCheck.isEmpty()) {
        ReportOff("The version check");
        return false;
    }
    if (!IsWebAddress(FAddresses.VersionCheck))
        return false;
    auto element = std::make_unique<TVersionCheckResourceElement>(FResourceIDs.Next(), ProgramVersion());
    element->SetURI(FAddresses.VersionCheck);
    return Queue(std::move(element), TJobSchedulerItem::JobVersion, aJobID);
}

bool THubJobs::LoadSNTP(int32_t aJobID) {
    // Only a host is wanted here: a slash would move part of the text into the path of the address
    // built below.
    if (FAddresses.TimeServer.isEmpty() || FAddresses.TimeServer.contains(u'/'))
        return false;
    auto element = std::make_unique<TSNTPResourceElement>(FResourceIDs.Next());
    element->SetURI(u"sntp://"_s + FAddresses.TimeServer + u'/');
    return Queue(std::move(element), TJobSchedulerItem::JobTime, aJobID);
}

void THubJobs::ReportOff(const char* aRequest) {
    // The stream puts a space between its parts, so aRequest is passed without one at its end.
    qCWarning(lcBroker).noquote() << aRequest << "is off: the program names no service for it";
}

// Looks up the language by its shown name, derives the file from its code and queues the download
// with aFormObj as a further owner. The language's position in the list becomes the job number.
bool THubJobs::LoadDictionary(TResourceOwner* aFormObj, const QString& aLangName) {
    if (aFormObj == nullptr || aLangName.trimmed().isEmpty())
        return false;
    if (FAddresses.Dictionaries.isEmpty()) {
        ReportOff("The dictionary download");
        return false;
    }
    QStringList names;
    if (!FHub.GetAllLanguageDescriptions(names))
        return false;
    // The position found is passed to GetLanguageCode below, so the list must stay in the order in
    // which the hub returned it.
    const auto found = std::ranges::find_if(
        names, [&](const QString& aName) { return aName.compare(aLangName, Qt::CaseInsensitive) == 0; });
    if (found == names.end())
        return false;
    const auto index = static_cast<int32_t>(found - names.begin());
    // The tag names a file and an address path: letters, digits, "-" and "_" only.
    static const QRegularExpression plainTag(u"^[A-Za-z]{1,8}([-_][A-Za-z0-9]{1,8})*$"_s);
    const QString tag = FHub.GetLanguageCode(index);
    if (!plainTag.match(tag).hasMatch())
        return false;
    // The code "en_US" gives the file en_US.zip, fetched from /spellchk/en_US.zip below the
    // configured address.
    const QString fileName = tag + u".zip"_s;
    const QString address = FAddresses.Dictionaries + u"/spellchk/"_s + fileName;
    if (!IsWebAddress(address))
        return false;
    auto element = std::make_unique<TFileResourceElement>(FResourceIDs.Next());
    element->SetURI(address);
    element->SetFilePath(FHub.GetDefaultDicPath());
    element->SetFileName(fileName);
    element->SetCompressionType(TFileResourceElement::CompressionZIP);
    element->SetDownloadPriority(2);
    // The empty call makes Queue use the pending list, and the form makes it register through
    // AddDict instead of AddThreadID.
    return Queue(std::move(element), TJobSchedulerItem::JobDictionary, index, {}, aFormObj);
}

// 0 can also mean that the lock could not be taken.
int32_t THubJobs::RequestCount() {
    const TCriticalSectionLock lock(FRequestsCS);
    return lock.Owned() ? static_cast<int32_t>(FRequests.size()) : 0;
}

// Keeps a request that answers to a panel rather than to the scheduler, so it needs no running
// scheduler. On false the element has been freed.
bool THubJobs::QueuePanelRequest(std::unique_ptr<TResourceElement> aElement) {
    if (aElement->ID() == 0)
        return false;
    const TCriticalSectionLock lock(FPanelRequestsCS);
    if (!lock.Owned())
        return false;
    TResourceElement* element = aElement.get();
    FPanelRequests.push_back(std::move(aElement));
    // Done under the list's lock, so a removal cannot slip in between the two steps and leave a
    // freed element on the pending list.
    FPending.Add(element);
    return true;
}

bool THubJobs::LoadAutocompleteQuery(plat::HWND aPanelHandle, const QString& aQuery) {
    if (!IsWebAddress(FAddresses.Suggestions) || aQuery.isEmpty())
        return false;
    auto element = std::make_unique<TAQResourceElement>(FResourceIDs.Next(), aQuery, aPanelHandle);
    // The typed text goes as one encoded parameter, so it cannot add others to the address.
    element->SetURI(FAddresses.Suggestions + u"/complete/search?output=toolbar&q="_s +
                    QString::fromLatin1(QUrl::toPercentEncoding(aQuery)));
    element->SetDownloadPriority(2);
    // The element asks for its own removal by a message to the hub. RemovePanelRequest waits for
    // the thread still working on the element, so a direct call from that element's own processing
    // could wait for itself.
    element->SetHubCalls(
        [this](const QString& aText, const QStringList& aSuggestions) {
            return FHub.Suggestions_CopyToSuggestions(aText, aSuggestions);
        },
        [this](uint32_t aID) { FHub.SendDMMessage(DMM_REMOVE_SUGGESTIONS, aID, 0); });
    return QueuePanelRequest(std::move(element));
}

// Returns the request's number, by which it is later removed, or 0 when nothing was queued.
uint32_t THubJobs::ExternalIP_LoadResource(TResourceOwner* aPanel) {
    if (FAddresses.ExternalIP.isEmpty()) {
        ReportOff("The external address query");
        return 0;
    }
    if (!IsWebAddress(FAddresses.ExternalIP))
        return 0;
    auto element = std::make_unique<TEIPResourceElement>(FResourceIDs.Next());
    if (!element->AddTabContentsPanel(aPanel, TOwnerInfo::otHTMLPanel))
        return 0;
    element->SetURI(FAddresses.ExternalIP + u"/ip.php"_s);
    element->SetDownloadPriority(2);
    element->SetRemoveCall([this](uint32_t aID) { FHub.SendDMMessage(DMM_REMOVE_EXTERNAL_IP, aID, 0); });
    // Read before the move below, after which the pointer is empty.
    const uint32_t id = element->ID();
    return QueuePanelRequest(std::move(element)) ? id : 0;
}

QString THubJobs::ExternalIPPage() const {
    // The same path as in ExternalIP_LoadResource; the two have to change together.
    return IsWebAddress(FAddresses.ExternalIP) ? FAddresses.ExternalIP + u"/ip.php"_s : QString();
}

// Takes the element off the list under the lock but stops and frees it after the lock is released,
// so other panel requests are not held up by the wait. An unknown number is ignored, which makes a
// repeated removal harmless.
void THubJobs::RemovePanelRequest(uint32_t aID) {
    std::unique_ptr<TResourceElement> freed;
    {
        const TCriticalSectionLock lock(FPanelRequestsCS);
        if (!lock.Owned())
            return;
        const auto found =
            std::ranges::find_if(FPanelRequests, [&](const std::unique_ptr<TResourceElement>& aElement) {
                return aElement->ID() == aID;
            });
        if (found == FPanelRequests.end())
            return;
        freed = std::move(*found);
        FPanelRequests.erase(found);
    }
    // The pending list has only a plain pointer, so this must come before freed goes out of scope.
    FPending.Remove(freed->ID());
    // Waits for the task thread that may still be finishing the element's processing step.
    freed->StopThreadUsage(false);
}

int32_t THubJobs::PanelRequestCount() {
    const TCriticalSectionLock lock(FPanelRequestsCS);
    return lock.Owned() ? static_cast<int32_t>(FPanelRequests.size()) : 0;
}

bool THubJobs::LoadFeedJob(int32_t aSubscriptionID) {
    TFeedStoreSubscriptions::TSubscription subscription;
    bool known = false;
    // The subscription is copied out and the lock released before the request is built, so the
    // feed store is not held during queueing.
    if (!WithFeeds([&](TFeedStoreSubscriptions& aFeeds) {
            known = aFeeds.GetSubscriptionInfo(aSubscriptionID, subscription);
        }) ||
        !known || !IsWebAddress(subscription.URI))
        return false;
    auto element = std::make_unique<TFeedResourceElement>(FResourceIDs.Next());
    element->SetURI(subscription.URI);
    element->SetName(subscription.Name);
    element->SetColor(subscription.Color);
    element->SetAnnType(subscription.AnnType);
    element->SetSubscriptionID(aSubscriptionID);
    element->SetSaveToCache(false);
    // The articles reach the feed store only through the hub's insert, which labels them and keeps
    // out those older than the automatic deletion would keep.
    element->SetFeedStore(&FHub.Feeds());
    return Queue(std::move(element), TJobSchedulerItem::JobFeed, aSubscriptionID);
}

// True only when the accounts are attached and know this account; aLastCheck should not be read
// otherwise.
bool THubJobs::EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) {
    bool known = false;
    return WithAccounts([&](TJobAccounts& aAccounts) {
               known = aAccounts.EMAIL_GetLastCheck(aAccountID, aLastCheck);
           }) &&
           known;
}

void THubJobs::EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) {
    static_cast<void>(
        WithAccounts([&](TJobAccounts& aAccounts) { aAccounts.EMAIL_UpdateLastCheck(aAccountID, aValue); }));
}

bool THubJobs::LoadEmail(int32_t aAccountID) {
    TEmailConfig account;
    bool known = false;
    if (!WithAccounts(
            [&](TJobAccounts& aAccounts) { known = aAccounts.EMAIL_GetAccount(aAccountID, account); }) ||
        !known || account.ID != aAccountID)
        return false;
    auto element = std::make_unique<TEmailCheckerResourceElement>(FResourceIDs.Next());
    element->SetConfig(account);
    // The hub refuses an account without an incoming server of a kind it checks.
    return Queue(std::move(element), TJobSchedulerItem::JobMail, aAccountID,
                 [this](TResourceElement& aElement) {
                     // The cast is sound because Queue passes back the very element that was made
                     // above.
                     return FHub.EMAIL_CheckAccount(static_cast<TEmailCheckerResourceElement*>(&aElement));
                 });
}

// Builds the address from parts and gives none when the host is not a bare host, the group is
// blank or the result does not read as an nntp address with a host.
std::optional<TURI> THubJobs::NewsgroupAddress(const TJobAccounts::TNewsgroup& aGroup) {
    if (!IsBareHost(aGroup.Host) || aGroup.Group.trimmed().isEmpty())
        return std::nullopt;
    TURI uri;
    // No path yet, so the group becomes the path's one segment ("nntp://host/group").
    uri.SetURI(u"nntp://"_s + aGroup.Host);
    uri.AddSegment(aGroup.Group);
    if (uri.Scheme() != SchemeNumber::Nntp || uri.Host().isEmpty())
        return std::nullopt;
    // A stored port of 0 means none was given, so the address is left without one.
    if (aGroup.Port != 0)
        uri.SetPort(aGroup.Port);
    // The worker reads the login from the request's own address value, whose every text form
    // leaves it out. The address's writers read a "%" as the start of an escape, while a stored
    // login is plain text: its "%" goes in escaped, so a password such as "p%41ss" arrives as
    // written.
    uri.SetUsername(QString(aGroup.Username).replace(u'%', u"%25"_s));
    // "p%41ss" is passed as "p%2541ss" and decodes to the original text; passed as it is, it would
    // decode to "pAss".
    uri.SetPassword(QString(aGroup.Password).replace(u'%', u"%25"_s));
    return uri;
}

bool THubJobs::LoadNewsgroup(int32_t aNewsgroupID) {
    TJobAccounts::TNewsgroup group;
    bool known = false;
    if (!WithAccounts(
            [&](TJobAccounts& aAccounts) { known = aAccounts.NNTP_GetNewsgroupInfo(aNewsgroupID, group); }) ||
        !known)
        return false;
    // The login is already inside this value, so it has to be given to the element as a TURI and
    // not as text, which would drop it.
    const std::optional<TURI> uri = NewsgroupAddress(group);
    if (!uri)
        return false;
    auto element = std::make_unique<TNewsgroupCheckerResourceElement>(FResourceIDs.Next());
    element->SetURI(*uri);
    element->SetNewsgroupID(aNewsgroupID);
    element->SetColor(group.Color);
    element->SetAnnType(group.AnnType);
    return Queue(std::move(element), TJobSchedulerItem::JobNewsgroup, aNewsgroupID);
}

bool THubJobs::UsePhishTank() {
    return FHub.UsePhishTank();
}

bool THubJobs::UseSafeBrowsing() {
    return FHub.UseSafeBrowsing();
}

// Tests run from configuration to age to form: no list named is reported, a list that is not yet
// due is skipped quietly, and only then is the address checked.
bool THubJobs::LoadPhishTankUpdate(int32_t aJobID) {
    // A setting that is missing or holds another type than text reads as empty, like one that was
    // never filled in.
    const std::optional<TSettingValue> setting = FHub.Settings().Value(u"PhishTankList");
    const QString list = setting && std::holds_alternative<QString>(*setting)
                             ? std::get<QString>(*setting).trimmed()
                             : QString();
    if (list.isEmpty()) {
        ReportOff("The phishing list download");
        return false;
    }
    if (!ListDue(FHub.LastPhishTankUpdate(), FClock->UTCNow(), PhishingListIntervalMs))
        return false;
    if (!IsWebAddress(list))
        return false;
    auto element = std::make_unique<TFileResourceElement>(FResourceIDs.Next());
    element->SetURI(list);
    element->SetCompressionType(TFileResourceElement::CompressionPhishingList);
    // No file name or folder is set: the answer goes to this call, and its result decides whether
    // the job counts as successful.
    element->SetImportCall([this](const QStringList& aAddresses) { return ImportPhishingList(aAddresses); });
    return Queue(std::move(element), TJobSchedulerItem::JobPhishingList, aJobID);
}

// Compares hashes, so the store has to be filled with hashes made in the same way, as
// ImportPhishingList does through AddressHash. Before Start there is no list and the answer is
// false.
bool THubJobs::PhishingListed(const TURI& aURI) const {
    return FPhishingList && FPhishingList->Holds(aURI.SHA256Hash());
}

bool THubJobs::ImportPhishingList(const QStringList& aAddresses) {
    if (!FPhishingList)
        return false;
    QStringList hashes;
    hashes.reserve(aAddresses.size());
    for (const QString& address : aAddresses)
        hashes.append(TPhishingListReader::AddressHash(address));
    if (!FPhishingList->Replace(hashes))
        return false;
    // Dated only after the list was replaced, so a failed import leaves the old date and the list
    // stays due.
    FHub.SetLastPhishTankUpdate(FClock->UTCNow());
    return true;
}

// Due once seven eighths of the interval have passed, so a job that fires a little early does not
// skip a whole round. For one hour, 3600000 ms, the eighth is 450000 and the list is due after
// 3150000 ms, or 52.5 minutes.
bool THubJobs::ListDue(TDateTime aLast, TDateTime aNow, uint32_t aIntervalMs) {
    constexpr double MsPerDay = 86400000.0;
    // A date in the future, as after the clock was set back, would otherwise hold the update off
    // until that date was reached.
    if (aLast > aNow)
        return true;
    return (aNow - aLast) * MsPerDay >= static_cast<double>(aIntervalMs - aIntervalMs / 8);
}

bool THubJobs::LoadSafeBrowsingUpdate(int32_t aJobID) {
    if (!FSafeBrowsing)
        return false;
    const std::optional<TSettingValue> last = FHub.Settings().Value(u"LastSafeBrowsingUpdate");
    // With no date stored yet, day 0 is used, which is long past and makes the list due.
    const TDateTime lastUpdate =
        last && std::holds_alternative<TDateTime>(*last) ? std::get<TDateTime>(*last) : TDateTime {0};
    if (!ListDue(lastUpdate, FClock->UTCNow(), SafeBrowsingListsIntervalMs))
        return false;
    return QueueListUpdate(aJobID, false);
}

// Sends the update request and, from the answer's callback, may call itself once more. aRetry is
// captured by the callback, so a second mismatch finds it true and no third request follows.
bool THubJobs::QueueListUpdate(int32_t aJobID, bool aRetry) {
    const QString address = FSafeBrowsing->ServiceAddress(TSafeBrowsingProtocol::ListUpdatesPath);
    if (address.isEmpty()) {
        ReportOff("The safe-browsing list update");
        return false;
    }
    // The number, the body and the job are fixed when the request is made, so a retry gets a new
    // number and a newly built body.
    auto element = std::make_unique<TJSONResourceElement>(
        FResourceIDs.Next(), TJSONResourceElement::TJSONType::ListUpdates, FSafeBrowsing->ListUpdatesBody(),
        [this, aJobID, aRetry](const QByteArray& aAnswer) {
            const TSafeBrowsingService::TUpdateOutcome outcome = FSafeBrowsing->ApplyListUpdates(aAnswer);
            // A list unlike the server's is fetched whole at once, one time.
            if (outcome == TSafeBrowsingService::TUpdateOutcome::ChecksumMismatch && !aRetry)
                static_cast<void>(QueueListUpdate(aJobID, true));
            // Only an applied update counts as read. The first request is therefore reported as
            // failed after a mismatch even when a retry was queued.
            return TJSONResourceElement::TVerdict {.Read = outcome ==
                                                           TSafeBrowsingService::TUpdateOutcome::Applied};
        });
    element->SetURI(address);
    return Queue(std::move(element), TJobSchedulerItem::JobSafeBrowsingLists, aJobID);
}

// No value means that there is no service yet, which differs from any action the service itself
// returns.
std::optional<int32_t> THubJobs::SafeBrowsingAction(const TURI& aURI, QStringList& aHashes) {
    if (!FSafeBrowsing)
        return std::nullopt;
    return FSafeBrowsing->Action(aURI, aHashes);
}

// Stores the address and adds a job that fires after 50 ms; LoadThreatLookup then reads the
// address back on its turn. One address is kept, so a later call replaces an earlier one.
bool THubJobs::ManualThreatCheck(const QString& aAddress, uint8_t aJobType) {
    constexpr uint32_t CheckDelayMs = 50;
    const QString address = aAddress.trimmed();
    if (!FScheduler || address.isEmpty() ||
        (aJobType != TJobSchedulerItem::JobThreatLookup &&
         aJobType != TJobSchedulerItem::JobThreatLookupSecond))
        return false;
    const bool second = aJobType == TJobSchedulerItem::JobThreatLookupSecond;
    // Tested already here, so the user's request is refused at once instead of by a job that later
    // finds no service.
    if (!FSafeBrowsing || (second ? FSafeBrowsing->SecondLookupAddress(address)
                                  : FSafeBrowsing->ServiceAddress(TSafeBrowsingProtocol::ThreatMatchesPath))
                              .isEmpty()) {
        ReportOff("The manual threat check");
        return false;
    }
    {
        const TCriticalSectionLock lock(FSuspiciousCS);
        if (!lock.Owned())
            return false;
        // Set before the job is added, so the job cannot run and find the address missing.
        FSuspiciousURL = address;
    }
    // AddPeriodicJobs takes only positive numbers, so this one meets none of theirs.
    return FScheduler->AddJobSchedulerItem(INT32_MIN, CheckDelayMs, aJobType);
}

bool THubJobs::LoadThreatLookup(int32_t aJobID, uint8_t aJobType) {
    if (!FSafeBrowsing)
        return false;
    QString address;
    {
        // The lock covers just the copy; everything below works on the local text, which a new
        // check cannot change.
        const TCriticalSectionLock lock(FSuspiciousCS);
        if (!lock.Owned())
            return false;
        address = FSuspiciousURL;
    }
    if (address.isEmpty())
        return false;
    std::unique_ptr<TSafeBrowsingResourceElement> element;
    QString target;
    if (aJobType == TJobSchedulerItem::JobThreatLookupSecond) {
        target = FSafeBrowsing->SecondLookupAddress(address);
        element = std::make_unique<TYandexSBResourceElement>(FResourceIDs.Next());
    } else {
        target = FSafeBrowsing->ServiceAddress(TSafeBrowsingProtocol::ThreatMatchesPath);
        // The callback runs when the answer comes, long after this method has returned, so it
        // holds its own copy of the address.
        element = std::make_unique<TJSONResourceElement>(
            FResourceIDs.Next(), TJSONResourceElement::TJSONType::ThreatMatches,
            FSafeBrowsing->ThreatMatchesBody(address), [address](const QByteArray& aAnswer) {
                const TSafeBrowsingService::TAnswer answer =
                    TSafeBrowsingService::ReadThreatMatches(address, aAnswer);
                return TJSONResourceElement::TVerdict {.Read = answer.Read,
                                                       .ThreatFound = answer.ThreatFound};
            });
    }
    if (target.isEmpty()) {
        ReportOff("The manual threat check");
        return false;
    }
    element->SetURI(target);
    element->SetSuspiciousURL(address);
    element->SetDownloadPriority(2);
    return Queue(std::move(element), aJobType, aJobID);
}

// Asks for the full hashes behind the given ones on behalf of a panel. It returns the request's
// number, or 0 when nothing was queued, and the number goes to RemoveSafeBrowsingRequest later.
uint32_t THubJobs::LoadFullHashes(TResourceOwner* aOwner, const QStringList& aHashes) {
    if (!FSafeBrowsing || aOwner == nullptr || aHashes.isEmpty())
        return 0;
    const QString address = FSafeBrowsing->ServiceAddress(TSafeBrowsingProtocol::FullHashesPath);
    if (address.isEmpty()) {
        ReportOff("The safe-browsing full-hash look-up");
        return 0;
    }
    auto element = std::make_unique<TJSONResourceElement>(
        FResourceIDs.Next(), TJSONResourceElement::TJSONType::FullHashes,
        FSafeBrowsing->FullHashesBody(aHashes), [this, aHashes](const QByteArray& aAnswer) {
            const TSafeBrowsingService::TAnswer answer = FSafeBrowsing->StoreFullHashes(aHashes, aAnswer);
            return TJSONResourceElement::TVerdict {.Read = answer.Read, .ThreatFound = answer.ThreatFound};
        });
    element->SetURI(address);
    element->SetDownloadPriority(3);
    if (!element->AddHTMLPanel(aOwner))
        return 0;
    const uint32_t id = element->ID();
    return QueuePanelRequest(std::move(element)) ? id : 0;
}

void THubJobs::RemoveSafeBrowsingRequest(uint32_t aID) {
    // Full-hash requests share the list of the other panel requests, so the same removal serves
    // them.
    RemovePanelRequest(aID);
}

void THubJobs::AddPeriodicJobs(uint8_t aJobType, const std::vector<TJobAccounts::TPeriodicCheck>& aChecks) {
    // From the last to the first, as the stores walk their lists.
    for (auto it = aChecks.rbegin(); it != aChecks.rend(); ++it) {
        // Tested before the cast: an interval of -1 would become 4294967295 as an unsigned number.
        // Entries with an interval of 0 get no periodic job.
        if (FScheduler && it->ID > 0 && it->Interval > 0)
            static_cast<void>(
                FScheduler->AddJobSchedulerItem(it->ID, static_cast<uint32_t>(it->Interval), aJobType));
    }
}

// Start makes the service before the scheduler's thread, so the pointer is already set when that
// thread calls this.
void THubJobs::PrepareOnSchedulerThread() {
    if (FSafeBrowsing)
        FSafeBrowsing->Prepare();
}

// Expands one set-up job into the periodic jobs behind it: one for each account, newsgroup or
// subscription with a positive interval, or a single one for each list service that is switched
// on.
void THubJobs::AddUpdateJobs(uint8_t aSetUpJobType) {
    std::vector<TJobAccounts::TPeriodicCheck> checks;
    bool listed = false;
    switch (aSetUpJobType) {
    case TJobSchedulerItem::JobSetUpMail:
        static_cast<void>(
            WithAccounts([&](TJobAccounts& aAccounts) { listed = aAccounts.EMAIL_PeriodicChecks(checks); }));
        // Runs after WithAccounts has returned, so the scheduler is not called with the accounts
        // locked.
        if (listed)
            AddPeriodicJobs(TJobSchedulerItem::JobMail, checks);
        break;
    case TJobSchedulerItem::JobSetUpNewsgroups:
        static_cast<void>(
            WithAccounts([&](TJobAccounts& aAccounts) { listed = aAccounts.NNTP_PeriodicChecks(checks); }));
        if (listed)
            AddPeriodicJobs(TJobSchedulerItem::JobNewsgroup, checks);
        break;
    case TJobSchedulerItem::JobSetUpFeeds: {
        std::vector<TFeedStoreSubscriptions::TPeriodicUpdate> updates;
        static_cast<void>(
            WithFeeds([&](TFeedStoreSubscriptions& aFeeds) { listed = aFeeds.PeriodicUpdates(updates); }));
        // Feeds come as a type of their own and are copied into the common one, so that
        // AddPeriodicJobs can take all three kinds.
        for (const auto& update : updates)
            checks.push_back({update.ID, update.Interval});
        if (listed)
            AddPeriodicJobs(TJobSchedulerItem::JobFeed, checks);
        break;
    }
    case TJobSchedulerItem::JobSetUpPhishing:
        // The test for an existing job keeps a repeated set-up from adding the same update twice.
        if (FScheduler && FHub.UsePhishTank() &&
            !FScheduler->JobSchedulerItemTypeExists(TJobSchedulerItem::JobPhishingList))
            static_cast<void>(FScheduler->AddJobSchedulerItem(1, PhishingListIntervalMs,
                                                              TJobSchedulerItem::JobPhishingList));
        break;
    case TJobSchedulerItem::JobSetUpSafeBrowsing:
        if (FScheduler && FHub.UseSafeBrowsing() &&
            !FScheduler->JobSchedulerItemTypeExists(TJobSchedulerItem::JobSafeBrowsingLists))
            static_cast<void>(FScheduler->AddJobSchedulerItem(INT32_MIN, SafeBrowsingListsIntervalMs,
                                                              TJobSchedulerItem::JobSafeBrowsingLists));
        break;
    default:
        break;
    }
}

void THubJobs::DictionaryInstalled() {
    // Without a spell checker's thread nothing is asked; the dictionary window is told all the same.
    static_cast<void>(FHub.SpellChecker_FindDictionaries(0));
}

// False also for job types other than these three, and while the feeds or accounts are not
// attached, so false alone does not prove that the target was deleted.
bool THubJobs::JobTargetExists(uint8_t aJobType, int32_t aID) {
    bool exists = false;
    if (aJobType == TJobSchedulerItem::JobFeed) {
        static_cast<void>(
            WithFeeds([&](TFeedStoreSubscriptions& aFeeds) { exists = aFeeds.SubscriptionExists(aID); }));
    } else if (aJobType == TJobSchedulerItem::JobMail) {
        TEmailConfig account;
        static_cast<void>(WithAccounts(
            [&](TJobAccounts& aAccounts) { exists = aAccounts.EMAIL_GetAccount(aID, account); }));
    } else if (aJobType == TJobSchedulerItem::JobNewsgroup) {
        TJobAccounts::TNewsgroup group;
        static_cast<void>(WithAccounts(
            [&](TJobAccounts& aAccounts) { exists = aAccounts.NNTP_GetNewsgroupInfo(aID, group); }));
    }
    return exists;
}

// Copies what the scheduler needs out of a finished request while the lock keeps it from being
// freed. The request stays in the list until RemoveJobResource is called.
bool THubJobs::GetJobResult(uint8_t aJobType, uint32_t aResourceID24, TJobResult& aResult) {
    const TCriticalSectionLock lock(FRequestsCS);
    if (!lock.Owned())
        return false;
    // Completions carry 24 bits of the number; among the few requests kept, the newest one of
    // the job's type with those bits is the one.
    for (auto it = FRequests.rbegin(); it != FRequests.rend(); ++it) {
        const TResourceElement& element = *it->Element;
        // The number 0x01000005 is matched by 0x000005. The type is compared too, as requests of
        // different types may share those bits.
        if (it->JobType != aJobType || (element.ID() & 0xFFFFFF) != aResourceID24)
            continue;
        aResult.Status = element.Status();
        aResult.HasContents = element.HasContents();
        aResult.ResponseText = element.ResponseText();
        // The fields above are filled for every element; the ones below depend on its class, and
        // for a class not named here they keep the values the caller passed in.
        if (const auto* feed = dynamic_cast<const TFeedResourceElement*>(&element)) {
            aResult.NewItems = feed->NewItems();
            aResult.Name = feed->Name();
            aResult.AnnType = feed->AnnType();
            aResult.Color = feed->Color();
        } else if (const auto* mail = dynamic_cast<const TEmailCheckerResourceElement*>(&element)) {
            TEmailConfig account;
            if (mail->CopyConfig(account)) {
                // An account without a name is announced by its address, so the result still has a
                // title.
                aResult.Name = account.Name.isEmpty() ? account.Address : account.Name;
                aResult.AnnType = account.AnnType;
                aResult.Color = account.Color;
            }
            aResult.NewItems = mail->NewItems();
        } else if (const auto* news = dynamic_cast<const TNewsgroupCheckerResourceElement*>(&element)) {
            aResult.NewItems = news->NewItems();
            aResult.Name = news->NewsGroup();
            aResult.AnnType = news->AnnType();
            aResult.Color = news->Color();
        } else if (const auto* version = dynamic_cast<const TVersionCheckResourceElement*>(&element)) {
            aResult.NewVersionAvailable = version->NewVerAvlbl();
        } else if (const auto* check = dynamic_cast<const TSafeBrowsingResourceElement*>(&element)) {
            aResult.CheckedAddress = check->SuspiciousURL();
            aResult.ThreatFound = check->ThreatFound();
        }
        return true;
    }
    return false;
}

// Uses the same match and the same newest-first walk as GetJobResult, so the request freed is the
// one whose result was just read.
void THubJobs::RemoveJobResource(uint8_t aJobType, uint32_t aResourceID24) {
    std::unique_ptr<TResourceElement> freed;
    {
        const TCriticalSectionLock lock(FRequestsCS);
        if (!lock.Owned())
            return;
        for (auto it = FRequests.rbegin(); it != FRequests.rend(); ++it) {
            if (it->JobType == aJobType && (it->Element->ID() & 0xFFFFFF) == aResourceID24) {
                freed = std::move(it->Element);
                // A reverse iterator's base lies one place behind the element it refers to, hence
                // the step: in A, B, C with it at B, it.base() is C and std::next(it).base() is B.
                FRequests.erase(std::next(it).base());
                break;
            }
        }
    }
    if (!freed)
        return;
    // Done outside the lock, since the stop below may wait and other jobs should still be able to
    // queue.
    FPending.Remove(freed->ID());
    // Waits for the task thread that may still be finishing the element's processing step.
    freed->StopThreadUsage(false);
}

// Tells the open tabs about new items; job types without such a tab are ignored.
void THubJobs::UpdateTabs(uint8_t aJobType, int32_t aJobID, uint32_t aNewItems) {
    plat::WPARAM kind = 0;
    switch (aJobType) {
    case TJobSchedulerItem::JobFeed:
        kind = TABKIND_FEEDS;
        break;
    case TJobSchedulerItem::JobMail:
        kind = TABKIND_EMAIL;
        break;
    case TJobSchedulerItem::JobNewsgroup:
        kind = TABKIND_NNTP;
        break;
    default:
        return;
    }
    // The count takes the lower 28 bits and the kind the bits above them. The mask keeps a large
    // count from altering the kind: 0x10000003 new items are sent as 3.
    static_cast<void>(FHub.PostTabBodyMessage(TBM_NEW_ITEMS, kind | (aNewItems & 0x0FFFFFFF), aJobID));
}

void THubJobs::Announce(const QString& aTitle, const QString& aMsgText, uint32_t aColor, uint8_t aAnnType) {
    static_cast<void>(FHub.AddAnnoucerItem(aTitle, aMsgText, aColor, aAnnType, true));
}

QString THubJobs::Text(int32_t aIndex) {
    return UIText(aIndex);
}

void THubJobs::SetLastTLDCheck(TDateTime aValue) {
    FHub.SetLastTLDCheck(aValue);
}

void THubJobs::SetLastVersionCheck(TDateTime aValue) {
    FHub.SetLastVersionCheck(aValue);
}
