#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>

#include "platform/net/HTTPRequest.h"

class THubFetchLink;
class THubURLRequest;

// Runs one fetch of the hub's URL request client on the calling thread, the way the hub's own
// fetch workers go: the hub's proxy and time-outs, its user agent and languages, TLS checked
// against the system's roots and the certificates the user accepted in the hub (never asking), and
// the hub's cookies unless the fetch is private, which sends and keeps none. Nothing is cached.
// Redirects to http and https are followed; only a 2xx answer's body reaches the request, and only
// a complete 2xx answer succeeds.
class THubURLFetch {
public:
    enum class TCookies { Hub, None };

    static constexpr int MaxRedirects = 10;

    THubURLFetch(std::shared_ptr<THubFetchLink> aHub, TCookies aCookies);

    // The method the client can send; empty for any other.
    [[nodiscard]] static std::optional<plat::THTTPMethod> MethodOf(const QByteArray& aMethod);

    // Reports every piece, the progress and the end to aRequest; aWake is called whenever the
    // request asks for its client's thread to be woken.
    void Run(THubURLRequest& aRequest, const std::function<void()>& aWake) const;

private:
    std::shared_ptr<THubFetchLink> FHub;
    TCookies FCookies;
};
