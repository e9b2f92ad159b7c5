#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>

#include <QByteArray>
#include <QString>

#include "broker/fetch/FetchWorkerThread.h"
#include "core/BrowserConfigRecords.h"
#include "core/DocumentRecords.h"
#include "core/URI.h"
#include "core/text/DateTime.h"
#include "platform/net/HTTPRequest.h"

class TCookieManager;
class TDNSResolver;
class TFetchWorkerMail;
class TFetchWorkerNews;
class TFetchWorkerServices;
class TResourceListItem;
class TWorkerNewsServices;
namespace plat {
class TFTPClient;
class THTTPClient;
class TSNTPClient;
struct TCertificateCheck;
struct TProtocolAccount;
class TWhois;
} // namespace plat

// The pooled fetch worker: holds one connection (scheme, host, port and user) at a time, keeps it
// from one element to the next while the addresses share it, fetches the current element of its
// queue and hands the bytes and the outcome back through the queue entry. It fetches http and
// https, file, data, cid, ftp, dns, sntp and whois, pop, imap and smtp, and nntp; an element of
// another scheme is failed at once so that the queue goes on.
class TDownloadManagerChildThread final : public TFetchWorkerThread {
public:
    // Thread statuses a fetch sets, beside the base's.
    static constexpr uint32_t WAITING = 4;
    static constexpr uint32_t CANCELLED = 5;
    static constexpr uint32_t REDIRECTED = 6;
    static constexpr uint32_t USE_DOWNLOADER = 7;
    static constexpr uint32_t AUTO_EXECUTE = 8;
    static constexpr uint32_t RETRY_UNCOMPRESSED = 9;
    static constexpr uint32_t RETRY_TIMEOUT = 10;
    static constexpr uint32_t USE_MEDIA_PLAYER = 11;

    // Idle time after which the dispatcher may retire the worker.
    static constexpr int64_t ExpiryMs = 300000;

    // The current UTC time as a TDateTime.
    using TClock = std::function<TDateTime()>;

    // aDownloadManager is not owned. Without aClock the system clock is used.
    TDownloadManagerChildThread(TFetchWorkerServices* aDownloadManager, uint32_t aThreadCount,
                                TClock aClock = {});
    ~TDownloadManagerChildThread() override;

    [[nodiscard]] QString ThreadInfo() const override;
    [[nodiscard]] bool Initialized() const override { return FInitialized; }
    [[nodiscard]] bool Connected() const override { return FConnected; }
    [[nodiscard]] int32_t Protocol() const override;
    [[nodiscard]] int32_t EmailConfigID() const override { return FEmailConfigID; }
    [[nodiscard]] bool SameConnectionData(const TURI& aURI) const override;
    [[nodiscard]] bool Expired() const override;
    [[nodiscard]] QString Host() const;
    // Bytes of an answer the worker still holds; none once it has handed the answer on. Read it
    // only while the worker waits for its next element.
    [[nodiscard]] qsizetype HeldBodyBytes() const { return ResultStream.capacity(); }
    [[nodiscard]] QString Username() const;
    [[nodiscard]] QString Password() const;
    // The explicit port of the connection, else its scheme's default, else 0; 0 without one.
    [[nodiscard]] int32_t Port() const;
    // The port a scheme uses when the address names none; 0 for schemes without one.
    [[nodiscard]] static int32_t DefaultPort(int32_t aScheme);

    // What one request needs of its element.
    struct TRequestData {
        int32_t ResourceType {0};
        QString Referer;
        bool HasOldResElement {false};
        // UTC; 0 when the old copy has none.
        TDateTime OldResLastModified {0};
        QString OldResETag;
        bool DocIsReloading {false};
        // A POST's multipart form and its content type; empty for a GET.
        QByteArray FormBody;
        QString FormContentType;
    };
    // The request headers a fetch sends beside the cookies: Accept by kind, Referer, the
    // conditions of a revalidation, DNT and the connection settings.
    [[nodiscard]] static plat::THTTPHeaders RequestHeaders(const THTTPConfig& aConfig,
                                                           const TRequestData& aData);

    void StopResourceDownload(TResourceElement* aElement, bool aSoftStop) override;
    void StopDownload(uint32_t aID, bool aSoftStop) override;
    void Disconnect() override;

protected:
    void Execute() override;
    void ProcessCurrentResource() override;

private:
    void ConnectCurrentResource(bool aRequestNext);
    void SetCurrentURI(const QString& aURI);
    void DisconnectProtocol(bool aNotify);
    void FreeProtocolClients();
    void SetLastTimeUsed();
    // Fails the element of a scheme this worker does not fetch, so the queue goes on.
    void RefuseCurrentResource();

    // HTTP and HTTPS.
    [[nodiscard]] bool ConnectHTTP();
    // Copies the hub's configuration again when it changed since the last copy, and gives the
    // HTTP client its new time-outs and proxy: a worker lives as long as the hub, and the user
    // expects a changed proxy, user agent or Referer rule to reach the next request.
    void RefreshConfiguration();
    void ApplyHTTPConfiguration();
    [[nodiscard]] bool ConnectHTTPS() { return ConnectHTTP(); }
    void ProcessHTTPResource();
    [[nodiscard]] bool FetchHTTP(bool aRetryTimeout, bool aRetryCompr, bool& aNotModified, bool& aErrorPage);
    [[nodiscard]] bool ReadRequestData(TRequestData& aData);
    [[nodiscard]] bool OnHeadersAvailable(const plat::THTTPResponse& aResponse);
    [[nodiscard]] bool OnWork();
    // Hands a page's body received so far to its element, at a few sizes as it grows.
    void HandOverArrivedText();
    // The client's hook for a server certificate that failed its check: true goes on with it.
    [[nodiscard]] bool CheckCertificate(const plat::TCertificateCheck& aCheck);
    void OnRedirect(const plat::THTTPResponse& aResponse);
    // The Cookie header for the element being fetched.
    [[nodiscard]] QString GetCookies();
    void SetCookies(const QString& aURI, const plat::THTTPResponse& aResponse);
    void FillHTTPResourceInfo(const plat::THTTPResponse& aResponse);
    [[nodiscard]] QString BuildMessagePage(const QString& aText) const;
    [[nodiscard]] QString BuildHTTPErrorPage(int32_t aCode) const;
    [[nodiscard]] bool WriteTextToResult(const QString& aText);

    // file, data and cid (FetchWorkerFile.cpp); dns, sntp and whois (FetchWorkerLookups.cpp); ftp
    // (FetchWorkerFTP.cpp). One frame serves them all; only ftp keeps its connection from one
    // element to the next.
    [[nodiscard]] static bool IsSimpleScheme(int32_t aScheme);
    [[nodiscard]] bool ConnectSimpleScheme(int32_t aScheme);
    void ProcessSimpleResource(int32_t aScheme);
    // From any thread: ends a look-up in progress.
    void AbortSimpleClients();
    [[nodiscard]] bool FetchFile(QString& aContentType);
    [[nodiscard]] bool FetchData();
    [[nodiscard]] bool FetchCID();
    [[nodiscard]] bool ConnectSNTP();
    [[nodiscard]] bool FetchSNTPTime();
    [[nodiscard]] bool ConnectDNS();
    [[nodiscard]] bool FetchDNS();
    [[nodiscard]] bool ConnectWhois();
    [[nodiscard]] bool FetchWhois();
    [[nodiscard]] bool ConnectFTP();
    // A folder's address gives its listing page with aContentType set.
    [[nodiscard]] bool FetchFTP(bool& aNotModified, QString& aContentType);
    void SetBodyOrOldCopyResult(bool aNotModified);
    void SetBodyResult(const QString& aContentType);
    // Ends a mail, news or simple element: a stop asked for it must not stop the next one on this
    // worker, which may serve the same server at once.
    void EndElement();

    // pop, imap and smtp; nntp (FetchWorkerMailNews.cpp). A mail connection lives for one element;
    // a news connection is kept while the addresses share it. Both file into the stores the hub
    // holds, and fail with a message that says so when it holds none.
    void ProcessMailResource(int32_t aScheme);
    void ProcessNNTPResource();
    // Time-outs and the certificate hook of a mail or news connection.
    [[nodiscard]] plat::TProtocolAccount ProtocolConnection();
    // When a mail, news or FTP fetch starting now must have ended in all.
    [[nodiscard]] std::chrono::steady_clock::time_point FetchEnd() const;
    // Accepts a failing certificate only when the user accepted it for its host; remembers one it
    // refused for the error text.
    [[nodiscard]] bool CheckProtocolCertificate(const plat::TCertificateCheck& aCheck);
    // Runs aUse on the current entry under the queue's lock while the worker has one.
    void WithCurrentEntry(const std::function<void(TResourceListItem& aEntry)>& aUse);
    // Appends the fetch's error and, when a certificate was refused, why.
    void AppendProtocolError(const QString& aError);

    // Hand-back through the current entry, under the queue's lock.
    void SetFailure(uint8_t aResStatus);
    void SetStatusOnly(uint8_t aResStatus);
    void SetHTTPResult(bool aNotModified, bool aErrorPage);
    [[nodiscard]] bool CurrentResourceType(int32_t& aResourceType);

    [[nodiscard]] TFetchWorkerServices* Hub() const { return FHub; }
    [[nodiscard]] TDateTime UTCNow() const;

    TFetchWorkerServices* FHub = nullptr;
    TClock FClock;
    TDMConfig FConfig;
    // The hub's count of settings changes when FConfig was copied; none before the first copy.
    std::optional<uint32_t> FConfigChanges;
    // Guards FURI and the life of FHTTP against the other threads' queries and stops.
    mutable std::recursive_mutex FConnectionCS;
    std::unique_ptr<TURI> FURI;
    std::unique_ptr<plat::THTTPClient> FHTTP;
    std::unique_ptr<plat::TSNTPClient> FSNTP;
    std::unique_ptr<TDNSResolver> FDNS;
    std::unique_ptr<plat::TWhois> FWHOIS;
    std::unique_ptr<plat::TFTPClient> FFTP;
    std::unique_ptr<TCookieManager> FCookieManager;
    std::unique_ptr<TWorkerNewsServices> FNewsServices;
    std::unique_ptr<TFetchWorkerNews> FNews;
    // The mail fetch under way, for a hard stop; null between mail elements.
    TFetchWorkerMail* FMail = nullptr;
    // The mail account of the last mail element; 0 before any.
    std::atomic<int32_t> FEmailConfigID = 0;
    // Why the last mail or news connection refused a certificate; empty when none was refused.
    QString FRefusedCertificate;
    std::atomic<bool> FInitialized = false;
    std::atomic<bool> FConnected = false;
    // A hard stop came from another thread: the connection is dropped on the worker's thread.
    std::atomic<bool> FAbortPending = false;
    std::atomic<TDateTime> FLastTimeUsed = 0;
    QString FResourceURIStr;
    // FResourceURIStr parsed, set with it when an HTTP fetch takes its element: the fetch reads
    // its parts several times, and each parse of the text costs more than the rest of those reads.
    TURI FResourceURI;
    QByteArray ResultStream;
    // The body size at which the page being read is handed to its documents next, while it
    // streams (0 for an answer that is not streamed), and the size and time of the last hand-over.
    qsizetype FNextHandOver = 0;
    qsizetype FHandedOver = 0;
    std::chrono::steady_clock::time_point FHandedOverAt;
    THTTPResourceInfo FHTTPResourceInfo;
    // Whether the element being fetched may ask the user about a flawed certificate.
    std::atomic<bool> FMayAskCertificate = false;
    // Lets the user be asked about a certificate for the length of one mail or news element.
    class TCertificateQuestionScope {
    public:
        TCertificateQuestionScope(std::atomic<bool>& aMayAsk, bool aValue) : FMayAsk(aMayAsk) {
            FMayAsk = aValue;
        }
        ~TCertificateQuestionScope() { FMayAsk = false; }
        TCertificateQuestionScope(const TCertificateQuestionScope&) = delete;
        TCertificateQuestionScope& operator=(const TCertificateQuestionScope&) = delete;

    private:
        std::atomic<bool>& FMayAsk;
    };
    // Of the last response, for the status line of a failure.
    QString FStatusLine;
};
