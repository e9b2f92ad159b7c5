#include "platform/net/HTTPClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>

#include <QIODevice>

#include <sys/socket.h>
#include <unistd.h>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "platform/base/SwallowedError.h"
#include "platform/net/NetLog.h"

namespace plat {
namespace {

// A server that sends endless header lines must not fill the memory; below libcurl's own limit,
// so that the refusal is recognised as one.
constexpr int64_t MaxHeaderBytes = 256 * 1024;
// The longest the work hook waits for its next call while no body bytes arrive.
constexpr std::chrono::milliseconds WorkInterval {100};
// Room for the fields of a usual answer, so that the list does not grow field by field.
constexpr qsizetype ExpectedHeaderFields = 16;

struct TCurlDeleter {
    void operator()(CURL* aHandle) const { curl_easy_cleanup(aHandle); }
};
struct TSListDeleter {
    void operator()(curl_slist* aList) const { curl_slist_free_all(aList); }
};
struct TURLDeleter {
    void operator()(CURLU* aURL) const { curl_url_cleanup(aURL); }
};

// libcurl's global set-up is not thread-safe by itself: run it once, under the static's guard.
void EnsureCurlInitialised() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(result);
}

QByteArray URLPart(CURLU* aURL, CURLUPart aPart, unsigned int aFlags = 0) {
    char* part = nullptr;
    if (curl_url_get(aURL, aPart, &part, aFlags) != CURLUE_OK)
        return {};
    QByteArray value(part);
    curl_free(part);
    return value;
}

bool HasLineBreakOrNul(const QByteArray& aText) {
    return std::any_of(aText.cbegin(), aText.cend(),
                       [](char aChar) { return aChar == '\r' || aChar == '\n' || aChar == '\0'; });
}

THTTPVersion ParseVersion(QByteArrayView aToken) {
    if (aToken == "HTTP/1.0")
        return THTTPVersion::HTTP10;
    if (aToken == "HTTP/1.1")
        return THTTPVersion::HTTP11;
    if (aToken == "HTTP/2" || aToken == "HTTP/2.0")
        return THTTPVersion::HTTP2;
    return THTTPVersion::Unknown;
}

// Every Content-Length value (a list or repeated fields) is digits only, and all of them agree.
// Read in place: this runs once per answer.
bool ContentLengthValid(const THTTPResponse& aResponse) {
    QByteArrayView agreed;
    bool seen = false;
    for (const auto& [name, field] : aResponse.Headers) {
        if (QByteArrayView("Content-Length").compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QByteArrayView rest(field);
        for (;;) {
            const qsizetype comma = rest.indexOf(',');
            QByteArrayView value = (comma < 0 ? rest : rest.first(comma)).trimmed();
            if (value.isEmpty() || !std::all_of(value.cbegin(), value.cend(),
                                                [](char aChar) { return aChar >= '0' && aChar <= '9'; }))
                return false;
            while (value.size() > 1 && value.front() == '0')
                value = value.sliced(1);
            if (!seen) {
                agreed = value;
                seen = true;
            } else if (value != agreed) {
                return false;
            }
            if (comma < 0)
                break;
            rest = rest.sliced(comma + 1);
        }
    }
    return true;
}

// Content-Length frames the body only of an answer that has one and is not chunked; there a broken
// value leaves the body's end unknown.
bool FramingValid(const THTTPResponse& aResponse, THTTPMethod aMethod) {
    const bool hasBody = aMethod != THTTPMethod::Head && aResponse.Code != 204 && aResponse.Code != 304;
    return !hasBody || !aResponse.HeaderValue("Transfer-Encoding").isEmpty() || ContentLengthValid(aResponse);
}

bool ComputeKeepAlive(const THTTPResponse& aResponse) {
    const QByteArray connection = aResponse.HeaderValue("Connection").toLower();
    if (aResponse.Version == THTTPVersion::HTTP10)
        return connection.contains("keep-alive");
    return aResponse.Version != THTTPVersion::Unknown && !connection.contains("close");
}

} // namespace

struct THTTPClientState {
    int ConnectTimeoutMs {THTTPClient::DefaultConnectTimeoutMs};
    int ReadTimeoutMs {THTTPClient::DefaultReadTimeoutMs};
    int DeadlineMs {THTTPClient::DefaultDeadlineMs};
    int64_t MaxBodySize {THTTPClient::DefaultMaxBodySize};
    THTTPProxy Proxy;
    QByteArray CAFile;
    QByteArray SystemCAFile;
    QByteArray SystemCAPath;
    THTTPClient::TCertificateHook CertificateHook;

    // The request in progress.
    const THTTPRequest* Request {nullptr};
    QIODevice* Body {nullptr};
    THTTPResponse* Response {nullptr};
    QString TLSHost;
    int64_t HeaderBytes {0};
    bool HeadersDone {false};
    bool HeadersTooLarge {false};
    bool FramingBroken {false};
    bool StoppedByHeaderHook {false};
    bool BodyTooLarge {false};
    bool BodyWriteFailed {false};
    bool RequestSent {false};
    bool DeadlinePassed {false};
    // The body size and time of the last call of the work hook; none yet while WorkCalled is false.
    bool WorkCalled {false};
    int64_t WorkReceived {0};
    std::chrono::steady_clock::time_point WorkCalledAt;
    // The check of the last TLS handshake; a reused connection keeps it.
    TCertificateCheck Certificate;
    // Scheme, host and port of the kept connection; empty when none may be kept.
    QByteArray ConnectedScheme;
    QByteArray ConnectedHost;
    QByteArray ConnectedPort;
    // The proxy, trusted roots, time-outs and body cap changed since the handle last took them:
    // they are handed to libcurl before the next request, not at every one.
    bool FixedOptionsStale {true};

    // Abort comes from other threads: it raises the flag and shuts the open sockets down, under the
    // lock that closing a socket also takes, so that a number just closed and reused is never hit.
    std::atomic<bool> AbortRequested {false};
    std::mutex SocketsLock;
    std::set<curl_socket_t> Sockets;

    char ErrorBuffer[CURL_ERROR_SIZE] {};
    // Last, so that it is cleaned up (closing its sockets through the callbacks) while the rest lives.
    std::unique_ptr<CURL, TCurlDeleter> Handle;

    void CreateHandle();
    void ApplyFixedOptions();
    // Closes the kept connection before one to another scheme, host or port opens: libcurl would
    // choose which of the two to keep by the millisecond of their last use, and two used within the
    // same millisecond could see the new one closed.
    void KeepOnlyConnectionTo(const QByteArray& aScheme, const QByteArray& aHost, const QByteArray& aPort);
    void ResetRequest();
    // What one attempt at the request learnt of its answer.
    void ResetAttempt();
};

namespace {

using TState = THTTPClientState;

size_t HeaderCallback(char* aBuffer, size_t aSize, size_t aCount, void* aState) {
    auto& state = *static_cast<TState*>(aState);
    const size_t size = aSize * aCount;
    try {
        state.HeaderBytes += static_cast<int64_t>(size);
        if (state.HeaderBytes > MaxHeaderBytes) {
            state.HeadersTooLarge = true;
            return 0;
        }
        THTTPResponse& response = *state.Response;
        // Read in place: only the field's name and value are copied.
        QByteArrayView line(aBuffer, static_cast<qsizetype>(size));
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);

        // Trailers after a chunked body, whatever they look like: a new answer follows a new request.
        if (state.HeadersDone)
            return size;
        // Every status line starts a new block: interim 1xx answers are dropped this way.
        if (line.startsWith("HTTP/")) {
            response.Headers.clear();
            response.Headers.reserve(ExpectedHeaderFields);
            const qsizetype firstSpace = line.indexOf(' ');
            const QByteArrayView version = firstSpace < 0 ? line : line.first(firstSpace);
            const QByteArrayView rest = firstSpace < 0 ? QByteArrayView() : line.sliced(firstSpace + 1);
            const qsizetype secondSpace = rest.indexOf(' ');
            response.Version = ParseVersion(version);
            response.Code = (secondSpace < 0 ? rest : rest.first(secondSpace)).toInt();
            response.ReasonPhrase =
                secondSpace < 0 ? QString() : QString::fromLatin1(rest.sliced(secondSpace + 1).trimmed());
            return size;
        }
        if (line.isEmpty()) {
            if (response.Code < 200)
                return size;
            if (!FramingValid(response, state.Request->Method)) {
                state.FramingBroken = true;
                return 0;
            }
            state.HeadersDone = true;
            response.KeepAlive = ComputeKeepAlive(response);
            if (state.Request->OnHeaders && !state.Request->OnHeaders(response)) {
                state.StoppedByHeaderHook = true;
                return 0;
            }
            return size;
        }
        if (line.startsWith(' ') || line.startsWith('\t')) {
            // A folded line continues the field before it; one before the first field is dropped.
            if (!response.Headers.isEmpty())
                response.Headers.last().second += ' ' + line.trimmed().toByteArray();
            return size;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            const QByteArrayView name = line.first(colon);
            // "Name :" is not a field name, and libcurl does not read it as one: taking it would let
            // the headers seen here differ from the framing libcurl applied.
            if (name.contains(' ') || name.contains('\t')) {
                state.FramingBroken = true;
                return 0;
            }
            response.Headers.append({name.toByteArray(), line.sliced(colon + 1).trimmed().toByteArray()});
        }
        return size;
    } catch (...) {
        plat::LogSwallowedError(lcPlatformNet());
        return 0;
    }
}

size_t WriteCallback(char* aData, size_t aSize, size_t aCount, void* aState) {
    auto& state = *static_cast<TState*>(aState);
    const size_t size = aSize * aCount;
    try {
        THTTPResponse& response = *state.Response;
        if (response.BodySize + static_cast<int64_t>(size) > state.MaxBodySize) {
            state.BodyTooLarge = true;
            return 0;
        }
        if (state.Body != nullptr &&
            state.Body->write(aData, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
            state.BodyWriteFailed = true;
            return 0;
        }
        response.BodySize += static_cast<int64_t>(size);
        return size;
    } catch (...) {
        plat::LogSwallowedError(lcPlatformNet());
        state.BodyWriteFailed = true;
        return 0;
    }
}

int ProgressCallback(void* aState, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& state = *static_cast<TState*>(aState);
    if (state.AbortRequested)
        return 1;
    if (!state.Request->OnWork)
        return 0;
    // libcurl calls this about ten times for a small answer, most of them with nothing new. The
    // hook runs when body bytes came or WorkInterval passed since its last call, so that a stop
    // asked meanwhile still ends a silent request as soon as libcurl calls again.
    const int64_t received = state.Response->BodySize;
    const auto now = std::chrono::steady_clock::now();
    if (state.WorkCalled && received == state.WorkReceived && now - state.WorkCalledAt < WorkInterval)
        return 0;
    state.WorkCalled = true;
    state.WorkReceived = received;
    state.WorkCalledAt = now;
    try {
        if (!state.Request->OnWork(received))
            return 1;
    } catch (...) {
        plat::LogSwallowedError(lcPlatformNet());
        return 1;
    }
    return 0;
}

int PrerequestCallback(void* aState, char*, char*, int, int) {
    auto& state = *static_cast<TState*>(aState);
    state.RequestSent = true;
    // A login's second round sends a request of its own, whose answer comes in full.
    state.HeadersDone = false;
    return CURL_PREREQFUNC_OK;
}

curl_socket_t OpenSocketCallback(void* aState, curlsocktype, curl_sockaddr* aAddress) {
    auto& state = *static_cast<TState*>(aState);
    const std::lock_guard lock(state.SocketsLock);
    if (state.AbortRequested)
        return CURL_SOCKET_BAD;
    // Close-on-exec: programs the suite starts must not inherit its connections.
    const int fd = socket(aAddress->family, aAddress->socktype | SOCK_CLOEXEC, aAddress->protocol);
    if (fd < 0)
        return CURL_SOCKET_BAD;
    state.Sockets.insert(fd);
    return fd;
}

int CloseSocketCallback(void* aState, curl_socket_t aSocket) {
    auto& state = *static_cast<TState*>(aState);
    const std::lock_guard lock(state.SocketsLock);
    state.Sockets.erase(aSocket);
    return close(aSocket);
}

int VerifyCallback(X509_STORE_CTX* aStoreContext, void* aState) {
    auto& state = *static_cast<TState*>(aState);
    try {
        TCertificateCheck check = VerifyServerCertificate(aStoreContext, state.TLSHost);
        if (!check.Passed() && check.Stage != TCertificateStage::NoCertificate && state.CertificateHook &&
            state.CertificateHook(check)) {
            check.AcceptedByHook = true;
            X509_STORE_CTX_set_error(aStoreContext, X509_V_OK);
        }
        state.Certificate = check;
        return check.Passed() ? 1 : 0;
    } catch (...) {
        plat::LogSwallowedError(lcPlatformNet());
        return 0;
    }
}

CURLcode SSLContextCallback(CURL*, void* aContext, void* aState) {
    auto* context = static_cast<SSL_CTX*>(aContext);
    auto& state = *static_cast<TState*>(aState);
    state.Certificate = {};
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1)
        return CURLE_SSL_CIPHER;
    // Chain and host name are checked in one place, where a failing certificate can still be
    // accepted by the caller; libcurl's own host check is off for that reason only.
    SSL_CTX_set_cert_verify_callback(context, &VerifyCallback, &state);
    return CURLE_OK;
}

THTTPError MapError(CURLcode aCode, const TState& aState) {
    if (aState.AbortRequested)
        return THTTPError::Aborted;
    switch (aCode) {
    case CURLE_OK:
        return THTTPError::None;
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The scheme was checked before the request went out: after it, this is an answer that
        // is not HTTP (libcurl's name for a reply without a status line).
        return aState.RequestSent ? THTTPError::ProtocolError : THTTPError::UnsupportedScheme;
    case CURLE_URL_MALFORMAT:
        return THTTPError::InvalidRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
        return THTTPError::ResolveFailed;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY:
        return THTTPError::ProxyFailed;
    case CURLE_COULDNT_CONNECT:
        return THTTPError::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
        if (aState.DeadlinePassed)
            return THTTPError::DeadlinePassed;
        return aState.RequestSent ? THTTPError::ReadTimeout : THTTPError::ConnectTimeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        if (aState.Certificate.Stage != TCertificateStage::None && !aState.Certificate.Passed())
            return THTTPError::CertificateRejected;
        return THTTPError::TLSFailed;
    case CURLE_SEND_ERROR:
        return THTTPError::SendFailed;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return THTTPError::ReceiveFailed;
    case CURLE_WEIRD_SERVER_REPLY:
        return THTTPError::ProtocolError;
    case CURLE_BAD_CONTENT_ENCODING:
        return THTTPError::DecompressionFailed;
    case CURLE_FILESIZE_EXCEEDED:
        return THTTPError::BodyTooLarge;
    case CURLE_ABORTED_BY_CALLBACK:
        return THTTPError::Aborted;
    case CURLE_BAD_FUNCTION_ARGUMENT:
        // libcurl refuses an indented line before the first header field with this code.
        return aState.RequestSent && !aState.HeadersDone ? THTTPError::ProtocolError : THTTPError::Failed;
    case CURLE_OUT_OF_MEMORY:
        // libcurl refuses a header line longer than its buffer with this code.
        return aState.RequestSent && !aState.HeadersDone ? THTTPError::ProtocolError : THTTPError::Failed;
    case CURLE_WRITE_ERROR:
        if (aState.BodyTooLarge)
            return THTTPError::BodyTooLarge;
        if (aState.StoppedByHeaderHook)
            return THTTPError::StoppedByHeaderHook;
        if (aState.HeadersTooLarge || aState.FramingBroken)
            return THTTPError::ProtocolError;
        return THTTPError::BodyWriteFailed;
    default:
        return THTTPError::Failed;
    }
}

// A reused connection that broke before a byte of the answer came.
bool DroppedKeptConnection(CURL* aHandle, CURLcode aCode, const TState& aState) {
    if (aState.AbortRequested || aState.HeaderBytes > 0 ||
        (aCode != CURLE_SEND_ERROR && aCode != CURLE_RECV_ERROR && aCode != CURLE_GOT_NOTHING))
        return false;
    long newConnections = 0;
    return curl_easy_getinfo(aHandle, CURLINFO_NUM_CONNECTS, &newConnections) == CURLE_OK &&
           newConnections == 0;
}

bool Idempotent(THTTPMethod aMethod) {
    return aMethod == THTTPMethod::Get || aMethod == THTTPMethod::Head;
}

QString ErrorText(THTTPError aError, CURLcode aCode, const TState& aState) {
    switch (aError) {
    case THTTPError::None:
        return {};
    case THTTPError::CertificateRejected:
        return aState.Certificate.ErrorText;
    case THTTPError::ReadTimeout:
        return QStringLiteral("Read timed out.");
    case THTTPError::DeadlinePassed:
        return QStringLiteral("The answer took longer than %1 ms.").arg(aState.DeadlineMs);
    case THTTPError::ProtocolError:
        if (aState.HeadersTooLarge || aCode == CURLE_OUT_OF_MEMORY)
            return QStringLiteral("The response headers are too large.");
        if (aState.FramingBroken || aCode == CURLE_BAD_FUNCTION_ARGUMENT)
            return QStringLiteral("The response headers are malformed.");
        if (aCode == CURLE_UNSUPPORTED_PROTOCOL || aCode == CURLE_WEIRD_SERVER_REPLY)
            return QStringLiteral("The answer is not HTTP: %1").arg(QString::fromUtf8(aState.ErrorBuffer));
        break;
    case THTTPError::BodyTooLarge:
        return QStringLiteral("The response is larger than %1 bytes.").arg(aState.MaxBodySize);
    case THTTPError::StoppedByHeaderHook:
        return QStringLiteral("The response body was not read.");
    case THTTPError::Aborted:
        return QStringLiteral("The request was stopped.");
    case THTTPError::BodyWriteFailed:
        return QStringLiteral("The response body could not be stored.");
    default:
        break;
    }
    if (aState.HeadersTooLarge)
        return QStringLiteral("The response headers are too large.");
    if (aState.ErrorBuffer[0] != '\0')
        return QString::fromUtf8(aState.ErrorBuffer);
    return QString::fromUtf8(curl_easy_strerror(aCode));
}

} // namespace

void THTTPClientState::CreateHandle() {
    Handle.reset(curl_easy_init());
    CURL* handle = Handle.get();
    if (handle == nullptr)
        return;
    if (SystemCAFile.isEmpty() && SystemCAPath.isEmpty()) {
        char* value = nullptr;
        if (curl_easy_getinfo(handle, CURLINFO_CAINFO, &value) == CURLE_OK && value != nullptr)
            SystemCAFile = value;
        value = nullptr;
        if (curl_easy_getinfo(handle, CURLINFO_CAPATH, &value) == CURLE_OK && value != nullptr)
            SystemCAPath = value;
    }
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, ErrorBuffer);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // One connection at a time: a request to another host closes the kept one.
    curl_easy_setopt(handle, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WriteCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &PrerequestCallback);
    curl_easy_setopt(handle, CURLOPT_PREREQDATA, this);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &OpenSocketCallback);
    curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &CloseSocketCallback);
    curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &SSLContextCallback);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, this);
    // A resumed session skips the certificate check, and the hook's answer must not outlive it.
    curl_easy_setopt(handle, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, static_cast<unsigned long>(CURLAUTH_BASIC | CURLAUTH_DIGEST));
    // An empty proxy also keeps libcurl away from the *_proxy environment variables.
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "");
    // The read time-out: less than one byte per second over that many seconds ends the request.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Certificate = {};
    ConnectedScheme.clear();
    ConnectedHost.clear();
    ConnectedPort.clear();
    FixedOptionsStale = true;
}

void THTTPClientState::ApplyFixedOptions() {
    CURL* handle = Handle.get();
    FixedOptionsStale = false;
    // libcurl copies every text handed over here.
    QByteArray proxyHost = Proxy.Host.toUtf8();
    if (proxyHost.contains(':') && !proxyHost.startsWith('['))
        proxyHost = '[' + proxyHost + ']';
    const QByteArray proxyUser = Proxy.Username.toUtf8();
    const QByteArray proxyPassword = Proxy.Password.toUtf8();
    if (Proxy.Kind == TProxyKind::None || proxyHost.isEmpty()) {
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    } else {
        long type = CURLPROXY_HTTP;
        if (Proxy.Kind == TProxyKind::SOCKS4)
            type = CURLPROXY_SOCKS4;
        else if (Proxy.Kind == TProxyKind::SOCKS5)
            type = CURLPROXY_SOCKS5_HOSTNAME;
        curl_easy_setopt(handle, CURLOPT_PROXY, proxyHost.constData());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, static_cast<long>(Proxy.Port));
        curl_easy_setopt(handle, CURLOPT_PROXYTYPE, type);
        curl_easy_setopt(handle, CURLOPT_PROXYUSERNAME,
                         proxyUser.isEmpty() ? nullptr : proxyUser.constData());
        curl_easy_setopt(handle, CURLOPT_PROXYPASSWORD,
                         proxyPassword.isEmpty() ? nullptr : proxyPassword.constData());
        curl_easy_setopt(handle, CURLOPT_PROXYAUTH,
                         static_cast<unsigned long>(Proxy.BasicAuth ? CURLAUTH_BASIC : CURLAUTH_ANY));
    }

    const bool ownCA = !CAFile.isEmpty();
    const QByteArray& caFile = ownCA ? CAFile : SystemCAFile;
    curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.isEmpty() ? nullptr : caFile.constData());
    curl_easy_setopt(handle, CURLOPT_CAPATH,
                     ownCA || SystemCAPath.isEmpty() ? nullptr : SystemCAPath.constData());

    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ConnectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>((ReadTimeoutMs + 999) / 1000));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MaxBodySize));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(DeadlineMs));
}

void THTTPClientState::KeepOnlyConnectionTo(const QByteArray& aScheme, const QByteArray& aHost,
                                            const QByteArray& aPort) {
    // Compared apart, ignoring case, so that no text is built for it at every request.
    const bool other = ConnectedScheme != aScheme || ConnectedPort != aPort ||
                       ConnectedHost.compare(aHost, Qt::CaseInsensitive) != 0;
    if (other && !ConnectedScheme.isEmpty())
        CreateHandle();
    ConnectedScheme = aScheme;
    ConnectedHost = aHost;
    ConnectedPort = aPort;
}

void THTTPClientState::ResetRequest() {
    Request = nullptr;
    Body = nullptr;
    Response = nullptr;
    ResetAttempt();
}

void THTTPClientState::ResetAttempt() {
    HeaderBytes = 0;
    HeadersDone = false;
    HeadersTooLarge = false;
    FramingBroken = false;
    StoppedByHeaderHook = false;
    BodyTooLarge = false;
    BodyWriteFailed = false;
    RequestSent = false;
    DeadlinePassed = false;
    WorkCalled = false;
    ErrorBuffer[0] = '\0';
}

THTTPClient::THTTPClient() : FState(std::make_unique<THTTPClientState>()) {
    EnsureCurlInitialised();
    FState->CreateHandle();
}

THTTPClient::~THTTPClient() = default;

void THTTPClient::SetConnectTimeout(int aMs) {
    FState->ConnectTimeoutMs = aMs < 1 ? DefaultConnectTimeoutMs : aMs;
    FState->FixedOptionsStale = true;
}

void THTTPClient::SetReadTimeout(int aMs) {
    FState->ReadTimeoutMs = aMs < 1 ? DefaultReadTimeoutMs : aMs;
    FState->FixedOptionsStale = true;
}

void THTTPClient::SetDeadline(int aMs) {
    FState->DeadlineMs = aMs < 1 ? DefaultDeadlineMs : aMs;
    FState->FixedOptionsStale = true;
}

void THTTPClient::SetMaxBodySize(int64_t aBytes) {
    FState->MaxBodySize = aBytes < 0 ? DefaultMaxBodySize : aBytes;
    FState->FixedOptionsStale = true;
}

void THTTPClient::SetProxy(const THTTPProxy& aProxy) {
    FState->Proxy = aProxy;
    FState->FixedOptionsStale = true;
}

void THTTPClient::SetCAFile(const QString& aPath) {
    FState->CAFile = aPath.toLocal8Bit();
    FState->FixedOptionsStale = true;
}

void THTTPClient::SetCertificateHook(TCertificateHook aHook) {
    FState->CertificateHook = std::move(aHook);
}

void THTTPClient::Disconnect() {
    FState->CreateHandle();
}

void THTTPClient::Abort() {
    THTTPClientState& state = *FState;
    state.AbortRequested = true;
    const std::lock_guard lock(state.SocketsLock);
    for (const curl_socket_t socket : state.Sockets)
        shutdown(socket, SHUT_RDWR);
}

THTTPResponse THTTPClient::Execute(const THTTPRequest& aRequest, QIODevice* aBody) {
    THTTPClientState& state = *FState;
    state.AbortRequested = false;
    state.ResetRequest();
    THTTPResponse response;
    auto fail = [&response](THTTPError aError, const QString& aText) {
        response.Error = aError;
        response.ErrorText = aText;
        return response;
    };

    CURL* handle = state.Handle.get();
    if (handle == nullptr)
        return fail(THTTPError::Failed, QStringLiteral("The HTTP library could not start."));

    const std::unique_ptr<CURLU, TURLDeleter> url(curl_url());
    const QByteArray urlBytes = aRequest.URL.toUtf8();
    if (!url || curl_url_set(url.get(), CURLUPART_URL, urlBytes.constData(), 0) != CURLUE_OK)
        return fail(THTTPError::InvalidRequest,
                    QStringLiteral("The address cannot be used: %1").arg(aRequest.URL));
    const QByteArray scheme = URLPart(url.get(), CURLUPART_SCHEME).toLower();
    if (scheme != "http" && scheme != "https")
        return fail(
            THTTPError::UnsupportedScheme,
            QStringLiteral("The scheme \"%1\" is not fetched over HTTP.").arg(QString::fromLatin1(scheme)));
    QByteArray host = URLPart(url.get(), CURLUPART_HOST);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);

    // A line break in a header would smuggle in headers of its own.
    std::unique_ptr<curl_slist, TSListDeleter> headers;
    auto addHeader = [&headers](const QByteArray& aLine) {
        curl_slist* list = curl_slist_append(headers.get(), aLine.constData());
        if (list != nullptr) {
            static_cast<void>(headers.release());
            headers.reset(list);
        }
        return list != nullptr;
    };
    // One buffer for every line (libcurl copies each), kept at its size between lines.
    QByteArray line;
    for (const auto& [name, value] : aRequest.Headers) {
        if (name.isEmpty() || HasLineBreakOrNul(name) || name.contains(':') || HasLineBreakOrNul(value))
            return fail(THTTPError::InvalidRequest,
                        QStringLiteral("The request header \"%1\" holds a line break.")
                            .arg(QString::fromLatin1(name)));
        line.resize(0);
        line.reserve(name.size() + value.size() + 2);
        // "Name;" is libcurl's spelling of a header sent with an empty value.
        line.append(name);
        if (value.isEmpty())
            line.append(';');
        else
            line.append(": ").append(value);
        if (!addHeader(line))
            return fail(THTTPError::Failed, QStringLiteral("Out of memory."));
    }
    // No "Expect: 100-continue" round trip before a POST body (libcurl asks it for no other method).
    if (aRequest.Method == THTTPMethod::Post)
        addHeader("Expect:");
    if (aRequest.Encoding == TContentEncoding::Identity)
        addHeader("Accept-Encoding: identity");

    state.KeepOnlyConnectionTo(scheme, host, URLPart(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT));
    handle = state.Handle.get();
    if (handle == nullptr)
        return fail(THTTPError::Failed, QStringLiteral("The HTTP library could not start."));
    if (state.FixedOptionsStale)
        state.ApplyFixedOptions();

    state.Request = &aRequest;
    state.Body = aBody;
    state.Response = &response;
    state.TLSHost = QString::fromUtf8(host);
    if (scheme == "http")
        state.Certificate = {};

    // The address parsed above serves libcurl too, so that it is not parsed twice; the handle
    // lives until the request ends and is taken back before it goes.
    curl_easy_setopt(handle, CURLOPT_CURLU, url.get());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    switch (aRequest.Method) {
    case THTTPMethod::Get:
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        break;
    case THTTPMethod::Head:
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        break;
    case THTTPMethod::Post:
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(aRequest.Body.size()));
        curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, aRequest.Body.constData());
        break;
    }
    if (aRequest.Encoding == TContentEncoding::Compressed) {
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "gzip, deflate, identity");
        curl_easy_setopt(handle, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, static_cast<const char*>(nullptr));
        curl_easy_setopt(handle, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    }

    const QByteArray username = aRequest.Username.toUtf8();
    const QByteArray password = aRequest.Password.toUtf8();
    const bool withCredentials = !username.isEmpty() || !password.isEmpty();
    curl_easy_setopt(handle, CURLOPT_USERNAME, withCredentials ? username.constData() : nullptr);
    curl_easy_setopt(handle, CURLOPT_PASSWORD, withCredentials ? password.constData() : nullptr);

    auto started = std::chrono::steady_clock::now();
    CURLcode code = curl_easy_perform(handle);
    if (DroppedKeptConnection(handle, code, state) && Idempotent(aRequest.Method)) {
        // The server closed the kept connection while the request went out: nothing of it was
        // answered, so a request without side effects goes again once, over a new connection.
        response = {};
        state.ResetAttempt();
        curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
        started = std::chrono::steady_clock::now();
        code = curl_easy_perform(handle);
        curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 0L);
    }
    // libcurl gives the deadline and the read time-out one code; the time spent tells them apart.
    state.DeadlinePassed =
        code == CURLE_OPERATION_TIMEDOUT &&
        std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(state.DeadlineMs);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(handle, CURLOPT_CURLU, static_cast<CURLU*>(nullptr));

    if (response.Code >= 300 && response.Code < 400) {
        char* target = nullptr;
        if (curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target != nullptr) {
            response.RedirectURL = QString::fromUtf8(target);
            // A Location without a fragment keeps the request's.
            const QByteArray fragment = URLPart(url.get(), CURLUPART_FRAGMENT);
            if (!fragment.isEmpty() && !response.RedirectURL.contains(u'#'))
                response.RedirectURL += u'#' + QString::fromUtf8(fragment);
            response.RedirectScheme = response.RedirectURL.section(u':', 0, 0).toLower();
        }
    }
    if (scheme == "https")
        response.Certificate = state.Certificate;
    response.Error = code == CURLE_OK ? THTTPError::None : MapError(code, state);
    response.ErrorText = ErrorText(response.Error, code, state);
    state.ResetRequest();
    return response;
}

} // namespace plat
