/*
 * Runs the thread of one fetch worker: it takes the current element of the worker's queue, fetches
 * it with the client its scheme needs and writes the outcome into the queue entry. Execute
 * connects ahead for the first element and then runs the message loop; ProcessCurrentResource
 * picks the handler. ResourceListCS guards the queue and FConnectionCS the address and the
 * clients; StopDownload takes them in that order. Stopping from another thread only aborts the
 * clients and leaves dropping the connection to the worker.
 */
#include "broker/fetch/DownloadManagerChildThread.h"

#include <cmath>

#include <QDateTime>

#include "broker/hub/BrokerLog.h"
#include "broker/cookies/CookieManager.h"
#include "broker/fetch/DNSResolver.h"
#include "broker/fetch/FetchWorkerNews.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/dispatch/DeferredWakes.h"
#include "broker/dispatch/ResourceListItem.h"
#include "broker/fetch/WorkerNewsServices.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/FTPClient.h"
#include "platform/net/SNTPClient.h"
#include "platform/net/Whois.h"
#include "resources/ResourceElement.h"
#include "core/tables/NameTableNumbers.h"

namespace {

constexpr double MSecsPerDay = 86400000.0;

} // namespace

TDownloadManagerChildThread::TDownloadManagerChildThread(TFetchWorkerServices* aDownloadManager,
                                                         uint32_t aThreadCount, TClock aClock)
    : TFetchWorkerThread(aDownloadManager, aThreadCount), FHub(aDownloadManager), FClock(std::move(aClock)) {
    // Idle time starts at creation, so a worker that has fetched nothing yet is not measured from
    // an unset time.
    SetLastTimeUsed();
}

// Stops the loop while this class's handlers and clients still exist.
TDownloadManagerChildThread::~TDownloadManagerChildThread() {
    if (Started() && !Finished()) {
        Terminate();
        // Wakes a worker that is waiting in its message loop, where the terminate flag alone would
        // go unnoticed.
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        {
            // A fetch blocked on the network would hold the thread until its time-out.
            const std::lock_guard lock(FConnectionCS);
            if (FHTTP)
                FHTTP->Abort();
            AbortSimpleClients();
        }
        // The connection lock is already released here. The worker takes it in DisconnectProtocol
        // on its way out, so waiting while holding it would deadlock.
        static_cast<void>(WaitFor());
    }
    // Comes after the wait because a running worker may still be using the clients.
    FreeProtocolClients();
}

TDateTime TDownloadManagerChildThread::UTCNow() const {
    // A clock passed to the constructor replaces the system's. UTC keeps changes to and from
    // daylight saving time out of the idle time.
    return FClock ? FClock() : QDateTimeToDateTime(QDateTime::currentDateTimeUtc());
}

void TDownloadManagerChildThread::SetLastTimeUsed() {
    FLastTimeUsed = UTCNow();
}

QString TDownloadManagerChildThread::ThreadInfo() const {
    QString info = QStringLiteral("Download ") + TChildThread::ThreadInfo();
    const std::lock_guard lock(FConnectionCS);
    if (FURI) {
        QString address = FURI->URI();
        // Quotes are doubled so that the address stays one quoted text: a'b is shown as 'a''b'.
        address.replace(u'\'', QStringLiteral("''"));
        info += QStringLiteral(" '") + address + u'\'';
    }
    return info;
}

// The worker swaps FURI while other threads may ask about it, so this getter and those after it
// read it under the lock and return a value, not a reference into it.
int32_t TDownloadManagerChildThread::Protocol() const {
    const std::lock_guard lock(FConnectionCS);
    return FURI ? FURI->Scheme() : SchemeNumber::Unknown;
}

QString TDownloadManagerChildThread::Host() const {
    const std::lock_guard lock(FConnectionCS);
    return FURI ? FURI->Host() : QString();
}

QString TDownloadManagerChildThread::Username() const {
    const std::lock_guard lock(FConnectionCS);
    return FURI ? FURI->DecodedUsername() : QString();
}

QString TDownloadManagerChildThread::Password() const {
    const std::lock_guard lock(FConnectionCS);
    return FURI ? FURI->DecodedPassword() : QString();
}

int32_t TDownloadManagerChildThread::DefaultPort(int32_t aScheme) {
    switch (aScheme) {
    case SchemeNumber::Dns:
        return 53;
    case SchemeNumber::Ftp:
        return 21;
    case SchemeNumber::Http:
        return 80;
    case SchemeNumber::Https:
        return 443;
    case SchemeNumber::Imap:
        return 143;
    case SchemeNumber::Nntp:
        return 119;
    case SchemeNumber::Pop:
        return 110;
    case SchemeNumber::Smtp:
        return 25;
    case SchemeNumber::Sntp:
        return 123;
    case SchemeNumber::Whois:
        return 43;
    default:
        return 0;
    }
}

// A port written in the address wins and 0 means that none was given: an https address without one
// gives 443, a scheme missing from the table gives 0.
int32_t TDownloadManagerChildThread::Port() const {
    const std::lock_guard lock(FConnectionCS);
    if (!FURI)
        return 0;
    return FURI->Port() != 0 ? FURI->Port() : DefaultPort(FURI->Scheme());
}

bool TDownloadManagerChildThread::SameConnectionData(const TURI& aURI) const {
    const std::lock_guard lock(FConnectionCS);
    return FURI && FURI->SameConnectionData(&aURI);
}

bool TDownloadManagerChildThread::Expired() const {
    // Whole milliseconds, so that the day fraction's rounding cannot move the boundary.
    const auto idleMs = std::llround((UTCNow() - FLastTimeUsed.load()) * MSecsPerDay);
    // TDateTime counts in days, so a difference of 0.0005 is 43200 ms. A worker idle for exactly
    // ExpiryMs has not expired yet.
    return idleMs > ExpiryMs;
}

void TDownloadManagerChildThread::StopDownload(uint32_t aID, bool aSoftStop) {
    // Held to the end so that the worker cannot hand back aID and move on to another element
    // between the check and the flag.
    const TCriticalSectionLock lock(ResourceListCS);
    if (!lock.Owned())
        return;
    const uint32_t status = Status();
    const TResourceListItem* item = GetCurrentResourceItem();
    // An entry already handed back is not in flight: a stop flag raised for it would stop the
    // worker's next element instead.
    if ((status != PROCESSING && status != REDIRECTED) || item == nullptr ||
        static_cast<uint32_t>(item->ResourceID()) != aID || item->Status() == TResourceListItem::Finished)
        return;
    SetStopProcessing(true);
    // A soft stop leaves it to the worker to notice the flag; a hard stop goes on to break a
    // request that is blocked on the network.
    if (aSoftStop)
        return;
    // The client belongs to the worker's thread: only its socket is closed here, and the worker
    // drops the connection once the blocked request has failed.
    const std::lock_guard connectionLock(FConnectionCS);
    AbortSimpleClients();
    if (FHTTP) {
        // Set before the abort so that the mark is already there when the blocked request fails.
        FAbortPending = true;
        FHTTP->Abort();
    }
}

void TDownloadManagerChildThread::StopResourceDownload(TResourceElement* aElement, bool aSoftStop) {
    const TCriticalSectionLock lock(ResourceListCS);
    if (!lock.Owned() || aElement == nullptr)
        return;
    // The queue entry is stopped before the element itself, both under the list lock.
    StopResourceListItem(aElement->ID());
    aElement->StopDownload(aSoftStop);
}

void TDownloadManagerChildThread::Disconnect() {
    TFetchWorkerThread::Disconnect();
    const std::lock_guard lock(FConnectionCS);
    AbortSimpleClients();
    if (FHTTP) {
        FAbortPending = true;
        FHTTP->Abort();
    }
}

void TDownloadManagerChildThread::Execute() {
    try {
        OpenMessageQueue();
        RefreshConfiguration();
        ConnectCurrentResource(true);
        RunMessageLoop();
    } catch (...) {
        plat::LogSwallowedError(lcBroker());
        // The thread ends; its queue is failed or freed by its owner.
    }
    // Reached after a normal end and after an exception alike, still on the worker's thread, so
    // the connection is closed by the thread that used it.
    DisconnectProtocol(false);
    CloseMessageQueue();
}

void TDownloadManagerChildThread::SetCurrentURI(const QString& aURI) {
    // Parsing happens before the lock is taken, so readers wait only for the pointer swap.
    auto uri = std::make_unique<TURI>();
    uri->SetURI(aURI);
    const std::lock_guard lock(FConnectionCS);
    FURI = std::move(uri);
    FInitialized = true;
}

// Prepares the connection for the current element without fetching it; an empty queue makes the
// worker IDLE. Schemes without a branch here, mail and news among them, leave FConnected false.
// The thread's start passes true to ask for the next element, while ProcessCurrentResource passes
// false because it fetches right away.
void TDownloadManagerChildThread::ConnectCurrentResource(bool aRequestNext) {
    QString address;
    if (!GetCurrentResourceURI(address)) {
        SetStatus(IDLE);
        return;
    }
    SetCurrentURI(address);
    const int32_t scheme = Protocol();
    if (scheme == SchemeNumber::Http)
        FConnected = ConnectHTTP();
    else if (scheme == SchemeNumber::Https)
        FConnected = ConnectHTTPS();
    else if (IsSimpleScheme(scheme))
        FConnected = ConnectSimpleScheme(scheme);
    else
        FConnected = false;
    if (aRequestNext)
        RequestNextResource();
}

void TDownloadManagerChildThread::ProcessCurrentResource() {
    FLastErrorMessage.clear();
    // The scheme is the current element's: the held connection may be of another one.
    int32_t scheme = SchemeNumber::Unknown;
    // If this fails, scheme stays Unknown and the element ends in RefuseCurrentResource.
    static_cast<void>(GetCurrentResourceScheme(scheme));
    if (scheme == SchemeNumber::Http || scheme == SchemeNumber::Https) {
        // A connection kept from an earlier element is used again; only a worker without one
        // connects here.
        if (!FInitialized || !FConnected)
            ConnectCurrentResource(false);
        FResourceURIStr.clear();
        ProcessHTTPResource();
    } else if (IsSimpleScheme(scheme)) {
        ProcessSimpleResource(scheme);
    } else if (IsMailScheme(scheme)) {
        ProcessMailResource(scheme);
    } else if (scheme == SchemeNumber::Nntp) {
        ProcessNNTPResource();
    } else {
        RefuseCurrentResource();
    }
    // Taken after the fetch so that a long transfer does not count as idle time.
    SetLastTimeUsed();
}

void TDownloadManagerChildThread::EndElement() {
    // Cleared before the next element is requested, or a stop meant for the finished one would hit
    // its successor.
    SetStopProcessing(false);
    SetPriorityFromResource(2);
    RequestNextResource();
}

void TDownloadManagerChildThread::RefuseCurrentResource() {
    QString address;
    uint8_t priority = 0;
    // Whether or not an element could be taken, the next one is requested below, so an address
    // that cannot be fetched does not hold up the queue.
    if (TakeCurrentResource(address, priority)) {
        TURI uri;
        uri.SetURI(address);
        {
            // Kept as the worker's address, so the dispatcher sees what it holds.
            const std::lock_guard lock(FConnectionCS);
            FURI = std::make_unique<TURI>(uri);
            FInitialized = true;
            FConnected = false;
        }
        // An address without a scheme is named in full instead. The text must be set before
        // SetFailure, which copies it into the entry.
        FLastErrorMessage = QStringLiteral("Addresses of the scheme \"%1\" cannot be fetched.")
                                .arg(uri.SchemeStr().isEmpty() ? address : uri.SchemeStr());
        SetFailure(TResourceElement::DOWNLOAD_ERROR);
    }
    RequestNextResource();
}

void TDownloadManagerChildThread::DisconnectProtocol(bool aNotify) {
    static_cast<void>(aNotify); // HTTP has no goodbye to send
    {
        if (FConnected) {
            const std::lock_guard lock(FConnectionCS);
            // The HTTP client object is kept for the next connection, while the news client below
            // is freed and gets its goodbye only when aNotify is set.
            if (FHTTP)
                FHTTP->Disconnect();
        }
        // The news connection is the only other one kept between elements.
        const std::lock_guard lock(FConnectionCS);
        if (FNews) {
            if (aNotify)
                FNews->Disconnect();
            FNews.reset();
        }
    }
    FAbortPending = false;
    // With both flags down, the next HTTP element makes ProcessCurrentResource connect again.
    FInitialized = false;
    FConnected = false;
}

void TDownloadManagerChildThread::FreeProtocolClients() {
    const std::lock_guard lock(FConnectionCS);
    FHTTP.reset();
    FSNTP.reset();
    FDNS.reset();
    FWHOIS.reset();
    FFTP.reset();
    FNews.reset();
    FNewsServices.reset();
}

void TDownloadManagerChildThread::SetFailure(uint8_t aResStatus) {
    const TCriticalSectionLock lock(ResourceListCS);
    // No entry is touched when the lock was not obtained, the worker is ending or the queue has no
    // current element; the outcome is then dropped. The methods below use the same guard.
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetResourceInfo(FLastErrorMessage, aResStatus, TResourceListItem::Finished);
}

void TDownloadManagerChildThread::SetStatusOnly(uint8_t aResStatus) {
    // Made before the lock so that the task thread is woken once the lock is left.
    const TDeferredWakes wakes;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetResourceInfo(Hub(), aResStatus, TResourceListItem::Finished);
}

// The entry is filled from the worker's own ResultStream and FHTTPResourceInfo, so both must
// describe the finished request before this is called.
void TDownloadManagerChildThread::SetHTTPResult(bool aNotModified, bool aErrorPage) {
    // Made before the lock so that the task thread is woken once the lock is left.
    const TDeferredWakes wakes;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetResourceInfo(ResultStream, Hub(), TResourceListItem::Finished, aNotModified, aErrorPage,
                              FHTTPResourceInfo);
}

bool TDownloadManagerChildThread::CurrentResourceType(int32_t& aResourceType) {
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    // Without an entry aResourceType is not written, so a caller has to test the result before
    // using it.
    return item != nullptr && item->GetCurrentResourceType(aResourceType);
}
