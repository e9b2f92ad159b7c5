/*
 * Checks how THTTPExchange turns settings and element data into a request and a response into a
 * decision, on hand-made values and without a server. Classify runs over a table that pairs a
 * code, a redirect target and a transfer error with the expected status and transfer end. Request
 * and AddCookies are judged by the finished request. LoginQuestion gets one 401 response whose
 * headers grow step by step, so the order of those steps matters.
 */
#include "broker/fetch/HTTPExchange.h"

#include <gtest/gtest.h>

#include "core/URI.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

using TStatus = THTTPExchange::TStatus;
using TTransfer = THTTPExchange::TTransfer;

// Lets a failed comparison print "Redirect" instead of a number. A new enumerator needs its own
// case here: two values without one would both give "?" and compare as equal.
const char* StatusName(TStatus aStatus) {
    switch (aStatus) {
    case TStatus::None:
        return "None";
    case TStatus::Success:
        return "Success";
    case TStatus::NotModified:
        return "NotModified";
    case TStatus::Redirect:
        return "Redirect";
    case TStatus::LoginAsked:
        return "LoginAsked";
    case TStatus::Other:
        return "Other";
    }
    return "?";
}

// Used like StatusName, and the same rule holds: each enumerator needs a name of its own, or
// different values would pass as equal.
const char* TransferName(TTransfer aTransfer) {
    switch (aTransfer) {
    case TTransfer::Complete:
        return "Complete";
    case TTransfer::Undecodable:
        return "Undecodable";
    case TTransfer::TimedOut:
        return "TimedOut";
    case TTransfer::Unreachable:
        return "Unreachable";
    case TTransfer::Broken:
        return "Broken";
    case TTransfer::Failed:
        return "Failed";
    }
    return "?";
}

// The answers both the page fetch and the user download act on, made without a server.
TEST(HTTPExchange, ClassifyTellsTheStatusAndTheEndOfTheTransferApart) {
    using plat::THTTPError;
    // In the rows Status follows from Code and RedirectURL, and Transfer from Error alone. So 200
    // with ReadTimeout is Success and TimedOut, and 503 with ReceiveFailed is Other and Broken: a
    // good status says nothing about whether the body arrived whole.
    const struct {
        const char* Name;
        // 0 stands for an answer whose status never arrived, and goes with TStatus::None in the
        // rows.
        int Code;
        // Decides between Redirect and Other for a 3xx code: 302 with a target is a Redirect, 302
        // with an empty one is Other. The target's scheme plays no part here, so a file address
        // still counts as a Redirect; the fetch tests check that such a redirect is refused.
        const char* RedirectURL;
        THTTPError Error;
        TStatus Status;
        TTransfer Transfer;
    } cases[] = {
        {"NothingArrived", 0, "", THTTPError::ResolveFailed, TStatus::None, TTransfer::Unreachable},
        {"ConnectRefused", 0, "", THTTPError::ConnectFailed, TStatus::None, TTransfer::Unreachable},
        {"ConnectSilent", 0, "", THTTPError::ConnectTimeout, TStatus::None, TTransfer::Unreachable},
        {"ProxyDown", 0, "", THTTPError::ProxyFailed, TStatus::None, TTransfer::Unreachable},
        {"Handshake", 0, "", THTTPError::TLSFailed, TStatus::None, TTransfer::Unreachable},
        {"CertificateRefused", 0, "", THTTPError::CertificateRejected, TStatus::None, TTransfer::Unreachable},
        {"Ok", 200, "", THTTPError::None, TStatus::Success, TTransfer::Complete},
        {"NoContent", 204, "", THTTPError::None, TStatus::Success, TTransfer::Complete},
        {"PartWhole", 206, "", THTTPError::None, TStatus::Success, TTransfer::Complete},
        {"OkCutShort", 200, "", THTTPError::ReceiveFailed, TStatus::Success, TTransfer::Broken},
        {"OkSilent", 200, "", THTTPError::ReadTimeout, TStatus::Success, TTransfer::TimedOut},
        {"OkOtherFailure", 200, "", THTTPError::Failed, TStatus::Success, TTransfer::Broken},
        {"OkNotInflated", 200, "", THTTPError::DecompressionFailed, TStatus::Success, TTransfer::Undecodable},
        {"OkTooLarge", 200, "", THTTPError::BodyTooLarge, TStatus::Success, TTransfer::Failed},
        {"OkStopped", 200, "", THTTPError::Aborted, TStatus::Success, TTransfer::Failed},
        {"OkRefusedByHook", 200, "", THTTPError::StoppedByHeaderHook, TStatus::Success, TTransfer::Failed},
        {"OkDeadline", 200, "", THTTPError::DeadlinePassed, TStatus::Success, TTransfer::Failed},
        {"NotHTTP", 0, "", THTTPError::ProtocolError, TStatus::None, TTransfer::Failed},
        {"NotModified", 304, "", THTTPError::None, TStatus::NotModified, TTransfer::Complete},
        // A 304 never moves, even with a Location.
        {"NotModifiedWithLocation", 304, "http://b.test/", THTTPError::None, TStatus::NotModified,
         TTransfer::Complete},
        {"Moved", 301, "http://b.test/", THTTPError::None, TStatus::Redirect, TTransfer::Complete},
        {"Found", 302, "https://b.test/x", THTTPError::None, TStatus::Redirect, TTransfer::Complete},
        {"Temporary", 307, "http://b.test/", THTTPError::None, TStatus::Redirect, TTransfer::Complete},
        {"Choices", 300, "http://b.test/", THTTPError::None, TStatus::Redirect, TTransfer::Complete},
        {"MovedToAFile", 302, "file:///etc/passwd", THTTPError::None, TStatus::Redirect, TTransfer::Complete},
        {"MovedNowhere", 302, "", THTTPError::None, TStatus::Other, TTransfer::Complete},
        {"LoginAsked", 401, "", THTTPError::None, TStatus::LoginAsked, TTransfer::Complete},
        // The download's header hook stops a refusal it has no login for.
        {"LoginAskedUnread", 401, "", THTTPError::StoppedByHeaderHook, TStatus::LoginAsked,
         TTransfer::Failed},
        {"Continue", 100, "", THTTPError::None, TStatus::Other, TTransfer::Complete},
        {"Forbidden", 403, "", THTTPError::None, TStatus::Other, TTransfer::Complete},
        {"ProxyLogin", 407, "", THTTPError::None, TStatus::Other, TTransfer::Complete},
        {"Missing", 404, "", THTTPError::None, TStatus::Other, TTransfer::Complete},
        {"ServerFault", 500, "", THTTPError::None, TStatus::Other, TTransfer::Complete},
        {"ServerFaultCut", 503, "", THTTPError::ReceiveFailed, TStatus::Other, TTransfer::Broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each row, so that no code, target or error of the row before is carried
        // over.
        plat::THTTPResponse response;
        response.Code = c.Code;
        response.RedirectURL = QString::fromLatin1(c.RedirectURL);
        response.Error = c.Error;
        const THTTPExchange::TAnswer answer = THTTPExchange::Classify(response);
        // STREQ compares the characters of the names, where EXPECT_EQ would compare the two
        // pointers.
        EXPECT_STREQ(StatusName(answer.Status), StatusName(c.Status));
        EXPECT_STREQ(TransferName(answer.Transfer), TransferName(c.Transfer));
    }
}

// Finds the first header of that name, whatever its case. A missing header gives "-", so a test
// can tell it from a header that is there with an empty value.
QByteArray Header(const plat::THTTPRequest& aRequest, const char* aName) {
    for (const auto& header : aRequest.Headers)
        if (header.first.compare(aName, Qt::CaseInsensitive) == 0)
            return header.second;
    return "-";
}

// The form body makes the difference: with one the request is a POST that carries the body and its
// content type, without one it is a GET that has neither.
TEST(HTTPExchange, RequestIsAPostOnlyWhenTheElementCarriesAForm) {
    THTTPConfig config;
    config.UserAgent = u"Agent/1"_s;
    TDownloadManagerChildThread::TRequestData form;
    form.FormBody = "a=1&b=2";
    form.FormContentType = u"application/x-www-form-urlencoded"_s;

    const plat::THTTPRequest post =
        THTTPExchange::Request(config, form, u"http://a.test/f"_s, plat::TContentEncoding::Compressed);
    EXPECT_EQ(post.Method, plat::THTTPMethod::Post);
    EXPECT_EQ(post.Body, "a=1&b=2");
    EXPECT_EQ(Header(post, "Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(Header(post, "User-Agent"), "Agent/1");
    EXPECT_EQ(post.URL, u"http://a.test/f"_s);
    EXPECT_EQ(post.Encoding, plat::TContentEncoding::Compressed);

    // The empty braces make request data without a form. The user agent setting stays as it was,
    // so the method can change through the form data alone.
    const plat::THTTPRequest get =
        THTTPExchange::Request(config, {}, u"http://a.test/g"_s, plat::TContentEncoding::Identity);
    EXPECT_EQ(get.Method, plat::THTTPMethod::Get);
    EXPECT_TRUE(get.Body.isEmpty());
    EXPECT_EQ(Header(get, "Content-Type"), "-");
    EXPECT_EQ(get.Encoding, plat::TContentEncoding::Identity);

    // Works on a copy, so that get keeps its header count for the comparison after the first
    // AddCookies call.
    plat::THTTPRequest withCookies = get;
    THTTPExchange::AddCookies(withCookies, {});
    EXPECT_EQ(withCookies.Headers.size(), get.Headers.size()) << "no empty Cookie header is sent";
    THTTPExchange::AddCookies(withCookies, u"s=1; t=2"_s);
    EXPECT_EQ(Header(withCookies, "Cookie"), "s=1; t=2");
}

// One response is used throughout and gains a header at a time: no challenge, then one that a user
// name and password cannot answer, then Basic. The question may appear at the third step and not
// before.
TEST(HTTPExchange, LoginQuestionNamesTheRealmAndARefusedLogin) {
    const TScopedLookupLists tables;
    TURI target;
    target.SetURI(u"http://a.test:8080/private"_s);
    plat::THTTPRequest request;
    request.URL = u"http://a.test:8080/private"_s;
    plat::THTTPResponse response;
    response.Code = 401;

    EXPECT_FALSE(THTTPExchange::LoginQuestion(request, target, response).has_value())
        << "no challenge a user name and password can answer";
    response.Headers.append({QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Negotiate")});
    EXPECT_FALSE(THTTPExchange::LoginQuestion(request, target, response).has_value());

    // Appended after Negotiate, so the search has to go on past a first header it cannot use.
    response.Headers.append(
        {QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Basic realm=\"Staff\"")});
    const std::optional<TUserQuestion> first = THTTPExchange::LoginQuestion(request, target, response);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->URL, request.URL);
    EXPECT_EQ(first->Host, u"a.test"_s);
    EXPECT_EQ(first->Port, 8080);
    EXPECT_EQ(first->Realm, u"Staff"_s);
    EXPECT_FALSE(first->Rejected);

    // A user name in the request means that a login was already sent. The response is unchanged,
    // yet the same 401 now means that this login was refused, and the question has to say so.
    request.Username = u"ann"_s;
    const std::optional<TUserQuestion> again = THTTPExchange::LoginQuestion(request, target, response);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->Rejected) << "the login sent was refused";
}

} // namespace
