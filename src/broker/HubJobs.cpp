/*
 * Turns scheduler jobs and panel queries into resource elements, queues them for the workers and
 * owns them until they are removed. A Load method checks its address or store record, builds the
 * element and passes it to Queue, which registers the scheduler thread as its recipient. The
 * outcome is then read with GetJobResult and the element freed with RemoveJobResource, both by job
 * type and the low 24 bits of its number. Panel queries go through QueuePanelRequest to a second
 * list with its own lock and are removed by their full number. Start has to come first, since
 * Queue refuses work without a scheduler thread, and Stop has to run while the workers still do.
 */
#include "broker/HubJobs.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "broker/AQResourceElement.h"
#include "broker/BrokerLog.h"
#include "broker/BrokerMessages.h"
#include "broker/DownloadManager.h"
#include "broker/EIPResourceElement.h"
#include "broker/FileResourceElement.h"
#include "broker/IDCounter.h"
#include "broker/JobAccounts.h"
#include "broker/JobSchedulerThread.h"
#include "broker/PendingList.h"
#include "broker/PhishingListReader.h"
#include "broker/SNTPResourceElement.h"
#include "broker/VersionCheckResourceElement.h"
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
#include "storage/FeedStoreSubscriptions.h"
#include "storage/PhishingListStore.h"

using namespace Qt::StringLiterals;

namespace {

// An empty text has no host and fails here too, so callers need a separate empty check only where
// they want to report it. A text without a scheme, such as "host/x", is read as a path and
// refused.
bool HTTPAddress(const QString& aURI) {
    const QUrl url(aURI);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http"_s || scheme == u"https"_s);
}

// A bare host name: nothing that would add a login, a path or a query to the address built on it.
bool BareHost(const QString& aHost) {
    return !aHost.isEmpty() && std::ranges::none_of(aHost, [](QChar aChar) {
        return aChar.isSpace() || aChar == u'/' || aChar == u'\\' || aChar == u'@' || aChar == u'?' ||
               aChar == u'#';
    });
}

} // namespace

// Keeps references only: the hub, the number counter and the pending list must outlive this
// object, whose destructor still uses them through Stop.
THubJobs::THubJobs(TDownloadManager& aHub, TIDCounter& aResourceIDs, TPendingList& aPending)
    : FHub(aHub), FResourceIDs(aResourceIDs), FPending(aPending) {}

THubJobs::~THubJobs() {
    Stop();
}

// Returns once the scheduler thread reports that it is ready. A call made while FScheduler is set
// changes nothing, and Stop leaves it set. A null aClock keeps the clock already in FClock; a
// given one is held by address and must outlive the scheduler.
void THubJobs::Start(const TJobAddresses& aAddresses, const QString& aDataFolder, const TJobClock* aClock,
                     uint32_t aHeartbeatMs) {
    try {
        if (FScheduler)
            return;
        // The addresses, the folder, the clock and the phishing list are all in place before the
        // scheduler thread starts, because its jobs read them without a lock.
        FAddresses = aAddresses;
        FDataFolder = aDataFolder;
        if (aClock != nullptr)
            FClock = aClock;
        // Without a data folder the list lives in memory only and is gone once the store is
        // closed.
        FPhishingList = std::make_unique<TPhishingListStore>(
            FDataFolder.isEmpty()
                ? u":memory:"_s
                : QDir(FDataFolder).filePath(QString::fromUtf16(TPhishingListStore::FileName)));
        FScheduler = std::make_unique<TJobSchedulerThread>(*this, *FClock, aHeartbeatMs);
        FScheduler->Start();
        (void)FScheduler->WaitReady(plat::INFINITE);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

// The scheduler goes first, since its jobs add to the request lists that are emptied next.
void THubJobs::Stop() {
    if (FScheduler)
        FScheduler->Stop();
    // Requests still under way are stopped while the workers that hold them still run: the hub
    // frees its threads after this.
    try {
        const TCriticalSectionLock lock(FRequestsCS);
        for (TRequest& request : FRequests) {
            // The pending list was given a bare pointer, so each element leaves it and ends its
            // thread use before clear() destroys it.
            FPending.Remove(request.Element->ID());
            request.Element->StopThreadUsage(false);
        }
        FRequests.clear();
        // Both list locks are held from here on, the job list's first. No other method here takes
        // the two together; one that did would have to keep this order to avoid a deadlock.
        const TCriticalSectionLock panelLock(FPanelRequestsCS);
        for (const std::unique_ptr<TResourceElement>& element : FPanelRequests) {
            FPending.Remove(element->ID());
            element->StopThreadUsage(false);
        }
        FPanelRequests.clear();
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

// Zero before Start, which Queue takes as "no scheduler to report to".
uint32_t THubJobs::SchedulerThreadID() const {
    return FScheduler ? FScheduler->ThreadID() : 0;
}

// The exclusive lock waits for every WithAccounts or WithFeeds call under way. Once a call with
// null returns, no callback is still using the former accounts object through this class.
void THubJobs::SetAccounts(TJobAccounts* aAccounts) {
    const std::unique_lock lock(FAccountsLock);
    FAccounts = aAccounts;
}

void THubJobs::SetFeeds(TFeedStoreSubscriptions* aFeeds) {
    const std::unique_lock lock(FAccountsLock);
    FFeeds = aFeeds;
}

// The shared lock is held while aUse runs, so the store cannot be swapped under it; aUse must
// therefore not call SetFeeds or SetAccounts, which would wait for itself. True says only that a
// store was set, not that the lookup worked, so callers carry that answer out in a flag of their
// own.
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

// The range checks come before the narrowing casts: a type of 256 would otherwise become 0, and an
// interval of -1 would become 4294967295. An interval of 0 is accepted here, while
// UpdateJobSchedulerItem refuses it.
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

// Only posts the message to the scheduler thread: true means that it was posted, not that the
// pruning is done.
bool THubJobs::PruneJobs() {
    return FScheduler && FScheduler->Post(TJobSchedulerThread::PruneJobsMsg);
}

// Takes ownership of the element and destroys it on every refusal. Without aQueue the element goes
// to the pending list; with it, that call alone decides whether the element is taken, and it is
// not added to the pending list here. A given aDictForm is registered together with the scheduler
// thread as a recipient of the outcome.
bool THubJobs::Queue(std::unique_ptr<TResourceElement> aElement, uint8_t aJobType, int32_t aJobID,
                     const TQueueCall& aQueue, TResourceOwner* aDictForm) {
    const uint32_t scheduler = SchedulerThreadID();
    if (scheduler == 0 || aElement->ID() == 0)
        return false;
    if (aDictForm != nullptr ? !aElement->AddDict(aDictForm, scheduler, aJobID, aJobType)
                             : !aElement->AddThreadID(scheduler, aJobID, aJobType))
        return false;
    // Held until the hand-over is finished. A worker may complete the element at once, but
    // GetJobResult needs the same lock and so finds the request already listed.
    const TCriticalSectionLock lock(FRequestsCS);
    if (!lock.Owned())
        return false;
    // aElement is empty after the move below, so the address is taken first.
    TResourceElement* element = aElement.get();
    FRequests.push_back({aJobType, std::move(aElement)});
    if (!aQueue) {
        FPending.Add(element);
        return true;
    }
    if (aQueue(*element))
        return true;
    // The lock is still held, so the last entry is the one added above; dropping it destroys the
    // refused element.
    FRequests.pop_back();
    return false;
}

// Loads a feed from the values given. Unlike LoadFeedJob it looks nothing up in the feed store and
// gives the element no store.
bool THubJobs::LoadFeed(const QString& aURI, const QString& aName, int32_t aJobID, uint32_t aColor,
                        uint8_t aType) {
    try {
        if (!HTTPAddress(aURI))
            return false;
        auto element = std::make_unique<TFeedResourceElement>(FResourceIDs.Next());
        element->SetURI(aURI);
        element->SetName(aName);
        element->SetColor(aColor);
        element->SetAnnType(aType);
        element->SetSubscriptionID(aJobID);
        element->SetSaveToCache(false);
        return Queue(std::move(element), TJobSchedulerItem::JobFeed, aJobID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// False is also the answer while the file on disk is young enough, so it does not by itself mean a
// failure.
bool THubJobs::LoadTLD(int32_t aJobID) {
    try {
        if (FAddresses.PublicSuffixList.isEmpty() || FDataFolder.isEmpty())
            return false;
        const QFileInfo kept(QDir(FDataFolder).filePath(QString::fromUtf16(SuffixListFileName)));
        // A missing file leaves the date invalid, which skips the age test below, so a first
        // download goes ahead at once. For an existing file the age is added in days: one written
        // at day 100.5 is fetched again only after day 100.5 plus MaxListAgeDays.
        const QDateTime keptDate = kept.exists() ? kept.lastModified().toUTC() : QDateTime();
        // Aged by the scheduler's clock, in UTC like the clock's date.
        if (keptDate.isValid() &&
            QDateTimeToDateTime(keptDate) + static_cast<TDateTime>(MaxListAgeDays) >= FClock->UTCNow())
            return false;
        // The configured address is a base without a closing slash, since "/list/" and the file
        // name are appended as they are. The same file name is used on disk, which is how the next
        // call finds the file and its date.
        const QString address =
            FAddresses.PublicSuffixList + u"/list/"_s + QString::fromUtf16(SuffixListFileName);
        if (!HTTPAddress(address))
            return false;
        auto element = std::make_unique<TFileResourceElement>(FResourceIDs.Next());
        element->SetURI(address);
        element->SetFilePath(FDataFolder);
        element->SetFileName(QString::fromUtf16(SuffixListFileName));
        element->SetCompressionType(TFileResourceElement::CompressionNone);
        return Queue(std::move(element), TJobSchedulerItem::JobPublicSuffixList, aJobID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Packs the three version parts of the build into one number with the element's own function, so
// the element is handed a value on its own scale.
uint32_t THubJobs::ProgramVersion() const {
    return TVersionCheckResourceElement::VersionNumber(CORVALUNE_VERSION_MAJOR, CORVALUNE_VERSION_MINOR,
                                                       CORVALUNE_VERSION_PATCH);
}

bool THubJobs::LoadVersion(int32_t aJobID) {
    try {
        // An unset address means that the feature is off and is logged; an address that is set but
        // malformed is refused below without a log entry.
        if (FAddresses.VersionCheck.isEmpty()) {
            ReportOff("The version check");
            return false;
        }
        if (!HTTPAddress(FAddresses.VersionCheck))
            return false;
        auto element = std::make_unique<TVersionCheckResourceElement>(FResourceIDs.Next(), ProgramVersion());
        element->SetURI(FAddresses.VersionCheck);
        return Queue(std::move(element), TJobSchedulerItem::JobVersion, aJobID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubJobs::LoadSNTP(int32_t aJobID) {
    try {
        if (FAddresses.TimeServer.isEmpty() || FAddresses.TimeServer.contains(u'/'))
            return false;
        auto element = std::make_unique<TSNTPResourceElement>(FResourceIDs.Next());
        element->SetURI(u"sntp://"_s + FAddresses.TimeServer + u'/');
        return Queue(std::move(element), TJobSchedulerItem::JobTime, aJobID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// aRequest is the subject of the logged sentence, so callers pass a phrase with its article, such
// as "The version check".
void THubJobs::ReportOff(const char* aRequest) {
    qCWarning(lcBroker).noquote() << aRequest << "is off: the program names no service for it";
}

// Finds the language by its displayed name, ignoring case, and queues the download of its ZIP
// file. aFormObj is required, because it is registered beside the scheduler thread to learn the
// outcome.
bool THubJobs::LoadDictionary(TResourceOwner* aFormObj, const QString& aLangName) {
    try {
        if (aFormObj == nullptr || aLangName.trimmed().isEmpty())
            return false;
        if (FAddresses.Dictionaries.isEmpty()) {
            ReportOff("The dictionary download");
            return false;
        }
        QStringList names;
        if (!FHub.GetAllLanguageDescriptions(names))
            return false;
        const auto found = std::ranges::find_if(
            names, [&](const QString& aName) { return aName.compare(aLangName, Qt::CaseInsensitive) == 0; });
        if (found == names.end())
            return false;
        // The position in the list of names is the key: GetLanguageCode is asked with it, and it
        // later serves as the job number. The two hub calls therefore have to number the languages
        // alike.
        const auto index = static_cast<int32_t>(found - names.begin());
        // The tag names a file and an address path: letters, digits, "-" and "_" only.
        static const QRegularExpression plainTag(u"^[A-Za-z]{1,8}([-_][A-Za-z0-9]{1,8})*$"_s);
        // For example "en-US" passes and gives the file "en-US.zip", while "en_", "en/US" and an
        // empty tag are refused.
        const QString tag = FHub.GetLanguageCode(index);
        if (!plainTag.match(tag).hasMatch())
            return false;
        const QString fileName = tag + u".zip"_s;
        const QString address = FAddresses.Dictionaries + u"/spellchk/"_s + fileName;
        if (!HTTPAddress(address))
            return false;
        auto element = std::make_unique<TFileResourceElement>(FResourceIDs.Next());
        element->SetURI(address);
        element->SetFilePath(FHub.GetDefaultDicPath());
        element->SetFileName(fileName);
        element->SetCompressionType(TFileResourceElement::CompressionZIP);
        element->SetDownloadPriority(2);
        // The empty call selects the pending list, and the form goes along as a second recipient.
        return Queue(std::move(element), TJobSchedulerItem::JobDictionary, index, {}, aFormObj);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Zero also stands for a lock that could not be taken, so it does not prove that the list is
// empty.
int32_t THubJobs::RequestCount() {
    const TCriticalSectionLock lock(FRequestsCS);
    return lock.Owned() ? static_cast<int32_t>(FRequests.size()) : 0;
}

// Registers no scheduler thread, so panel queries work without one; whoever needs the outcome must
// be attached to the element before this call. An element numbered 0 is refused, which lets
// callers use 0 for "nothing queued".
bool THubJobs::QueuePanelRequest(std::unique_ptr<TResourceElement> aElement) {
    if (aElement->ID() == 0)
        return false;
    const TCriticalSectionLock lock(FPanelRequestsCS);
    if (!lock.Owned())
        return false;
    TResourceElement* element = aElement.get();
    FPanelRequests.push_back(std::move(aElement));
    FPending.Add(element);
    return true;
}

// An unset suggestions address fails the address check and is not logged, unlike the other
// features that can be off. A query such as "a&b" is sent as "a%26b" and stays one parameter.
bool THubJobs::LoadAutocompleteQuery(plat::HWND aPanelHandle, const QString& aQuery) {
    try {
        if (!HTTPAddress(FAddresses.Suggestions) || aQuery.isEmpty())
            return false;
        auto element = std::make_unique<TAQResourceElement>(FResourceIDs.Next(), aQuery, aPanelHandle);
        // The typed text goes as one encoded parameter, so it cannot add others to the address.
        element->SetURI(FAddresses.Suggestions + u"/complete/search?output=toolbar&q="_s +
                        QString::fromLatin1(QUrl::toPercentEncoding(aQuery)));
        element->SetDownloadPriority(2);
        // Both calls capture this object, so it must outlive the element. The second one passes
        // the element's number to the hub instead of freeing anything itself.
        element->SetHubCalls(
            [this](const QString& aText, const QStringList& aSuggestions) {
                return FHub.Suggestions_CopyToSuggestions(aText, aSuggestions);
            },
            [this](uint32_t aID) { FHub.SendDMMessage(DMM_REMOVE_SUGGESTIONS, aID, 0); });
        return QueuePanelRequest(std::move(element));
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Answers the number of the queued element, which RemovePanelRequest takes, or 0 when nothing was
// queued.
uint32_t THubJobs::ExternalIP_LoadResource(TResourceOwner* aPanel) {
    try {
        if (FAddresses.ExternalIP.isEmpty()) {
            ReportOff("The external address query");
            return 0;
        }
        if (!HTTPAddress(FAddresses.ExternalIP))
            return 0;
        auto element = std::make_unique<TEIPResourceElement>(FResourceIDs.Next());
        // The panel is attached before the element is queued, since a worker may finish it right
        // afterwards and must find its recipient.
        if (!element->AddTabContentsPanel(aPanel, TOwnerInfo::otHTMLPanel))
            return 0;
        element->SetURI(FAddresses.ExternalIP + u"/ip.php"_s);
        element->SetDownloadPriority(2);
        element->SetRemoveCall([this](uint32_t aID) { FHub.SendDMMessage(DMM_REMOVE_EXTERNAL_IP, aID, 0); });
        // Read before the move: afterwards this pointer is empty, and the element may already be
        // finished and removed.
        const uint32_t id = element->ID();
        return QueuePanelRequest(std::move(element)) ? id : 0;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return 0;
    }
}

// Gives the same page that ExternalIP_LoadResource asks, and an empty text when no usable address
// is configured.
QString THubJobs::ExternalIPPage() const {
    return HTTPAddress(FAddresses.ExternalIP) ? FAddresses.ExternalIP + u"/ip.php"_s : QString();
}

// A number that is not in the list is ignored, so a repeated removal does no harm.
void THubJobs::RemovePanelRequest(uint32_t aID) {
    try {
        // Declared outside the locked block: the element is taken out under the lock, but the wait
        // for its thread and its destruction happen after the lock is released, so other panel
        // requests are not held up meanwhile.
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
        FPending.Remove(freed->ID());
        // Waits for the task thread that may still be finishing the element's processing step.
        freed->StopThreadUsage(false);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

int32_t THubJobs::PanelRequestCount() {
    const TCriticalSectionLock lock(FPanelRequestsCS);
    return lock.Owned() ? static_cast<int32_t>(FPanelRequests.size()) : 0;
}

// Reads the subscription anew on every call, so a changed address, name or colour takes effect
// with the next check. An unknown subscription, a missing store and an unusable address all give
// false.
bool THubJobs::LoadFeedJob(int32_t aSubscriptionID) {
    try {
        TFeedStoreSubscriptions::TSubscription subscription;
        TFeedStoreSubscriptions* store = nullptr;
        bool known = false;
        if (!WithFeeds([&](TFeedStoreSubscriptions& aFeeds) {
                known = aFeeds.GetSubscriptionInfo(aSubscriptionID, subscription);
                // The pointer is used after WithFeeds has released its lock, so the feed store has
                // to stay alive until the feed requests are gone.
                store = &aFeeds;
            }) ||
            !known || !HTTPAddress(subscription.URI))
            return false;
        auto element = std::make_unique<TFeedResourceElement>(FResourceIDs.Next());
        element->SetURI(subscription.URI);
        element->SetName(subscription.Name);
        element->SetColor(subscription.Color);
        element->SetAnnType(subscription.AnnType);
        element->SetSubscriptionID(aSubscriptionID);
        element->SetSaveToCache(false);
        element->SetFeedStore(store);
        return Queue(std::move(element), TJobSchedulerItem::JobFeed, aSubscriptionID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// False both when no accounts object is set and when it does not know the account. WithAccounts
// stands first in the condition because its callback is what fills known.
bool THubJobs::EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) {
    try {
        bool known = false;
        return WithAccounts([&](TJobAccounts& aAccounts) {
                   known = aAccounts.EMAIL_GetLastCheck(aAccountID, aLastCheck);
               }) &&
               known;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Without an accounts object the date is dropped silently.
void THubJobs::EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) {
    try {
        (void)WithAccounts(
            [&](TJobAccounts& aAccounts) { aAccounts.EMAIL_UpdateLastCheck(aAccountID, aValue); });
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

// The account is copied out under the lock, so the element works on the settings as they were when
// the check was queued.
bool THubJobs::LoadEmail(int32_t aAccountID) {
    try {
        TEmailConfig account;
        bool known = false;
        if (!WithAccounts(
                [&](TJobAccounts& aAccounts) { known = aAccounts.EMAIL_GetAccount(aAccountID, account); }) ||
            !known || account.ID != aAccountID)
            return false;
        auto element = std::make_unique<TEmailCheckerResourceElement>(FResourceIDs.Next());
        element->SetConfig(account);
        // The hub refuses an account without an incoming server of a kind it checks.
        return Queue(
            std::move(element), TJobSchedulerItem::JobMail, aAccountID, [this](TResourceElement& aElement) {
                // Runs while Queue holds the request lock. The cast holds because the only element
                // passed in is the one made above.
                return FHub.EMAIL_CheckAccount(static_cast<TEmailCheckerResourceElement*>(&aElement));
            });
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

std::optional<TURI> THubJobs::NewsgroupAddress(const TJobAccounts::TNewsgroup& aGroup) {
    if (!BareHost(aGroup.Host) || aGroup.Group.trimmed().isEmpty())
        return std::nullopt;
    TURI uri;
    // No path yet, so the group becomes the path's one segment ("nntp://host/group").
    uri.SetURI(u"nntp://"_s + aGroup.Host);
    uri.AddSegment(aGroup.Group);
    // Checks the parsed result as well, so a host text that passed BareHost but was not read as a
    // host is refused.
    if (uri.Scheme() != SchemeNumber::Nntp || uri.Host().isEmpty())
        return std::nullopt;
    if (aGroup.Port != 0)
        uri.SetPort(aGroup.Port);
    // The worker reads the login from the request's own address value, whose every text form
    // leaves it out. The address's writers read a "%" as the start of an escape, while a stored
    // login is plain text: its "%" goes in escaped, so a password such as "p%41ss" arrives as
    // written.
    uri.SetUsername(QString(aGroup.Username).replace(u'%', u"%25"_s));
    uri.SetPassword(QString(aGroup.Password).replace(u'%', u"%25"_s));
    return uri;
}

bool THubJobs::LoadNewsgroup(int32_t aNewsgroupID) {
    try {
        TJobAccounts::TNewsgroup group;
        bool known = false;
        if (!WithAccounts([&](TJobAccounts& aAccounts) {
                known = aAccounts.NNTP_GetNewsgroupInfo(aNewsgroupID, group);
            }) ||
            !known)
            return false;
        const std::optional<TURI> uri = NewsgroupAddress(group);
        if (!uri)
            return false;
        auto element = std::make_unique<TNewsgroupCheckerResourceElement>(FResourceIDs.Next());
        // The address value itself is handed over, not its text, which would lose the login.
        element->SetURI(*uri);
        element->SetNewsgroupID(aNewsgroupID);
        element->SetColor(group.Color);
        element->SetAnnType(group.AnnType);
        return Queue(std::move(element), TJobSchedulerItem::JobNewsgroup, aNewsgroupID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubJobs::UsePhishTank() {
    return FHub.UsePhishTank();
}

bool THubJobs::UseSafeBrowsing() {
    return FHub.UseSafeBrowsing();
}

// Skips the download while the last one is recent, even if the job itself is due. The last date
// comes from the hub and changes only after a successful import.
bool THubJobs::LoadPhishTankUpdate(int32_t aJobID) {
    try {
        if (FAddresses.PhishingList.isEmpty()) {
            ReportOff("The phishing list download");
            return false;
        }
        const TDateTime last = FHub.LastPhishTankUpdate();
        const TDateTime now = FClock->UTCNow();
        // Dates count in days, so the difference times 24 gives hours, and the cast drops the
        // fraction: 0.1 days is 2.4 hours and counts as 2. With the "<=" below, a new download
        // waits until PhishingListAgeHours + 1 full hours have passed. A last date in the future
        // does not block it.
        const auto wholeHours = static_cast<int64_t>(std::abs(now - last) * 24);
        if (last <= now && wholeHours <= PhishingListAgeHours)
            return false;
        if (!HTTPAddress(FAddresses.PhishingList))
            return false;
        auto element = std::make_unique<TFileResourceElement>(FResourceIDs.Next());
        element->SetURI(FAddresses.PhishingList);
        element->SetCompressionType(TFileResourceElement::CompressionPhishingList);
        // The element gets no file path; the addresses it read come back through this call, which
        // needs this object to be alive.
        element->SetImportCall(
            [this](const QStringList& aAddresses) { return ImportPhishingList(aAddresses); });
        return Queue(std::move(element), TJobSchedulerItem::JobPhishingList, aJobID);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Looks up the SHA-256 hash, as the store holds hashes and no addresses. False also covers a list
// that was not opened and a failed lookup, so it means "not known to be listed".
bool THubJobs::PhishingListed(const TURI& aURI) const {
    try {
        return FPhishingList && FPhishingList->Holds(aURI.SHA256Hash());
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

bool THubJobs::ImportPhishingList(const QStringList& aAddresses) {
    try {
        if (!FPhishingList)
            return false;
        QStringList hashes;
        hashes.reserve(aAddresses.size());
        for (const QString& address : aAddresses)
            hashes.append(TPhishingListReader::AddressHash(address));
        // The update date is set only after the store took the new list. A refused import thus
        // leaves the old date, and the next job may try again.
        if (!FPhishingList->Replace(hashes))
            return false;
        FHub.SetLastPhishTankUpdate(FClock->UTCNow());
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Queues nothing whatever the job number; AddUpdateJobs sets up no job for it either.
bool THubJobs::LoadSafeBrowsingUpdate(int32_t) {
    return false;
}

bool THubJobs::LoadThreatLookup(int32_t, uint8_t) {
    return false;
}

void THubJobs::AddPeriodicJobs(uint8_t aJobType, const std::vector<TJobAccounts::TPeriodicCheck>& aChecks) {
    // From the last to the first, as the stores walk their lists.
    for (auto it = aChecks.rbegin(); it != aChecks.rend(); ++it) {
        // Entries without a positive number and interval are skipped, which also keeps a negative
        // interval from turning into a huge one in the cast.
        if (FScheduler && it->ID > 0 && it->Interval > 0)
            (void)FScheduler->AddJobSchedulerItem(it->ID, static_cast<uint32_t>(it->Interval), aJobType);
    }
}

// Carries out a set-up job by adding one periodic job for each entry its store lists. The list is
// copied under the shared lock and the jobs are added after its release. Without a store, listed
// stays false and nothing is added.
void THubJobs::AddUpdateJobs(uint8_t aSetUpJobType) {
    try {
        std::vector<TJobAccounts::TPeriodicCheck> checks;
        bool listed = false;
        switch (aSetUpJobType) {
        case TJobSchedulerItem::JobSetUpMail:
            (void)WithAccounts(
                [&](TJobAccounts& aAccounts) { listed = aAccounts.EMAIL_PeriodicChecks(checks); });
            if (listed)
                AddPeriodicJobs(TJobSchedulerItem::JobMail, checks);
            break;
        case TJobSchedulerItem::JobSetUpNewsgroups:
            (void)WithAccounts(
                [&](TJobAccounts& aAccounts) { listed = aAccounts.NNTP_PeriodicChecks(checks); });
            if (listed)
                AddPeriodicJobs(TJobSchedulerItem::JobNewsgroup, checks);
            break;
        case TJobSchedulerItem::JobSetUpFeeds: {
            std::vector<TFeedStoreSubscriptions::TPeriodicUpdate> updates;
            (void)WithFeeds(
                [&](TFeedStoreSubscriptions& aFeeds) { listed = aFeeds.PeriodicUpdates(updates); });
            // The feed store has a record type of its own, so its entries are converted to share
            // AddPeriodicJobs with mail and newsgroups.
            for (const auto& update : updates)
                checks.push_back({update.ID, update.Interval});
            if (listed)
                AddPeriodicJobs(TJobSchedulerItem::JobFeed, checks);
            break;
        }
        case TJobSchedulerItem::JobSetUpPhishing:
            // The phishing list is a single job with the fixed number 1. The test for its type
            // keeps a repeated set-up from adding it twice.
            if (FScheduler && FHub.UsePhishTank() &&
                !FScheduler->JobSchedulerItemTypeExists(TJobSchedulerItem::JobPhishingList))
                (void)FScheduler->AddJobSchedulerItem(1, PhishingListIntervalMs,
                                                      TJobSchedulerItem::JobPhishingList);
            break;
        default:
            // The safe-browsing side is not part of the program: its set-up job adds nothing.
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

void THubJobs::DictionaryInstalled() {
    // Without a spell checker's thread nothing is asked; the dictionary window is told all the same.
    (void)FHub.SpellChecker_FindDictionaries(0);
}

// Only feeds, mail accounts and newsgroups have a stored target; every other type gives false. So
// do a store that is not set and a failed lookup, which the caller cannot tell from a deleted
// target.
bool THubJobs::JobTargetExists(uint8_t aJobType, int32_t aID) {
    try {
        bool exists = false;
        if (aJobType == TJobSchedulerItem::JobFeed) {
            (void)WithFeeds(
                [&](TFeedStoreSubscriptions& aFeeds) { exists = aFeeds.SubscriptionExists(aID); });
        } else if (aJobType == TJobSchedulerItem::JobMail) {
            // The lookup needs somewhere to write the account; only its answer is used.
            TEmailConfig account;
            (void)WithAccounts(
                [&](TJobAccounts& aAccounts) { exists = aAccounts.EMAIL_GetAccount(aID, account); });
        } else if (aJobType == TJobSchedulerItem::JobNewsgroup) {
            TJobAccounts::TNewsgroup group;
            (void)WithAccounts(
                [&](TJobAccounts& aAccounts) { exists = aAccounts.NNTP_GetNewsgroupInfo(aID, group); });
        }
        return exists;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Copies the outcome into aResult under the lock, so the caller never holds a pointer to an
// element that another thread may remove. Fields that do not apply to the element's kind keep the
// values the caller gave them.
bool THubJobs::GetJobResult(uint8_t aJobType, uint32_t aResourceID24, TJobResult& aResult) {
    try {
        const TCriticalSectionLock lock(FRequestsCS);
        if (!lock.Owned())
            return false;
        // Completions carry 24 bits of the number; among the few requests kept, the newest one of
        // the job's type with those bits is the one.
        for (auto it = FRequests.rbegin(); it != FRequests.rend(); ++it) {
            const TResourceElement& element = *it->Element;
            // Numbers 0x00000005 and 0x01000005 share the bits 0x000005; walking from the end
            // meets the later request first.
            if (it->JobType != aJobType || (element.ID() & 0xFFFFFF) != aResourceID24)
                continue;
            aResult.Status = element.Status();
            aResult.HasContents = element.HasContents();
            aResult.ResponseText = element.ResponseText();
            if (const auto* feed = dynamic_cast<const TFeedResourceElement*>(&element)) {
                aResult.NewItems = feed->NewItems();
                aResult.Name = feed->Name();
                aResult.AnnType = feed->AnnType();
                aResult.Color = feed->Color();
            } else if (const auto* mail = dynamic_cast<const TEmailCheckerResourceElement*>(&element)) {
                TEmailConfig account;
                if (mail->CopyConfig(account)) {
                    // An account without a name is announced by its mail address.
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
            }
            return true;
        }
        return false;
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        return false;
    }
}

// Matches type and number just as GetJobResult does, newest first, so both pick the same element
// as long as the list is unchanged. Read the result before calling this, because the element is
// destroyed here.
void THubJobs::RemoveJobResource(uint8_t aJobType, uint32_t aResourceID24) {
    try {
        std::unique_ptr<TResourceElement> freed;
        {
            const TCriticalSectionLock lock(FRequestsCS);
            if (!lock.Owned())
                return;
            for (auto it = FRequests.rbegin(); it != FRequests.rend(); ++it) {
                if (it->JobType == aJobType && (it->Element->ID() & 0xFFFFFF) == aResourceID24) {
                    freed = std::move(it->Element);
                    // The base of a reverse iterator lies one past its element, so the next one's
                    // base is the element itself: for the last of three entries, it.base() is the
                    // end and std::next(it).base() is the third entry. The loop must stop after
                    // this, as erasing invalidates the iterator.
                    FRequests.erase(std::next(it).base());
                    break;
                }
            }
        }
        if (!freed)
            return;
        FPending.Remove(freed->ID());
        // Waits for the task thread that may still be finishing the element's processing step.
        freed->StopThreadUsage(false);
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
    }
}

void THubJobs::UpdateTabs(uint8_t aJobType, int32_t aJobID, uint32_t aNewItems) {
    // The count is cut to 28 bits before it is joined with the kind, so 5 stays 5 and 0x10000005
    // is also sent as 5. Job types without a tab return before anything is posted.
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
    (void)FHub.PostTabBodyMessage(TBM_NEW_ITEMS, kind | (aNewItems & 0x0FFFFFFF), aJobID);
}

void THubJobs::Announce(const QString& aTitle, const QString& aMsgText, uint32_t aColor, uint8_t aAnnType) {
    (void)FHub.AddAnnoucerItem(aTitle, aMsgText, aColor, aAnnType, true);
}

QString THubJobs::Text(int32_t aIndex) {
    return UIText(aIndex);
}

// The hub keeps the check dates and this class holds no copy, just as LoadPhishTankUpdate reads
// its date from the hub.
void THubJobs::SetLastTLDCheck(TDateTime aValue) {
    FHub.SetLastTLDCheck(aValue);
}

void THubJobs::SetLastVersionCheck(TDateTime aValue) {
    FHub.SetLastVersionCheck(aValue);
}
