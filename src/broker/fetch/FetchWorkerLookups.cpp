// The per-element frame of the schemes that keep no connection, and the dns and sntp look-ups.
#include "broker/fetch/DownloadManagerChildThread.h"

#include <QDateTime>

#include "broker/fetch/DNSResolver.h"
#include "broker/fetch/FetchWorkerMail.h"
#include "broker/fetch/FetchWorkerNews.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/dispatch/DeferredWakes.h"
#include "broker/dispatch/ResourceListItem.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/net/FTPClient.h"
#include "platform/net/SNTPClient.h"
#include "platform/net/Whois.h"
#include "resources/ResourceElement.h"

namespace {

constexpr int SNTPReceiveTimeoutMs = 5000;
const QString DNSContentType = QStringLiteral("text/html");
const QString WhoisContentType = QStringLiteral("text/plain;charset=US-ASCII");

} // namespace

bool TDownloadManagerChildThread::IsSimpleScheme(int32_t aScheme) {
    switch (aScheme) {
    case SchemeNumber::Cid:
    case SchemeNumber::Data:
    case SchemeNumber::File:
    case SchemeNumber::Dns:
    case SchemeNumber::Ftp:
    case SchemeNumber::Sntp:
    case SchemeNumber::Whois:
        return true;
    default:
        return false;
    }
}

bool TDownloadManagerChildThread::ConnectSimpleScheme(int32_t aScheme) {
    switch (aScheme) {
    case SchemeNumber::Dns:
        return ConnectDNS();
    case SchemeNumber::Sntp:
        return ConnectSNTP();
    case SchemeNumber::Whois:
        return ConnectWhois();
    case SchemeNumber::Ftp:
        return ConnectFTP();
    default:
        // Local sources need no connection.
        return true;
    }
}

void TDownloadManagerChildThread::AbortSimpleClients() {
    const std::lock_guard lock(FConnectionCS);
    if (FSNTP)
        FSNTP->Abort();
    if (FDNS)
        FDNS->Abort();
    if (FWHOIS)
        FWHOIS->Abort();
    if (FFTP)
        FFTP->Abort();
    if (FNews)
        FNews->Abort();
    if (FMail)
        FMail->Abort();
}

void TDownloadManagerChildThread::ProcessSimpleResource(int32_t aScheme) {
    QString address;
    uint8_t priority = 0;
    if (!TakeCurrentResource(address, priority)) {
        RequestNextResource();
        return;
    }
    FResourceURIStr = address;
    SetPriorityFromResource(priority);
    bool keepConnection = false;
    if (aScheme == SchemeNumber::Ftp) {
        // The login is part of the connection: the address is taken with its user information.
        {
            const TCriticalSectionLock lock(ResourceListCS);
            TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
            if (item != nullptr)
                static_cast<void>(item->GetResourceLoginURI(address));
        }
        const std::lock_guard lock(FConnectionCS);
        keepConnection = FConnected && FFTP && FFTP->Connected() && FURI && FURI->SameConnectionData(address);
        if (!keepConnection && FFTP) {
            FFTP->Disconnect(true);
            FFTP.reset();
        }
    }
    // The other schemes set their look-up up again for each element.
    if (!keepConnection) {
        SetCurrentURI(address);
        FConnected = ConnectSimpleScheme(aScheme);
    }
    ResultStream.clear();

    bool fetched = false;
    bool notModified = false;
    QString contentType;
    if (FConnected) {
        switch (aScheme) {
        case SchemeNumber::File:
            fetched = FetchFile(contentType);
            break;
        case SchemeNumber::Data:
            fetched = FetchData();
            break;
        case SchemeNumber::Cid:
            fetched = FetchCID();
            break;
        case SchemeNumber::Dns:
            fetched = FetchDNS();
            contentType = DNSContentType;
            break;
        case SchemeNumber::Sntp:
            fetched = FetchSNTPTime();
            break;
        case SchemeNumber::Whois:
            fetched = FetchWhois();
            contentType = WhoisContentType;
            break;
        case SchemeNumber::Ftp:
            fetched = FetchFTP(notModified, contentType);
            break;
        default:
            break;
        }
    }
    if (!fetched)
        SetFailure(TResourceElement::DOWNLOAD_ERROR);
    else if (aScheme == SchemeNumber::Sntp)
        SetStatusOnly(TResourceElement::PROCESSING);
    else if (aScheme == SchemeNumber::Ftp && contentType.isEmpty())
        SetBodyOrOldCopyResult(notModified);
    else
        SetBodyResult(contentType);
    // The element holds its own copy; the worker's would stay until the next fetch.
    ResultStream = QByteArray();
    EndElement();
}

void TDownloadManagerChildThread::SetBodyResult(const QString& aContentType) {
    // Made before the lock so that the task thread is woken once the lock is left.
    const TDeferredWakes wakes;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetResourceInfo(ResultStream, Hub(), TResourceElement::PROCESSING, TResourceListItem::Finished,
                              aContentType);
}

void TDownloadManagerChildThread::SetBodyOrOldCopyResult(bool aNotModified) {
    // Made before the lock so that the task thread is woken once the lock is left.
    const TDeferredWakes wakes;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr)
        item->SetResourceInfo(ResultStream, Hub(), TResourceListItem::Finished, aNotModified);
}

bool TDownloadManagerChildThread::ConnectSNTP() {
    FLastErrorMessage.clear();
    const std::lock_guard lock(FConnectionCS);
    if (!FSNTP) {
        FSNTP = std::make_unique<plat::TSNTPClient>();
        FSNTP->SetReceiveTimeout(SNTPReceiveTimeoutMs);
    }
    if (!FURI || FURI->Host().isEmpty())
        return false;
    FSNTP->SetHost(FURI->DecodedHost(), static_cast<uint16_t>(FURI->Port()));
    return true;
}

bool TDownloadManagerChildThread::FetchSNTPTime() {
    if (CheckStopProcessing())
        return false;
    const TDateTime requestTime = UTCNow();
    QDateTime serverTime;
    const QString error = FSNTP->GetTime(serverTime);
    const TDateTime responseTime = UTCNow();
    FConnected = false;
    if (!error.isEmpty()) {
        FLastErrorMessage += QStringLiteral("\r\n") + error;
        return false;
    }
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item == nullptr)
        return false;
    item->SetResourceDateTime(QDateTimeToDateTime(serverTime));
    item->SetResourceTime(requestTime, responseTime);
    return !CheckStopProcessing();
}

bool TDownloadManagerChildThread::ConnectDNS() {
    const std::lock_guard lock(FConnectionCS);
    if (!FDNS)
        FDNS = std::make_unique<TDNSResolver>();
    return FURI && !FURI->Host().isEmpty();
}

bool TDownloadManagerChildThread::FetchDNS() {
    if (CheckStopProcessing())
        return false;
    TURI element;
    element.SetURI(FResourceURIStr);
    const QStringList& segments = element.Segments();
    const QString domain = segments.isEmpty() ? QString() : element.GetDecodedSegment(segments.size() - 1);
    QString server;
    uint16_t port = 0;
    {
        const std::lock_guard lock(FConnectionCS);
        server = FURI->DecodedHost();
        port = static_cast<uint16_t>(FURI->Port() != 0 ? FURI->Port() : DefaultPort(SchemeNumber::Dns));
    }
    const TDateTime requestTime = UTCNow();
    const bool written = FDNS->QueryDomain(domain, server, port, ResultStream);
    const TDateTime responseTime = UTCNow();
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr) {
        item->SetResourceTime(requestTime, responseTime);
        item->SetResourceLastModified(responseTime);
    }
    return written && !ResultStream.isEmpty();
}

bool TDownloadManagerChildThread::ConnectWhois() {
    const std::lock_guard lock(FConnectionCS);
    if (!FWHOIS)
        FWHOIS = std::make_unique<plat::TWhois>();
    if (!FURI || FURI->Host().isEmpty())
        return false;
    FWHOIS->SetHost(FURI->DecodedHost());
    FWHOIS->SetPort(static_cast<uint16_t>(FURI->Port()));
    return true;
}

bool TDownloadManagerChildThread::FetchWhois() {
    if (CheckStopProcessing())
        return false;
    TURI element;
    element.SetURI(FResourceURIStr);
    const QStringList& segments = element.Segments();
    const QString domain = segments.isEmpty() ? QString() : element.GetDecodedSegment(segments.size() - 1);
    const TDateTime requestTime = UTCNow();
    QString error;
    const bool answered = !domain.isEmpty() && FWHOIS->WhoIs(domain, ResultStream, error);
    const TDateTime responseTime = UTCNow();
    if (!error.isEmpty())
        FLastErrorMessage += QStringLiteral("\r\n") + error;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    if (item != nullptr) {
        item->SetResourceTime(requestTime, responseTime);
        item->SetResourceLastModified(responseTime);
    }
    return answered && !ResultStream.isEmpty();
}
