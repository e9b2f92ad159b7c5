#pragma once

#include <memory>

#include "webtabs/URLRequestClient.h"
#include "webtabs/URLRequestEvents.h"

class TCEFIconQueue;

// The URL request client of a Chromium tab's icon queue: it fetches with a client of the program's
// source and hands that client's reports to the queue (body pieces and completions). The tab gives
// it to the queue (SetURLRequestClient), which owns it and so outlives its reports.
class TCEFIconQueueClient final : public TURLRequestClient, private TURLRequestEvents {
public:
    // Null without a program source; a private tab's fetches send and keep no cookies.
    [[nodiscard]] static std::shared_ptr<TCEFIconQueueClient> FromProgram(TCEFIconQueue& aQueue,
                                                                          bool aPrivate);

    // Starts nothing until FromProgram has given it its inner client.
    explicit TCEFIconQueueClient(TCEFIconQueue& aQueue) : FQueue(aQueue) {}
    // The inner client goes first: it stops its fetches, and nothing reaches the queue afterwards.
    ~TCEFIconQueueClient() override;

    [[nodiscard]] std::shared_ptr<TURLRequest> StartRequest(const QString& aURI, const QByteArray& aMethod,
                                                            uint32_t aFlags, const THeaders& aHeaders,
                                                            const QByteArray& aBody) override;

private:
    void OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) override;
    void OnDownloadProgress(const TURLRequest& aRequest, int64_t aCurrent, int64_t aTotal) override;
    void OnRequestComplete(const TURLRequest& aRequest) override;

    TCEFIconQueue& FQueue;
    std::unique_ptr<TURLRequestClient> FClient;
};
