#include "broker/dispatch/ChildThread.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "FakeQueuedElement.h"
#include "broker/dispatch/ResourceListItem.h"
#include "broker/dispatch/TaskManagerChildThread.h"
#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// A child that is never started, so the queue operations can be driven step by step.
class TProbeChildThread final : public TChildThread {
public:
    TProbeChildThread() : TChildThread(nullptr, 1) {}
    using TChildThread::GetCurrentResourceItem;
    using TChildThread::OpenMessageQueue;
    using TChildThread::PurgeFinishedResources;
    using TChildThread::RemoveResourceByID;
    using TChildThread::SelectNextResource;

protected:
    void Execute() override {}
};

TEST(ChildThread, ScoreSumsThePrioritiesOfUnfinishedEntries) {
    const struct {
        const char* Name;
        std::vector<uint8_t> Priorities;
        uint32_t Score;
    } cases[] = {
        {"TenLowestCountNothing", std::vector<uint8_t>(10, 0), 0},
        {"Mixed", {2, 4, 1}, 7},
        {"Empty", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::unique_ptr<TFakeQueuedElement>> elements;
        TProbeChildThread child;
        for (const uint8_t priority : c.Priorities) {
            elements.push_back(std::make_unique<TFakeQueuedElement>(elements.size() + 1, priority));
            child.AddResource(elements.back().get());
        }
        EXPECT_EQ(child.Score(), c.Score);
        EXPECT_EQ(child.ResourceCount(), static_cast<int32_t>(c.Priorities.size()));
    }
}

TEST(ChildThread, SelectionSkipsTakenWaitingStoppingAndRemovedEntries) {
    TFakeQueuedElement taken(1, 4), waiting(2, 4), stopping(3, 4), removed(4, 4), plain(5, 1);
    TProbeChildThread child;
    for (TFakeQueuedElement* e : {&taken, &waiting, &stopping, &removed, &plain})
        child.AddResource(e);
    ASSERT_TRUE(child.SelectNextResource());
    ASSERT_TRUE(child.GetCurrentResourceItem()->CheckStatus());
    child.GetCurrentResourceItem()->SetStatus(TResourceListItem::WaitingForLogin);
    // The entry waiting for a login answer stays put until the answer comes.
    ASSERT_TRUE(child.SelectNextResource());
    EXPECT_EQ(child.GetCurrentResourceItem()->ResourceID(), 2);
    child.GetCurrentResourceItem()->SetStatus(TResourceListItem::Taken);
    child.StopResourceListItem(3);
    child.RemoveResource(4);
    ASSERT_TRUE(child.SelectNextResource());
    EXPECT_EQ(child.GetCurrentResourceItem()->ResourceID(), 5);
    child.GetCurrentResourceItem()->SetStatus(TResourceListItem::Finished);
    EXPECT_FALSE(child.SelectNextResource());
    EXPECT_FALSE(child.IsBusy());
    EXPECT_EQ(child.CurrentIndex(), 0);
}

TEST(ChildThread, SelectionFindsRetriesAndLaterHigherEntriesAsTheQueueMovesOn) {
    TFakeQueuedElement a(1, 2), b(2, 2), c(3, 2), d(4, 4), e(5, 2);
    TProbeChildThread child;
    for (TFakeQueuedElement* element : {&a, &b, &c})
        child.AddResource(element);
    const auto takeNext = [&child]() -> TResourceListItem* {
        if (!child.SelectNextResource())
            return nullptr;
        TResourceListItem* item = child.GetCurrentResourceItem();
        return item != nullptr && item->CheckStatus() ? item : nullptr;
    };
    TResourceListItem* item = takeNext();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ResourceID(), 1);
    item->SetStatus(TResourceListItem::Finished);
    item = takeNext();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ResourceID(), 2);
    // A time-out asks for the same entry again, before the later ones of its priority.
    item->SetStatus(TResourceListItem::RetryAfterTimeout);
    item = takeNext();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ResourceID(), 2);
    EXPECT_TRUE(item->RetryTimeout());
    item->SetStatus(TResourceListItem::Finished);
    // An entry leaves the front of the queue, and a higher one comes after a plain one.
    child.RemoveResourceByID(1);
    child.AddResource(&e);
    child.AddResource(&d);
    for (const uint32_t expected : {4U, 3U, 5U}) {
        SCOPED_TRACE(expected);
        item = takeNext();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(static_cast<uint32_t>(item->ResourceID()), expected);
        item->SetStatus(TResourceListItem::Finished);
        child.PurgeFinishedResources();
    }
    EXPECT_EQ(takeNext(), nullptr);
}

TEST(ChildThread, AnIdleWorkerKeepsNoPendingMarkThatWouldSwallowTheNextSignal) {
    TFakeQueuedElement first(1, 2), stopped(2, 2);
    TProbeChildThread child;
    // Signals are posted from here on; the never-started thread has no queue to take them, which
    // leaves the pending mark and the busy flag to be watched alone.
    child.OpenMessageQueue();
    child.AddResource(&first);
    ASSERT_TRUE(child.SelectNextResource());
    ASSERT_TRUE(child.IsBusy());
    // An entry queued while the worker is busy only marks a request as pending ...
    child.AddResource(&stopped);
    ASSERT_TRUE(child.PendingNextRsc());
    child.GetCurrentResourceItem()->SetStatus(TResourceListItem::Finished);
    // ... and is stopped before the worker looks again, so the next look finds nothing.
    child.StopResourceListItem(2);
    EXPECT_FALSE(child.SelectNextResource());
    EXPECT_FALSE(child.IsBusy());
    EXPECT_FALSE(child.PendingNextRsc());
}

TEST(ChildThread, RemovalAndPurgeDropEntriesAndRescore) {
    TFakeQueuedElement a(1, 2), b(2, 3), c(3, 4);
    TProbeChildThread child;
    for (TFakeQueuedElement* e : {&a, &b, &c})
        child.AddResource(e);
    child.RemoveResourceByID(2);
    EXPECT_EQ(child.ResourceCount(), 2);
    EXPECT_EQ(child.Score(), 6U);
    ASSERT_TRUE(child.SelectNextResource());
    child.GetCurrentResourceItem()->SetStatus(TResourceListItem::Finished);
    child.PurgeFinishedResources();
    EXPECT_EQ(child.ResourceCount(), 1);
    EXPECT_EQ(child.Score(), 2U);
    EXPECT_EQ(child.PendingResourceCount(), 1);
    // An element without an entry changes nothing.
    child.RemoveResourceByID(99);
    EXPECT_EQ(child.ResourceCount(), 1);
}

TEST(ChildThread, ElementsStillWaitingForAFetchFailWhenTheChildGoes) {
    TFakeQueuedElement loading(1, 2), done(2, 2), removed(3, 2);
    loading.SetStatus(TResourceElement::LOADING);
    done.SetStatus(TResourceElement::OK);
    removed.SetStatus(TResourceElement::LOADING);
    {
        TProbeChildThread child;
        for (TFakeQueuedElement* e : {&loading, &done, &removed})
            child.AddResource(e);
        child.RemoveResource(3);
    }
    EXPECT_EQ(loading.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_EQ(loading.Completions, 1);
    EXPECT_EQ(done.Status(), TResourceElement::OK);
    EXPECT_EQ(done.Completions, 0);
    // Its owner took it off this child; it is no longer this child's to fail.
    EXPECT_EQ(removed.Status(), TResourceElement::LOADING);
}

// Ends the loop of a task thread whose last step has run: the extra wake-up finds the queue empty,
// purges it and makes the thread idle before the quit message is taken.
void StopAfterIdle(TTaskManagerChildThread& aTask) {
    ASSERT_TRUE(plat::PostThreadMessage(aTask.ThreadID(), TChildThread::NextResourceMsg, 0, 0));
    ASSERT_TRUE(plat::PostThreadMessage(aTask.ThreadID(), plat::WM_QUIT, 0, 0));
    ASSERT_TRUE(aTask.WaitFor(30000));
}

TEST(TaskManagerChildThread, ProcessesByPriorityThenArrival) {
    std::vector<uint32_t> log;
    std::mutex logLock;
    plat::TEvent lastDone(true, false);
    TFakeQueuedElement first(1, 2, &log, &logLock), second(2, 4, &log, &logLock), third(3, 4, &log, &logLock);
    first.ProcessedEvent = &lastDone;
    TTaskManagerChildThread task(nullptr, 1);
    // Queued before the start: the thread's first step picks them up.
    for (TFakeQueuedElement* e : {&first, &second, &third})
        task.AddResource(e);
    task.Start();
    ASSERT_EQ(lastDone.WaitFor(30000), plat::WAIT_OBJECT_0);
    StopAfterIdle(task);
    EXPECT_EQ(log, (std::vector<uint32_t> {2, 3, 1}));
    EXPECT_EQ(task.ResourceCount(), 0);
    EXPECT_EQ(task.Score(), 0U);
    EXPECT_EQ(task.ThreadInfo(),
              u"Task (%1) - Status: 'IDLE', Resource count: 0, Pending resources: 0"_s.arg(task.ThreadID()));
}

TEST(TaskManagerChildThread, ElementQueuedWhileStartingIsProcessedOnce) {
    plat::TEvent done(true, false);
    TFakeQueuedElement element(1, 2);
    element.ProcessedEvent = &done;
    TTaskManagerChildThread task(nullptr, 1);
    task.Start();
    // Whether the thread's queue exists yet or not, the element is taken exactly once.
    task.AddResource(&element);
    ASSERT_EQ(done.WaitFor(30000), plat::WAIT_OBJECT_0);
    StopAfterIdle(task);
    EXPECT_EQ(element.Processed, 1);
    EXPECT_EQ(task.Status(), TChildThread::IDLE);
}

// Entries queued in a burst to an idle worker, one signal for them all, and a later burst once it is
// idle again: a mark kept from the first burst would leave the second waiting for ever.
TEST(TaskManagerChildThread, BurstsQueuedToAnIdleWorkerAreEachProcessedOnce) {
    TTaskManagerChildThread task(nullptr, 1);
    task.Start();
    for (const int burst : {5, 1, 3}) {
        SCOPED_TRACE(burst);
        plat::TEvent lastDone(true, false);
        std::vector<std::unique_ptr<TFakeQueuedElement>> elements;
        for (int i = 0; i < burst; ++i)
            elements.push_back(std::make_unique<TFakeQueuedElement>(static_cast<uint32_t>(i + 1), 2));
        elements.back()->ProcessedEvent = &lastDone;
        for (const auto& element : elements)
            task.AddResource(element.get());
        ASSERT_EQ(lastDone.WaitFor(30000), plat::WAIT_OBJECT_0);
        for (const auto& element : elements)
            EXPECT_EQ(element->Processed, 1);
        // Idle again before the next burst: the thread finds its queue done and purges it.
        while (task.ResourceCount() != 0 || task.Status() != TChildThread::IDLE)
            std::this_thread::yield();
    }
    StopAfterIdle(task);
}

} // namespace

TEST(ChildThread, ScoreFollowsEntriesAsTheyFinishOrLeave) {
    TFakeQueuedElement a(1, 2), b(2, 3), c(3, 4);
    TProbeChildThread child;
    for (TFakeQueuedElement* e : {&a, &b, &c})
        child.AddResource(e);
    ASSERT_EQ(child.Score(), 9U);
    ASSERT_TRUE(child.SelectNextResource());
    TResourceListItem* item = child.GetCurrentResourceItem();
    ASSERT_TRUE(item->CheckStatus());
    // Taken is still load; a finished entry is none from the moment it finishes, not from the next
    // entry queued.
    EXPECT_EQ(child.Score(), 9U);
    item->SetStatus(TResourceListItem::Finished);
    EXPECT_EQ(child.Score(), 5U);
    // A finished entry that leaves takes nothing more with it; an open one takes its priority.
    child.RemoveResourceByID(3);
    EXPECT_EQ(child.Score(), 5U);
    child.RemoveResourceByID(2);
    EXPECT_EQ(child.Score(), 2U);
    child.AddResource(&b);
    EXPECT_EQ(child.Score(), 5U);
}

TEST(ChildThread, ALongQueueDropsItsFinishedHeadAndKeepsSelectingTheRightEntries) {
    // More entries than the head the queue keeps: each is fetched in turn while one waits for a
    // login answer near the front, and a higher one arrives half way.
    constexpr uint32_t Count = 700;
    std::vector<std::unique_ptr<TFakeQueuedElement>> elements;
    for (uint32_t id = 1; id <= Count; ++id)
        elements.push_back(std::make_unique<TFakeQueuedElement>(id, 2));
    TFakeQueuedElement urgent(Count + 1, 4);
    TProbeChildThread child;
    for (const auto& element : elements)
        child.AddResource(element.get());
    std::vector<uint32_t> order;
    while (child.SelectNextResource()) {
        TResourceListItem* item = child.GetCurrentResourceItem();
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->CheckStatus());
        const auto id = static_cast<uint32_t>(item->ResourceID());
        order.push_back(id);
        item->SetStatus(id == 3 ? TResourceListItem::WaitingForLogin : TResourceListItem::Finished);
        if (id == Count / 2)
            child.AddResource(&urgent);
    }
    std::vector<uint32_t> expected;
    for (uint32_t id = 1; id <= Count; ++id) {
        expected.push_back(id);
        if (id == Count / 2)
            expected.push_back(Count + 1);
    }
    EXPECT_EQ(order, expected);
    // The finished entries behind the waiting one were freed as the queue moved on.
    EXPECT_LT(child.ResourceCount(), static_cast<int32_t>(Count / 2));
    EXPECT_EQ(child.PendingResourceCount(), 1);
    EXPECT_EQ(child.Score(), 2U);
}
