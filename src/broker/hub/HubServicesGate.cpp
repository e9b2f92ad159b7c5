/*
 * Forwards calls to the hub for as long as it is attached, and answers with fixed fallback values
 * afterwards. A call first opens a TCallScope, which counts it under FCallsLock, then reads the
 * service pointer it needs and calls the hub with that lock released. With and WithSettings wrap
 * this pattern for the non-const methods, while const methods and those that use FHub open the
 * scope themselves. Detach closes the entrance, waits for the count to reach zero and only then
 * clears pointers, so a pointer read inside an open scope stays usable until the scope ends.
 */
#include "broker/hub/HubServicesGate.h"

#include <utility>

#include <QString>

#include "core/CriticalSectionLock.h"
#include "core/MessageConfigRecords.h"
#include "storage/BrowserCookie.h"
#include "storage/CommonCacheDBThread.h"

// One call through the gate: open while the hub is attached and not detaching, and counted, so
// that Detach waits for it. Counting instead of a shared lock lets a call in progress call the gate
// again without waiting behind Detach.
class THubServicesGate::TCallScope {
public:
    // The check and the increment share one lock hold, so Detach either sees this call in the
    // count or has already closed the gate to it. The lock is released before the hub is called;
    // holding it would make calls wait for one another and block a nested call on the same thread.
    explicit TCallScope(const THubServicesGate& aGate) : FGate(aGate) {
        const std::lock_guard lock(FGate.FCallsLock);
        FOpen = !FGate.FDetaching;
        if (FOpen)
            ++FGate.FCalls;
    }
    // Only a scope that was let in takes itself off the count. A nested call moves the count from
    // 1 to 2 and back to 1, so Detach is woken by the outermost call alone. The notification is
    // sent with the lock held, so the waiting Detach cannot go on until this scope has finished
    // with the gate's members.
    ~TCallScope() {
        if (!FOpen)
            return;
        const std::lock_guard lock(FGate.FCallsLock);
        if (--FGate.FCalls == 0)
            FGate.FCallsEnded.notify_all();
    }
    TCallScope(const TCallScope&) = delete;
    TCallScope& operator=(const TCallScope&) = delete;
    [[nodiscard]] bool Open() const { return FOpen; }

private:
    const THubServicesGate& FGate;
    // Decided once at construction: a call let in before Detach began runs to its end, even when
    // Detach starts meanwhile.
    bool FOpen = false;
};

// The casts go sideways from the one interface given to the others the hub's object may implement.
// One it lacks gives null, and calls for that service then answer as if detached even while the
// hub is attached. The gate does not own the hub, so Detach has to be called before the hub is
// destroyed.
THubServicesGate::THubServicesGate(TDownloadManagerServices& aHub)
    : FHub(&aHub), FCache(dynamic_cast<TCacheStoreServices*>(&aHub)),
      FCookies(dynamic_cast<TCookieStoreServices*>(&aHub)),
      FSettings(dynamic_cast<TSettingsDBServices*>(&aHub)),
      FDispatch(dynamic_cast<TDispatcherServices*>(&aHub)),
      FWorkers(dynamic_cast<TFetchWorkerServices*>(&aHub)),
      FDownloads(dynamic_cast<TFileDownloaderServices*>(&aHub)),
      FCookieManager(dynamic_cast<TCookieManagerServices*>(&aHub)),
      FAnnouncements(dynamic_cast<TAnnouncementQueue*>(&aHub)) {}

// Takes the pointer member by reference so that it is read only after the scope has opened. Passed
// by value, it would be read before the call is counted, and Detach could clear it and the hub go
// away between the read and the use. The result is built before the scope closes, so the hub is
// still attached while its answer is copied out.
template <typename TService, typename TResult, typename TCall>
TResult THubServicesGate::With(TService* const& aService, TResult aDetached, TCall aCall) {
    const TCallScope scope(*this);
    return scope.Open() && aService != nullptr ? aCall(*aService) : aDetached;
}

int32_t THubServicesGate::ConnectionsPerHost() {
    return With(FDispatch, 0, [](TDispatcherServices& s) { return s.ConnectionsPerHost(); });
}

int32_t THubServicesGate::MaxResourceTasks() {
    return With(FDispatch, 0, [](TDispatcherServices& s) { return s.MaxResourceTasks(); });
}

// Tries the hub's pending lock first and falls back to the gate's own. The inner block ends the
// scope before the fallback, so a drain that runs under the gate's own lock does not keep Detach
// waiting. False from the fallback means the lock could not be taken and aDrain did not run.
bool THubServicesGate::RunUnderPendingLock(const std::function<void()>& aDrain) {
    {
        const TCallScope scope(*this);
        if (scope.Open() && FDispatch != nullptr)
            return FDispatch->RunUnderPendingLock(aDrain);
    }
    const TCriticalSectionLock lock(FDetachedPendingLock);
    if (!lock.Owned())
        return false;
    aDrain();
    return true;
}

// With needs a result to return, so calls without one answer a true that is thrown away. Detached,
// aList stays as the caller passed it; it is not emptied.
void THubServicesGate::GetPendingResourcesList(std::vector<TResourceElement*>& aList) {
    static_cast<void>(With(FDispatch, false, [&](TDispatcherServices& s) {
        s.GetPendingResourcesList(aList);
        return true;
    }));
}

int32_t THubServicesGate::EmailAccountID(const TResourceElement& aElement) {
    return With(FDispatch, 0, [&](TDispatcherServices& s) { return s.EmailAccountID(aElement); });
}

void THubServicesGate::CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) {
    static_cast<void>(With(FDispatch, false, [&](TDispatcherServices& s) {
        s.CheckAndRemoveDownloaderThreadFromRsc(aThread);
        return true;
    }));
}

void THubServicesGate::FreeUnusedResources() {
    static_cast<void>(With(FDispatch, false, [](TDispatcherServices& s) {
        s.FreeUnusedResources();
        return true;
    }));
}

// Detached, the element is not touched and the caller is not told, so it must not count on the
// element being processed.
void THubServicesGate::AddResourceTask(TResourceElement* aElement) {
    static_cast<void>(With(FWorkers, false, [&](TFetchWorkerServices& s) {
        s.AddResourceTask(aElement);
        return true;
    }));
}

void THubServicesGate::DMWT_RequeueResource(TResourceElement* aElement) {
    static_cast<void>(With(FWorkers, false, [aElement](TFetchWorkerServices& s) {
        s.DMWT_RequeueResource(aElement);
        return true;
    }));
}

void THubServicesGate::StoreResourceElement(TResourceElement* aElement) {
    static_cast<void>(With(FWorkers, false, [&](TFetchWorkerServices& s) {
        s.StoreResourceElement(aElement);
        return true;
    }));
}

// The two overloads differ only in const. The cast selects the const one, which asks the cache
// interface; without it this method would call itself without end.
int64_t THubServicesGate::MaxDatabaseSize() {
    return static_cast<const THubServicesGate*>(this)->MaxDatabaseSize();
}

// Detached, aConfig keeps the values it came with, so callers should pass one that is already
// usable.
void THubServicesGate::CopyConfiguration(TDMConfig& aConfig) {
    static_cast<void>(With(FWorkers, false, [&](TFetchWorkerServices& s) {
        s.CopyConfiguration(aConfig);
        return true;
    }));
}

uint32_t THubServicesGate::ConfigurationChanges() {
    return With(FWorkers, 0U, [](TFetchWorkerServices& s) { return s.ConfigurationChanges(); });
}

int32_t THubServicesGate::GetContentTypeAction(const TContentType& aContentType) {
    return With(FWorkers, 0, [&](TFetchWorkerServices& s) { return s.GetContentTypeAction(aContentType); });
}

bool THubServicesGate::DownloaderList_AddPendingDownload(const QString& aURI, bool aAutoExecute,
                                                         int32_t aType) {
    return With(FWorkers, false, [&](TFetchWorkerServices& s) {
        return s.DownloaderList_AddPendingDownload(aURI, aAutoExecute, aType);
    });
}

// The fallback is true here, unlike the other yes-or-no questions put to the workers' interface.
bool THubServicesGate::DefaultStyle() {
    return With(FWorkers, true, [](TFetchWorkerServices& s) { return s.DefaultStyle(); });
}

void THubServicesGate::ConfigureHTTPClient(plat::THTTPClient& aClient) {
    static_cast<void>(With(FWorkers, false, [&](TFetchWorkerServices& s) {
        s.ConfigureHTTPClient(aClient);
        return true;
    }));
}

// The call stays counted until the hub has an answer, so Detach waits that long too. Detached, the
// result is a value-initialized TUserAnswer and aStopped is not called.
TUserAnswer THubServicesGate::AskHTTPLogin(const TUserQuestion& aQuestion,
                                           const std::function<bool()>& aStopped) {
    return With(FWorkers, TUserAnswer {},
                [&](TFetchWorkerServices& s) { return s.AskHTTPLogin(aQuestion, aStopped); });
}

bool THubServicesGate::CertificateAccepted(const plat::TCertificateCheck& aCheck) {
    return With(FWorkers, false, [&](TFetchWorkerServices& s) { return s.CertificateAccepted(aCheck); });
}

// aUse runs inside the counted call, so the store it is given must not be kept after it returns.
// Detached, the answer is false and aUse does not run.
bool THubServicesGate::WithMailStore(const std::function<void(TFetchMailStore& aStore)>& aUse) {
    return With(FWorkers, false, [&](TFetchWorkerServices& s) { return s.WithMailStore(aUse); });
}

bool THubServicesGate::WithNewsStore(const std::function<void(TFetchNewsStore& aStore)>& aUse) {
    return With(FWorkers, false, [&](TFetchWorkerServices& s) { return s.WithNewsStore(aUse); });
}

TNNTPConfig THubServicesGate::NNTPConfig() {
    return With(FWorkers, TNNTPConfig {}, [](TFetchWorkerServices& s) { return s.NNTPConfig(); });
}

bool THubServicesGate::AskCertificate(const plat::TCertificateCheck& aCheck,
                                      const std::function<bool()>& aStopped) {
    return With(FWorkers, false, [&](TFetchWorkerServices& s) { return s.AskCertificate(aCheck, aStopped); });
}

// Detached, the answer is false and RsltCookies is left as it was, so the result has to be checked
// before the string is used.
bool THubServicesGate::GetCookies(const TURI& aURI, const QStringList& aDocHosts, QString& RsltCookies) {
    return With(FCookieManager, false,
                [&](TCookieManagerServices& s) { return s.GetCookies(aURI, aDocHosts, RsltCookies); });
}

bool THubServicesGate::GetCookies(const TURI& aURI, const QString& aDocHost, QString& RsltCookies) {
    return With(FCookieManager, false,
                [&](TCookieManagerServices& s) { return s.GetCookies(aURI, aDocHost, RsltCookies); });
}

// Ownership moves to the hub only inside the lambda, which captures by reference because a
// unique_ptr cannot be copied. When the lambda does not run, the cookie is still owned by the
// parameter and is destroyed with it.
void THubServicesGate::StoreCookie(std::unique_ptr<TBrowserCookie> aCookie) {
    static_cast<void>(With(FCookieManager, false, [&](TCookieManagerServices& s) {
        s.StoreCookie(std::move(aCookie));
        return true;
    }));
}

// Hands out the gate instead of the hub's list, because the caller keeps the pointer after this
// call is no longer counted. Lookups through the gate are counted one by one, so a detach between
// two of them does no harm. The null check tells only what was true at this moment.
const TPublicSuffixCheck* THubServicesGate::PublicSuffixes() {
    const bool loaded =
        With(FCookieManager, false, [](TCookieManagerServices& s) { return s.PublicSuffixes() != nullptr; });
    return loaded ? this : nullptr;
}

// Fetches the list anew for each lookup and holds the scope until the lookup is done. Without a
// list the answer is true: after a detach even "example.com" counts as a public suffix.
bool THubServicesGate::IsPublicSuffix(const QString& aDomain) const {
    const TCallScope scope(*this);
    const TPublicSuffixCheck* suffixes =
        scope.Open() && FCookieManager != nullptr ? FCookieManager->PublicSuffixes() : nullptr;
    return suffixes == nullptr || suffixes->IsPublicSuffix(aDomain);
}

// FHub comes from a reference, so it is null only after Detach; the other service pointers can be
// null from the start.
void THubServicesGate::NextStatus(uint32_t aInitThread, bool aOK) {
    const TCallScope scope(*this);
    if (scope.Open() && FHub != nullptr)
        FHub->NextStatus(aInitThread, aOK);
}

bool THubServicesGate::AddAnnoucerItem(const QString& aTitle, const QString& aMsgText, uint32_t aColor,
                                       uint8_t aType, bool aFlash) {
    return With(FAnnouncements, false, [&](TAnnouncementQueue& s) {
        return s.AddAnnoucerItem(aTitle, aMsgText, aColor, aType, aFlash);
    });
}

void THubServicesGate::SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) {
    const TCallScope scope(*this);
    if (scope.Open() && FHub != nullptr)
        FHub->SendDMMessage(aMsg, aWParam, aLParam);
}

uint32_t THubServicesGate::GetNextResourceID() {
    const TCallScope scope(*this);
    return scope.Open() && FHub != nullptr ? FHub->GetNextResourceID() : 0;
}

// Const readers open the scope themselves because With is not const. The lock and the count are
// mutable so that a const call can be counted too.
int64_t THubServicesGate::MaxDatabaseSize() const {
    const TCallScope scope(*this);
    return scope.Open() && FCache != nullptr ? FCache->MaxDatabaseSize() : 0;
}

// The fallback is the cache thread's own default instead of 0, which the other numeric cache
// readers answer.
int64_t THubServicesGate::MaxCacheItemSize() const {
    const TCallScope scope(*this);
    return scope.Open() && FCache != nullptr ? FCache->MaxCacheItemSize()
                                             : TCommonCacheDBThread::DefaultMaxCacheItemSize;
}

int32_t THubServicesGate::MaxHistoryLongevity() const {
    const TCallScope scope(*this);
    return scope.Open() && FCache != nullptr ? FCache->MaxHistoryLongevity() : 0;
}

// Each test that fails to find a hub with a cache interface already gives true, so the answer is
// false only when an attached hub says so.
bool THubServicesGate::UseGDIPlus() const {
    const TCallScope scope(*this);
    return !scope.Open() || FCache == nullptr || FCache->UseGDIPlus();
}

// The chain gives false without asking the hub when it is detached or has no cookie interface, so
// a caller cannot tell that from a refusal by the hub.
bool THubServicesGate::Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) {
    const TCallScope scope(*this);
    return scope.Open() && FCookies != nullptr && FCookies->Check3rdPtyDomain(aCookieHost, aDocHosts);
}

bool THubServicesGate::Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) {
    const TCallScope scope(*this);
    return scope.Open() && FCookies != nullptr && FCookies->Check3rdPtyDomain(aCookieHost, aDocHost);
}

// Does the same as With for one fixed service. FSettings is named in the body, after the scope has
// opened, so no reference to the pointer has to be passed in.
template <typename TResult, typename TCall>
TResult THubServicesGate::WithSettings(TResult aDetached, TCall aCall) {
    const TCallScope scope(*this);
    return scope.Open() && FSettings != nullptr ? aCall(*FSettings) : aDetached;
}

// Answers -1 instead of 0 when there are no settings to ask.
int32_t THubServicesGate::UILangID() {
    return WithSettings(-1, [](TSettingsDBServices& s) { return s.UILangID(); });
}

void THubServicesGate::SetUILangID(int32_t aValue) {
    static_cast<void>(WithSettings(false, [&](TSettingsDBServices& s) {
        s.SetUILangID(aValue);
        return true;
    }));
}

TDateTime THubServicesGate::LastTLDCheck() {
    return WithSettings(TDateTime(0), [](TSettingsDBServices& s) { return s.LastTLDCheck(); });
}

// Detached, the new time is dropped, and LastTLDCheck then goes on answering zero.
void THubServicesGate::SetLastTLDCheck(TDateTime aValue) {
    static_cast<void>(WithSettings(false, [&](TSettingsDBServices& s) {
        s.SetLastTLDCheck(aValue);
        return true;
    }));
}

TDateTime THubServicesGate::LastVersionCheck() {
    return WithSettings(TDateTime(0), [](TSettingsDBServices& s) { return s.LastVersionCheck(); });
}

void THubServicesGate::SetLastVersionCheck(TDateTime aValue) {
    static_cast<void>(WithSettings(false, [&](TSettingsDBServices& s) {
        s.SetLastVersionCheck(aValue);
        return true;
    }));
}

bool THubServicesGate::UsePhishTank() {
    return WithSettings(false, [](TSettingsDBServices& s) { return s.UsePhishTank(); });
}

bool THubServicesGate::UseSafeBrowsing() {
    return WithSettings(false, [](TSettingsDBServices& s) { return s.UseSafeBrowsing(); });
}

// False stands both for a refusal by the hub and for a detached gate; the caller sees no
// difference.
bool THubServicesGate::JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) {
    return WithSettings(false, [&](TSettingsDBServices& s) {
        return s.JobSched_AddJobSchedulerItem(aID, aInterval, aItemType);
    });
}

bool THubServicesGate::JobSched_JobSchedulerItemTypeExists(int32_t aItemType) {
    return WithSettings(
        false, [&](TSettingsDBServices& s) { return s.JobSched_JobSchedulerItemTypeExists(aItemType); });
}

// The methods that fill a list leave it unchanged when detached, so an empty list handed in stays
// empty and only the false result tells that nothing was read.
bool THubServicesGate::CopyAdBlockNewHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyAdBlockNewHostsToList(aList); });
}

bool THubServicesGate::CopyCookieBlockNewHostsToList(QStringList& aList) {
    return WithSettings(false,
                        [&](TSettingsDBServices& s) { return s.CopyCookieBlockNewHostsToList(aList); });
}

bool THubServicesGate::CopyCookieAllowNewHostsToList(QStringList& aList) {
    return WithSettings(false,
                        [&](TSettingsDBServices& s) { return s.CopyCookieAllowNewHostsToList(aList); });
}

bool THubServicesGate::CopyAdBlockHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyAdBlockHostsToList(aList); });
}

bool THubServicesGate::CopyCookieBlockHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieBlockHostsToList(aList); });
}

bool THubServicesGate::CopyCookieAllowHostsToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieAllowHostsToList(aList); });
}

// The methods that save a list answer false when detached, and nothing of the list has been stored
// then.
bool THubServicesGate::CopyAdBlockHostsFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyAdBlockHostsFromList(aList); });
}

bool THubServicesGate::CopyCookieBlockHostsFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieBlockHostsFromList(aList); });
}

bool THubServicesGate::CopyCookieAllowHostsFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyCookieAllowHostsFromList(aList); });
}

// The pointer is handed on without being looked at; the gate neither keeps nor frees what it
// points to.
bool THubServicesGate::CopyTabInfoFromList(const TTabInfoList* aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyTabInfoFromList(aList); });
}

bool THubServicesGate::CopyStartupPagesFromList(const QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyStartupPagesFromList(aList); });
}

bool THubServicesGate::CopyStartupPagesToList(QStringList& aList) {
    return WithSettings(false, [&](TSettingsDBServices& s) { return s.CopyStartupPagesToList(aList); });
}

// Must not be called from inside a call through the gate: that call's own count would keep the
// wait from ending. A second Detach finds the count at zero and returns at once. Nothing sets
// FDetaching back, so a gate cannot be attached again.
void THubServicesGate::Detach() {
    std::unique_lock lock(FCallsLock);
    // Set before the wait, so no new call can be counted and the count can only fall.
    FDetaching = true;
    // The wait releases FCallsLock while it sleeps, which lets the scopes in progress count
    // themselves out. With two calls running, the first end leaves 1 and wakes nobody; the second
    // leaves 0 and wakes this thread. The condition is tested first, so an idle gate does not
    // sleep.
    FCallsEnded.wait(lock, [this] { return FCalls == 0; });
    // Pointers are cleared only after the wait, since calls in progress read them without holding
    // FCallsLock.
    FHub = nullptr;
    FCache = nullptr;
    FCookies = nullptr;
    FSettings = nullptr;
    FDispatch = nullptr;
    FWorkers = nullptr;
    FCookieManager = nullptr;
    FAnnouncements = nullptr;
}

// Detached, the answer is false and aDstItem is not written, so a loop that takes items until
// false comes to its end.
bool THubServicesGate::DownloaderList_GetNextPending(TDownloaderListItem& aDstItem) {
    return With(FDownloads, false,
                [&](TFileDownloaderServices& s) { return s.DownloaderList_GetNextPending(aDstItem); });
}

void THubServicesGate::SendUpdateFDItemCount(int32_t aCount) {
    static_cast<void>(With(FDownloads, false, [&](TFileDownloaderServices& s) {
        s.SendUpdateFDItemCount(aCount);
        return true;
    }));
}

// False covers a detached gate as well as the hub's own false; the address is not kept for a later
// try.
bool THubServicesGate::StartDownload(const QString& aURL) {
    return With(FDownloads, false, [&](TFileDownloaderServices& s) { return s.StartDownload(aURL); });
}

// Progress reports carry only the item's number and a value, so one that is dropped after a detach
// leaves nothing to release.
void THubServicesGate::FileDownloader_UpdateWorkCount(uint16_t aItemID, int64_t aWorkCount) {
    static_cast<void>(With(FDownloads, false, [&](TFileDownloaderServices& s) {
        s.FileDownloader_UpdateWorkCount(aItemID, aWorkCount);
        return true;
    }));
}

void THubServicesGate::FileDownloader_UpdateWorkCountMax(uint16_t aItemID, int64_t aWorkCountMax) {
    static_cast<void>(With(FDownloads, false, [&](TFileDownloaderServices& s) {
        s.FileDownloader_UpdateWorkCountMax(aItemID, aWorkCountMax);
        return true;
    }));
}

void THubServicesGate::FileDownloader_UpdateStartTime(uint16_t aItemID) {
    static_cast<void>(With(FDownloads, false, [&](TFileDownloaderServices& s) {
        s.FileDownloader_UpdateStartTime(aItemID);
        return true;
    }));
}

void THubServicesGate::FileDownloader_SetItemStatus(uint16_t aItemID, int32_t aStatus) {
    static_cast<void>(With(FDownloads, false, [&](TFileDownloaderServices& s) {
        s.FileDownloader_SetItemStatus(aItemID, aStatus);
        return true;
    }));
}

// Once detached, the end of a download goes unreported like its progress, and the gate does
// nothing with the file at aFinalPath.
void THubServicesGate::FileDownloader_Ended(uint16_t aItemID, const QString& aFinalPath, bool aFinished) {
    static_cast<void>(With(FDownloads, false, [&](TFileDownloaderServices& s) {
        s.FileDownloader_Ended(aItemID, aFinalPath, aFinished);
        return true;
    }));
}
