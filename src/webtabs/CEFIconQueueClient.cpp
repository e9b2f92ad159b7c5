/*
 * Sits between the icon queue and a real URL request client: StartRequest passes fetches inwards
 * unchanged, and the inner client's events go back out to the queue. The request's address is what
 * the queue recognises a fetch by, so it is handed on as it came.
 */
#include "webtabs/CEFIconQueueClient.h"

#include "webtabs/CEFIconQueue.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestClientSource.h"

std::shared_ptr<TCEFIconQueueClient> TCEFIconQueueClient::FromProgram(TCEFIconQueue& aQueue, bool aPrivate) {
    auto client = std::make_shared<TCEFIconQueueClient>(aQueue);
    // The inner client needs its event receiver when it is made, so the outer object has to exist
    // first.
    client->FClient = TURLRequestClientSource::CreateProgramClient(*client, aPrivate);
    return client->FClient ? client : nullptr;
}

TCEFIconQueueClient::~TCEFIconQueueClient() {
    FClient.reset();
}

std::shared_ptr<TURLRequest> TCEFIconQueueClient::StartRequest(const QString& aURI, const QByteArray& aMethod,
                                                               uint32_t aFlags, const THeaders& aHeaders,
                                                               const QByteArray& aBody) {
    return FClient ? FClient->StartRequest(aURI, aMethod, aFlags, aHeaders, aBody) : nullptr;
}

void TCEFIconQueueClient::OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) {
    static_cast<void>(FQueue.RequestData(&aRequest, aData, aLength));
}

void TCEFIconQueueClient::OnDownloadProgress(const TURLRequest&, int64_t, int64_t) {}

void TCEFIconQueueClient::OnRequestComplete(const TURLRequest& aRequest) {
    FQueue.RequestComplete(&aRequest);
}
