#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>

#include "platform/base/WinTypes.h"
#include "webtabs/HubURLFetch.h"
#include "webtabs/URLRequestClient.h"

class THubFetchLink;
class THubURLRequest;
class TURLRequestEvents;
namespace plat {
class TMessageReceiver;
}

// The program's URL request client: each fetch runs through the hub's network rules (see
// THubURLFetch) on a thread of its own, and its body, progress and end are reported to the events
// on the thread that made the client. A private tab's client sends and keeps no cookies. Make, use
// and destroy it on one thread with an event loop (the GUI thread).
class THubURLRequestClient final : public TURLRequestClient {
public:
    // aEvents is observed and must outlive the client.
    THubURLRequestClient(std::shared_ptr<THubFetchLink> aHub, TURLRequestEvents& aEvents, bool aPrivate);
    // Cancels every fetch and waits for its thread; nothing is reported any more.
    ~THubURLRequestClient() override;
    THubURLRequestClient(const THubURLRequestClient&) = delete;
    THubURLRequestClient& operator=(const THubURLRequestClient&) = delete;

    // Null for an address that is not http or https and for a method other than GET, HEAD and
    // POST (a POST sends no body). The flags change nothing: nothing is cached, and no stored login
    // is sent, as a background fetch never asks the user for one.
    [[nodiscard]] std::shared_ptr<TURLRequest> StartRequest(const QString& aURI, const QByteArray& aMethod,
                                                            uint32_t aFlags,
                                                            const THeaders& aHeaders) override;

    // Fetches whose end has not been reported yet.
    [[nodiscard]] int32_t RunningCount() const { return static_cast<int32_t>(FRunning.size()); }

private:
    static constexpr plat::UINT NewsMsg = plat::WM_APP + 1;

    struct TRunning {
        std::shared_ptr<THubURLRequest> Request;
        std::thread Thread;
    };

    void Deliver(uint64_t aSerial);

    THubURLFetch FFetch;
    TURLRequestEvents& FEvents;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::atomic<plat::HWND> FWindow {0};
    std::map<uint64_t, TRunning> FRunning;
    uint64_t FSerial = 0;
};
