/*
 * Runs THTTPClient against a peer started once for the suite, whose paths choose the kind of
 * answer, and checks error, response and body together. URL and RawURL build the addresses; Fetch
 * passes a request to Execute with a buffer for the body and returns both results, and Get is its
 * short form. Most tests loop over a table with the one FClient, so its kept connection and its
 * settings last from row to row, which several of them rely on. The proxy and certificate tests
 * make a new client for each row instead.
 */
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QUrl>

#include <gtest/gtest.h>
#include <openssl/x509_vfy.h>

#include "HTTPPeer.h"
#include "platform/net/HTTPClient.h"
#include "support/Printers.h"
#include "support/RefusedPort.h"

using plat::TCertificateCheck;
using plat::TCertificateStage;
using plat::TContentEncoding;
using plat::THTTPClient;
using plat::THTTPError;
using plat::THTTPHeaders;
using plat::THTTPMethod;
using plat::THTTPProxy;
using plat::THTTPRequest;
using plat::THTTPResponse;
using plat::TProxyKind;

namespace plat {
// Lets failed comparisons print the error as a number. GoogleTest finds it by argument-dependent
// lookup, which is why it has to be in the namespace of THTTPError.
void PrintTo(THTTPError aError, std::ostream* aStream) {
    *aStream << "THTTPError(" << static_cast<int>(aError) << ")";
}
} // namespace plat

namespace {

// The text the peer compresses.
QByteArray PeerText() {
    // 45 bytes repeated 40 times, 1800 in all. It has to stay equal to the peer's own text, since
    // the compressed answers are compared with it after inflating.
    return QByteArray("The quick brown fox jumps over the lazy dog.\n").repeated(40);
}

struct TFetch {
    THTTPResponse Response;
    QByteArray Body;
};

class HTTPClientTest : public ::testing::Test {
protected:
    // The start error is kept for SetUp, which then fails each test with it instead of letting it
    // run without a peer.
    static void SetUpTestSuite() {
        FPeer = std::make_unique<THTTPPeer>();
        FStartError = FPeer->Start();
    }
    static void TearDownTestSuite() { FPeer.reset(); }

    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    // aPort is the peer's name for a port, not a number, and it decides the scheme as well: "http"
    // gives http, any other name https. The certificate tests pass names such as "trusted", so
    // URL("/conn", "trusted", "localhost") is an https address on the port that shows this
    // certificate.
    static QString URL(const QString& aPath, const QString& aPort = QStringLiteral("http"),
                       const QString& aHost = QStringLiteral("127.0.0.1")) {
        const QString scheme = aPort == u"http" ? QStringLiteral("http") : QStringLiteral("https");
        // The path has to be filled in last. It may hold escapes such as %20, which a later arg()
        // would take for place markers of its own.
        return QStringLiteral("%1://%2:%3%4").arg(scheme, aHost).arg(FPeer->Port(aPort)).arg(aPath);
    }

    // The buffer writes straight into fetch.Body while Execute runs, so Body also holds what
    // arrived before a failure; the abort test counts on that.
    static TFetch Fetch(THTTPClient& aClient, THTTPRequest aRequest) {
        TFetch fetch;
        QBuffer buffer(&fetch.Body);
        buffer.open(QIODevice::WriteOnly);
        fetch.Response = aClient.Execute(aRequest, &buffer);
        return fetch;
    }

    static TFetch Get(THTTPClient& aClient, const QString& aURL) {
        THTTPRequest request;
        request.URL = aURL;
        return Fetch(aClient, request);
    }

    // The peer answers with exactly these bytes and closes the connection.
    static QString RawURL(const QByteArray& aAnswer) {
        // Percent encoding carries line breaks, & and # through the query unchanged: \r\n travels
        // as %0D%0A and does not end the request line.
        return URL(QStringLiteral("/raw?b=") + QString::fromLatin1(aAnswer.toPercentEncoding()));
    }

    static inline std::unique_ptr<THTTPPeer> FPeer;
    static inline QString FStartError;
    // New for each test, so a cap, timeout or CA file set in one does not reach the next, while
    // the peer is shared.
    THTTPClient FClient;
};

TEST_F(HTTPClientTest, StatusLineHeadersAndBodyOfEachAnswer) {
    struct TCase {
        const char* Name;
        THTTPMethod Method;
        const char* Path;
        int Code;
        const char* Reason;
        QByteArray Body;
    };
    // A 204, a 304 and any answer to HEAD end with their headers, so the client must not wait for
    // a body there.
    const TCase cases[] = {
        {"ok", THTTPMethod::Get, "/status/200", 200, "OK", "status 200"},
        {"no_content", THTTPMethod::Get, "/status/204", 204, "No Content", ""},
        {"not_modified", THTTPMethod::Get, "/status/304", 304, "Not Modified", ""},
        {"not_found", THTTPMethod::Get, "/status/404", 404, "Not Found", "status 404"},
        {"unavailable", THTTPMethod::Get, "/status/503", 503, "Service Unavailable", "status 503"},
        {"head_has_no_body", THTTPMethod::Head, "/status/200", 200, "OK", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPRequest request;
        request.Method = c.Method;
        request.URL = URL(QString::fromLatin1(c.Path));
        const TFetch fetch = Fetch(FClient, request);
        // A 404 or a 503 is a complete answer: Error stays None and the status shows in Code
        // alone.
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(fetch.Response.Code, c.Code);
        EXPECT_EQ(fetch.Response.ReasonPhrase, QString::fromLatin1(c.Reason));
        EXPECT_EQ(fetch.Response.Version, plat::THTTPVersion::HTTP11);
        EXPECT_TRUE(fetch.Response.KeepAlive);
        EXPECT_EQ(fetch.Body, c.Body);
        // BodySize has to agree with the bytes that reached the buffer, 0 for the answers without
        // a body.
        EXPECT_EQ(fetch.Response.BodySize, c.Body.size());
        EXPECT_FALSE(fetch.Response.HeaderValue("server").isEmpty()) << "header names match in any case";
    }
}

TEST_F(HTTPClientTest, RequestsThatCannotBeSentFailWithTheirReason) {
    struct TCase {
        const char* Name;
        QString URL;
        THTTPHeaders Headers;
        THTTPError Error;
    };
    const TRefusedPort refused;
    const TCase cases[] = {
        {"ftp_scheme", QStringLiteral("ftp://127.0.0.1/file"), {}, THTTPError::UnsupportedScheme},
        {"file_scheme", QStringLiteral("file:///etc/passwd"), {}, THTTPError::UnsupportedScheme},
        {"no_scheme", QStringLiteral("127.0.0.1/page"), {}, THTTPError::InvalidRequest},
        {"broken_address", QStringLiteral("http://[::1/page"), {}, THTTPError::InvalidRequest},
        {"closed_port",
         QStringLiteral("http://127.0.0.1:%1/").arg(refused.Port()),
         {},
         THTTPError::ConnectFailed},
        {"header_value_with_line_break",
         URL(QStringLiteral("/echo")),
         {{"Referer", "a\r\nX-Injected: 1"}},
         THTTPError::InvalidRequest},
        {"header_name_with_colon",
         URL(QStringLiteral("/echo")),
         {{"X-A: b", "c"}},
         THTTPError::InvalidRequest},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPRequest request;
        request.URL = c.URL;
        request.Headers = c.Headers;
        const TFetch fetch = Fetch(FClient, request);
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        EXPECT_FALSE(fetch.Response.ErrorText.isEmpty());
        // Nothing may reach the caller's buffer when no answer came.
        EXPECT_TRUE(fetch.Body.isEmpty());
    }
}

TEST_F(HTTPClientTest, HeadersAndPostBodyReachTheServerAndTheNextGetCarriesNoBody) {
    THTTPRequest post;
    post.Method = THTTPMethod::Post;
    post.URL = URL(QStringLiteral("/echo"));
    post.Headers = {{"Content-Type", "application/json"},
                    {"DNT", "1"},
                    {"Referer", "http://origin.example/"},
                    {"Cookie", "a=1; b=2"},
                    {"User-Agent", "Corvalune test"}};
    // 2008 bytes, long enough for an HTTP library to ask with Expect: 100-continue before it sends
    // the body. The check below wants it sent at once.
    post.Body = QByteArray("{\"q\":\"") + QByteArray(2000, 'x') + "\"}";
    const TFetch posted = Fetch(FClient, post);
    ASSERT_EQ(posted.Response.Error, THTTPError::None) << qPrintable(posted.Response.ErrorText);
    // /echo gives back the method on a line, then the headers, an empty line and the body, which
    // is the layout the checks here rely on.
    EXPECT_TRUE(posted.Body.startsWith("POST\n"));
    for (const char* line :
         {"Content-Type: application/json", "DNT: 1", "Referer: http://origin.example/", "Cookie: a=1; b=2",
          "User-Agent: Corvalune test", "Accept-Encoding: gzip, deflate, identity"}) {
        SCOPED_TRACE(line);
        // The line end belongs to the search, so a value with something added behind it does not
        // match.
        EXPECT_TRUE(posted.Body.contains(QByteArray(line) + '\n'));
    }
    EXPECT_FALSE(posted.Body.contains("Expect:")) << "a long body is sent without a 100-continue round trip";
    EXPECT_TRUE(posted.Body.endsWith("\n\n" + post.Body));

    // Sent by the same client on purpose: a method, body or header left over from the POST would
    // show up in this echo.
    THTTPRequest get;
    get.URL = URL(QStringLiteral("/echo"));
    get.Encoding = TContentEncoding::Identity;
    const TFetch got = Fetch(FClient, get);
    ASSERT_EQ(got.Response.Error, THTTPError::None) << qPrintable(got.Response.ErrorText);
    EXPECT_TRUE(got.Body.startsWith("GET\n"));
    EXPECT_TRUE(got.Body.contains("Accept-Encoding: identity\n"));
    EXPECT_FALSE(got.Body.contains("Content-Length")) << "nothing of the POST is left on the client";
    EXPECT_FALSE(got.Body.contains("Cookie")) << "headers belong to one request";
}

TEST_F(HTTPClientTest, EverySetCookieHeaderArrivesInOrder) {
    const TFetch fetch = Get(FClient, URL(QStringLiteral("/cookies")));
    ASSERT_EQ(fetch.Response.Error, THTTPError::None);
    // The values come as a list, not joined by commas as for other headers, because a cookie may
    // contain a comma itself, for instance in its Expires date.
    EXPECT_EQ(fetch.Response.HeaderValues("set-cookie"), (QList<QByteArray> {"a=1; Path=/", "b=2; Path=/"}));
}

TEST_F(HTTPClientTest, RedirectIsReportedAndNeverFollowed) {
    struct TCase {
        const char* Name;
        // Sent by the peer as it stands; Target is what the client has to make of it.
        QString Location;
        QString Target;
        QString Scheme;
        // Of the request's address; the target inherits it when the Location has none.
        QString Fragment;
    };
    const QString peerPort = QString::number(FPeer->Port(QStringLiteral("http")));
    // Targets are resolved against the address of the request, whose path is /redirect. So "other"
    // replaces the last segment and gives /other, /a/b/../c shrinks to /a/c, and //localhost takes
    // over the scheme http. A fragment in the Location wins over the request's own: /b#top asked
    // with #part stays /b#top, while /b becomes /b#part.
    const TCase cases[] = {
        {"relative", QStringLiteral("/status/200"), URL(QStringLiteral("/status/200")),
         QStringLiteral("http")},
        {"to_https", QStringLiteral("https://secure.example/a"), QStringLiteral("https://secure.example/a"),
         QStringLiteral("https")},
        {"to_ftp", QStringLiteral("ftp://files.example/x"), QStringLiteral("ftp://files.example/x"),
         QStringLiteral("ftp")},
        {"sibling_path", QStringLiteral("other"), URL(QStringLiteral("/other")), QStringLiteral("http")},
        {"dot_segments", QStringLiteral("/a/b/../c"), URL(QStringLiteral("/a/c")), QStringLiteral("http")},
        {"scheme_relative", QStringLiteral("//localhost:%1/x").arg(peerPort),
         QStringLiteral("http://localhost:%1/x").arg(peerPort), QStringLiteral("http")},
        {"own_fragment", QStringLiteral("/b#top"), URL(QStringLiteral("/b#top")), QStringLiteral("http")},
        {"fragment_inherited", QStringLiteral("/b"), URL(QStringLiteral("/b#part")), QStringLiteral("http"),
         QStringLiteral("#part")},
        {"own_fragment_wins", QStringLiteral("/b#top"), URL(QStringLiteral("/b#top")), QStringLiteral("http"),
         QStringLiteral("#part")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fragment is added behind the encoded Location and so belongs to the request:
        // own_fragment_wins asks for /redirect?to=%2Fb%23top#part.
        const TFetch fetch =
            Get(FClient, URL(QStringLiteral("/redirect?to=") +
                             QString::fromLatin1(QUrl::toPercentEncoding(c.Location)) + c.Fragment));
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(fetch.Response.Code, 302);
        EXPECT_EQ(fetch.Body, "moved") << "the redirect's own body, not the target's";
        // The header keeps the text the server sent; the resolved address is found in RedirectURL.
        EXPECT_EQ(fetch.Response.HeaderValue("Location"), c.Location.toUtf8());
        EXPECT_EQ(fetch.Response.RedirectURL, c.Target);
        EXPECT_EQ(fetch.Response.RedirectScheme, c.Scheme);
    }
}

// A secure page may send the reader to plain http: the client names the target and its scheme, and
// the caller decides.
TEST_F(HTTPClientTest, RedirectFromHTTPSToPlainHTTPNamesThePlainTarget) {
    // Without the peer's CA the https request would end with a rejected certificate before any
    // redirect arrived.
    FClient.SetCAFile(FPeer->CAFile());
    const QString plain = URL(QStringLiteral("/status/200"));
    const TFetch fetch = Get(
        FClient, URL(QStringLiteral("/redirect?to=") + QString::fromLatin1(QUrl::toPercentEncoding(plain)),
                     QStringLiteral("trusted"), QStringLiteral("localhost")));
    ASSERT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
    EXPECT_EQ(fetch.Response.Code, 302);
    EXPECT_EQ(fetch.Response.RedirectURL, plain);
    EXPECT_EQ(fetch.Response.RedirectScheme, QStringLiteral("http"));
    // The check describes the https connection that delivered the redirect. The plain target was
    // not contacted.
    EXPECT_EQ(fetch.Response.Certificate.Stage, TCertificateStage::Verified);
}

TEST_F(HTTPClientTest, FramingOfTheAnswerDecidesWhereItsBodyEnds) {
    struct TCase {
        const char* Name;
        THTTPMethod Method;
        QByteArray Answer;
        int Code;
        const char* Reason;
        QByteArray Body;
    };
    // Bytes behind the announced end are not part of the body: with length 2, okEXTRA gives ok.
    // Chunked coding goes before any length, even a malformed one. Chunk sizes are hexadecimal and
    // may carry extensions: "5;a=b" and "3 ; n" give hello and !!!, and A stands for ten bytes.
    // Repeated lengths are accepted if they mean the same number, as 2 and 02 do. A trailer that
    // looks like a status line must not replace the code 200.
    const TCase cases[] = {
        {"no_reason_phrase", THTTPMethod::Get, "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", 200, "", "ok"},
        {"empty_reason_phrase", THTTPMethod::Get, "HTTP/1.1 404 \r\nContent-Length: 2\r\n\r\nno", 404, "",
         "no"},
        {"reason_with_spaces", THTTPMethod::Get, "HTTP/1.1 200 All Is Well\r\nContent-Length: 2\r\n\r\nok",
         200, "All Is Well", "ok"},
        {"lower_case_length_stops_the_body", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\nokEXTRA", 200, "OK", "ok"},
        {"old_server_reads_to_close", THTTPMethod::Get, "HTTP/1.0 200 OK\r\n\r\nuntil the end", 200, "OK",
         "until the end"},
        {"no_length_reads_to_close", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nuntil the end", 200, "OK", "until the end"},
        {"no_content_has_no_body", THTTPMethod::Get, "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n",
         204, "No Content", ""},
        {"not_modified_has_no_body", THTTPMethod::Get,
         "HTTP/1.1 304 Not Modified\r\nContent-Length: 5\r\n\r\n", 304, "Not Modified", ""},
        {"head_has_no_body", THTTPMethod::Head, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n", 200, "OK",
         ""},
        {"chunked_wins_over_length", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nTransfer-Encoding: chunked\r\n\r\n"
         "5\r\nhello\r\n0\r\n\r\n",
         200, "OK", "hello"},
        {"chunked_with_a_broken_length", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nContent-Length: 1, 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         200, "OK", "ok"},
        {"repeated_equal_lengths", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 02, 2\r\n\r\nokEXTRA", 200, "OK", "ok"},
        {"chunk_extensions", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;a=b\r\nhello\r\n3 ; n=\"q\"\r\n!!!\r\n"
         "0;last\r\n\r\n",
         200, "OK", "hello!!!"},
        {"upper_case_hex_size", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n", 200, "OK",
         "0123456789"},
        {"identity_coding", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: 2\r\n\r\nok", 200, "OK", "ok"},
        {"trailers_after_the_last_chunk", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\nX-Sum: 1\r\n\r\n", 200, "OK",
         "ok"},
        {"trailer_like_a_status_line", THTTPMethod::Get,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\nHTTP/1.1 500 Gotcha: "
         "x\r\n\r\n",
         200, "OK", "ok"},
        {"interim_answers_are_skipped", THTTPMethod::Get,
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\n"
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         200, "OK", "ok"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPRequest request;
        request.Method = c.Method;
        request.URL = RawURL(c.Answer);
        // Counts the calls for this row. In the row with interim answers, the 100 and the 103 must
        // not call the hook, so that a caller does not decide on headers that are not the final
        // ones.
        int hookCalls = 0;
        request.OnHeaders = [&hookCalls](const THTTPResponse&) {
            ++hookCalls;
            return true;
        };
        const TFetch fetch = Fetch(FClient, request);
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(fetch.Response.Code, c.Code);
        EXPECT_EQ(fetch.Response.ReasonPhrase, QString::fromLatin1(c.Reason));
        EXPECT_EQ(fetch.Body, c.Body);
        EXPECT_EQ(hookCalls, 1) << "only the final answer's headers reach the hook";
        EXPECT_TRUE(fetch.Response.HeaderValue("Link").isEmpty())
            << "an interim answer's headers are dropped";
    }
}

TEST_F(HTTPClientTest, FieldLinesAreReadAsTheyAreFolded) {
    struct TCase {
        const char* Name;
        QByteArray Fields;
        const char* Field;
        QByteArray Value;
    };
    // A line that starts with a space or a tab continues the one before it and is joined by a
    // single space: "one", " two" and "\tthree" give "one two three". Blanks around a value are
    // cut off, those inside stay. The last row makes sure that an empty value does not swallow the
    // next field.
    const TCase cases[] = {
        {"any_case", "x-thing: a\r\n", "X-Thing", "a"},
        {"no_space_after_colon", "X-Thing:a\r\n", "x-thing", "a"},
        {"spaces_around_the_value", "X-Thing: \t a b \t\r\n", "X-Thing", "a b"},
        {"folded_line", "X-Thing: one\r\n two\r\n\tthree\r\n", "X-Thing", "one two three"},
        {"empty_value", "X-Thing:\r\nX-Other: b\r\n", "X-Other", "b"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Content-Length follows the tested fields, so the body comes out as "ok" only if the
        // parser finds its way back to the next field.
        const TFetch fetch =
            Get(FClient, RawURL("HTTP/1.1 200 OK\r\n" + c.Fields + "Content-Length: 2\r\n\r\nok"));
        ASSERT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(fetch.Response.HeaderValue(c.Field), c.Value);
        EXPECT_EQ(fetch.Body, "ok");
    }
}

TEST_F(HTTPClientTest, AnswersWithBrokenFramingFail) {
    struct TCase {
        const char* Name;
        QByteArray Answer;
        THTTPError Error;
    };
    // Contradictory or unreadable headers are a ProtocolError; a body that breaks off or has an
    // unreadable chunk size is ReceiveFailed. Chunk size 10 means sixteen bytes, of which five
    // came. The overflowing size exceeds 64 bits, and a parser that lost its upper digits would
    // read 5 and accept hello. Unlike in the test above, the repeated lengths here name different
    // numbers, so the end of the body is unknown.
    const TCase cases[] = {
        {"body_shorter_than_its_length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort",
         THTTPError::ReceiveFailed},
        {"final_chunk_missing", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n",
         THTTPError::ReceiveFailed},
        {"chunk_cut_short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nhello",
         THTTPError::ReceiveFailed},
        {"chunk_size_overflows",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "10000000000000000000005\r\nhello\r\n0\r\n\r\n",
         THTTPError::ReceiveFailed},
        {"chunk_size_not_hex",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n",
         THTTPError::ReceiveFailed},
        {"lengths_differ", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nhello",
         THTTPError::ProtocolError},
        {"lengths_differ_in_one_field", "HTTP/1.1 200 OK\r\nContent-Length: 2, 5\r\n\r\nhello",
         THTTPError::ProtocolError},
        {"length_not_a_number", "HTTP/1.1 200 OK\r\nContent-Length: five\r\n\r\nhello",
         THTTPError::ProtocolError},
        {"length_with_a_sign", "HTTP/1.1 200 OK\r\nContent-Length: +2\r\n\r\nhello",
         THTTPError::ProtocolError},
        {"length_negative", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nhello", THTTPError::ProtocolError},
        {"length_with_trailing_text", "HTTP/1.1 200 OK\r\nContent-Length: 2x\r\n\r\nhello",
         THTTPError::ProtocolError},
        {"space_before_the_colon", "HTTP/1.1 200 OK\r\nContent-Length : 2\r\n\r\nhello",
         THTTPError::ProtocolError},
        {"not_http_at_all", "SSH-2.0-OpenSSH_9.2\r\n", THTTPError::ProtocolError},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFetch fetch = Get(FClient, RawURL(c.Answer));
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        EXPECT_FALSE(fetch.Response.ErrorText.isEmpty());
    }
    // The same client has just failed in each row, and none of that may affect an ordinary
    // request.
    const TFetch after = Get(FClient, URL(QStringLiteral("/status/200")));
    EXPECT_EQ(after.Response.Error, THTTPError::None) << qPrintable(after.Response.ErrorText);
}

TEST_F(HTTPClientTest, ConnectionIsReusedOnlyAfterAFullyReadKeptAnswer) {
    // /conn answers with a number that stands for the connection it was asked on, so equal numbers
    // mean that the connection was used again.
    auto connection = [this](const QString& aPath) {
        const TFetch fetch = Get(FClient, URL(aPath));
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        return std::pair(fetch.Body.toInt(), fetch.Response.KeepAlive);
    };
    // The server announces that it closes this connection, so KeepAlive is false and the next
    // request has to get another number.
    const auto [closing, closingKept] = connection(QStringLiteral("/conn?close=1"));
    EXPECT_FALSE(closingKept);
    const auto [fresh, freshKept] = connection(QStringLiteral("/conn"));
    EXPECT_TRUE(freshKept);
    EXPECT_NE(fresh, closing) << "the closed connection is not used again";

    THTTPRequest unread;
    unread.URL = URL(QStringLiteral("/big?n=100000"));
    // Leaves a body of 100000 bytes unread on the connection that was called fresh. If that were
    // kept, the rest of the body would be taken for the start of the next answer.
    unread.OnHeaders = [](const THTTPResponse&) { return false; };
    ASSERT_EQ(Fetch(FClient, unread).Response.Error, THTTPError::StoppedByHeaderHook);
    EXPECT_NE(connection(QStringLiteral("/conn")).first, fresh) << "an unread body ends its connection";
}

TEST_F(HTTPClientTest, CompressedBodiesAreInflatedOnlyWhenAskedFor) {
    struct TCase {
        const char* Name;
        const char* Path;
        TContentEncoding Encoding;
        THTTPError Error;
        QByteArray Body;
    };
    // Servers send deflate both with and without the zlib wrapper, and both have to be read. The
    // name of the coding counts in any case, and x-gzip means gzip. With Identity the bytes of
    // /badgzip are handed over as they are, so nothing can fail to inflate.
    const TCase cases[] = {
        {"gzip", "/gzip", TContentEncoding::Compressed, THTTPError::None, PeerText()},
        {"deflate", "/deflate", TContentEncoding::Compressed, THTTPError::None, PeerText()},
        {"raw_deflate", "/deflate?raw=1", TContentEncoding::Compressed, THTTPError::None, PeerText()},
        {"gzip_old_name", "/gzip?e=x-gzip", TContentEncoding::Compressed, THTTPError::None, PeerText()},
        {"gzip_upper_case", "/gzip?e=GZIP", TContentEncoding::Compressed, THTTPError::None, PeerText()},
        {"broken_gzip", "/badgzip", TContentEncoding::Compressed, THTTPError::DecompressionFailed, {}},
        {"broken_gzip_as_identity", "/badgzip", TContentEncoding::Identity, THTTPError::None,
         "this is not gzip"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPRequest request;
        request.URL = URL(QString::fromLatin1(c.Path));
        request.Encoding = c.Encoding;
        const TFetch fetch = Fetch(FClient, request);
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        // After a failed inflation the body is not compared, as a part of it may already have been
        // delivered.
        if (c.Error == THTTPError::None) {
            EXPECT_EQ(fetch.Body, c.Body);
        }
    }
}

TEST_F(HTTPClientTest, BodyCapStopsLongCompressedAndChunkedBodies) {
    struct TCase {
        const char* Name;
        const char* Path;
        THTTPError Error;
    };
    // The cap itself is still allowed: 1000 bytes pass, 1001 fail. For compressed answers the
    // inflated size counts, so a small transfer that grows to 1000000 bytes is stopped. A chunked
    // body has no announced length and has to be counted while it arrives.
    const TCase cases[] = {
        {"exactly_the_cap", "/big?n=1000", THTTPError::None},
        {"one_byte_over_by_length", "/big?n=1001", THTTPError::BodyTooLarge},
        {"chunked_without_length", "/chunked?n=5000", THTTPError::BodyTooLarge},
        {"inflates_to_the_cap", "/bomb?n=1000", THTTPError::None},
        {"inflates_past_the_cap", "/bomb?n=1000000", THTTPError::BodyTooLarge},
    };
    FClient.SetMaxBodySize(1000);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFetch fetch = Get(FClient, URL(QString::fromLatin1(c.Path)));
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        // Holds for the failed rows as well: what was delivered before the stop stays within the
        // cap.
        EXPECT_LE(fetch.Body.size(), 1000);
        if (c.Error == THTTPError::None) {
            EXPECT_EQ(fetch.Body.size(), 1000);
        }
    }
}

TEST_F(HTTPClientTest, ConnectionIsKeptForTheSameHostAndReplacedForAnother) {
    // Returns the number /conn gives for the connection used, so the comparisons below show when a
    // new one was opened.
    auto connection = [this](const QString& aHost) {
        const TFetch fetch = Get(FClient, URL(QStringLiteral("/conn"), QStringLiteral("http"), aHost));
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        return fetch.Body.toInt();
    };
    const int first = connection(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(connection(QStringLiteral("127.0.0.1")), first);
    // Both names lead to the same peer, but the client goes by the host as it stands in the
    // address and opens a new connection.
    const int other = connection(QStringLiteral("localhost"));
    EXPECT_NE(other, first);
    EXPECT_EQ(connection(QStringLiteral("localhost")), other);
    const int back = connection(QStringLiteral("127.0.0.1"));
    EXPECT_NE(back, first) << "only one connection is kept";
    FClient.Disconnect();
    // Even for the same host a new connection is needed once Disconnect has dropped the kept one.
    EXPECT_NE(connection(QStringLiteral("127.0.0.1")), back);
}

// Hosts changing faster than a millisecond apart: the connection kept is always the one to the host
// asked last, never the one before it.
TEST_F(HTTPClientTest, TheConnectionKeptIsAlwaysTheLastHostsOne) {
    auto connection = [this](const QString& aHost) {
        const TFetch fetch = Get(FClient, URL(QStringLiteral("/conn"), QStringLiteral("http"), aHost));
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        return fetch.Body.toInt();
    };
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const QString host = round % 2 == 0 ? QStringLiteral("127.0.0.1") : QStringLiteral("localhost");
        const int opened = connection(host);
        // If the kept connection were still the one to the previous host, this second request
        // would need a new one and bring back another number.
        EXPECT_EQ(connection(host), opened);
    }
}

// A kept connection the server dropped as the next request went out: a GET or a HEAD goes again
// once over a new connection; a new connection that breaks is reported.
TEST_F(HTTPClientTest, ARequestOnADroppedKeptConnectionGoesAgainOnANewOne) {
    struct TCase {
        const char* Name;
        THTTPMethod Method;
        bool Kept;
        THTTPError Error;
        int Arrivals;
    };
    // Two arrivals mean that the request went out on the kept connection, was dropped and was sent
    // once more. On a new connection the same loss is final: one arrival and ReceiveFailed.
    const TCase cases[] = {
        {"get_on_a_kept_connection", THTTPMethod::Get, true, THTTPError::None, 2},
        {"head_on_a_kept_connection", THTTPMethod::Head, true, THTTPError::None, 2},
        {"get_on_a_new_connection", THTTPMethod::Get, false, THTTPError::ReceiveFailed, 1},
    };
    // Gives each run of the test in one process, as with --gtest_repeat, paths of its own, so that
    // /seen does not count arrivals of an earlier run.
    static int round = 0;
    ++round;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = QStringLiteral("/hangup?k=%1-%2").arg(QString::fromLatin1(c.Name)).arg(round);
        // An ordinary request leaves a connection to reuse. The other branch has to drop one,
        // because the /seen request of the row before has left it open.
        if (c.Kept)
            ASSERT_EQ(Get(FClient, URL(QStringLiteral("/conn"))).Response.Error, THTTPError::None);
        else
            FClient.Disconnect();
        THTTPRequest request;
        request.Method = c.Method;
        request.URL = URL(path);
        const TFetch fetch = Fetch(FClient, request);
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        if (c.Error == THTTPError::None) {
            EXPECT_EQ(fetch.Response.Code, 200);
            // The repeated HEAD is still a HEAD: it must neither wait for the body nor deliver
            // one.
            EXPECT_EQ(fetch.Body, c.Method == THTTPMethod::Head ? QByteArray() : QByteArray("again"));
        }
        // /seen lists the paths that arrived, one on a line. Counting whole lines gives the number
        // of times this row's request reached the server.
        const TFetch seen = Get(FClient, URL(QStringLiteral("/seen")));
        ASSERT_EQ(seen.Response.Error, THTTPError::None);
        EXPECT_EQ(seen.Body.split('\n').count(path.toLatin1()), c.Arrivals);
    }
}

TEST_F(HTTPClientTest, SilentServerEndsWithReadTimeoutAndTheClientStaysUsable) {
    FClient.SetReadTimeout(1000);
    // /stall sends ten bytes of body and then stops, as the abort test shows, so the timeout has
    // to work in the middle of a body as well.
    for (const char* path : {"/silent", "/stall"}) {
        SCOPED_TRACE(path);
        const TFetch fetch = Get(FClient, URL(QString::fromLatin1(path)));
        EXPECT_EQ(fetch.Response.Error, THTTPError::ReadTimeout) << qPrintable(fetch.Response.ErrorText);
    }
    // A late answer to one of the requests given up must not be taken for this one's.
    const TFetch after = Get(FClient, URL(QStringLiteral("/status/200")));
    EXPECT_EQ(after.Response.Error, THTTPError::None) << qPrintable(after.Response.ErrorText);
}

TEST_F(HTTPClientTest, AbortFromAnotherThreadEndsABlockedRequestOnly) {
    std::promise<void> bodyStarted;
    // Waits until a part of the body has arrived, so that Abort meets a request that is running
    // and not one that has yet to start.
    std::thread stopper([&] {
        bodyStarted.get_future().wait();
        FClient.Abort();
    });
    bool signalled = false;
    THTTPRequest request;
    request.URL = URL(QStringLiteral("/stall"));
    request.OnWork = [&](int64_t aReceived) {
        // A promise can be fulfilled once; a second set_value would throw, and the work hook is
        // called repeatedly.
        if (aReceived > 0 && !signalled) {
            signalled = true;
            bodyStarted.set_value();
        }
        return true;
    };
    const TFetch fetch = Fetch(FClient, request);
    // If the request ended before any body came, the stopper would still be waiting and join would
    // never return.
    if (!signalled)
        bodyStarted.set_value();
    // Joined before the next request, so that Abort has surely been called and cannot hit that one
    // instead.
    stopper.join();
    EXPECT_EQ(fetch.Response.Error, THTTPError::Aborted) << qPrintable(fetch.Response.ErrorText);
    // The ten bytes that came before the abort stay with the caller.
    EXPECT_EQ(fetch.Body, QByteArray(10, 'z'));

    // An abort ends the request it met and leaves no mark on the client.
    const TFetch after = Get(FClient, URL(QStringLiteral("/status/200")));
    EXPECT_EQ(after.Response.Error, THTTPError::None) << qPrintable(after.Response.ErrorText);
}

TEST_F(HTTPClientTest, WorkHookThatSaysStopEndsTheRequest) {
    THTTPRequest request;
    request.URL = URL(QStringLiteral("/stall"));
    // Goes on while nothing has been received and says stop with the first bytes, so the request
    // ends in the body and not while connecting.
    request.OnWork = [](int64_t aReceived) { return aReceived == 0; };
    const TFetch fetch = Fetch(FClient, request);
    EXPECT_EQ(fetch.Response.Error, THTTPError::Aborted) << qPrintable(fetch.Response.ErrorText);
}

// The work hook hears of the body as it grows, to its last byte, and is not asked again and again
// while nothing new came.
TEST_F(HTTPClientTest, WorkHookHearsOfEveryNewPartOfTheBody) {
    std::vector<int64_t> heard;
    THTTPRequest request;
    request.URL = URL(QStringLiteral("/big?n=100000"));
    request.OnWork = [&](int64_t aReceived) {
        heard.push_back(aReceived);
        return true;
    };
    // The time is taken around the whole request because the number of repeated sizes allowed
    // below grows with it.
    const auto started = std::chrono::steady_clock::now();
    const TFetch fetch = Fetch(FClient, request);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
    ASSERT_FALSE(heard.empty());
    // Equal neighbours are still sorted, so repeats pass here and are limited separately.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    // The last call has to report the complete body; a hook that stopped hearing earlier would
    // leave a progress display short of its end.
    EXPECT_EQ(heard.back(), 100000);
    // A size heard again only after a pause of the work hook's interval (100 ms).
    const auto repeats =
        std::count_if(heard.begin() + 1, heard.end(),
                      [&, i = size_t {0}](int64_t aSize) mutable { return aSize == heard[i++]; });
    // Each size is compared with the one before it: 0, 4096, 4096, 100000 has one repeat. A
    // request of 250 ms may have 1 + 250 / 100 = 3, the extra one allowing for an interval that
    // was already running.
    EXPECT_LE(repeats, 1 + elapsed.count() / 100);
}

TEST_F(HTTPClientTest, HeaderHookSeesTheHeadersAndMayLeaveTheBodyUnread) {
    // The stopped request comes first, so the second also shows that the client can read a full
    // body after one it left unread.
    for (const bool readBody : {false, true}) {
        SCOPED_TRACE(readBody ? "read" : "stop");
        QByteArray seenType;
        int seenCode = 0;
        THTTPRequest request;
        request.URL = URL(QStringLiteral("/big?n=100000"));
        // Runs after the headers and before any body reaches the buffer. Its result decides
        // whether the body is read.
        request.OnHeaders = [&](const THTTPResponse& aResponse) {
            seenType = aResponse.HeaderValue("Content-Type");
            seenCode = aResponse.Code;
            return readBody;
        };
        const TFetch fetch = Fetch(FClient, request);
        EXPECT_EQ(seenType, "application/octet-stream");
        EXPECT_EQ(seenCode, 200);
        // The code stays in the response even if the hook stopped the request, so the caller can
        // still see what the server said.
        EXPECT_EQ(fetch.Response.Code, 200);
        EXPECT_EQ(fetch.Response.Error, readBody ? THTTPError::None : THTTPError::StoppedByHeaderHook);
        EXPECT_EQ(fetch.Body.size(), readBody ? 100000 : 0);
    }
}

TEST_F(HTTPClientTest, ServerLoginUsesTheGivenCredentials) {
    struct TCase {
        const char* Name;
        QString Username;
        QString Password;
        int Code;
    };
    // The order matters: the wrong password follows the right one on the same client, so a login
    // remembered from the row before would turn the last 401 into a 200.
    const TCase cases[] = {
        {"none", {}, {}, 401},
        {"right", QStringLiteral("user"), QStringLiteral("secret"), 200},
        {"wrong", QStringLiteral("user"), QStringLiteral("guess"), 401},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPRequest request;
        request.URL = URL(QStringLiteral("/auth"));
        request.Username = c.Username;
        request.Password = c.Password;
        const TFetch fetch = Fetch(FClient, request);
        // A refused login is an answer like any other: no error, code 401 and the server's
        // challenge in the headers.
        EXPECT_EQ(fetch.Response.Error, THTTPError::None) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(fetch.Response.Code, c.Code);
        if (c.Code == 401) {
            EXPECT_EQ(fetch.Response.HeaderValue("WWW-Authenticate"), "Basic realm=\"corvalune\"");
        }
    }
}

TEST_F(HTTPClientTest, ProxiesCarryTheRequestWithTheirCredentials) {
    struct TCase {
        const char* Name;
        TProxyKind Kind;
        const char* Port;
        const char* Password;
        QString URL;
        THTTPError Error;
        QByteArray Body;
    };
    const QString throughSocks =
        QStringLiteral("http://web.peer.test:%1/status/200").arg(FPeer->Port(QStringLiteral("http")));
    // An HTTP proxy gets the full address in the request and answers with what it received,
    // credentials included. Names below .invalid can never be resolved, so that row passes only if
    // the client leaves the host to the proxy. With SOCKS5 a wrong password has to show as
    // ProxyFailed and not as an error of the web server.
    const TCase cases[] = {
        {"http_basic", TProxyKind::HTTP, "http", "pass", QStringLiteral("http://example.invalid/page"),
         THTTPError::None, "proxied http://example.invalid/page auth=Basic dXNlcjpwYXNz"},
        // The name exists only for the proxy: it must not be resolved here.
        {"socks5_resolves_names", TProxyKind::SOCKS5, "socks5", "pass", throughSocks, THTTPError::None,
         "status 200"},
        {"socks5_wrong_password",
         TProxyKind::SOCKS5,
         "socks5",
         "nope",
         throughSocks,
         THTTPError::ProxyFailed,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new client for each row, so that no connection opened through the proxy of the row
        // before can serve this one.
        THTTPClient client;
        THTTPProxy proxy;
        proxy.Kind = c.Kind;
        proxy.Host = QStringLiteral("127.0.0.1");
        // The peer's ordinary http port doubles as the HTTP proxy, while SOCKS5 has a port of its
        // own.
        proxy.Port = static_cast<uint16_t>(FPeer->Port(QString::fromLatin1(c.Port)));
        proxy.Username = QStringLiteral("user");
        proxy.Password = QString::fromLatin1(c.Password);
        proxy.BasicAuth = true;
        client.SetProxy(proxy);
        const TFetch fetch = Get(client, c.URL);
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(fetch.Body, c.Body);
    }
}

TEST_F(HTTPClientTest, CertificatesAreVerifiedAndOnlyTheAcceptedOnePassesForItsHost) {
    struct TCase {
        const char* Name;
        // Names both the port that shows the certificate and the fingerprint to expect from it.
        const char* Certificate;
        const char* Host;
        bool GiveCA;
        // The caller's remembered exception: this certificate for this host; none when empty.
        const char* AcceptCertificate;
        const char* AcceptHost;
        THTTPError Error;
        // Tells where the verification ended, and stays that way when the hook accepts the
        // certificate: an accepted self-signed one has stage Chain and no request error.
        TCertificateStage Stage;
        int ErrorCode;
    };
    const TCase cases[] = {
        {"trusted", "trusted", "localhost", true, "", "", THTTPError::None, TCertificateStage::Verified,
         X509_V_OK},
        {"trusted_by_address", "trusted", "127.0.0.1", true, "", "", THTTPError::None,
         TCertificateStage::Verified, X509_V_OK},
        {"ca_not_given", "trusted", "localhost", false, "", "", THTTPError::CertificateRejected,
         TCertificateStage::Chain, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY},
        {"self_signed", "selfsigned", "localhost", true, "", "", THTTPError::CertificateRejected,
         TCertificateStage::Chain, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        {"expired", "expired", "localhost", true, "", "", THTTPError::CertificateRejected,
         TCertificateStage::Chain, X509_V_ERR_CERT_HAS_EXPIRED},
        {"wrong_host", "wronghost", "localhost", true, "", "", THTTPError::CertificateRejected,
         TCertificateStage::HostMismatch, X509_V_ERR_HOSTNAME_MISMATCH},
        {"self_signed_accepted", "selfsigned", "localhost", true, "selfsigned", "localhost", THTTPError::None,
         TCertificateStage::Chain, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        {"accepted_for_another_host", "selfsigned", "127.0.0.1", true, "selfsigned", "localhost",
         THTTPError::CertificateRejected, TCertificateStage::Chain, X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT},
        {"another_certificate_accepted", "expired", "localhost", true, "selfsigned", "localhost",
         THTTPError::CertificateRejected, TCertificateStage::Chain, X509_V_ERR_CERT_HAS_EXPIRED},
        {"wrong_host_accepted", "wronghost", "localhost", true, "wronghost", "localhost", THTTPError::None,
         TCertificateStage::HostMismatch, X509_V_ERR_HOSTNAME_MISMATCH},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPClient client;
        if (c.GiveCA)
            client.SetCAFile(FPeer->CAFile());
        int hookCalls = 0;
        const QByteArray accepted = FPeer->Fingerprint(QString::fromLatin1(c.AcceptCertificate));
        const QString acceptedHost = QString::fromLatin1(c.AcceptHost);
        // The hook refers to variables of this loop pass, so its client must not be used beyond
        // it. The isEmpty test keeps a row without an exception from matching a check that has no
        // fingerprint either.
        client.SetCertificateHook([&](const TCertificateCheck& aCheck) {
            ++hookCalls;
            return !accepted.isEmpty() && aCheck.Fingerprint == accepted && aCheck.Host == acceptedHost;
        });
        const TFetch fetch =
            Get(client, URL(QStringLiteral("/status/200"), QString::fromLatin1(c.Certificate),
                            QString::fromLatin1(c.Host)));
        const TCertificateCheck& check = fetch.Response.Certificate;
        EXPECT_EQ(fetch.Response.Error, c.Error) << qPrintable(fetch.Response.ErrorText);
        EXPECT_EQ(check.Stage, c.Stage);
        EXPECT_EQ(check.ErrorCode, c.ErrorCode) << qPrintable(check.ErrorText);
        EXPECT_EQ(check.Host, QString::fromLatin1(c.Host));
        EXPECT_EQ(check.Fingerprint, FPeer->Fingerprint(QString::fromLatin1(c.Certificate)));
        // A verified certificate is not put to the hook. Any other is shown to it once, whether it
        // accepts or not.
        EXPECT_EQ(hookCalls, c.Stage == TCertificateStage::Verified ? 0 : 1);
        // Marks a connection that exists only because of the exception, so a caller can tell it
        // from a verified one.
        EXPECT_EQ(check.AcceptedByHook,
                  c.Error == THTTPError::None && c.Stage != TCertificateStage::Verified);
        // After a rejection the body has to be empty: nothing may be fetched over a connection
        // whose certificate was refused.
        EXPECT_EQ(fetch.Body, c.Error == THTTPError::None ? QByteArray("status 200") : QByteArray());
        if (c.Error != THTTPError::None) {
            // The reason of the check is also the error text of the request, so a caller that
            // shows only the latter still names the certificate's problem.
            EXPECT_EQ(fetch.Response.ErrorText, check.ErrorText);
        }
    }
}

TEST_F(HTTPClientTest, KeptTLSConnectionKeepsItsCertificateCheck) {
    FClient.SetCAFile(FPeer->CAFile());
    const TFetch first =
        Get(FClient, URL(QStringLiteral("/conn"), QStringLiteral("trusted"), QStringLiteral("localhost")));
    // No handshake takes place on a reused connection, so nothing is verified anew. The client has
    // to carry over the result of the first request, or this response would have an empty
    // certificate check.
    const TFetch second =
        Get(FClient, URL(QStringLiteral("/conn"), QStringLiteral("trusted"), QStringLiteral("localhost")));
    ASSERT_EQ(first.Response.Error, THTTPError::None) << qPrintable(first.Response.ErrorText);
    ASSERT_EQ(second.Response.Error, THTTPError::None) << qPrintable(second.Response.ErrorText);
    EXPECT_EQ(first.Body, second.Body) << "the TLS connection is kept";
    EXPECT_EQ(second.Response.Certificate.Stage, TCertificateStage::Verified);
    EXPECT_EQ(second.Response.Certificate.Fingerprint, FPeer->Fingerprint(QStringLiteral("trusted")));
}

} // namespace
