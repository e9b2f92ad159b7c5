#include "broker/dispatch/DownloadManagerWorkingThread.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "DispatcherFakes.h"
#include "broker/hub/HubThreads.h"
#include "broker/dispatch/TaskManagerWorkingThread.h"
#include "broker/dispatch/ThreadListItem.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/Messages.h"
#include "core/CriticalSectionLock.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

constexpr plat::DWORD WaitLimit = 10000;

class DownloadDispatcher : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::Names);
    }
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // Starts the dispatcher and waits for its readiness report.
    void Start(int32_t aPerHost) {
        Hub.PerHost = aPerHost;
        Dispatcher = std::make_unique<TDownloadManagerWorkingThread>(&Hub, &Factory);
        Dispatcher->Start();
        ASSERT_EQ(Hub.Reported.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
        ASSERT_TRUE(Hub.ReportedOK);
        ASSERT_EQ(Hub.ReportedBit, RB_DOWNLOAD_DISPATCHER);
        ASSERT_TRUE(Factory.Journal.WaitForQueues(Factory.Workers.size(), WaitLimit));
    }

    TFakeQueuedElement* Element(const QString& aURI, uint8_t aPriority = TResourceElement::PriorityNormal) {
        Elements.push_back(
            std::make_unique<TFakeQueuedElement>(static_cast<uint32_t>(Elements.size() + 1), aPriority));
        Elements.back()->SetURI(aURI);
        static_cast<void>(Elements.back()->CheckIdleStatus());
        return Elements.back().get();
    }

    [[nodiscard]] int IndexOfWorker(const TResourceFetchWorker* aWorker) const {
        for (size_t i = 0; i < Factory.Workers.size(); ++i)
            if (static_cast<const TResourceFetchWorker*>(Factory.Workers[i]) == aWorker)
                return static_cast<int>(i);
        return -1;
    }

    // Declared first so that they outlive the workers whose queues point at them.
    std::vector<std::unique_ptr<TFakeQueuedElement>> Elements;
    TFakeDispatcherHub Hub;
    TFakeChildFactory Factory;
    std::unique_ptr<TDownloadManagerWorkingThread> Dispatcher;
};

struct TWorkerSetup {
    const char16_t* Connection = nullptr; // null: a fresh worker
    bool Busy = false;
    int Load = 0; // further queued entries of normal priority
    int32_t Account = 0;
};

constexpr int NewWorker = -1;
constexpr int NoWorker = -2;

struct TPlacementCase {
    const char* Name;
    int32_t PerHost;
    std::vector<TWorkerSetup> Workers; // the first 2 x PerHost workers, in creation order
    const char16_t* Request;
    int32_t Account;
    int Expected; // the worker's index, NewWorker or NoWorker
};

std::vector<TWorkerSetup> PoolOfBusyWorkers() {
    std::vector<TWorkerSetup> workers(64, {u"http://other.example/", true, 1, 0});
    workers[5].Load = 0;
    return workers;
}

const TPlacementCase PlacementCases[] = {
    {"IdleWorkerOnTheSameServerBeatsFreshAndLessLoaded",
     2,
     {{}, {u"http://a.example/", false, 1}, {u"http://b.example/"}, {}},
     u"http://a.example/p",
     0,
     1},
    {"IdleWorkerOfTheSameSchemeServesAnotherHost",
     2,
     {{u"http://b.example/", true},
      {u"http://c.example/"},
      {u"https://a.example/", true},
      {u"http://d.example/", true}},
     u"http://a.example/p",
     0,
     1},
    {"IdleWorkerOfAnotherSchemeIsNotTaken",
     2,
     {{u"http://a.example/", true},
      {u"ftp://a.example/"},
      {u"http://b.example/", true},
      {u"http://c.example/", true}},
     u"http://a.example/p",
     0,
     NewWorker},
    {"BelowThePerHostCapANewWorkerIsMade",
     2,
     {{u"http://a.example/", true},
      {u"http://b.example/", true},
      {u"http://c.example/", true},
      {u"http://d.example/", true}},
     u"http://a.example/p",
     0,
     NewWorker},
    {"AtThePerHostCapTheLowestLoadWins",
     2,
     {{u"http://a.example/", true, 2},
      {u"http://a.example/", true, 0},
      {u"http://b.example/", true},
      {u"ftp://x.example/"}},
     u"http://a.example/p",
     0,
     1},
    {"AtThePoolCapTheLowestLoadOfAllWins", 32, PoolOfBusyWorkers(), u"http://a.example/p", 0, 5},
    {"WithoutWorkersOneIsMade", 0, {}, u"http://a.example/p", 0, NewWorker},
    {"MailOfTheSameAccountStaysOnItsWorker",
     2,
     {{u"pop://mail.example/", true, 0, 7}, {}, {}, {u"pop://mail.example/", false, 0, 9}},
     u"pop://mail.example/",
     7,
     0},
    {"MailOfAnotherAccountTakesAFreshWorker",
     2,
     {{u"pop://mail.example/", false, 0, 7},
      {u"http://a.example/"},
      {},
      {u"pop://mail.example/", false, 0, 9}},
     u"pop://mail.example/",
     8,
     2},
    {"MailOfAnotherAccountNeverTakesAnAccountsWorker",
     2,
     {{u"pop://mail.example/", false, 0, 7},
      {u"http://a.example/"},
      {u"http://b.example/"},
      {u"pop://mail.example/", false, 0, 9}},
     u"pop://mail.example/",
     8,
     NewWorker},
    {"UnsupportedSchemeIsAnsweredWithAnError", 1, {{}, {}}, u"gopher://a.example/", 0, NoWorker},
};

class DownloadDispatcherPlacement : public DownloadDispatcher,
                                    public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(DownloadDispatcherPlacement, ChoosesTheWorker) {
    const TPlacementCase& c = GetParam();
    Start(c.PerHost);
    ASSERT_EQ(Factory.Workers.size(), c.Workers.size());
    for (size_t i = 0; i < c.Workers.size(); ++i) {
        TFakeFetchWorker& worker = *Factory.Workers[i];
        const TWorkerSetup& setup = c.Workers[i];
        if (setup.Connection != nullptr)
            worker.Connect(QString::fromUtf16(setup.Connection));
        worker.Account = setup.Account;
        if (setup.Busy) {
            worker.AddResource(Element(u"http://queued.example/"_s));
            ASSERT_TRUE(worker.TakeEntry());
        }
        for (int n = 0; n < setup.Load; ++n)
            worker.AddResource(Element(u"http://queued.example/"_s));
    }
    TFakeQueuedElement* request = Element(QString::fromUtf16(c.Request));
    Hub.Accounts[request->ID()] = c.Account;
    std::vector<int32_t> before;
    for (TFakeFetchWorker* worker : Factory.Workers)
        before.push_back(worker->PendingResourceCount());

    const bool placed = Dispatcher->AssignToChildThread(request);
    ASSERT_TRUE(Factory.Journal.WaitForQueues(Factory.Workers.size(), WaitLimit));

    if (c.Expected == NoWorker) {
        EXPECT_FALSE(placed);
        EXPECT_EQ(request->DownloaderThread(), nullptr);
        EXPECT_EQ(request->Status(), TResourceElement::DOWNLOAD_ERROR);
        EXPECT_EQ(request->Completions, 1);
        EXPECT_EQ(Dispatcher->ChildCount(), static_cast<int32_t>(c.Workers.size()));
        return;
    }
    ASSERT_TRUE(placed);
    const int expected = c.Expected == NewWorker ? static_cast<int>(c.Workers.size()) : c.Expected;
    EXPECT_EQ(IndexOfWorker(request->DownloaderThread()), expected);
    EXPECT_EQ(Dispatcher->ChildCount(),
              static_cast<int32_t>(c.Workers.size()) + (c.Expected == NewWorker ? 1 : 0));
    ASSERT_LT(static_cast<size_t>(expected), Factory.Workers.size());
    const int32_t queuedBefore =
        static_cast<size_t>(expected) < before.size() ? before[static_cast<size_t>(expected)] : 0;
    EXPECT_EQ(Factory.Workers[static_cast<size_t>(expected)]->PendingResourceCount(), queuedBefore + 1)
        << "the request is queued on the chosen worker";
}

INSTANTIATE_TEST_SUITE_P(Rows, DownloadDispatcherPlacement, ::testing::ValuesIn(PlacementCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(DownloadDispatcher, ManyRequestsToOneHostSpreadOverFreshWorkers) {
    Start(4);
    for (int i = 0; i < 8; ++i)
        Hub.Pending.push_back(Element(u"http://a.example/%1"_s.arg(i)));
    Dispatcher->DispatchPendingResources();
    std::set<const TResourceFetchWorker*> used;
    for (TResourceElement* element : Hub.Pending)
        used.insert(element->DownloaderThread());
    EXPECT_EQ(used.size(), 8U);
    EXPECT_FALSE(used.contains(nullptr));
    EXPECT_EQ(Dispatcher->ChildCount(), 8);
}

TEST_F(DownloadDispatcher, ASecondSignalBeforeTheDrainPostsNothing) {
    Start(1);
    {
        // Holding the pending lock keeps the first drain from starting.
        const TCriticalSectionLock pending(Hub.PendingCS);
        Dispatcher->SignalPendingResources();
        Dispatcher->SignalPendingResources();
        EXPECT_TRUE(Dispatcher->HasPendingResources());
    }
    ASSERT_EQ(Hub.Drained.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
    // The flag is clear once the drain has begun, so this one is posted.
    Dispatcher->SignalPendingResources();
    ASSERT_EQ(Hub.Drained.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
    // The hub's event is set inside the drain: told to terminate now, the loop could end on its own
    // and take its queue with it before the quit arrives. Quit first, so the queue is still there.
    ASSERT_TRUE(plat::PostThreadMessage(Dispatcher->ThreadID(), plat::WM_QUIT, 0, 0));
    Dispatcher->Terminate();
    ASSERT_TRUE(Dispatcher->WaitFor(WaitLimit));
    EXPECT_EQ(Hub.Drains, 2);
}

TEST_F(DownloadDispatcher, ASignalThatCannotBePostedLeavesNothingPending) {
    Dispatcher = std::make_unique<TDownloadManagerWorkingThread>(&Hub, &Factory);
    Dispatcher->SignalPendingResources(); // the dispatcher has no queue yet
    EXPECT_FALSE(Dispatcher->HasPendingResources());
}

TEST_F(DownloadDispatcher, PruningRetiresOnlyIdleExpiredWorkersDownToTwicePerHost) {
    const struct {
        const char* Name;
        int32_t PerHostAfterStart;
        std::vector<bool> Expired; // per worker
        std::vector<bool> Busy;
        std::vector<uint32_t> Kept; // child numbers
    } cases[] = {
        {"AtTheFloorNoneIsRetired", 2, {true, true, true, true}, {false, false, false, false}, {0, 1, 2, 3}},
        {"ExpiredIdleWorkersGoLastListedFirst",
         1,
         {true, true, true, true},
         {false, false, false, false},
         {0, 1}},
        {"BusyOrRecentlyUsedWorkersStay", 1, {true, true, false, true}, {false, false, false, true}, {2, 3}},
        {"NothingExpiredNothingRetired",
         0,
         {false, false, false, false},
         {false, false, false, false},
         {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Factory.Workers.clear();
        {
            const std::lock_guard guard(Factory.Journal.Lock);
            Factory.Journal.Freed.clear();
            Factory.Journal.OpenQueues = 0;
        }
        Hub.Unlinked.clear();
        Hub.Reported.ResetEvent();
        Start(2);
        const std::vector<TFakeFetchWorker*> workers = Factory.Workers;
        // Read now: a retired worker is freed by the pruning.
        std::vector<uint32_t> counts;
        for (TFakeFetchWorker* worker : workers)
            counts.push_back(worker->ThreadCount());
        for (size_t i = 0; i < workers.size(); ++i) {
            workers[i]->IsExpired = c.Expired[i];
            if (c.Busy[i]) {
                workers[i]->AddResource(Element(u"http://queued.example/"_s));
                ASSERT_TRUE(workers[i]->TakeEntry());
            }
        }
        Hub.PerHost = c.PerHostAfterStart;

        Dispatcher->PruneIdleChildThreads();

        std::vector<uint32_t> kept;
        for (const uint32_t count : counts) {
            const std::lock_guard guard(Factory.Journal.Lock);
            if (std::ranges::find(Factory.Journal.Freed, count) == Factory.Journal.Freed.end())
                kept.push_back(count);
        }
        EXPECT_EQ(kept, c.Kept);
        EXPECT_EQ(Dispatcher->ChildCount(), static_cast<int32_t>(c.Kept.size()));
        EXPECT_EQ(Hub.Unlinked.size(), workers.size() - c.Kept.size()) << "every retired worker is unlinked";
        Dispatcher.reset();
    }
}

TEST_F(DownloadDispatcher, OnlyWorkersWaitingForALoginAreResumed) {
    Start(2);
    Dispatcher->SetItemStatus(Factory.Workers[1]->ThreadID(), TThreadListItem::WaitingForLogin);
    Dispatcher->SetItemStatus(Factory.Workers[3]->ThreadID(), TThreadListItem::WaitingForLogin);
    Dispatcher->SetItemStatus(Factory.Workers[3]->ThreadID(), TThreadListItem::Working);
    Dispatcher->SetItemStatus(0xFFFFFFF0U, TThreadListItem::WaitingForLogin); // no such worker

    Dispatcher->ResumeWaitingChildThreads();
    // The stop posts WM_QUIT behind the resume, so every answer is counted once the workers end.
    Dispatcher->QuitAllChildThreads();

    const std::lock_guard guard(Factory.Journal.Lock);
    EXPECT_EQ(Factory.Journal.LoginAnswers, (std::map<uint32_t, int> {{1, 1}}));
}

TEST_F(DownloadDispatcher, ShutdownStopsAndFreesEveryChild) {
    Start(3);
    Factory.Workers[2]->AddResource(Element(u"http://queued.example/"_s));
    ASSERT_TRUE(Factory.Workers[2]->TakeEntry());
    TFakeQueuedElement* waiting = Element(u"http://a.example/"_s);
    ASSERT_TRUE(Dispatcher->AssignToChildThread(waiting));

    Dispatcher->QuitAllChildThreads();

    EXPECT_EQ(Dispatcher->ChildCount(), 0);
    EXPECT_FALSE(Dispatcher->AssignToChildThread(Element(u"http://late.example/"_s)));
    EXPECT_EQ(Factory.Workers.size(), 6U) << "no worker is made once they were stopped";
    const std::lock_guard guard(Factory.Journal.Lock);
    std::vector<uint32_t> quit = Factory.Journal.QuitReceived;
    std::vector<uint32_t> freed = Factory.Journal.Freed;
    std::ranges::sort(quit);
    std::ranges::sort(freed);
    const std::vector<uint32_t> all {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(quit, all) << "each child's wait is woken by WM_QUIT";
    EXPECT_EQ(freed, all);
    EXPECT_EQ(Hub.Unlinked.size(), all.size());
    EXPECT_EQ(waiting->Status(), TResourceElement::DOWNLOAD_ERROR)
        << "a queued fetch is failed, not left loading";
}

TEST(Dispatchers, EndOfTheLoopStopsTheChildrenBeforeTheDispatcherEnds) {
    struct TCase {
        const char* Name;
        std::function<std::unique_ptr<TManagerWorkingThread>(TFakeDispatcherHub&, TFakeChildFactory&)> Make;
        std::vector<uint32_t> Children;
    };
    const TCase cases[] = {
        {.Name = "DownloadDispatcher",
         .Make = [](TFakeDispatcherHub& aHub,
                    TFakeChildFactory& aFactory) -> std::unique_ptr<TManagerWorkingThread> {
             aHub.PerHost = 2;
             return std::make_unique<TDownloadManagerWorkingThread>(&aHub, &aFactory);
         },
         .Children = {0, 1, 2, 3}},
        {.Name = "TaskDispatcher",
         .Make = [](TFakeDispatcherHub& aHub,
                    TFakeChildFactory& aFactory) -> std::unique_ptr<TManagerWorkingThread> {
             aHub.MaxTasks = 3;
             return std::make_unique<TTaskManagerWorkingThread>(&aHub, &aFactory);
         },
         .Children = {0, 1, 2}},
    };
    const TScopedLookupLists tables;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeDispatcherHub hub;
        TFakeChildFactory factory;
        const std::unique_ptr<TManagerWorkingThread> dispatcher = c.Make(hub, factory);
        dispatcher->Start();
        ASSERT_EQ(hub.Reported.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
        ASSERT_TRUE(factory.Journal.WaitForQueues(c.Children.size(), WaitLimit));

        // What the hub does at shutdown before its bounded wait.
        dispatcher->Terminate();
        ASSERT_TRUE(plat::PostThreadMessage(dispatcher->ThreadID(), plat::WM_QUIT, 0, 0));
        ASSERT_TRUE(dispatcher->WaitFor(WaitLimit));

        // The dispatcher object still lives: its destructor has not run.
        EXPECT_EQ(dispatcher->ChildCount(), 0);
        const std::lock_guard guard(factory.Journal.Lock);
        std::vector<uint32_t> freed = factory.Journal.Freed;
        std::ranges::sort(freed);
        EXPECT_EQ(freed, c.Children) << "children left for the destructor, after the hub's wait";
    }
}

TEST_F(DownloadDispatcher, ThreadsViewListsTheChildrenLastCreatedFirst) {
    Start(1);
    const QString info = Dispatcher->ThreadsInfo();
    const QString header = u"DownloadManagerWorkingThread (%1), HasPendingResources : False, Status:IDLE, "
                           u"Thread counter:2\r\n"_s.arg(Dispatcher->ThreadID());
    EXPECT_EQ(info, header + Factory.Workers[1]->ThreadInfo() + u"\r\n"_s + Factory.Workers[0]->ThreadInfo() +
                        u"\r\n"_s);
}

TEST_F(DownloadDispatcher, FreeRequestReachesTheHub) {
    Start(1);
    Hub.Drained.ResetEvent();
    ASSERT_TRUE(plat::PostThreadMessage(Dispatcher->ThreadID(),
                                        TDownloadManagerWorkingThread::FreeResourcesMsg, 0, 0));
    // A drain queued behind it shows that the free request was handled first.
    Dispatcher->SignalPendingResources();
    ASSERT_EQ(Hub.Drained.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
    EXPECT_EQ(Hub.FreeRequests, 1);
}

// Makes no fetch worker, as when a worker's thread cannot be made.
class TNoWorkerFactory final : public TChildThreadFactory {
public:
    [[nodiscard]] std::unique_ptr<TFetchWorkerThread> CreateFetchWorker(TChildThreadServices*,
                                                                        uint32_t) override {
        return nullptr;
    }
    [[nodiscard]] std::unique_ptr<TTaskManagerChildThread> CreateTaskThread(TChildThreadServices*,
                                                                            uint32_t) override {
        return nullptr;
    }
};

// The hub's take marked the elements loading; one no worker can take must fail, not wait for ever.
TEST_F(DownloadDispatcher, PendingElementNoWorkerCanTakeFails) {
    // Outlives the fixture's dispatcher, which observes it.
    static TNoWorkerFactory noWorkers;
    Hub.PerHost = 2;
    Dispatcher = std::make_unique<TDownloadManagerWorkingThread>(&Hub, &noWorkers);
    Dispatcher->Start();
    ASSERT_EQ(Hub.Reported.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
    const struct {
        const char* Name;
        const char16_t* URI;
    } rows[] = {
        {"FetchableAddress", u"http://a.example/"},
        {"SchemeNoWorkerServes", u"gopher://a.example/"},
    };
    for (const auto& row : rows) {
        TFakeQueuedElement* element = Element(QString::fromUtf16(row.URI));
        element->SetStatus(TResourceElement::LOADING);
        Hub.Pending.push_back(element);
    }
    Dispatcher->DispatchPendingResources();
    EXPECT_EQ(Dispatcher->ChildCount(), 0);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].Name);
        const TFakeQueuedElement* element = Elements[i].get();
        EXPECT_EQ(element->DownloaderThread(), nullptr);
        EXPECT_EQ(element->Status(), TResourceElement::DOWNLOAD_ERROR);
        EXPECT_EQ(element->Completions, 1) << "its owners are told once";
    }
}

// A dispatcher told to stop mid-drain places nothing more; the elements its take marked loading
// must still fail and tell their owners, while one another road already answered is left alone.
TEST_F(DownloadDispatcher, TerminatedDispatcherFailsTheLoadingElementsItTook) {
    Start(1);
    // Quit before terminating: the readiness report comes before the loop, which ends without
    // reading its queue once it sees the flag.
    ASSERT_TRUE(plat::PostThreadMessage(Dispatcher->ThreadID(), plat::WM_QUIT, 0, 0));
    Dispatcher->Terminate();
    ASSERT_TRUE(Dispatcher->WaitFor(WaitLimit));
    const struct {
        const char* Name;
        const char16_t* URI;
        uint8_t Status;
        uint8_t Expected;
        int Completions;
    } rows[] = {
        {"FetchableAddress", u"http://a.example/", TResourceElement::LOADING,
         TResourceElement::DOWNLOAD_ERROR, 1},
        {"SecondOfTheSameServer", u"http://a.example/b", TResourceElement::LOADING,
         TResourceElement::DOWNLOAD_ERROR, 1},
        {"SchemeNoWorkerServes", u"gopher://a.example/", TResourceElement::LOADING,
         TResourceElement::DOWNLOAD_ERROR, 1},
        {"AlreadyCancelled", u"http://b.example/", TResourceElement::DOWNLOAD_CANCELLED,
         TResourceElement::DOWNLOAD_CANCELLED, 0},
    };
    for (const auto& row : rows) {
        TFakeQueuedElement* element = Element(QString::fromUtf16(row.URI));
        element->SetStatus(row.Status);
        Hub.Pending.push_back(element);
    }
    Dispatcher->DispatchPendingResources();
    EXPECT_EQ(Hub.Drains, 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].Name);
        const TFakeQueuedElement* element = Elements[i].get();
        EXPECT_EQ(element->DownloaderThread(), nullptr);
        EXPECT_EQ(element->Status(), rows[i].Expected);
        EXPECT_EQ(element->Completions, rows[i].Completions) << "its owners are told once";
    }
}

} // namespace
