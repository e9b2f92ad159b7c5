/*
 * Checks the list in which elements wait until a drain takes them for loading. They come in by Add
 * or by Requeue, and each such call on an element asks for a drain through the callback given to
 * the list. A drain runs TakeIdle inside RunLocked: it takes idle elements, highest priority
 * first, marks them as loading and drops the others. The fixture counts the requests and runs the
 * drains itself, so most tests need no second thread; only the last one queues from another thread
 * while a drain holds the lock.
 */
#include "broker/road/PendingList.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "resources/TextResourceElement.h"

namespace {

using TElements = std::vector<TResourceElement*>;

// A pending list whose drains are counted instead of posted.
class PendingListTest : public ::testing::Test {
protected:
    // The list deals in plain pointers, so FOwned keeps the elements alive; their addresses don't
    // change when the vector grows. IDs are unique within a test because they follow the count,
    // and Remove relies on that.
    TResourceElement* Make(uint8_t aPriority) {
        auto element = std::make_unique<TTextResourceElement>(static_cast<uint32_t>(FOwned.size() + 1));
        element->SetDownloadPriority(aPriority);
        FOwned.push_back(std::move(element));
        return FOwned.back().get();
    }
    // What a drain of the dispatcher takes, under the list's lock as the dispatcher takes it.
    TElements Drain() {
        TElements taken;
        // TakeIdle is called only within RunLocked, whose result tells whether the function ran.
        EXPECT_TRUE(FList.RunLocked([&] { FList.TakeIdle(taken); }));
        return taken;
    }

    int FSignals = 0;
    TPendingList FList {[this] { ++FSignals; }};
    std::vector<std::unique_ptr<TTextResourceElement>> FOwned;
};

// A higher number goes first: 4, 2, 1, 1, 0. The two elements of priority 1 keep the order in
// which they were added, and priority 0 is still taken, only last.
TEST_F(PendingListTest, ADrainTakesByPriorityInQueueOrderAndLeavesNothingBehind) {
    TResourceElement* low1 = Make(1);
    TResourceElement* high = Make(4);
    TResourceElement* low2 = Make(1);
    TResourceElement* none = Make(0);
    TResourceElement* middle = Make(2);
    for (TResourceElement* element : {low1, high, low2, none, middle})
        FList.Add(element);
    EXPECT_EQ(FSignals, 5) << "every element asks for a drain; the dispatcher posts one";
    EXPECT_EQ(Drain(), (TElements {high, middle, low1, low2, none}));
    for (TResourceElement* element : {low1, high, low2, none, middle})
        EXPECT_EQ(element->Status(), TResourceElement::LOADING);
    EXPECT_TRUE(FList.Elements().empty()) << "elements being fetched stay in the list";
    EXPECT_TRUE(Drain().empty());
}

// The second Add finds the element already queued and the null pointer is ignored, so one entry
// remains.
TEST_F(PendingListTest, AnElementQueuedAgainBeforeItsDrainIsTakenOnce) {
    TResourceElement* element = Make(2);
    FList.Add(element);
    FList.Add(element);
    FList.Add(nullptr);
    EXPECT_EQ(FList.Elements(), TElements {element});
    EXPECT_EQ(Drain(), TElements {element});
}

// Road stands for queueing by Add, HandBack for queueing by Requeue.
enum class TWay { Road, HandBack };

TEST_F(PendingListTest, AnElementQueuedAgainAfterItsDrainIsTakenOnlyWhenIdle) {
    // The status at the time of the drain decides, not the way the element came in: both ways are
    // taken when idle, and a loading or aborted element is dropped.
    struct TCase {
        const char* Name;
        TWay Way;
        // What became of the element since its first drain.
        uint8_t Status;
        bool Taken;
    };
    const TCase cases[] = {
        {.Name = "HandedBackByItsWorker",
         .Way = TWay::HandBack,
         .Status = TResourceElement::IDLE,
         .Taken = true},
        {.Name = "QueuedByTheRoadWhenIdle",
         .Way = TWay::Road,
         .Status = TResourceElement::IDLE,
         .Taken = true},
        {.Name = "QueuedByTheRoadWhileLoading",
         .Way = TWay::Road,
         .Status = TResourceElement::LOADING,
         .Taken = false},
        {.Name = "HandedBackAfterAStop",
         .Way = TWay::HandBack,
         .Status = TResourceElement::ABORTED,
         .Taken = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement* element = Make(2);
        FList.Add(element);
        ASSERT_EQ(Drain(), TElements {element});
        // The first drain left the element in LOADING; this puts it in the state the case supposes
        // before it is queued again.
        element->SetStatus(c.Status);
        if (c.Way == TWay::Road) {
            FList.Add(element);
            EXPECT_EQ(FList.Elements(), TElements {element}) << "the drain left it marked as queued";
        } else {
            FList.Requeue(element);
        }
        EXPECT_EQ(Drain(), c.Taken ? TElements {element} : TElements {});
        EXPECT_TRUE(FList.Elements().empty());
        EXPECT_TRUE(Drain().empty()) << "taken or dropped, it is not looked at again";
    }
}

// Add and Requeue each ask for a drain, which makes two; the null pointer asks for none.
TEST_F(PendingListTest, AnElementQueuedBothWaysIsPlacedOnce) {
    TResourceElement* element = Make(3);
    FList.Add(element);
    FList.Requeue(element);
    FList.Requeue(nullptr);
    EXPECT_EQ(FSignals, 2);
    EXPECT_EQ(Drain(), TElements {element});
}

TEST_F(PendingListTest, AnElementAbortedWhileWaitingIsDroppedUntilItIsRevivedAndQueued) {
    TResourceElement* aborted = Make(2);
    TResourceElement* waiting = Make(2);
    FList.Add(aborted);
    FList.Add(waiting);
    aborted->SetStatus(TResourceElement::ABORTED);
    // The drain drops the aborted element instead of keeping it for later, so it must be queued
    // anew to be fetched.
    EXPECT_EQ(Drain(), TElements {waiting});
    EXPECT_TRUE(FList.Elements().empty());
    // Asked for again: the status check revives it, and the road queues it.
    EXPECT_EQ(aborted->CheckStatus(), TResourceElement::ABORTED);
    // CheckStatus returned the old status but made the element idle again, so this time the drain
    // takes it.
    FList.Add(aborted);
    EXPECT_EQ(Drain(), TElements {aborted});
}

// Removal goes by ID and must work for both ways of queueing.
TEST_F(PendingListTest, ARemovedElementIsNotTakenAndCanBeQueuedAgain) {
    TResourceElement* queued = Make(2);
    TResourceElement* handedBack = Make(2);
    FList.Add(queued);
    FList.Requeue(handedBack);
    FList.Remove(queued->ID());
    FList.Remove(handedBack->ID());
    EXPECT_TRUE(Drain().empty());
    FList.Add(queued);
    EXPECT_EQ(FList.Elements(), TElements {queued}) << "its removal left it marked as queued";
}

TEST_F(PendingListTest, QueueingDuringADrainWaitsForNoDrainAndReachesTheNextOne) {
    TResourceElement* first = Make(2);
    TResourceElement* late = Make(2);
    TResourceElement* handedBack = Make(2);
    FList.Add(first);
    TElements taken;
    bool queuedMeanwhile = false;
    std::promise<void> queued;
    std::thread queuer;
    // The drain keeps its lock while it places what it took; the page loads and the workers'
    // hand-backs that come meanwhile must not wait for it.
    ASSERT_TRUE(FList.RunLocked([&] {
        // The lock is held from here until the function returns. If Add or Requeue needed it, the
        // queuer would be stuck and the wait below would run out after 30 seconds; the lock is
        // then released, so the join still ends and the test fails instead of hanging.
        FList.TakeIdle(taken);
        queuer = std::thread([&] {
            FList.Add(late);
            FList.Requeue(handedBack);
            queued.set_value();
        });
        // Only keeps a broken list from hanging the test; the queueing itself takes no time.
        queuedMeanwhile = queued.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    }));
    // The queuer's calls raise FSignals on its own thread, so it must have ended before the count
    // is read.
    queuer.join();
    EXPECT_TRUE(queuedMeanwhile) << "queueing waited for the drain to end";
    EXPECT_EQ(taken, TElements {first});
    EXPECT_EQ(FSignals, 3) << "each queueing asks for a drain";
    // Both have priority 2 and late was queued first, yet the element handed back goes ahead of
    // it.
    EXPECT_EQ(Drain(), (TElements {handedBack, late}));
}

} // namespace
