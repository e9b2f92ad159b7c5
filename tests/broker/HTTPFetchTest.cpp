/*
 * Runs the fetch worker, TDownloadManagerChildThread, against a local peer server and checks what
 * the fetched elements end with. The HTTPFetch fixture starts the peer once for a suite and gives
 * each test its own fake hub. Queue hands an element to the worker, which runs in its own thread;
 * Fetch also waits for the end and places the element again after a redirect. Tests set up the hub
 * first and drop the worker when a later round needs new settings. HTTPFetchQuestions plays the
 * user: queue an element, answer the question the worker waits on, then wait for the end.
 */
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeFetchWorkerServices.h"
#include "broker/fetch/DownloadManagerChildThread.h"
#include "core/ContentType.h"
#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "resources/CacheControl.h"
#include "resources/ResourceOwner.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"
#include "support/TestCertificates.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; the fetches end long before.
constexpr int EndLimitMs = 60000;

// 45 bytes repeated 40 times, 1800 bytes in all. The rows look for the whole of it in the body, so
// it has to stay equal to the text the peer sends.
const QByteArray Text = QByteArray("The quick brown fox jumps over the lazy dog.\n").repeated(40);

// The document that owns a fetched element: its reload state and the form it submits.
class TFetchDocument final : public TResourceOwner {
public:
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return 1; }
    [[nodiscard]] bool IsReloading() const override { return Reloading; }
    // Without form fields it returns false and leaves the out parameters alone. Otherwise the
    // caller gets a list of its own, filled from FormData, so the worker does not work on the
    // document's list. The content type parameter is not filled in either case.
    [[nodiscard]] bool CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                           std::unique_ptr<TContentType>&,
                                           int32_t& aCodePage) const override {
        if (FormData.Count() == 0)
            return false;
        aFormDataSetList = std::make_unique<TFormDataSetList>();
        aFormDataSetList->CopyFrom(&FormData);
        // 65001 is the Windows code page number of UTF-8; the form test relies on it when it
        // expects the "ë" of a field back as UTF-8.
        aCodePage = 65001;
        return true;
    }

    // Set it before the document is added to an element that gets queued: from then on the
    // worker's thread may ask for it.
    bool Reloading = false;
    TFormDataSetList FormData;
};

class HTTPFetch : public ::testing::Test {
protected:
    // Runs once for each suite built on this fixture, the derived ones included, so each suite has
    // its own peer. The certificates come before the peer because the peer's arguments are taken
    // from them. A failure is kept in PeerError, as SetUp is where it can fail each test.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        UseTexts.emplace(&Texts);
        // tests/peers/fetch_peer.py with one plain port and an HTTPS port for each test certificate.
        Certificates = std::make_unique<TTestCertificates>();
        Peer = std::make_unique<TPeerProcess>();
        PeerError = Certificates->Make();
        if (PeerError.isEmpty())
            PeerError = Peer->Start(TestPath(FETCH_PEER_SCRIPT), Certificates->TLSArguments());
    }

    // Takes things down in the reverse order of SetUpTestSuite, so that the peer has ended before
    // the certificates it was started with go.
    static void TearDownTestSuite() {
        Peer.reset();
        Certificates.reset();
        UseTexts.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        // Stops a test here with the reason, instead of letting each fetch fail against a peer
        // that is not running.
        ASSERT_TRUE(PeerError.isEmpty()) << PeerError.toStdString();
        // A high value, so that this setting does not end a fetch in tests about something else. A
        // table row that is about the setting puts its own value in its place.
        Hub.Config.HTTP_cfg.ReadTimeOut = 600000;
        Hub.CAFile = Certificates->CAFile();
    }

    [[nodiscard]] static QString URL(const QString& aPath, const QString& aServer = u"http"_s,
                                     const QString& aHost = u"127.0.0.1"_s) {
        const QString scheme = aServer == u"http"_s ? u"http"_s : u"https"_s;
        // The path has to go in last. It may hold escapes such as "%3B", and a later arg call
        // would take the "%3" in it for a place to fill.
        return u"%1://%2:%3%4"_s.arg(scheme, aHost).arg(Peer->Port(aServer)).arg(aPath);
    }

    // Queues a new element on the worker, which is made and started with its first element.
    // aPrepare sets the element up before any worker can see it.
    TFakeFetchElement& Queue(int32_t aKind, const QString& aURL,
                             const std::function<void(TFakeFetchElement&)>& aPrepare = {}) {
        // The ID is one more than the number of elements so far, so the first element has ID 1.
        // The old copies that tests make themselves use 100 to stay clear of these.
        Elements.push_back(std::make_unique<TFakeFetchElement>(static_cast<uint32_t>(Elements.size() + 1),
                                                               aKind, aURL, Hub));
        // The vector holds pointers, so this reference stays valid when later calls make the
        // vector grow. Tests rely on that when they keep an element while queueing the next.
        TFakeFetchElement& element = *Elements.back();
        if (aPrepare)
            aPrepare(element);
        if (!Worker) {
            Worker = std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
            element.SetDownloaderThread(Worker.get());
            // The element is added before the thread starts, so the worker finds work as soon as
            // it runs.
            Worker->AddResource(&element);
            Worker->Start();
        } else {
            Worker->AddResource(&element);
        }
        return element;
    }

    // The worker's thread changes the count, so it is read under the hub's lock.
    [[nodiscard]] int Requeues() {
        const std::lock_guard guard(Hub.Lock);
        return Hub.Requeues;
    }

    // Fetches one element to its end, placing it again after each redirect as the dispatcher does.
    TFakeFetchElement& Fetch(int32_t aKind, const QString& aURL,
                             const std::function<void(TFakeFetchElement&)>& aPrepare = {}) {
        // Taken before the element is queued. The worker may send it back at once, and a count
        // read after that would hide the redirect and leave the loop waiting until the limit.
        int requeues = Requeues();
        TFakeFetchElement& element = Queue(aKind, aURL, aPrepare);
        // Each round waits for one of two things: the element ended, or the worker gave it back
        // after a redirect. A fetch that is redirected once goes through the loop twice.
        for (;;) {
            EXPECT_TRUE(
                Hub.WaitUntil([&] { return element.Ends() > 0 || Requeues() > requeues; }, EndLimitMs));
            // The second condition is the time limit: neither event came and the expectation above
            // has already failed, so the element is returned as it is instead of waiting again.
            if (element.Ends() > 0 || Requeues() == requeues)
                return element;
            // The new count becomes the mark before the element is handed over again, for the same
            // reason as at the start: the next redirect may come at once.
            requeues = Requeues();
            element.SetStatus(TResourceElement::LOADING);
            element.SetDownloaderThread(Worker.get());
            Worker->AddResource(&element);
        }
    }

    static inline TFetchTexts Texts;
    static inline std::optional<TScopedUITextSource> UseTexts;
    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline QString PeerError;

    // Declared before the elements and the worker, and so destroyed after them; both are made with
    // a reference or pointer to it.
    TFakeFetchWorkerServices Hub;
    // Outlive the elements they own.
    std::vector<std::unique_ptr<TFetchDocument>> Documents;
    // The worker goes first: it may still hand results to these.
    std::vector<std::unique_ptr<TFakeFetchElement>> Elements;
    std::unique_ptr<TDownloadManagerChildThread> Worker;
};

// The place also settles what else is checked: Body demands an element that is not yet decoded,
// Page one that is decoded already, has the type text/html and shows the connection error heading.
enum class TWhere { Body, Page, Error };

// Most rows fill the fields by position, so the order must not change and a new field belongs at
// the end with a default. The slow server row, for example, ends in 0, -1, nullptr, 0, 0, 1000,
// and its 1000 lands in ConfigReadTimeOut.
struct TFetchCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold nothing but
    // letters, digits and underscores.
    const char* Name;
    // In the rows 2 is a page and 1 an image. The difference matters when a fetch fails: the same
    // 404 gives a page a readable error page, and an image an error status.
    int32_t Kind;
    const char* Server;
    const char* Path;
    uint8_t Status;
    // Looked for in the raw body, the decoded error page or the element's response text.
    TWhere Where;
    QByteArray Expected;
    // The client's read time-out, which the hub sets; 0 keeps the client's default.
    int ReadTimeOut = 0;
    // A row about the cap sets it below the size it asks for: 5000 bytes against a cap of 1000
    // must fail.
    int64_t MaxBodySize = -1;
    // The content type that the hub answers with Action. Null leaves the hub's table of actions
    // empty for the row.
    const char* ActionType = nullptr;
    // Going by the rows, 1 saves, 2 opens and 3 hands over to the player, while 0 leaves the
    // choice to the answer's disposition: inline is shown, and an attached page goes to the
    // downloads.
    int32_t Action = 0;
    // The thread status the element was handed; 0: not looked at.
    uint32_t ThreadStatus = 0;
    // The setting, which bounds the connect only.
    int32_t ConfigReadTimeOut = 600000;
    // The deadline of one fetch; 0 keeps the setting's default.
    int32_t FetchDeadline = 0;
};

// Several rows come in twos that differ in a single value, such as the kind for /status/404 or the
// disposition for a page. They pin down what that value decides, so a change to one row usually
// calls for a look at its partner.
const TFetchCase FetchCases[] = {
    {"PageIsFetched", 2, "http", "/page", TResourceElement::PROCESSING, TWhere::Body, "<p>Hello</p>"},
    {"GzipBodyIsInflated", 1, "http", "/gzip", TResourceElement::PROCESSING, TWhere::Body, Text},
    {"DeflateBodyIsInflated", 1, "http", "/deflate", TResourceElement::PROCESSING, TWhere::Body, Text},
    {"CorruptGzipIsFetchedAgainAsIdentity", 1, "http", "/badgzip", TResourceElement::PROCESSING, TWhere::Body,
     Text},
    {"FailureOfTheRetryIsReported", 1, "http", "/badgzip-then-silent", TResourceElement::DOWNLOAD_ERROR,
     TWhere::Error, "Read timed out", 1000},
    {"SilentServerFailsAfterTheReadTimeOut", 1, "http", "/silent", TResourceElement::DOWNLOAD_ERROR,
     TWhere::Error, "Read timed out", 1000},
    {"SlowServerOutlastsTheConnectTimeOut", 1, "http", "/slow?ms=2500", TResourceElement::PROCESSING,
     TWhere::Body, "slow answer", 0, -1, nullptr, 0, 0, 1000},
    {"BodyOverTheCapFails", 1, "http", "/big?n=5000", TResourceElement::DOWNLOAD_ERROR, TWhere::Error,
     "larger than 1000 bytes", 0, 1000},
    {"NoContentFailsForAPage", 2, "http", "/status/204", TResourceElement::DOWNLOAD_ERROR, TWhere::Error,
     "204"},
    {"NoContentServesASafeBrowsingLookUp", 22, "http", "/status/204", TResourceElement::PROCESSING,
     TWhere::Body, ""},
    {"NotModifiedWithoutAnOldCopyFails", 1, "http", "/status/304", TResourceElement::DOWNLOAD_ERROR,
     TWhere::Error, "304"},
    {"NotFoundPageShowsTheErrorPage", 2, "http", "/status/404", TResourceElement::PROCESSING, TWhere::Page,
     "Not Found<br/>Error code : 404"},
    {"NotFoundImageFailsWithTheStatusLine", 1, "http", "/status/404", TResourceElement::DOWNLOAD_ERROR,
     TWhere::Error, "HTTP/1.1 404 Not Found"},
    {"UnauthorizedPageWithoutALoginChallengeFails", 2, "http", "/status/401",
     TResourceElement::DOWNLOAD_ERROR, TWhere::Error, "401"},
    {"RedirectToAFileIsRefused", 2, "http", "/tofile", TResourceElement::DOWNLOAD_ERROR, TWhere::Error,
     "file:///etc/passwd"},
    {"RedirectToDataIsRefused", 1, "http", "/todata", TResourceElement::DOWNLOAD_ERROR, TWhere::Error,
     "data:text/plain"},
    {"SavedPageGoesToTheDownloads", 2, "http", "/type?t=application/x-test", TResourceElement::ABORTED,
     TWhere::Error, "", 0, -1, "application/x-test", 1, 7},
    {"SavedImageIsCancelled", 1, "http", "/type?t=application/x-test", TResourceElement::DOWNLOAD_CANCELLED,
     TWhere::Error, "Canceled", 0, -1, "application/x-test", 1},
    {"OpenedPageGoesToTheDownloads", 2, "http", "/type?t=application/x-test",
     TResourceElement::DOWNLOAD_ERROR, TWhere::Error, "", 0, -1, "application/x-test", 2, 8},
    {"AttachedPageGoesToTheDownloads", 2, "http", "/type?t=text/html&d=attachment%3B%20filename%3Da.zip",
     TResourceElement::ABORTED, TWhere::Error, "", 0, -1, "text/html", 0, 7},
    {"AttachedPageOfATypeTheSettingsOpenIsOpened", 2, "http", "/type?t=application/x-test&d=attachment",
     TResourceElement::DOWNLOAD_ERROR, TWhere::Error, "", 0, -1, "application/x-test", 2, 8},
    {"InlinePageIsShown", 2, "http", "/type?t=text/plain&d=inline", TResourceElement::PROCESSING,
     TWhere::Body, Text, 0, -1, "text/plain", 0},
    {"AttachedImageIsStillRead", 1, "http", "/type?t=image/png&d=attachment", TResourceElement::PROCESSING,
     TWhere::Body, Text, 0, -1, "image/png", 0},
    {"MediaTypeGoesToThePlayerUnread", 2, "http", "/type?t=video/mp4", TResourceElement::PROCESSING,
     TWhere::Body, "", 0, -1, "video/mp4", 3, 11},
    {"PlaylistIsReadUnderThePlayerAction", 1, "http", "/type?t=audio/x-mpegurl", TResourceElement::PROCESSING,
     TWhere::Body, Text, 0, -1, "audio/x-mpegurl", 3},
    {"TrustedCertificatePasses", 2, "trusted", "/page", TResourceElement::PROCESSING, TWhere::Body,
     "<p>Hello</p>"},
    {"SelfSignedCertificateFailsAnImage", 1, "selfsigned", "/page", TResourceElement::DOWNLOAD_ERROR,
     TWhere::Error, "self"},
    {"SelfSignedCertificateGivesAPageItsText", 2, "selfsigned", "/page", TResourceElement::PROCESSING,
     TWhere::Page, "self"},
    {"ExpiredCertificateFails", 2, "expired", "/page", TResourceElement::PROCESSING, TWhere::Page, "expired"},
    {"CertificateOfAnotherHostFails", 1, "wronghost", "/page", TResourceElement::DOWNLOAD_ERROR,
     TWhere::Error, "mismatch"},
    {.Name = "TricklingServerMeetsTheDeadline",
     .Kind = 2,
     .Server = "http",
     .Path = "/trickle",
     .Status = TResourceElement::DOWNLOAD_ERROR,
     .Where = TWhere::Error,
     .Expected = "longer than 1500 ms",
     .FetchDeadline = 1500},
    {.Name = "HeaderLineTooLongIsAProtocolError",
     .Kind = 2,
     .Server = "http",
     .Path = "/longheader",
     .Status = TResourceElement::DOWNLOAD_ERROR,
     .Where = TWhere::Error,
     .Expected = "headers are too large"},
    {.Name = "HeadersTooLargeAreAProtocolError",
     .Kind = 1,
     .Server = "http",
     .Path = "/manyheaders",
     .Status = TResourceElement::DOWNLOAD_ERROR,
     .Where = TWhere::Error,
     .Expected = "headers are too large"},
    {.Name = "AnswerWithoutAStatusLineIsAProtocolError",
     .Kind = 2,
     .Server = "http",
     .Path = "/notstatus",
     .Status = TResourceElement::DOWNLOAD_ERROR,
     .Where = TWhere::Error,
     .Expected = "not HTTP"},
    {.Name = "StatusLineWithoutACodeIsAProtocolError",
     .Kind = 1,
     .Server = "http",
     .Path = "/nocode",
     .Status = TResourceElement::DOWNLOAD_ERROR,
     .Where = TWhere::Error,
     .Expected = "not HTTP"},
};

// HTTPFetch already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class HTTPFetchCases : public HTTPFetch, public ::testing::WithParamInterface<TFetchCase> {};

TEST_P(HTTPFetchCases, ElementEndsAsExpected) {
    const TFetchCase& c = GetParam();
    // The hub is set up completely before Fetch, because Fetch makes and starts the worker, which
    // may read these values from then on.
    Hub.Config.HTTP_cfg.ReadTimeOut = c.ConfigReadTimeOut;
    // 0 leaves the default of the setting in place instead of writing a deadline of 0.
    if (c.FetchDeadline > 0)
        Hub.Config.HTTP_cfg.FetchDeadline = c.FetchDeadline;
    Hub.ReadTimeoutMs = c.ReadTimeOut;
    Hub.MaxBodySize = c.MaxBodySize;
    if (c.ActionType != nullptr)
        Hub.Actions[QString::fromLatin1(c.ActionType)] = c.Action;
    // The HTTPS rows go to localhost, the name under which the trusted certificate passes. By
    // address they would test the host check instead of what the row is about.
    const QString address = URL(QString::fromLatin1(c.Path), QString::fromLatin1(c.Server),
                                QString::fromLatin1(c.Server) == u"http"_s ? u"127.0.0.1"_s : u"localhost"_s);
    const TFakeFetchElement& element = Fetch(c.Kind, address);

    EXPECT_EQ(element.Status(), c.Status);
    // More than one end would mean that the worker reported the same element twice.
    EXPECT_EQ(element.Ends(), 1);
    switch (c.Where) {
    case TWhere::Body:
        // An empty text is contained in any body, so a row that expects no body needs a check of
        // its own.
        if (c.Expected.isEmpty())
            EXPECT_TRUE(element.Bytes().isEmpty()) << element.Bytes().left(200).toStdString();
        else
            EXPECT_TRUE(element.Bytes().contains(c.Expected)) << element.Bytes().left(200).toStdString();
        EXPECT_FALSE(element.AlreadyDecoded());
        break;
    case TWhere::Page:
        EXPECT_TRUE(element.AlreadyDecoded());
        EXPECT_EQ(element.ContentType(), u"text/html"_s);
        EXPECT_TRUE(element.DecodedText().contains(QString::fromLatin1(c.Expected)))
            << element.DecodedText().toStdString();
        EXPECT_TRUE(element.DecodedText().contains(u"Connection error"_s));
        break;
    case TWhere::Error:
        // With an empty Expected this check holds for any text. Those rows rest on the status, the
        // thread status and the list of downloads.
        EXPECT_TRUE(element.ResponseText().contains(QString::fromLatin1(c.Expected)))
            << element.ResponseText().toStdString();
        break;
    }
    if (c.ThreadStatus != 0) {
        EXPECT_EQ(element.ThreadStatus(), c.ThreadStatus);
    }
    // The list of downloads is filled from the worker's side, so it is read under the lock.
    const std::lock_guard guard(Hub.Lock);
    // A page sent to the downloads is there, to be opened when the settings say so.
    if (c.Action == 1 || c.Action == 2 || c.ThreadStatus == 7 || c.ThreadStatus == 8) {
        // Just a page moves to the downloads. An image with the same action ends without leaving
        // an entry there.
        if (c.Kind == 2) {
            ASSERT_EQ(Hub.Downloads.size(), 1U);
            EXPECT_EQ(Hub.Downloads[0].first, address);
            // The second value tells whether the download is to be opened: true for the rows with
            // thread status 8, false for those with 7.
            EXPECT_EQ(Hub.Downloads[0].second, c.ThreadStatus == 8);
        } else {
            EXPECT_TRUE(Hub.Downloads.empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HTTPFetchCases, ::testing::ValuesIn(FetchCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Both sides of the limit: /chain/10 reaches the end of the chain with ten redirects, /chain/11 is
// stopped at the eleventh. The count stays at 10 in both cases, as the refused redirect is not
// counted.
TEST_F(HTTPFetch, RedirectsAreFollowedUpToTen) {
    const struct {
        const char* Name;
        int Redirects;
        uint8_t Status;
    } cases[] = {{"Ten", 10, TResourceElement::PROCESSING}, {"Eleven", 11, TResourceElement::DOWNLOAD_ERROR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFakeFetchElement& element = Fetch(1, URL(u"/chain/%1"_s.arg(c.Redirects)));
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.RedirectCount(), 10);
        if (c.Status == TResourceElement::PROCESSING)
            EXPECT_EQ(element.Bytes(), QByteArray("end of chain"));
        else
            EXPECT_TRUE(element.ResponseText().contains(u"Too many redirects"_s))
                << element.ResponseText().toStdString();
    }
}

// The answer is 50 times the cap, 5000000 bytes against 100000. Neither the element nor the worker
// may keep what had arrived by then.
TEST_F(HTTPFetch, RefusedBodyIsFreedAtOnce) {
    Hub.MaxBodySize = 100000;
    const TFakeFetchElement& element = Fetch(1, URL(u"/big?n=5000000"_s));
    EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(element.ResponseText().contains(u"larger than 100000 bytes"_s))
        << element.ResponseText().toStdString();
    EXPECT_TRUE(element.Bytes().isEmpty());
    // The worker lives on after the element has ended, so bytes it still held would stay in memory
    // while it waits for more work.
    EXPECT_EQ(Worker->HeldBodyBytes(), 0) << "the refused bytes stay with the worker";
}

// The counterpart of the table row where a 304 without an old copy fails. With one, the element
// ends in OK, not PROCESSING, and carries the old bytes.
TEST_F(HTTPFetch, NotModifiedKeepsTheOldCopy) {
    TFakeFetchElement old(100, 1, URL(u"/status/304"_s), Hub);
    ASSERT_TRUE(old.LoadFromStream(QByteArray("old bytes")));
    // The old copy is set up as a finished element, with bytes, the contents mark and status OK,
    // before the new element is linked to it.
    old.SetHasContents(true);
    old.SetStatus(TResourceElement::OK);
    Elements.push_back(std::make_unique<TFakeFetchElement>(1, 1, URL(u"/status/304"_s), Hub));
    TFakeFetchElement& element = *Elements.back();
    // Linked before the worker starts, since the request is made from the old copy's data.
    element.SetOldResElement(&old);
    Worker = std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
    Worker->AddResource(&element);
    Worker->Start();
    // A plain wait on the end is enough here, as no redirect is expected that would need the
    // element to be placed again.
    ASSERT_TRUE(Hub.WaitUntil([&] { return element.Ends() > 0; }, EndLimitMs));
    EXPECT_EQ(element.Status(), TResourceElement::OK);
    EXPECT_EQ(element.Bytes(), QByteArray("old bytes"));
}

// The echo answer holds the request's headers, so the body shows what was sent. The date must go
// out as it was set, with no shift between time zones: 06:07:08 stays 06:07:08 GMT.
TEST_F(HTTPFetch, RevalidationSendsTheOldCopysDate) {
    TFakeFetchElement old(100, 1, URL(u"/echo"_s), Hub);
    TDateTime lastModified = 0;
    ASSERT_TRUE(TryEncodeDateTime({2024, 3, 5, 6, 7, 8, 0}, lastModified));
    old.SetLastModified(lastModified);
    Elements.push_back(std::make_unique<TFakeFetchElement>(1, 1, URL(u"/echo"_s), Hub));
    TFakeFetchElement& element = *Elements.back();
    element.SetOldResElement(&old);
    Worker = std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
    Worker->AddResource(&element);
    Worker->Start();
    ASSERT_TRUE(Hub.WaitUntil([&] { return element.Ends() > 0; }, EndLimitMs));
    EXPECT_TRUE(element.Bytes().contains("If-Modified-Since: Tue, 05 Mar 2024 06:07:08 GMT"))
        << element.Bytes().toStdString();
}

// Every Cache-Control line counts, and dates come in any of HTTP's three forms.
TEST_F(HTTPFetch, CachingHeadersReachTheElement) {
    // The rows share one moment, 6 November at 08:49:37, and differ in the year. A year in the
    // past serves for Last-Modified, and 2094 for an Expires that has not passed.
    const auto at = [](int32_t aYear) {
        TDateTime value = 0;
        EXPECT_TRUE(TryEncodeDateTime({aYear, 11, 6, 8, 49, 37, 0}, value));
        return value;
    };
    const struct {
        const char* Name;
        // Each pair is a header for the peer to send, escaped for an address:
        // "Cache-Control=max-age%3D86400" arrives as max-age=86400. A name given twice makes two
        // header lines.
        const char16_t* Query;
        int32_t MaxAge;
        bool NoStore;
        TDateTime LastModified;
        // 0 stands both for a missing header and for one that holds no date, so "Expires=0" shows
        // its effect in Fresh and not here.
        TDateTime Expires;
        // The row with the huge Age shows why this is checked apart from MaxAge: the age has more
        // digits than a 64-bit integer can hold, and the answer must still count as stale although
        // max-age was read as 86400.
        bool Fresh;
    } cases[] = {
        {"CacheControlOverTwoLines", u"Cache-Control=max-age%3D86400&Cache-Control=No-Store", 86400, true, 0,
         0, true},
        {"MaxAgeRepeatedOnASecondLineKeepsTheFirst",
         u"Cache-Control=max-age%3D0&Cache-Control=max-age%3D86400", 0, false, 0, 0, false},
        {"ObsoleteDateForms",
         u"Last-Modified=Sunday,+06-Nov-94+08:49:37+GMT&Expires=Sat+Nov++6+08:49:37+2094",
         TCacheControl::Absent, false, at(1994), at(2094), true},
        {"HugeAgeHeaderIsStale", u"Cache-Control=max-age%3D86400&Age=99999999999999999999999", 86400, false,
         0, 0, false},
        {"ExpiresZeroIsAlreadyStale", u"Expires=0&Last-Modified=Sun,+06+Nov+1994+08:49:37+GMT",
         TCacheControl::Absent, false, at(1994), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFakeFetchElement& element = Fetch(1, URL(u"/headers?"_s + QString::fromUtf16(c.Query)));
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        EXPECT_EQ(element.CacheControl().cc_Max_Age(), c.MaxAge);
        EXPECT_EQ(element.CacheControl().cc_No_Store(), c.NoStore);
        EXPECT_EQ(element.LastModified(), c.LastModified);
        EXPECT_EQ(element.Expires(), c.Expires);
        EXPECT_EQ(element.ResponseIsFresh(), c.Fresh);
    }
}

TEST_F(HTTPFetch, DoNotTrackFollowsTheSetting) {
    for (const bool doNotTrack : {false, true}) {
        SCOPED_TRACE(doNotTrack);
        Hub.Config.HTTP_cfg.DoNotTrack = doNotTrack;
        Hub.Config.HTTP_cfg.UserAgent = u"FetchTest/1"_s;
        // Fetch then makes a new worker, which starts with this round's settings.
        Worker.reset();
        const TFakeFetchElement& element = Fetch(1, URL(u"/echo"_s));
        // Comparing with the setting checks both directions: the header is there when it is on and
        // missing when it is off.
        EXPECT_EQ(element.Bytes().contains("DNT: 1"), doNotTrack) << element.Bytes().toStdString();
        EXPECT_TRUE(element.Bytes().contains("User-Agent: FetchTest/1"));
    }
}

TEST_F(HTTPFetch, RefererFollowsTheSetting) {
    // The element carries a referrer in both rounds, so the setting alone decides whether it is
    // sent.
    for (const bool sendReferer : {false, true}) {
        SCOPED_TRACE(sendReferer);
        Hub.Config.HTTP_cfg.SendReferer = sendReferer;
        Worker.reset();
        const TFakeFetchElement& element = Fetch(1, URL(u"/echo"_s), [](TFakeFetchElement& aElement) {
            aElement.SetReferer(u"http://referrer.example/page"_s);
        });
        EXPECT_EQ(element.Bytes().contains("Referer: http://referrer.example/page"), sendReferer)
            << element.Bytes().toStdString();
    }
}

// The peer answers for the tag "v1". An old copy with that tag is kept and the element ends in OK;
// one with "v0" is out of date, so the new body is taken.
TEST_F(HTTPFetch, EntityTagRevalidatesTheOldCopy) {
    const struct {
        const char* Name;
        const char* OldTag;
        uint8_t Status;
        QByteArray Bytes;
    } cases[] = {
        {"SameTagKeepsTheOldCopy", "\"v1\"", TResourceElement::OK, "old bytes"},
        {"OtherTagTakesTheNewBody", "\"v0\"", TResourceElement::PROCESSING, "fresh copy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeFetchElement old(100, 1, URL(u"/etag"_s), Hub);
        ASSERT_TRUE(old.LoadFromStream(QByteArray("old bytes")));
        old.SetHasContents(true);
        // The quotes are part of the tag and have to be kept, as they are sent back with it.
        old.SetETag(QString::fromLatin1(c.OldTag));
        old.SetStatus(TResourceElement::OK);
        const TFakeFetchElement& element = Fetch(
            1, URL(u"/etag"_s), [&old](TFakeFetchElement& aElement) { aElement.SetOldResElement(&old); });
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.Bytes(), c.Bytes);
    }
}

// The old copy's tag goes out in both rounds. A reload adds "Cache-Control: max-age=0" to it and
// does not replace it.
TEST_F(HTTPFetch, ReloadingDocumentAsksForAFreshAnswer) {
    for (const bool reloading : {false, true}) {
        SCOPED_TRACE(reloading);
        TFakeFetchElement old(100, 1, URL(u"/echo"_s), Hub);
        old.SetETag(u"\"v1\""_s);
        Documents.push_back(std::make_unique<TFetchDocument>());
        TFetchDocument& document = *Documents.back();
        document.Reloading = reloading;
        const TFakeFetchElement& element = Fetch(1, URL(u"/echo"_s), [&](TFakeFetchElement& aElement) {
            aElement.SetOldResElement(&old);
            // A failed ASSERT leaves the lambda and not the test, so the fetch would still run,
            // without the document.
            ASSERT_TRUE(aElement.AddDocument(&document));
        });
        EXPECT_TRUE(element.Bytes().contains("If-None-Match: \"v1\"")) << element.Bytes().toStdString();
        EXPECT_EQ(element.Bytes().contains("Cache-Control: max-age=0"), reloading)
            << element.Bytes().toStdString();
    }
}

// Sends one text field and one file and compares the whole answer, which lists the fields in their
// order. The file's line holds its name, its type and its contents.
TEST_F(HTTPFetch, PostedFormReachesTheServer) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(u"notes.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("file text");
    // Closing writes out what the file object still buffers. The worker opens the file by its path
    // and would otherwise find it empty.
    file.close();
    Documents.push_back(std::make_unique<TFetchDocument>());
    TFetchDocument& document = *Documents.back();
    document.FormData.AddFormDataSet(u"name"_s, u"Zoë"_s, 0);
    // The last argument marks the value as a file to send, where the text field above has 0. The
    // value is the full path, but the server may see no more than "notes.txt".
    document.FormData.AddFormDataSet(u"upload"_s, file.fileName(), 1);
    const TFakeFetchElement& element = Fetch(2, URL(u"/form"_s), [&](TFakeFetchElement& aElement) {
        aElement.SetHTTPMethod(TResourceElement::MethodPOST);
        ASSERT_TRUE(aElement.AddDocument(&document));
    });
    EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
    EXPECT_EQ(QString::fromUtf8(element.Bytes()), u"name=Zoë\nupload=notes.txt:text/plain:file text\n"_s);
}

// After 301, 302 and 303 the form's POST turns into a GET; after 307 and 308 it stays a POST and
// the body has to be sent a second time.
TEST_F(HTTPFetch, RedirectedFormIsPostedAgainOnlyForTheCodesThatKeepTheMethod) {
    const struct {
        const char* Name;
        int Code;
        const char* Answer;
    } cases[] = {
        {"moved_permanently", 301, "GET"},   {"found", 302, "GET"},
        {"see_other", 303, "GET"},           {"temporary_redirect", 307, "POST"},
        {"permanent_redirect", 308, "POST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Documents.push_back(std::make_unique<TFetchDocument>());
        TFetchDocument& document = *Documents.back();
        document.FormData.AddFormDataSet(u"name"_s, u"value"_s, 0);
        const TFakeFetchElement& element =
            Fetch(2, URL(u"/moved?c=%1"_s.arg(c.Code)), [&](TFakeFetchElement& aElement) {
                aElement.SetHTTPMethod(TResourceElement::MethodPOST);
                ASSERT_TRUE(aElement.AddDocument(&document));
            });
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        EXPECT_EQ(element.RedirectCount(), 1);
        EXPECT_TRUE(element.Bytes().startsWith(c.Answer)) << element.Bytes().toStdString();
        // The answer starts with the method, and "POST 0" is the one for a repeated POST that lost
        // its body, so the method alone would not be enough.
        if (QByteArrayView(c.Answer) == "POST") {
            EXPECT_NE(element.Bytes(), "POST 0") << "the body goes along";
        }
    }
}

// Covers both ways: the cookie the hub has for the request, and the two that the answer sets. With
// cookies off neither may pass.
TEST_F(HTTPFetch, CookiesTravelOnlyWhenAllowed) {
    for (const bool allowCookies : {false, true}) {
        SCOPED_TRACE(allowCookies);
        Hub.Config.HTTP_cfg.AllowCookies = allowCookies;
        Hub.Cookies.Outgoing = u"session=abc"_s;
        // Emptied for each round, so that the list holds nothing but what this round's answer
        // stored.
        Hub.Cookies.Stored.clear();
        Worker.reset();
        const TFakeFetchElement& element = Fetch(2, URL(u"/cookies"_s));
        EXPECT_EQ(element.Bytes().contains("Cookie: session=abc"), allowCookies)
            << element.Bytes().toStdString();
        // The cookie store has a lock of its own, apart from the hub's.
        const std::lock_guard guard(Hub.Cookies.Lock);
        const QStringList expected = allowCookies ? QStringList {u"a=1"_s, u"b=2"_s} : QStringList {};
        EXPECT_EQ(Hub.Cookies.Stored, expected);
    }
}

TEST_F(HTTPFetch, ConnectionIsKeptForOneHostAndRenewedForAnother) {
    // The answer tells connections apart: equal answers mean that both requests went over the same
    // one. The bytes are copied out for the comparisons below.
    const QByteArray first = Fetch(1, URL(u"/conn"_s)).Bytes();
    const QByteArray second = Fetch(1, URL(u"/conn"_s)).Bytes();
    // The same peer on the same port under another name. The worker goes by the host as written,
    // so it has to open a new connection.
    const QByteArray otherHost = Fetch(1, URL(u"/conn"_s, u"http"_s, u"localhost"_s)).Bytes();
    // Two empty answers would be equal as well and prove nothing about the connection.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(second, first);
    EXPECT_NE(otherHost, first);
    EXPECT_EQ(Worker->Host(), u"localhost"_s);
}

// User information, fragment and query are no part of what a connection belongs to. The cases run
// one after another on one worker, so each must find the first connection still open.
TEST_F(HTTPFetch, ConnectionIsKeptWhateverElseTheAddressCarries) {
    const struct {
        const char* Name;
        QString Address;
    } cases[] = {
        {"UserInformation", URL(u"/conn"_s, u"http"_s, u"bob:pw@127.0.0.1"_s)},
        {"Fragment", URL(u"/conn#part"_s)},
        {"Query", URL(u"/conn?q=1"_s)},
        {"UserInformationAgain", URL(u"/conn?q=2#part"_s, u"http"_s, u"bob:pw@127.0.0.1"_s)},
    };
    const QByteArray first = Fetch(1, URL(u"/conn"_s)).Bytes();
    ASSERT_FALSE(first.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFakeFetchElement& element = Fetch(1, c.Address);
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        EXPECT_EQ(element.Bytes(), first);
    }
}

// The refused element must end with an error that names the scheme. The second fetch goes to the
// same worker and shows that its queue was not held up.
TEST_F(HTTPFetch, ElementOfAnUnfetchedSchemeFailsAndTheQueueGoesOn) {
    const TFakeFetchElement& refused = Fetch(2, u"gopher://127.0.0.1/x"_s);
    EXPECT_EQ(refused.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(refused.ResponseText().contains(u"gopher"_s));
    const TFakeFetchElement& next = Fetch(2, URL(u"/page"_s));
    EXPECT_EQ(next.Status(), TResourceElement::PROCESSING);
}

TEST_F(HTTPFetch, ClosedPortGivesAPageTheConnectionErrorPage) {
    // Nothing listens on port 1 of the loopback address.
    const TFakeFetchElement& page = Fetch(2, u"http://127.0.0.1:1/"_s);
    EXPECT_EQ(page.Status(), TResourceElement::PROCESSING);
    EXPECT_TRUE(page.AlreadyDecoded());
    EXPECT_TRUE(page.DecodedText().contains(u"Connection error"_s));
    const TFakeFetchElement& image = Fetch(1, u"http://127.0.0.1:1/"_s);
    EXPECT_EQ(image.Status(), TResourceElement::DOWNLOAD_ERROR);
    // The wording is left open; the text just has to hold more than white space.
    EXPECT_FALSE(image.ResponseText().trimmed().isEmpty());
}

TEST_F(HTTPFetch, StopEndsABlockedFetchAndTheWorkerGoesOn) {
    for (const bool softStop : {true, false}) {
        SCOPED_TRACE(softStop ? "soft" : "hard");
        Worker.reset();
        // The headers of the stalled answer are in once the content-type action is asked for.
        Hub.Actions.clear();
        // Queued and not fetched: Fetch would wait for the end of an answer that stalls, and the
        // test could not stop it.
        TFakeFetchElement& stalled = Queue(1, URL(u"/stall"_s));
        // Waiting for the headers makes sure that the stop meets a fetch in the middle of its
        // answer and not an element still in the queue.
        ASSERT_TRUE(Hub.WaitUntil([&] { return Hub.HeadersSeen > 0; }, EndLimitMs));
        Worker->StopDownload(stalled.ID(), softStop);
        ASSERT_TRUE(Hub.WaitUntil([&] { return stalled.Ends() > 0; }, EndLimitMs));
        EXPECT_EQ(stalled.Status(), TResourceElement::DOWNLOAD_ERROR);
        // Runs on the worker that was just stopped. A stop that stuck to the worker, or bytes left
        // over from the stalled answer, would show up here.
        const TFakeFetchElement& next = Fetch(1, URL(u"/gzip"_s));
        EXPECT_EQ(next.Status(), TResourceElement::PROCESSING);
        EXPECT_EQ(next.Bytes(), Text);
        // Has to come after the second fetch, whose headers may count too. A count left above 0
        // would let the next round's wait pass before its own headers are in.
        Hub.HeadersSeen = 0;
    }
}

} // namespace

// The user's side of the questions: waits for the next one the worker asks and answers it.
class HTTPFetchQuestions : public HTTPFetch {
protected:
    void SetUp() override {
        HTTPFetch::SetUp();
        // Leaves questions open for the test to answer. With the plain fixture nobody has to
        // answer: there a login question is refused by itself and the fetch goes on.
        Hub.UserAnswers = true;
    }

    // The question the worker waits on, once it is asked.
    [[nodiscard]] TUserQuestion NextQuestion() {
        // Filled by the condition itself, so the question returned is one that was there when the
        // wait ended.
        std::vector<TUserQuestion> pending;
        EXPECT_TRUE(Hub.WaitUntil(
            [&] {
                pending = Hub.Questions.Pending();
                return !pending.empty();
            },
            EndLimitMs));
        // When the limit passed the list is empty and front() must not be called. The expectation
        // has failed by then, and the test goes on with a blank question.
        return pending.empty() ? TUserQuestion {} : pending.front();
    }

    void Answer(const TUserQuestion& aQuestion, const TUserAnswer& aAnswer) {
        // The result is checked because the answer has to reach a question that is still open
        // under this ID.
        EXPECT_TRUE(Hub.Questions.Answer(aQuestion.ID, aAnswer));
    }

    // Goes with Queue, since Fetch would block before the question could be answered. It does not
    // place an element again, so it suits addresses that do not redirect.
    void WaitForEnd(const TFakeFetchElement& aElement) {
        EXPECT_TRUE(Hub.WaitUntil([&] { return aElement.Ends() > 0; }, EndLimitMs));
    }
};

// Both cases run on one worker. The realms differ, so the login given for the first does not spare
// the second its question.
TEST_F(HTTPFetchQuestions, LoginIsAskedWhileTheWorkerWaitsAndTheAnswerFetchesThePage) {
    const struct {
        const char* Name;
        const char* Path;
        const char* Realm;
    } cases[] = {{"Basic", "/basic", "basic area"}, {"Digest", "/digest", "digest area"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString address = URL(QString::fromLatin1(c.Path));
        const TFakeFetchElement& element = Queue(2, address);
        const TUserQuestion question = NextQuestion();
        EXPECT_EQ(question.Kind, TUserQuestion::TKind::Login);
        EXPECT_EQ(question.Host, u"127.0.0.1"_s);
        EXPECT_EQ(question.Port, Peer->Port(u"http"_s));
        EXPECT_EQ(question.Realm, QString::fromLatin1(c.Realm));
        EXPECT_FALSE(question.Rejected);
        // The worker holds its element and waits in its waiting status.
        EXPECT_EQ(Worker->Status(), TDownloadManagerChildThread::WAITING);
        // The element has not ended, so the question holds up the fetch instead of following a
        // failed one.
        EXPECT_EQ(element.Ends(), 0);

        Answer(question, {.Accepted = true, .Username = u"alice"_s, .Password = u"s3cret"_s});
        WaitForEnd(element);
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        EXPECT_TRUE(element.Bytes().contains("<p>Hello</p>")) << element.Bytes().left(200).toStdString();

        // The login given serves the next element of the realm without a question.
        const size_t asked = Hub.Asked().size();
        const TFakeFetchElement& again = Fetch(2, address);
        EXPECT_EQ(again.Status(), TResourceElement::PROCESSING);
        EXPECT_TRUE(again.Bytes().contains("<p>Hello</p>"));
        EXPECT_EQ(Hub.Asked().size(), asked);
    }
}

// Uses the plain fixture, where the question is refused without an answer from the test. A page
// then shows the server's 401 page and its thread status tells of the cancelling; an image ends as
// cancelled.
TEST_F(HTTPFetch, RefusedLoginCancelsTheElement) {
    const struct {
        const char* Name;
        int32_t Kind;
        uint8_t Status;
    } cases[] = {{"PageShowsTheUnauthorizedPage", 2, TResourceElement::PROCESSING},
                 {"ImageIsCancelled", 1, TResourceElement::DOWNLOAD_CANCELLED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t asked = Hub.Asked().size();
        const TFakeFetchElement& element = Fetch(c.Kind, URL(u"/basic"_s));
        // One question for each element, the second one too: a refusal leaves no login behind that
        // could serve the next fetch.
        EXPECT_EQ(Hub.Asked().size(), asked + 1);
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.Ends(), 1);
        if (c.Kind == 2) {
            EXPECT_EQ(element.ThreadStatus(), TDownloadManagerChildThread::CANCELLED);
            EXPECT_TRUE(element.DecodedText().contains(u"401"_s)) << element.DecodedText().toStdString();
        } else {
            EXPECT_TRUE(element.ResponseText().contains(u"Canceled"_s))
                << element.ResponseText().toStdString();
        }
    }
}

TEST_F(HTTPFetchQuestions, WrongPasswordIsAskedForAgainNotSentAgain) {
    const TFakeFetchElement& element = Queue(2, URL(u"/digest"_s));
    const TUserQuestion first = NextQuestion();
    EXPECT_FALSE(first.Rejected);
    Answer(first, {.Accepted = true, .Username = u"alice"_s, .Password = u"wrong"_s});

    // The server refused the login: the user is asked again, told so, and the worker still waits.
    const TUserQuestion second = NextQuestion();
    // A different ID shows that this is a new question and not the first one seen again.
    EXPECT_NE(second.ID, first.ID);
    EXPECT_TRUE(second.Rejected);
    EXPECT_EQ(Worker->Status(), TDownloadManagerChildThread::WAITING);
    EXPECT_EQ(element.Ends(), 0);
    // Refusing ends the element as cancelled. Another wrong password would lead to one more
    // question.
    Answer(second, {.Accepted = false});
    WaitForEnd(element);
    EXPECT_EQ(element.ThreadStatus(), TDownloadManagerChildThread::CANCELLED);
    EXPECT_EQ(Hub.Asked().size(), 2U);

    // The refused login was not kept: the next element of the realm asks anew.
    const TFakeFetchElement& next = Queue(2, URL(u"/digest"_s));
    const TUserQuestion third = NextQuestion();
    // The new element has sent no login yet, so its question must not speak of a refused one.
    EXPECT_FALSE(third.Rejected);
    Answer(third, {.Accepted = true, .Username = u"alice"_s, .Password = u"s3cret"_s});
    WaitForEnd(next);
    EXPECT_TRUE(next.Bytes().contains("<p>Hello</p>"));
}

TEST_F(HTTPFetch, FlawedCertificateAsksAndASoundOnePassesSilently) {
    const struct {
        const char* Server;
        // Empty: no question; else a text the question and the refused page carry.
        const char* Fault;
        const char* PageText;
    } cases[] = {
        {"trusted", "", "<p>Hello</p>"},
        {"selfsigned", "The certificate is self-signed.", "self-signed"},
        {"expired", "The certificate has expired.", "expired"},
        {"wronghost", "The certificate is not made out to localhost.", "mismatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Server);
        const size_t asked = Hub.Asked().size();
        const TFakeFetchElement& element =
            Fetch(2, URL(u"/page"_s, QString::fromLatin1(c.Server), u"localhost"_s));
        // The status is the same in all rows, because a page refused for its certificate still
        // gets an error page to show. What the page contains has to tell the cases apart.
        EXPECT_EQ(element.Status(), TResourceElement::PROCESSING);
        const std::vector<TUserQuestion> questions = Hub.Asked();
        if (*c.Fault == 0) {
            EXPECT_EQ(questions.size(), asked);
            EXPECT_TRUE(element.Bytes().contains(c.PageText));
            continue;
        }
        // An ASSERT, since the lines below read the newest question with back() and need it to be
        // this fetch's own.
        ASSERT_EQ(questions.size(), asked + 1);
        EXPECT_EQ(questions.back().Kind, TUserQuestion::TKind::Certificate);
        EXPECT_EQ(questions.back().Host, u"localhost"_s);
        EXPECT_TRUE(questions.back().Text.contains(QString::fromLatin1(c.Fault)))
            << questions.back().Text.toStdString();
        // Refused: the page says why and shows nothing of the server's.
        EXPECT_TRUE(element.DecodedText().contains(QString::fromLatin1(c.PageText)))
            << element.DecodedText().toStdString();
        // The peer's page says "Hello", so finding it here would mean that the server's content
        // was shown despite the refusal.
        EXPECT_FALSE(element.DecodedText().contains(u"Hello"_s));
    }
}

// An accepted certificate is remembered together with its host. The steps change one of the two at
// a time and follow the total number of questions: one for the first page, two after the other
// host, still two for the image, three after the other certificate.
TEST_F(HTTPFetchQuestions, AcceptedCertificateServesItsHostOnly) {
    // Server and host are chosen apart: the server picks the port and so the certificate, the host
    // is the name it is checked against.
    const auto page = [this](const char* aServer, const QString& aHost) {
        return URL(u"/page"_s, QString::fromLatin1(aServer), aHost);
    };
    // Accepted for localhost.
    const TFakeFetchElement& first = Queue(2, page("selfsigned", u"localhost"_s));
    Answer(NextQuestion(), {.Accepted = true});
    WaitForEnd(first);
    EXPECT_TRUE(first.Bytes().contains("<p>Hello</p>"));

    // The same certificate for another host asks again.
    const TFakeFetchElement& otherHost = Queue(2, page("selfsigned", u"127.0.0.1"_s));
    const TUserQuestion question = NextQuestion();
    EXPECT_EQ(question.Host, u"127.0.0.1"_s);
    Answer(question, {.Accepted = false});
    WaitForEnd(otherHost);
    EXPECT_FALSE(otherHost.Bytes().contains("Hello"));
    EXPECT_EQ(Hub.Asked().size(), 2U);

    // Back on localhost (a new connection) even an image passes without a question.
    const TFakeFetchElement& image = Fetch(1, page("selfsigned", u"localhost"_s));
    // An image does not ask about certificates, so it can pass here just because the user accepted
    // this one for localhost before.
    EXPECT_EQ(image.Status(), TResourceElement::PROCESSING);
    EXPECT_TRUE(image.Bytes().contains("<p>Hello</p>"));
    EXPECT_EQ(Hub.Asked().size(), 2U);

    // Another certificate for localhost asks again.
    const TFakeFetchElement& otherCertificate = Queue(2, page("expired", u"localhost"_s));
    const TUserQuestion again = NextQuestion();
    EXPECT_EQ(again.Host, u"localhost"_s);
    EXPECT_TRUE(again.Text.contains(u"expired"_s));
    Answer(again, {.Accepted = false});
    WaitForEnd(otherCertificate);
    EXPECT_EQ(Hub.Asked().size(), 3U);
}

// The same address gives a page a question. An image fails at once, and the number of questions
// stays at 0.
TEST_F(HTTPFetch, ImageNeverAsksAboutAFlawedCertificate) {
    const TFakeFetchElement& element = Fetch(1, URL(u"/page"_s, u"selfsigned"_s, u"localhost"_s));
    EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(Hub.Asked().empty());
}
