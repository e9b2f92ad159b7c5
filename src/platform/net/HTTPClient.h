#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/HTTPProxy.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/HTTPResponse.h"

class QIODevice;
class QString;

namespace plat {

struct THTTPClientState;

// A blocking HTTP/1.1 client for one worker thread, on libcurl with OpenSSL. It keeps one connection
// open between requests to the same scheme, host and port and opens a new one when the host changes
// or the server closed it. Every TLS connection uses TLS 1.2 or later and verifies the chain and the
// host name; the certificate hook may accept a certificate that fails.
// Everything but Abort belongs to the thread that calls Execute.
class THTTPClient {
public:
    // Called on the requesting thread, inside the handshake, for a certificate that failed its check;
    // true accepts it for this connection. The client remembers nothing between connections.
    using TCertificateHook = std::function<bool(const TCertificateCheck& aCheck)>;

    static constexpr int64_t DefaultMaxBodySize = int64_t {512} * 1024 * 1024;
    static constexpr int DefaultConnectTimeoutMs = 60000;
    static constexpr int DefaultReadTimeoutMs = 60000;
    static constexpr int DefaultDeadlineMs = 300000;

    THTTPClient();
    ~THTTPClient();
    THTTPClient(const THTTPClient&) = delete;
    THTTPClient& operator=(const THTTPClient&) = delete;

    // Milliseconds for the connection (TCP, proxy and TLS); values below 1 take the default.
    void SetConnectTimeout(int aMs);
    // Longest silence while an answer is awaited or read; counted in whole seconds, rounded up.
    void SetReadTimeout(int aMs);
    // Milliseconds for a whole request, from connecting to the last body byte, so that a server
    // trickling bytes cannot hold the thread; values below 1 take the default.
    void SetDeadline(int aMs);
    // Body bytes a response may deliver (after inflating); values below 0 take the default.
    void SetMaxBodySize(int64_t aBytes);
    void SetProxy(const THTTPProxy& aProxy);
    // A PEM file of trusted roots used instead of the system store; empty restores the system store.
    void SetCAFile(const QString& aPath);
    void SetCertificateHook(TCertificateHook aHook);

    // Sends aRequest and writes the body into aBody (nullptr discards it). Blocks until the answer
    // is read, fails, times out or is aborted; the result says which.
    [[nodiscard]] THTTPResponse Execute(const THTTPRequest& aRequest, QIODevice* aBody);
    // Closes the kept connection; the next request opens a new one.
    void Disconnect();
    // From any thread: ends the request in progress at once by closing its socket. A request that
    // starts afterwards is not affected.
    void Abort();

private:
    std::unique_ptr<THTTPClientState> FState;
};

} // namespace plat
