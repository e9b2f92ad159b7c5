// The program's URL request client against the loopback HTTP peer, with a hub that runs no thread:
// only its settings, its accepted certificates and its cookies are used.
#include "webtabs/HubURLRequestClient.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "platform/base/MessageReceiver.h"
#include "resources/ResourceElement.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestCertificates.h"
#include "webtabs/CEFIconStore.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/HubURLRequestClientSource.h"
#include "webtabs/PendingURLRequestItem.h"
#include "webtabs/PendingURLRequestManager.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestClientSource.h"
#include "webtabs/URLRequestEvents.h"

using namespace Qt::StringLiterals;

namespace {

// What the client reported of each fetch, by the request it answered.
class TRecordingEvents final : public TURLRequestEvents {
public:
    // Starts out as "nothing happened": no data, no completion, not succeeded. Completions is a
    // count and not a flag, so that a second report of the same end shows up.
    struct TFetch {
        QByteArray Data;
        int32_t Progress = 0;
        int32_t Completions = 0;
        bool Succeeded = false;
    };

    void OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) override {
        // A body may come in several pieces, so they are joined in the order of arrival. The first
        // event of a fetch makes its entry.
        Fetches[&aRequest].Data.append(aData, static_cast<qsizetype>(aLength));
    }
    void OnDownloadProgress(const TURLRequest& aRequest, int64_t, int64_t) override {
        ++Fetches[&aRequest].Progress;
    }
    void OnRequestComplete(const TURLRequest& aRequest) override {
        TFetch& fetch = Fetches[&aRequest];
        ++fetch.Completions;
        // Succeeded is read during the call, so the tests also prove that the request knows its
        // outcome by the time completion is reported.
        fetch.Succeeded = aRequest.Succeeded();
    }
    [[nodiscard]] bool Completed(const std::shared_ptr<TURLRequest>& aRequest) const {
        // Looks up without making an entry, which operator[] would do. A null request is never
        // found, as the keys are addresses of real requests.
        const auto found = Fetches.find(aRequest.get());
        return found != Fetches.end() && found->second.Completions > 0;
    }

    std::map<const TURLRequest*, TFetch> Fetches;
};

// The peer, the hub and the client source are made once for the suite, while the events and the
// kept requests are new for each test. Cookies the hub takes in one test are therefore still there
// in the next, and a test about cookies must mind what ran before it.
class HubURLRequestClientTest : public ::testing::Test {
protected:
    // The order follows the needs: the peer takes its TLS arguments from the certificates, the
    // hub's thread factory takes the data folder and keys, and the source takes the hub. A failure
    // is kept in StartError for SetUp to show.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Certificates = std::make_unique<TTestCertificates>();
        StartError = Certificates->Make();
        Peer = std::make_unique<TPeerProcess>();
        // The peer is started only when the certificates were made, so the first error is the one
        // that is kept.
        if (StartError.isEmpty())
            StartError = Peer->Start(QStringLiteral(HTTP_PEER_SCRIPT), Certificates->TLSArguments());
        Data = std::make_unique<QTemporaryDir>();
        Program = std::make_unique<QTemporaryDir>();
        // Both folders are temporary, so the hub works on neither the settings nor the key file of
        // an installed program.
        TInstallationEnvironment environment;
        environment.ProgramFolder = Program->path();
        environment.LocalAppDataFolder = Data->path();
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        // The function given to the factory answers false for each hub thread, which keeps the hub
        // without threads of its own.
        Hub = std::make_unique<TDownloadManager>(
            nullptr,
            std::make_unique<TSelectedHubThreadFactory>(*Folder, keys, [](THubThread) { return false; }),
            TDownloadManager::TLifecycleConfig {});
        Source = std::make_unique<THubURLRequestClientSource>(*Hub);
    }
    // Goes against the order of making: the source refers to the hub, and the hub was built on the
    // data folder, so each goes before what it leans on.
    static void TearDownTestSuite() {
        Source.reset();
        Hub.reset();
        Folder.reset();
        Peer.reset();
        Tables.reset();
    }
    // Checked before each test, so that every one of them fails with the cause of a failed start
    // and not with a string of refused connections.
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString(); }

    [[nodiscard]] static QString URL(const QString& aPath) {
        return u"http://127.0.0.1:%1%2"_s.arg(Peer->Port(u"http"_s)).arg(aPath);
    }
    // Starts a fetch and waits for its end.
    [[nodiscard]] std::shared_ptr<TURLRequest> Fetch(TURLRequestClient& aClient, const QString& aURL,
                                                     const TURLRequestClient::THeaders& aHeaders = {}) {
        std::shared_ptr<TURLRequest> request = aClient.StartRequest(aURL, "GET", 0, aHeaders);
        EXPECT_NE(request, nullptr) << aURL.toStdString();
        // Kept even when the caller drops the result, so that no later fetch in the same test can
        // get the same address and be mixed up with this one.
        FKept.push_back(request);
        if (request != nullptr) {
            EXPECT_TRUE(SpinUntil([&] { return FEvents.Completed(request); })) << aURL.toStdString();
        }
        return request;
    }
    // A fetch without any event yet gets an empty entry, so a test can poll its data size from the
    // start. The reference stays good while other fetches are added, since map entries do not
    // move.
    [[nodiscard]] const TRecordingEvents::TFetch& Outcome(const std::shared_ptr<TURLRequest>& aRequest) {
        return FEvents.Fetches[aRequest.get()];
    }

    static inline std::unique_ptr<TScopedLookupLists> Tables;
    static inline std::unique_ptr<TTestCertificates> Certificates;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<QTemporaryDir> Program;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline std::unique_ptr<TDownloadManager> Hub;
    static inline std::unique_ptr<THubURLRequestClientSource> Source;
    static inline QString StartError;

    // The clients get a reference to this, and the tests hold them as locals, so they are gone
    // before the fixture's members are.
    TRecordingEvents FEvents;
    // The events know a fetch by its address, which a freed one would hand on.
    std::vector<std::shared_ptr<TURLRequest>> FKept;
};

} // namespace

TEST_F(HubURLRequestClientTest, OnlyACompleteSuccessfulAnswerSucceedsAndHandsItsBody) {
    struct TCase {
        const char* Name;
        QString URL;
        QByteArray Data;
        bool Succeeded;
    };
    // A refused answer must hand on no body, hence the empty Data of the failing cases. In the
    // redirect case "/redirect?to=/html?b=moved" leads to "/html?b=moved", and only that last
    // answer's "moved" may arrive.
    const TCase cases[] = {
        {.Name = "page", .URL = URL(u"/html?b=hello"_s), .Data = "hello", .Succeeded = true},
        {.Name = "redirect followed",
         .URL = URL(u"/redirect?to=/html?b=moved"_s),
         .Data = "moved",
         .Succeeded = true},
        {.Name = "not found", .URL = URL(u"/status/404"_s), .Data = "", .Succeeded = false},
        {.Name = "server error", .URL = URL(u"/status/500"_s), .Data = "", .Succeeded = false},
        {.Name = "redirect to another scheme",
         .URL = URL(u"/redirect?to=ftp://127.0.0.1/x"_s),
         .Data = "",
         .Succeeded = false},
        {.Name = "certificate of no trusted issuer",
         .URL = u"https://localhost:%1/html?b=secret"_s.arg(Peer->Port(u"selfsigned"_s)),
         .Data = "",
         .Succeeded = false},
        {.Name = "nobody listening", .URL = u"http://127.0.0.1:1/"_s, .Data = "", .Succeeded = false},
    };
    const std::unique_ptr<TURLRequestClient> client = Source->CreateClient(FEvents, false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::shared_ptr<TURLRequest> request = Fetch(*client, c.URL);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(Outcome(request).Data, c.Data);
        EXPECT_EQ(Outcome(request).Succeeded, c.Succeeded);
        EXPECT_EQ(request->Succeeded(), c.Succeeded);
        // One end for each fetch, also where a redirect made it take two answers.
        EXPECT_EQ(Outcome(request).Completions, 1);
    }
    // Finished fetches no longer count as running, although FKept still holds their request
    // objects. The cast to a reference throws if the source made another kind of client.
    EXPECT_EQ(dynamic_cast<THubURLRequestClient&>(*client).RunningCount(), 0);
}

TEST_F(HubURLRequestClientTest, WhatCannotBeFetchedIsNotStarted) {
    struct TCase {
        const char* Name;
        QString URL;
        QByteArray Method;
    };
    // Both the scheme and the method are checked at the start. Methods are matched exactly, so
    // "get" is refused where "GET" is taken.
    const TCase cases[] = {
        {.Name = "ftp address", .URL = u"ftp://127.0.0.1/x"_s, .Method = "GET"},
        {.Name = "file address", .URL = u"file:///etc/passwd"_s, .Method = "GET"},
        {.Name = "unknown method", .URL = URL(u"/echo"_s), .Method = "DELETE"},
        {.Name = "lower-case method", .URL = URL(u"/echo"_s), .Method = "get"},
    };
    const std::unique_ptr<TURLRequestClient> client = Source->CreateClient(FEvents, false);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The refusal is the null result itself, so the caller has no request whose completion it
        // could wait for.
        EXPECT_EQ(client->StartRequest(c.URL, c.Method, 0, {}), nullptr);
    }
}

TEST_F(HubURLRequestClientTest, TheRequestsMethodAndHeadersReachTheServer) {
    const std::unique_ptr<TURLRequestClient> client = Source->CreateClient(FEvents, false);
    const TURLRequestClient::THeaders headers {{"X-Request-ID", "{0A1B2C3D-0000-4000-8000-00000000000F}"},
                                               {"X-Corvalune-Test", "one two"}};
    const std::shared_ptr<TURLRequest> request = client->StartRequest(URL(u"/echo"_s), "POST", 0, headers);
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return FEvents.Completed(request); }));
    // The peer echoes the method on the first line and then one "Name: value" line for each
    // header, so whole lines can be compared.
    const QList<QByteArray> lines = Outcome(request).Data.split('\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], "POST");
    EXPECT_TRUE(lines.contains("X-Request-ID: {0A1B2C3D-0000-4000-8000-00000000000F}"))
        << Outcome(request).Data.toStdString();
    EXPECT_TRUE(lines.contains("X-Corvalune-Test: one two")) << Outcome(request).Data.toStdString();
    // The queue finds its fetch by that header, whatever case the name is asked in.
    EXPECT_EQ(request->RequestHeader(u"x-request-id"_s), u"{0A1B2C3D-0000-4000-8000-00000000000F}"_s);
}

// Two private tabs share cookies in the engine; their page resources must not reach the hub's jar,
// nor take cookies from it.
TEST_F(HubURLRequestClientTest, APrivateFetchSendsAndKeepsNoCookies) {
    const std::unique_ptr<TURLRequestClient> normal = Source->CreateClient(FEvents, false);
    const std::unique_ptr<TURLRequestClient> privateClient = Source->CreateClient(FEvents, true);
    // Fetches the echo page and looks for a Cookie header in it. The leading line break ties the
    // match to the start of a line, so a header whose name merely ends in "Cookie" does not count.
    const auto sentCookie = [&](TURLRequestClient& aClient) {
        const QByteArray echo = Outcome(Fetch(aClient, URL(u"/echo"_s))).Data;
        return echo.contains("\nCookie:");
    };
    // The order carries the proof. The private fetch is offered cookies first, while the hub's jar
    // is still empty, so a cookie sent by the normal client could only have come from it. Then the
    // jar is filled by the normal client, which shows that there is something the private one
    // could have sent.
    static_cast<void>(Fetch(*privateClient, URL(u"/cookies"_s)));
    EXPECT_FALSE(sentCookie(*normal)) << "a private answer's cookies were kept";
    static_cast<void>(Fetch(*normal, URL(u"/cookies"_s)));
    EXPECT_TRUE(sentCookie(*normal)) << "the hub's cookies are not sent";
    EXPECT_FALSE(sentCookie(*privateClient)) << "a private fetch sent the hub's cookies";
}

TEST_F(HubURLRequestClientTest, ACancelledFetchEndsOnceAsAFailureWithNothingMore) {
    const std::unique_ptr<TURLRequestClient> client = Source->CreateClient(FEvents, false);
    // The peer sends 10 of 1000 bytes and then waits.
    const std::shared_ptr<TURLRequest> request = client->StartRequest(URL(u"/stall"_s), "GET", 0, {});
    ASSERT_NE(request, nullptr);
    // Waits for the first 10 bytes, so the cancel falls in the middle of a body and not before the
    // answer has begun.
    ASSERT_TRUE(SpinUntil([&] { return Outcome(request).Data.size() == 10; }));
    request->Cancel();
    // A cancelled fetch still reports its end, and it does so through the events, so a caller
    // waits for it as for any other.
    ASSERT_TRUE(SpinUntil([&] { return FEvents.Completed(request); }));
    EXPECT_FALSE(Outcome(request).Succeeded);
    EXPECT_EQ(Outcome(request).Completions, 1);
    // What was handed over before the cancel stays with the receiver. Data may thus arrive for a
    // fetch that fails later, and only the completion tells whether it is a whole body.
    EXPECT_EQ(Outcome(request).Data, QByteArray(10, 'z'));
    EXPECT_FALSE(request->Succeeded());
}

TEST_F(HubURLRequestClientTest, AClientThatGoesStopsItsFetchesAndReportsNothing) {
    auto client = Source->CreateClient(FEvents, false);
    const std::shared_ptr<TURLRequest> request = client->StartRequest(URL(u"/stall"_s), "GET", 0, {});
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return Outcome(request).Data.size() == 10; }));
    // Unlike Cancel(), which leads to one completion, destroying the client ends its fetches in
    // silence. The receiver may be on its way out too, so it must not be called any more.
    client.reset();
    // A post the thread made before it ended finds no window.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Outcome(request).Completions, 0);
    // The test's shared pointer keeps the request alive beyond its client, and it must still
    // answer, as a failure.
    EXPECT_FALSE(request->Succeeded());
}

namespace {

// Keeps only the addresses of stored favicons; the bookmark and speed-dial calls are ignored, as
// this test does not look at them.
class TRecordingIconStore final : public TCEFIconStore {
public:
    [[nodiscard]] bool UseGDIPlus() const override { return false; }
    void StoreFavIcon(const TResourceElement& aElement) override { FavIcons.push_back(aElement.URI().URI()); }
    void UpdateFavIconHash(const QString&, uint64_t) override {}
    void UpdateSpeedDialIcon(const QString&, const QString&, const QByteArray&) override {}

    std::vector<QString> FavIcons;
};

// The tab's side of its icon queue, as the Chromium tab wires it: data and completion go to the
// queue, a finished body to the icon thread.
class TIconTab final : public TURLRequestEvents {
public:
    // Started in the constructor's body, when the window and the store that the thread reports to
    // are already made.
    TIconTab() { Thread.Start(); }
    ~TIconTab() override { Thread.Stop(); }

    void OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) override {
        static_cast<void>(Queue.AddData(&aRequest, aData, aLength));
    }
    void OnDownloadProgress(const TURLRequest&, int64_t, int64_t) override {}
    void OnRequestComplete(const TURLRequest& aRequest) override {
        // The queue says whether the thread now has a body to work on. Only then is the thread
        // told to process it; without the post the body would lie there and no report would come.
        if (Queue.RequestComplete(&aRequest, &Thread))
            static_cast<void>(Thread.Post(THTTPCEFThread::ProcessItemsMsg));
    }

    // Declared before the window that writes to it, and the thread comes last of all, so it is the
    // first to be destroyed while its store and window still exist.
    std::vector<plat::UINT> Reports;
    plat::TMessageReceiver Window {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        Reports.push_back(aMsg);
        return plat::LRESULT(0);
    }};
    TRecordingIconStore Store;
    TPendingURLRequestManager Queue;
    THTTPCEFThread Thread {&Store, Window.Handle()};
};

} // namespace

TEST_F(HubURLRequestClientTest, AFaviconFetchedThroughTheQueueReachesTheStore) {
    struct TCase {
        const char* Name;
        QString Path;
        plat::UINT Report;
        size_t Stored;
    };
    const TCase cases[] = {
        {.Name = "icon", .Path = u"/icon.png"_s, .Report = THTTPCEFThread::IconStoredMsg, .Stored = 1},
        {.Name = "page instead of an icon",
         .Path = u"/html?b=nope"_s,
         .Report = THTTPCEFThread::IconUnusableMsg,
         .Stored = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new tab for each case gives an empty queue and report list, so a report from the case
        // before cannot satisfy the wait.
        TIconTab tab;
        // Requests posted to the thread before its queue exists are lost, so the tab waits for it.
        ASSERT_TRUE(SpinUntil([&] {
            return std::find(tab.Reports.begin(), tab.Reports.end(), THTTPCEFThread::ThreadReadyMsg) !=
                   tab.Reports.end();
        }));
        // Made after the tab and so destroyed before it, since the client reports its fetches to
        // the tab.
        const std::unique_ptr<TURLRequestClient> client = Source->CreateClient(tab, false);
        ASSERT_TRUE(
            tab.Queue.AddItem(URL(c.Path), URL(u"/"_s), URL(u"/"_s), 5, TPendingURLRequestItem::rtFavIcon));
        // Adding an item only queues it; this call starts the fetch, and from there the events
        // carry the body on to the thread.
        ASSERT_TRUE(tab.Queue.CreateAllPendingRequests(client.get()));
        ASSERT_TRUE(SpinUntil([&] {
            return std::find(tab.Reports.begin(), tab.Reports.end(), c.Report) != tab.Reports.end();
        }));
        EXPECT_EQ(tab.Store.FavIcons.size(), c.Stored);
        // Document 5 was given above, and 1 is the number the new queue gave its first item. An
        // item whose icon was unusable is still in the queue and has to be removed like a stored
        // one.
        EXPECT_TRUE(tab.Queue.RemoveItem(5, 1));
        EXPECT_FALSE(tab.Queue.HasWorkingItems());
    }
}

// The program registers its source; a tab without one gets no client.
TEST_F(HubURLRequestClientTest, TabsTakeTheirClientFromTheProgramSource) {
    // The source is shared by the whole process, so one left behind by another test would spoil
    // the null check that follows.
    ASSERT_EQ(TURLRequestClientSource::ProgramSource(), nullptr);
    EXPECT_EQ(TURLRequestClientSource::CreateProgramClient(FEvents, false), nullptr);
    TURLRequestClientSource::SetProgramSource(Source.get());
    const std::unique_ptr<TURLRequestClient> client =
        TURLRequestClientSource::CreateProgramClient(FEvents, true);
    // Unset before the next fatal check, so that a failure there cannot leave later tests with
    // this suite's source. The fetch below also shows that a client goes on working after its
    // source was unregistered.
    TURLRequestClientSource::SetProgramSource(nullptr);
    ASSERT_NE(client, nullptr);
    const std::shared_ptr<TURLRequest> request = Fetch(*client, URL(u"/html?b=ok"_s));
    EXPECT_TRUE(Outcome(request).Succeeded);
}
