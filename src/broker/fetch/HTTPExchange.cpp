/*
 * Builds the HTTP request for a download and sorts the answer that comes back, without sending
 * anything itself. Request makes the base to which AddCookies may add a header. Once there is a
 * response, Classify gives its status and the state of its transfer, and LoginQuestion prepares
 * what to ask the user when a login is wanted.
 */
#include "broker/fetch/HTTPExchange.h"

#include "broker/logins/HTTPChallenge.h"
#include "core/URI.h"

plat::THTTPRequest THTTPExchange::Request(const THTTPConfig& aConfig,
                                          const TDownloadManagerChildThread::TRequestData& aData,
                                          const QString& aURL, plat::TContentEncoding aEncoding) {
    plat::THTTPRequest request;
    request.URL = aURL;
    request.Headers = TDownloadManagerChildThread::RequestHeaders(aConfig, aData);
    // The form's content type decides on POST, not its body, so a form with an empty body is still
    // posted.
    if (!aData.FormContentType.isEmpty()) {
        request.Method = plat::THTTPMethod::Post;
        request.Body = aData.FormBody;
        request.Headers.append({QByteArrayLiteral("Content-Type"), aData.FormContentType.toLatin1()});
    }
    request.Encoding = aEncoding;
    return request;
}

void THTTPExchange::AddCookies(plat::THTTPRequest& aRequest, const QString& aCookies) {
    if (!aCookies.isEmpty())
        aRequest.Headers.append({QByteArrayLiteral("Cookie"), aCookies.toUtf8()});
}

// Gives nothing when no usable challenge is found in the answer's headers, so there is no realm to
// ask for. A request that already carried a user name or password marks the question as rejected,
// since the server asked again in spite of them.
std::optional<TUserQuestion> THTTPExchange::LoginQuestion(const plat::THTTPRequest& aRequest,
                                                          const TURI& aTarget,
                                                          const plat::THTTPResponse& aResponse) {
    const std::optional<THTTPChallenge> challenge =
        THTTPChallenge::Find(aResponse.HeaderValues("WWW-Authenticate"));
    if (!challenge)
        return std::nullopt;
    TUserQuestion question;
    question.URL = aRequest.URL;
    question.Host = aTarget.Host();
    question.Port = aTarget.Port();
    question.Realm = challenge->Realm;
    question.Rejected = !aRequest.Username.isEmpty() || !aRequest.Password.isEmpty();
    return question;
}

// The other redirect codes, such as 307 and 308, keep the method and the body.
bool THTTPExchange::RedirectTurnsIntoGet(int aCode) {
    return aCode == 301 || aCode == 302 || aCode == 303;
}

// Status and transfer are judged separately, and both matter: a 200 whose body stops arriving
// gives Success together with TimedOut.
THTTPExchange::TAnswer THTTPExchange::Classify(const plat::THTTPResponse& aResponse) {
    TAnswer answer;
    const int code = aResponse.Code;
    // The order counts: 304 is tested before the general 3xx range, so it is never taken for a
    // redirect. A 3xx without a target address, like a 404 or 500, ends as Other.
    if (code == 0)
        answer.Status = TStatus::None;
    else if (code >= 200 && code <= 299)
        answer.Status = TStatus::Success;
    else if (code == 304)
        answer.Status = TStatus::NotModified;
    else if (code >= 300 && code <= 399 && !aResponse.RedirectURL.isEmpty())
        answer.Status = TStatus::Redirect;
    else if (code == 401)
        answer.Status = TStatus::LoginAsked;
    else
        answer.Status = TStatus::Other;

    switch (aResponse.Error) {
    case plat::THTTPError::None:
        answer.Transfer = TTransfer::Complete;
        break;
    case plat::THTTPError::DecompressionFailed:
        answer.Transfer = TTransfer::Undecodable;
        break;
    case plat::THTTPError::ReadTimeout:
        answer.Transfer = TTransfer::TimedOut;
        break;
    // These errors belong to setting up the connection, from finding the host to checking its
    // certificate, and share one result.
    case plat::THTTPError::ResolveFailed:
    case plat::THTTPError::ConnectFailed:
    case plat::THTTPError::ConnectTimeout:
    case plat::THTTPError::ProxyFailed:
    case plat::THTTPError::TLSFailed:
    case plat::THTTPError::CertificateRejected:
        answer.Transfer = TTransfer::Unreachable;
        break;
    case plat::THTTPError::ReceiveFailed:
    case plat::THTTPError::Failed:
        answer.Transfer = TTransfer::Broken;
        break;
    default:
        answer.Transfer = TTransfer::Failed;
        break;
    }
    return answer;
}
