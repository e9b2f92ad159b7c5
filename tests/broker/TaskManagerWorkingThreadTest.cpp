#include "broker/dispatch/TaskManagerWorkingThread.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "DispatcherFakes.h"
#include "broker/hub/HubThreads.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr plat::DWORD WaitLimit = 10000;

struct TTaskThreadSetup {
    std::vector<uint8_t> Priorities; // queued entries
    bool Busy = false;               // the first entry is taken
};

constexpr int Refused = -1;

struct TTaskPlacementCase {
    const char* Name;
    std::vector<TTaskThreadSetup> Threads; // as many as MaxResourceTasks at start
    int32_t MaxTasksAfterStart;
    bool Terminating;
    int Expected; // the thread's index or Refused
};

const TTaskPlacementCase TaskPlacementCases[] = {
    {"LowestScoreWins", {{{2, 2}}, {{}}, {{1}}}, 3, false, 1},
    {"AtEqualScoreAnIdleThreadBeatsABusyOne", {{{2}, true}, {{2}}, {{2}, true}}, 3, false, 1},
    {"AtEqualScoreFewerEntriesWin", {{{2}}, {{1, 1}}, {{0, 2}}}, 3, false, 0},
    {"AllEqualTheLastListedStays", {{{}}, {{}}, {{}}}, 3, false, 2},
    {"BelowTheSettingANewThreadIsMade", {{{}}, {{}}, {{}}}, 4, false, 3},
    {"ATerminatingDispatcherRefuses", {{{}}, {{}}, {{}}}, 3, true, Refused},
};

class TaskDispatcherPlacement : public ::testing::TestWithParam<TTaskPlacementCase> {
protected:
    std::vector<std::unique_ptr<TFakeQueuedElement>> Elements;
    TFakeDispatcherHub Hub;
    TFakeChildFactory Factory;
    std::unique_ptr<TTaskManagerWorkingThread> Dispatcher;
};

TEST_P(TaskDispatcherPlacement, ChoosesTheTaskThread) {
    const TTaskPlacementCase& c = GetParam();
    Hub.MaxTasks = static_cast<int32_t>(c.Threads.size());
    Dispatcher = std::make_unique<TTaskManagerWorkingThread>(&Hub, &Factory);
    Dispatcher->Start();
    ASSERT_EQ(Hub.Reported.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
    ASSERT_TRUE(Hub.ReportedOK);
    ASSERT_EQ(Hub.ReportedBit, RB_TASK_DISPATCHER);
    ASSERT_EQ(Factory.Tasks.size(), c.Threads.size());
    ASSERT_TRUE(Factory.Journal.WaitForQueues(c.Threads.size(), WaitLimit));
    for (size_t i = 0; i < c.Threads.size(); ++i) {
        for (const uint8_t priority : c.Threads[i].Priorities) {
            Elements.push_back(
                std::make_unique<TFakeQueuedElement>(static_cast<uint32_t>(Elements.size() + 1), priority));
            Factory.Tasks[i]->AddResource(Elements.back().get());
        }
        if (c.Threads[i].Busy) {
            ASSERT_TRUE(Factory.Tasks[i]->TakeEntry());
        }
    }
    Hub.MaxTasks = c.MaxTasksAfterStart;
    if (c.Terminating)
        Dispatcher->Terminate();
    TFakeQueuedElement element(1000, TResourceElement::PriorityNormal);

    const bool placed = Dispatcher->AddResource(&element);

    if (c.Expected == Refused) {
        EXPECT_FALSE(placed);
        EXPECT_EQ(element.TaskThread(), nullptr);
        return;
    }
    ASSERT_TRUE(placed);
    ASSERT_LT(static_cast<size_t>(c.Expected), Factory.Tasks.size());
    TFakeTaskThread* expected = Factory.Tasks[static_cast<size_t>(c.Expected)];
    EXPECT_EQ(element.TaskThread(), static_cast<TResourceTaskQueue*>(expected));
    const size_t before = static_cast<size_t>(c.Expected) < c.Threads.size()
                              ? c.Threads[static_cast<size_t>(c.Expected)].Priorities.size()
                              : 0;
    EXPECT_EQ(expected->ResourceCount(), static_cast<int32_t>(before + 1)) << "queued on the chosen thread";
    ASSERT_TRUE(Factory.Journal.WaitForQueues(Factory.Tasks.size(), WaitLimit));
    Dispatcher->QuitAllChildThreads();
}

INSTANTIATE_TEST_SUITE_P(Rows, TaskDispatcherPlacement, ::testing::ValuesIn(TaskPlacementCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(TaskDispatcher, ShutdownStopsAndFreesEveryTaskThread) {
    TFakeQueuedElement queued(1, TResourceElement::PriorityNormal);
    TFakeDispatcherHub hub;
    TFakeChildFactory factory;
    hub.MaxTasks = 4;
    TTaskManagerWorkingThread dispatcher(&hub, &factory);
    dispatcher.Start();
    ASSERT_EQ(hub.Reported.WaitFor(WaitLimit), plat::WAIT_OBJECT_0);
    ASSERT_TRUE(factory.Journal.WaitForQueues(4, WaitLimit));
    ASSERT_TRUE(dispatcher.AddResource(&queued));

    dispatcher.QuitAllChildThreads();

    EXPECT_EQ(dispatcher.ChildCount(), 0);
    EXPECT_EQ(factory.Tasks.size(), 4U);
    EXPECT_FALSE(dispatcher.AddResource(&queued)) << "no task thread is made once they were stopped";
    const std::lock_guard guard(factory.Journal.Lock);
    std::vector<uint32_t> freed = factory.Journal.Freed;
    std::ranges::sort(freed);
    EXPECT_EQ(freed, (std::vector<uint32_t> {0, 1, 2, 3}));
}

TEST(TaskDispatcher, ThreadsViewHeader) {
    TFakeDispatcherHub hub;
    TFakeChildFactory factory;
    const TTaskManagerWorkingThread dispatcher(&hub, &factory);
    EXPECT_EQ(dispatcher.ThreadsInfo(),
              u"TaskManagerWorkingThread (%1), Status:INITIALIZING, Thread counter:0\r\n"_s.arg(
                  dispatcher.ThreadID()));
}

} // namespace
