#include "webtabs/PendingURLRequestItem.h"

#include "core/text/SystemHelpers.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestClient.h"
#include "webtabs/WebTabsLog.h"

TPendingURLRequestItem::~TPendingURLRequestItem() {
    static_cast<void>(CancelRequest());
}

bool TPendingURLRequestItem::CreateURLRequest(int32_t aRequestID, TURLRequestClient* aClient) {
    if (aClient == nullptr || FStatus != rsWaiting)
        return false;
    FStream.clear();
    FXRequestID = NewGUIDString();
    const TURLRequestClient::THeaders headers {{XRequestIDHeader.toLatin1(), FXRequestID.toLatin1()}};
    FRequestID = aRequestID;
    FURLRequest = aClient->StartRequest(FRequestURI, QByteArrayLiteral("GET"),
                                        TURLRequestClient::UR_FLAG_ALLOW_STORED_CREDENTIALS, headers, {});
    if (!FURLRequest)
        return false;
    FStatus = rsWorking;
    return true;
}

bool TPendingURLRequestItem::SameAs(const TURLRequest* aRequest) const {
    return aRequest != nullptr && !FXRequestID.isEmpty() &&
           aRequest->RequestHeader(XRequestIDHeader) == FXRequestID;
}

bool TPendingURLRequestItem::AddData(const TURLRequest* aRequest, const char* aData, int64_t aLength) {
    if (aData == nullptr || aLength <= 0 || FStatus != rsWorking || !SameAs(aRequest))
        return false;
    FStream.append(aData, static_cast<qsizetype>(aLength));
    return true;
}

bool TPendingURLRequestItem::RequestComplete(const TURLRequest* aRequest) {
    if (FStatus != rsWorking || !SameAs(aRequest))
        return false;
    FStatus = aRequest->Succeeded() ? rsCompleted : rsFailed;
    return true;
}

bool TPendingURLRequestItem::CancelRequest() {
    if (!FURLRequest || FStatus != rsWorking)
        return false;
    FURLRequest->Cancel();
    FStatus = rsCancelled;
    return true;
}
