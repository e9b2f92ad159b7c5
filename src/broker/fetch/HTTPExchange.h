#pragma once

#include <optional>

#include <QString>

#include "broker/fetch/DownloadManagerChildThread.h"
#include "broker/logins/UserQuestions.h"
#include "platform/net/HTTPRequest.h"
#include "platform/net/HTTPResponse.h"

class TURI;

// The steps every HTTP fetch of the hub shares, a page's element or a user download alike: the
// request built from the settings, the login question a refusal asks, and what an answer means.
// Each caller runs the request and acts on the meaning its own way.
class THTTPExchange final {
public:
    // What the status line says.
    enum class TStatus {
        None,        // no status line arrived
        Success,     // 2xx
        NotModified, // 304
        Redirect,    // any other 3xx that names its target
        LoginAsked,  // 401
        Other        // anything else: 1xx, a 3xx without a target, 4xx, 5xx
    };
    // How the transfer ended.
    enum class TTransfer {
        Complete,
        Undecodable, // the body did not inflate
        TimedOut,    // nothing arrived for the read time-out
        Unreachable, // no connection: name, connect, proxy, TLS handshake or certificate
        Broken,      // the connection broke while the answer was read
        Failed       // stopped, refused by a hook, over a cap, or not HTTP at all
    };
    struct TAnswer {
        TStatus Status {TStatus::None};
        TTransfer Transfer {TTransfer::Complete};
        bool operator==(const TAnswer&) const = default;
    };

    // A GET of aURL (a POST when aData carries a form) with the headers of the settings and of
    // aData, asking for aEncoding.
    [[nodiscard]] static plat::THTTPRequest Request(const THTTPConfig& aConfig,
                                                    const TDownloadManagerChildThread::TRequestData& aData,
                                                    const QString& aURL, plat::TContentEncoding aEncoding);
    // Adds the Cookie header unless aCookies is empty.
    static void AddCookies(plat::THTTPRequest& aRequest, const QString& aCookies);
    // The question for the login a 401 answer asks of aRequest's address aTarget; none when the
    // server offers no login a user name and password can give. A request that carried a login
    // saw it refused.
    [[nodiscard]] static std::optional<TUserQuestion> LoginQuestion(const plat::THTTPRequest& aRequest,
                                                                    const TURI& aTarget,
                                                                    const plat::THTTPResponse& aResponse);
    [[nodiscard]] static TAnswer Classify(const plat::THTTPResponse& aResponse);
    // Whether the redirect aCode is followed with a GET without a body: a 303 always, a 301 or 302
    // as browsers do; a 307 or 308 keeps the method and the body.
    [[nodiscard]] static bool RedirectTurnsIntoGet(int aCode);
};
