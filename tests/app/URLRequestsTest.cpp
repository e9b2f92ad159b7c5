// The core's background URL requests with a client played by the test and the core's window served
// as the core serves it: the newest address wins, a running fetch is cancelled when it reports data
// or progress while a newer one waits, failures and answers without text hand nothing over, and a
// text is handed over once.
#include "app/URLRequests.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "../webtabs/FakeURLRequestClient.h"
#include "platform/base/MessageReceiver.h"

using namespace Qt::StringLiterals;

namespace {

using TShown = std::vector<std::pair<int32_t, std::string>>;

// One move of a scripted case. Run reads just the fields its Kind needs, and the others keep their
// defaults. Success has two uses: for Complete it is the outcome of the fetch, for Refuse it is
// the value the client's Refuse flag takes, so a Refuse step with false lets fetches start again.
struct TStep {
    enum TKind { Request, Data, Progress, Complete, Refuse, Settle };
    TKind Kind;
    const char* URL = "";
    int32_t Page = 0;
    QByteArray Bytes;
    bool Success = true;
};

TStep Request(const char* aURL, int32_t aPage) {
    return {.Kind = TStep::Request, .URL = aURL, .Page = aPage};
}
TStep Data(const QByteArray& aBytes) {
    return {.Kind = TStep::Data, .Bytes = aBytes};
}
TStep Complete(bool aSuccess) {
    return {.Kind = TStep::Complete, .Success = aSuccess};
}
const TStep Progress {.Kind = TStep::Progress};
const TStep Settle {.Kind = TStep::Settle};

// The client's side and the core's window, with what each saw.
class TCore {
public:
    // Requests owns the client from here on. FClient is a plain pointer to it, taken before the
    // move empties the unique_ptr, and is good only while Requests keeps that client.
    TCore() {
        auto client = std::make_unique<TFakeURLRequestClient>();
        FClient = client.get();
        Requests.SetClient(std::move(client));
    }

    // Runs a step; the data, progress and completion come from the fetch started last.
    void Run(const TStep& aStep) {
        // Looked up anew at each step, so equal Data steps reach different fetches once a newer
        // one has started. A refused request adds no entry to Started, so it is never the target
        // of a later step.
        TFakeURLRequest* last = FClient->Started.empty() ? nullptr : FClient->Started.back().get();
        switch (aStep.Kind) {
        case TStep::Request:
            // True is expected even when another fetch is running or the client refuses this one:
            // it tells that the address was taken, not that its fetch began.
            EXPECT_TRUE(Requests.RequestURL(QString::fromLatin1(aStep.URL), aStep.Page));
            break;
        case TStep::Data:
            // A failed ASSERT leaves Run alone; the calling test still goes on with its remaining
            // steps.
            ASSERT_NE(last, nullptr);
            Requests.OnDownloadData(*last, aStep.Bytes.constData(), aStep.Bytes.size());
            break;
        case TStep::Progress:
            ASSERT_NE(last, nullptr);
            Requests.OnDownloadProgress(*last, 1, -1);
            break;
        case TStep::Complete:
            ASSERT_NE(last, nullptr);
            // Set before the call, because OnRequestComplete gets the request and no separate
            // argument for the outcome.
            last->Success = aStep.Success;
            Requests.OnRequestComplete(*last);
            break;
        case TStep::Refuse:
            FClient->Refuse = aStep.Success;
            break;
        case TStep::Settle:
            // Serves the posts made so far and those they make in turn.
            for (int32_t before = -1; before != Posts;) {
                before = Posts;
                QCoreApplication::sendPostedEvents(&Window);
            }
            break;
        }
    }

    // The fetches in the order they started. The suffix lets one comparison check both the address
    // and whether it was cancelled.
    [[nodiscard]] std::vector<std::string> Started() const {
        std::vector<std::string> started;
        for (const auto& request : FClient->Started)
            started.push_back(request->URI.toStdString() + (request->Cancelled ? " cancelled" : ""));
        return started;
    }

    // Shares ownership, so a test can still look at the request after the core is gone. Null when
    // no fetch has started.
    [[nodiscard]] std::shared_ptr<TFakeURLRequest> Last() const {
        return FClient->Started.empty() ? nullptr : FClient->Started.back();
    }

    TShown Shown;
    int32_t Posts = 0;
    int32_t DonePosts = 0;
    bool Destroying = false;
    // A done message counts in DonePosts even when TakeResult then gives nothing, as after an
    // empty answer. The lambda uses Requests, which is declared further down; that works because
    // it runs on delivery of a message, not during construction. It captures this, so a TCore has
    // to stay where it was built.
    plat::TMessageReceiver Window {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        ++Posts;
        if (aMsg == TURLRequests::WM_URLREQUESTDONE) {
            ++DonePosts;
            QString text;
            int32_t page = 0;
            if (Requests.TakeResult(text, page))
                Shown.emplace_back(page, text.toStdString());
        }
        // The core posts WM_URLREQUESTNEXT after a hand-over; both end here.
        Requests.StartPending();
        return 0;
    }};
    // Declared after Window, whose handle it needs when constructed. Members are destroyed in
    // reverse order, so it also goes first, while the window still exists. Destroying is read
    // through a lambda, so a test can change it later.
    TURLRequests Requests {Window.Handle(), [this] { return Destroying; }};

private:
    TFakeURLRequestClient* FClient = nullptr;
};

} // namespace

TEST(URLRequestsTest, OnlyTheNewestAddressIsFetchedToTheEndAndHandedOverOnce) {
    struct TCase {
        const char* Name;
        std::vector<TStep> Steps;
        std::vector<std::string> Started;
        TShown Shown;
        int32_t DonePosts;
        // PageID() after the last step: 0 once a text was handed over, otherwise still the page
        // asked for, as after a failed, empty or undecodable answer.
        int32_t PageAfter;
    };
    const TCase cases[] = {
        {.Name = "one address",
         .Steps = {Request("http://a.test/", 1), Data("10.0.0."), Data("1"), Complete(true), Settle},
         .Started = {"http://a.test/"},
         .Shown = {{1, "10.0.0.1"}},
         .DonePosts = 1,
         .PageAfter = 0},
        {.Name = "newer addresses replace the waiting one; data cancels the running fetch",
         .Steps = {Request("http://a.test/", 1), Request("http://b.test/", 2), Request("http://c.test/", 3),
                   Data("10.0.0.1"), Complete(false), Settle, Data("10.0.0.3"), Complete(true), Settle},
         .Started = {"http://a.test/ cancelled", "http://c.test/"},
         .Shown = {{3, "10.0.0.3"}},
         .DonePosts = 1,
         .PageAfter = 0},
        {.Name = "progress cancels the running fetch for a waiting address",
         .Steps = {Request("http://a.test/", 1), Request("http://b.test/", 2), Progress, Complete(false),
                   Settle, Data("b"), Complete(true), Settle},
         .Started = {"http://a.test/ cancelled", "http://b.test/"},
         .Shown = {{2, "b"}},
         .DonePosts = 1,
         .PageAfter = 0},
        {.Name = "a fetch receiving data is cancelled at once by a newer address",
         .Steps = {Request("http://a.test/", 1), Data("a"), Request("http://b.test/", 2), Complete(false),
                   Settle, Data("b"), Complete(true), Settle},
         .Started = {"http://a.test/ cancelled", "http://b.test/"},
         .Shown = {{2, "b"}},
         .DonePosts = 1,
         .PageAfter = 0},
        {.Name = "progress without a waiting address changes nothing",
         .Steps = {Request("http://a.test/", 1), Progress, Data("a"), Progress, Complete(true), Settle},
         .Started = {"http://a.test/"},
         .Shown = {{1, "a"}},
         .DonePosts = 1,
         .PageAfter = 0},
        {.Name = "a failed fetch hands nothing over",
         .Steps = {Request("http://a.test/", 1), Data("10.0.0.1"), Complete(false), Settle},
         .Started = {"http://a.test/"},
         .Shown = {},
         .DonePosts = 0,
         .PageAfter = 1},
        {.Name = "an empty answer hands nothing over and keeps the page",
         .Steps = {Request("http://a.test/", 1), Complete(true), Settle},
         .Started = {"http://a.test/"},
         .Shown = {},
         .DonePosts = 1,
         .PageAfter = 1},
        {.Name = "an answer that is not UTF-8 hands nothing over",
         .Steps = {Request("http://a.test/", 1), Data("\xff\xfe\xfd"), Complete(true), Settle},
         .Started = {"http://a.test/"},
         .Shown = {},
         .DonePosts = 1,
         .PageAfter = 1},
        {.Name = "a fetch for no page hands nothing over",
         .Steps = {Request("http://a.test/", 0), Data("a"), Complete(true), Settle},
         .Started = {"http://a.test/"},
         .Shown = {},
         .DonePosts = 0,
         .PageAfter = 0},
        // Before, the refused fetch stayed "created" and every later address waited for good.
        {.Name = "a fetch the client refuses lets the next address go",
         .Steps = {{.Kind = TStep::Refuse, .Success = true},
                   Request("http://a.test/", 1),
                   {.Kind = TStep::Refuse, .Success = false},
                   Request("http://b.test/", 2),
                   Data("b"),
                   Complete(true),
                   Settle},
         .Started = {"http://b.test/"},
         .Shown = {{2, "b"}},
         .DonePosts = 1,
         .PageAfter = 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new core for each row, so counts, pages and the Refuse flag don't carry over.
        TCore core;
        for (const TStep& step : c.Steps)
            core.Run(step);
        EXPECT_EQ(core.Started(), c.Started);
        EXPECT_EQ(core.Shown, c.Shown);
        EXPECT_EQ(core.DonePosts, c.DonePosts);
        EXPECT_EQ(core.Requests.PageID(), c.PageAfter);
        // Expected of every row, failed and refused fetches included: none may end with a fetch
        // still counted as under way.
        EXPECT_EQ(core.Requests.Status(), TURLRequests::TStatus::Idle);
    }
}

TEST(URLRequestsTest, AnEmptyAddressIsRefused) {
    TCore core;
    EXPECT_FALSE(core.Requests.RequestURL(QString(), 1));
    // The client must not even be asked, beyond RequestURL returning false.
    EXPECT_TRUE(core.Started().empty());
}

// A fetch that answers after another began reaches nothing: only the running fetch counts.
TEST(URLRequestsTest, ReportsOfAnotherFetchAreIgnored) {
    TCore core;
    core.Run(Request("http://a.test/", 1));
    // Made by the test and not by the client, so it isn't in Started. Its reports are called
    // directly because Run can only speak for the fetch started last.
    TFakeURLRequest stranger(u"http://x.test/"_s, "GET", 0, {});
    core.Requests.OnDownloadData(stranger, "x", 1);
    core.Requests.OnRequestComplete(stranger);
    // Posts counts delivered messages, not queued ones, so the queue has to be served before a
    // count of 0 proves anything.
    core.Run(Settle);
    EXPECT_EQ(core.Requests.Status(), TURLRequests::TStatus::Created);
    EXPECT_EQ(core.Posts, 0);
}

TEST(URLRequestsTest, NothingIsPostedWhileTheBrowserIsTornDown) {
    TCore core;
    core.Run(Request("http://a.test/", 1));
    core.Run(Data("a"));
    // The same steps without this flag hand a text over in the table's first row, so the missing
    // posts come from the flag alone. It has to be set before the completion, which is what posts.
    core.Destroying = true;
    core.Run(Complete(true));
    core.Run(Settle);
    EXPECT_EQ(core.Posts, 0);
    EXPECT_EQ(core.Requests.Status(), TURLRequests::TStatus::Idle);
}

TEST(URLRequestsTest, GoingAwayCancelsTheFetchUnderWay) {
    // Held by pointer so that the test chooses the moment the core is destroyed.
    auto core = std::make_unique<TCore>();
    core->Run(Request("http://a.test/", 1));
    core->Run(Data("a"));
    // Keeps the request alive past core.reset(), so that its Cancelled flag can still be read.
    const std::shared_ptr<TFakeURLRequest> running = core->Last();
    ASSERT_NE(running, nullptr);
    // Makes sure that it is the destruction, and nothing earlier, that cancels the fetch.
    EXPECT_FALSE(running->Cancelled);
    core.reset();
    EXPECT_TRUE(running->Cancelled);
}
