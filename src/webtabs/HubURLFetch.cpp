/*
 * Carries out one page-resource request over HTTP on the calling thread and feeds the answer into
 * the request object. Run copies the configuration from the hub, sets up a client and then follows
 * redirects itself, one Execute per address, so that cookies can be read and stored at each hop.
 * Body bytes reach the request through TBodySink, and the headers callback decides for each answer
 * whether they are taken. The hub is reached through THubFetchLink in short calls and may vanish
 * between any two of them. Whatever happens on the way, the request is finished at the end with
 * success or failure.
 */
#include "webtabs/HubURLFetch.h"

#include <QIODevice>
#include <QStringList>

#include "broker/cookies/CookieManager.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/fetch/ProxySettings.h"
#include "core/BrowserConfigRecords.h"
#include "core/URI.h"
#include "platform/base/SwallowedError.h"
#include "platform/net/CertificateCheck.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPResponse.h"
#include "webtabs/HubFetchLink.h"
#include "webtabs/HubURLRequest.h"
#include "webtabs/WebTabsLog.h"

namespace {

// Hands the body to the request piece by piece while the answer is one it takes.
class TBodySink final : public QIODevice {
public:
    TBodySink(THubURLRequest& aRequest, const std::function<void()>& aWake)
        : FRequest(aRequest), FWake(aWake) {
        // QIODevice refuses writes until it is open.
        open(QIODevice::WriteOnly);
    }
    void SetTaking(bool aValue) { FTaking = aValue; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Reports the full length even when the bytes are dropped, since a smaller count would look
    // like a failed write to the sender. The wake-up follows only when AddData returns true.
    qint64 writeData(const char* aData, qint64 aLength) override {
        if (FTaking && FRequest.AddData(aData, aLength))
            FWake();
        return aLength;
    }

private:
    THubURLRequest& FRequest;
    const std::function<void()>& FWake;
    // Starts false, so nothing reaches the request before the headers callback has accepted an
    // answer.
    bool FTaking = false;
};

// Header names are compared without regard to case, so a "user-agent" given by the request counts
// as "User-Agent".
[[nodiscard]] bool HasHeader(const plat::THTTPHeaders& aHeaders, const QByteArray& aName) {
    for (const auto& header : aHeaders)
        if (header.first.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Checked for the first address and again for each redirect target, so a redirect to a "file:"
// address ends the fetch as a failure.
[[nodiscard]] bool HTTPAddress(const QString& aURL) {
    TURI uri;
    uri.SetURI(aURL);
    const QString scheme = uri.SchemeStr().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

} // namespace

THubURLFetch::THubURLFetch(std::shared_ptr<THubFetchLink> aHub, TCookies aCookies)
    : FHub(std::move(aHub)), FCookies(aCookies) {}

// The comparison is exact: "get" or "PUT" yields no method, and Run then finishes the request as
// failed without sending anything.
std::optional<plat::THTTPMethod> THubURLFetch::MethodOf(const QByteArray& aMethod) {
    if (aMethod == "GET")
        return plat::THTTPMethod::Get;
    if (aMethod == "HEAD")
        return plat::THTTPMethod::Head;
    if (aMethod == "POST")
        return plat::THTTPMethod::Post;
    return std::nullopt;
}

void THubURLFetch::Run(THubURLRequest& aRequest, const std::function<void()>& aWake) const {
    bool success = false;
    try {
        TDMConfig config;
        const std::optional<plat::THTTPMethod> method = MethodOf(aRequest.Method());
        // The configuration is copied out, so the link's lock is not held during the transfer;
        // otherwise Detach would have to wait for the whole download.
        if (method && FHub &&
            FHub->Use([&](TFetchWorkerServices& aHub) { aHub.CopyConfiguration(config); })) {
            plat::THTTPClient client;
            // The hook holds its own share of the link and starts from a refusal, so a certificate
            // that comes up after Detach is not accepted.
            client.SetCertificateHook([hub = FHub](const plat::TCertificateCheck& aCheck) {
                bool accepted = false;
                static_cast<void>(hub->Use(
                    [&](TFetchWorkerServices& aHub) { accepted = aHub.CertificateAccepted(aCheck); }));
                return accepted;
            });
            static_cast<void>(
                FHub->Use([&](TFetchWorkerServices& aHub) { aHub.ConfigureHTTPClient(client); }));
            client.SetConnectTimeout(config.HTTP_cfg.ReadTimeOut);
            client.SetDeadline(config.HTTP_cfg.FetchDeadline);
            client.SetProxy(HTTPProxyFor(config.ProxyConfig));
            const bool cookies = FCookies == TCookies::Hub && config.HTTP_cfg.AllowCookies;

            plat::THTTPRequest request;
            request.Method = *method;
            for (const auto& [name, value] : aRequest.Headers())
                request.Headers.append({name, value});
            // Fills gaps only: a header the request already carries wins over the configured one,
            // and an empty setting sends no header.
            const auto add = [&request](const QByteArray& aName, const QString& aValue) {
                if (!aValue.isEmpty() && !HasHeader(request.Headers, aName))
                    request.Headers.append({aName, aValue.toUtf8()});
            };
            add("User-Agent", config.HTTP_cfg.UserAgent);
            add("Accept-Language", config.HTTP_cfg.AcceptLanguage);
            if (config.HTTP_cfg.DoNotTrack)
                add("DNT", QStringLiteral("1"));
            // Kept without cookies, as the starting point for the headers of each hop.
            const plat::THTTPHeaders given = request.Headers;

            TBodySink body(aRequest, aWake);
            int64_t total = -1;
            request.OnHeaders = [&](const plat::THTTPResponse& aResponse) {
                // Set anew for each answer: a 302 turns taking off, and the 200 that follows it
                // turns taking on. The total stays -1 when that answer has no Content-Length.
                const bool taken = aResponse.Code >= 200 && aResponse.Code <= 299;
                body.SetTaking(taken);
                if (taken)
                    total = aResponse.HeaderValue("Content-Length").isEmpty()
                                ? -1
                                : aResponse.HeaderValue("Content-Length").toLongLong();
                // A redirect's own body is read and dropped; any other answer ends here.
                return taken || (aResponse.Code >= 300 && aResponse.Code <= 399);
            };
            request.OnWork = [&](int64_t aReceived) {
                if (aReceived > 0 && aRequest.SetProgress(aReceived, total))
                    aWake();
                return !aRequest.Cancelled();
            };

            QString url = aRequest.URI();
            // With a limit of N, up to N redirects are followed, which makes N + 1 requests; a
            // further redirect ends the fetch as a failure.
            for (int redirects = 0; !aRequest.Cancelled() && HTTPAddress(url); ++redirects) {
                TURI target;
                target.SetURI(url);
                request.URL = target.URI_NoFrag();
                // Starts again from the given headers; otherwise the Cookie header of the previous
                // hop would remain and go to the next host as well.
                request.Headers = given;
                const QString host = target.Host();
                if (cookies) {
                    QString cookieHeader;
                    // If the hub is gone, cookieHeader stays empty and the request goes out
                    // without cookies.
                    static_cast<void>(FHub->Use([&](TFetchWorkerServices& aHub) {
                        TCookieManager manager(aHub.CookieServices());
                        static_cast<void>(manager.GetCookies(request.URL, host, cookieHeader));
                    }));
                    if (!cookieHeader.isEmpty())
                        request.Headers.append({QByteArrayLiteral("Cookie"), cookieHeader.toUtf8()});
                }
                aRequest.SetTransfer(&client);
                const plat::THTTPResponse response = client.Execute(request, &body);
                aRequest.SetTransfer(nullptr);
                // Cookies are stored before a redirect is followed, so one set by a 302 can
                // already be sent with the request to its target.
                if (cookies && response.Code != 0) {
                    QStringList received;
                    for (const QByteArray& value : response.HeaderValues("Set-Cookie"))
                        received.append(QString::fromUtf8(value));
                    if (!received.isEmpty())
                        static_cast<void>(FHub->Use([&](TFetchWorkerServices& aHub) {
                            TCookieManager manager(aHub.CookieServices());
                            manager.SetCookies(request.URL, host, received);
                        }));
                }
                // A 3xx without a target, such as 304, does not count as a redirect: the loop ends
                // there, and the code test makes it a failure.
                const bool redirect =
                    response.Code >= 300 && response.Code <= 399 && !response.RedirectURL.isEmpty();
                if (!redirect || redirects >= MaxRedirects || aRequest.Cancelled()) {
                    success = !redirect && response.Completed() && response.Code >= 200 &&
                              response.Code <= 299 && !aRequest.Cancelled();
                    break;
                }
                // As browsers do, a redirected form post becomes a plain request.
                if (request.Method == plat::THTTPMethod::Post && response.Code != 307 &&
                    response.Code != 308) {
                    // The change lasts for the later hops too, because request lives outside the
                    // loop. 307 and 308 keep the method.
                    request.Method = plat::THTTPMethod::Get;
                    request.Body.clear();
                }
                url = response.RedirectURL;
            }
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        success = false;
    }
    // Stands outside the try block, so an unsupported method, a detached hub and an exception all
    // still finish the request, with success false.
    if (aRequest.Finish(success))
        aWake();
}
