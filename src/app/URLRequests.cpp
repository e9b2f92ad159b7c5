#include "app/URLRequests.h"

#include <utility>

#include <QStringDecoder>

#include "app/AppLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestClient.h"

TURLRequests::TURLRequests(plat::HWND aCoreWindow, std::function<bool()> aDestroyingBrowser)
    : FCoreWindow(aCoreWindow), FDestroyingBrowser(std::move(aDestroyingBrowser)) {}

TURLRequests::~TURLRequests() {
    try {
        const TCriticalSectionLock lock(FURLRequestCS);
        if (FURLRequest)
            FURLRequest->Cancel();
        FURLRequest.reset();
    } catch (...) {
        plat::LogSwallowedError(lcCorvalune());
    }
    // The client reports to this object, so it goes first.
    FURLReqClient.reset();
}

void TURLRequests::SetClient(std::unique_ptr<TURLRequestClient> aClient) {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (lock.Owned() && !FURLReqClient)
        FURLReqClient = std::move(aClient);
}

bool TURLRequests::RequestURL(const QString& aURL, int32_t aPageID) {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (!lock.Owned() || aURL.isEmpty())
        return false;
    FPendingRequest = aURL;
    FURLRequestPageID = aPageID;
    switch (FURLRequestStatus) {
    case TStatus::Idle:
        CreateURLRequest();
        break;
    case TStatus::Created:
    case TStatus::Cancelling:
        break;
    case TStatus::Receiving:
        CancelRunning();
        break;
    }
    return true;
}

void TURLRequests::CreateURLRequest() {
    if (!FURLReqClient)
        return;
    FURLRequestStream.clear();
    FURLRequestID = ++FURLRequestIDGen;
    const QString address = std::exchange(FPendingRequest, QString());
    FURLRequestStatus = TStatus::Created;
    FURLRequest = FURLReqClient->StartRequest(address, QByteArrayLiteral("GET"), RequestFlags, {}, {});
    if (!FURLRequest) {
        // No completion follows a fetch that never started: left as created, every later address
        // would wait behind it for good.
        FURLRequestStatus = TStatus::Idle;
        FURLRequestID = 0;
    }
}

void TURLRequests::CancelRunning() {
    if (!FURLRequest)
        return;
    FURLRequestStatus = TStatus::Cancelling;
    FURLRequest->Cancel();
}

bool TURLRequests::Running(const TURLRequest& aRequest) const {
    return FURLRequest.get() == &aRequest;
}

void TURLRequests::OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (!lock.Owned() || !Running(aRequest))
        return;
    if (!FPendingRequest.isEmpty()) {
        CancelRunning();
        return;
    }
    if (aData == nullptr || aLength <= 0)
        return;
    FURLRequestStream.append(aData, static_cast<qsizetype>(aLength));
    FURLRequestStatus = TStatus::Receiving;
}

void TURLRequests::OnDownloadProgress(const TURLRequest& aRequest, int64_t /*aCurrent*/, int64_t /*aTotal*/) {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (lock.Owned() && Running(aRequest) && !FPendingRequest.isEmpty())
        CancelRunning();
}

void TURLRequests::OnRequestComplete(const TURLRequest& aRequest) {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (!lock.Owned() || !Running(aRequest))
        return;
    const bool success = aRequest.Succeeded();
    FURLRequest.reset();
    FURLRequestStatus = TStatus::Idle;
    FURLRequestID = 0;
    if (FDestroyingBrowser && FDestroyingBrowser())
        return;
    const bool handOver = success && FURLRequestPageID != 0;
    static_cast<void>(plat::PostMessage(FCoreWindow, handOver ? WM_URLREQUESTDONE : WM_URLREQUESTNEXT, 0, 0));
}

void TURLRequests::StartPending() {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (!lock.Owned() || FPendingRequest.isEmpty())
        return;
    if (FURLRequestStatus == TStatus::Idle)
        CreateURLRequest();
    else if (FURLRequestStatus == TStatus::Receiving)
        CancelRunning();
}

bool TURLRequests::TakeResult(QString& aText, int32_t& aPageID) {
    const TCriticalSectionLock lock(FURLRequestCS);
    if (!lock.Owned() || FURLRequestStatus != TStatus::Idle || FURLRequestStream.isEmpty())
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(FURLRequestStream);
    if (decoder.hasError() || text.isEmpty())
        return false;
    aText = text;
    aPageID = std::exchange(FURLRequestPageID, 0);
    FURLRequestStream.clear();
    return true;
}

TURLRequests::TStatus TURLRequests::Status() {
    const TCriticalSectionLock lock(FURLRequestCS);
    return FURLRequestStatus;
}

int32_t TURLRequests::PageID() {
    const TCriticalSectionLock lock(FURLRequestCS);
    return lock.Owned() ? FURLRequestPageID : 0;
}
