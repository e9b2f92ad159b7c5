#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include <QByteArray>
#include <QString>

#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestClient.h"

namespace plat {
class THTTPClient;
}

// One fetch of the hub's URL request client: what was asked, and what the fetch thread has for the
// client's thread. The thread adds body pieces, progress and the end; each addition says whether
// the client's thread must be woken, which happens once until that thread takes the news.
class THubURLRequest final : public TURLRequest {
public:
    // What the client's thread takes at once.
    struct TNews {
        QByteArray Data;
        bool Progress = false;
        int64_t Received = 0;
        int64_t Total = -1;
        bool Finished = false;
    };

    THubURLRequest(const QString& aURI, const QByteArray& aMethod, uint32_t aFlags,
                   const TURLRequestClient::THeaders& aHeaders);

    [[nodiscard]] const QString& URI() const { return FURI; }
    [[nodiscard]] const QByteArray& Method() const { return FMethod; }
    [[nodiscard]] uint32_t Flags() const { return FFlags; }
    [[nodiscard]] const TURLRequestClient::THeaders& Headers() const { return FHeaders; }

    // Header names compare without case, as in HTTP.
    [[nodiscard]] QString RequestHeader(const QString& aName) const override;
    // Only once the end was taken by the client's thread, and never after a cancel.
    [[nodiscard]] bool Succeeded() const override;
    // Any thread: ends a transfer under way at once; the end still follows, as a failure.
    void Cancel() override;
    [[nodiscard]] bool Cancelled() const { return FCancelled; }

    // The fetch thread's side; each answers whether to wake the client's thread.
    [[nodiscard]] bool AddData(const char* aData, int64_t aLength);
    [[nodiscard]] bool SetProgress(int64_t aReceived, int64_t aTotal);
    [[nodiscard]] bool Finish(bool aSuccess);
    // The transfer that Cancel ends; null when none runs.
    void SetTransfer(plat::THTTPClient* aClient);

    // The client's thread's side.
    [[nodiscard]] TNews TakeNews();

private:
    // Under FLock.
    [[nodiscard]] bool Wake();

    const QString FURI;
    const QByteArray FMethod;
    const uint32_t FFlags;
    const TURLRequestClient::THeaders FHeaders;
    std::atomic<bool> FCancelled = false;
    mutable std::mutex FLock;
    TNews FNews;
    bool FWoken = false;
    bool FSuccess = false;
    bool FEnded = false;
    plat::THTTPClient* FTransfer = nullptr;
};
