/*
 * Checks a timer that runs on its own thread and reports to a message queue, a window or a
 * handler. Most tests let a collector thread log what the timer posts, then wait for message
 * counts instead of sleeping. Where a test must show that nothing happens, a marker message or the
 * pulse of a timer serves as the clock. The queue tests block the timer's thread inside its ready
 * report, so that starts and stops pile up in a known order. The rest cover shutdown at awkward
 * moments, with a long time limit that turns a hang into a failure.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/BaseThread.h"
#include "core/EventThread.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "support/SpinUntil.h"

namespace {

using TMessages = std::vector<plat::MSG>;

constexpr int LimitMs = 30000;        // only keeps a broken test from hanging
constexpr uint32_t Never = 600000;    // an interval no test lives to see
constexpr plat::UINT Marker = 0x9001; // posted by a test to fence what came before
// The expected end of a log when no tick follows the marker.
const std::vector<plat::UINT> PulseOnly = {Marker, TEventThread::WM_EVENTTHREAD_PULSE};

// The messages one destination received, in order, from any thread.
class TMessageLog {
public:
    void Add(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        {
            // The inner block releases the lock before the notification, so a woken waiter does
            // not run straight into a mutex still held here.
            std::lock_guard lock(FMutex);
            plat::MSG msg;
            msg.message = aMsg;
            msg.wParam = aWParam;
            msg.lParam = aLParam;
            FMessages.push_back(msg);
        }
        FChanged.notify_all();
    }
    size_t Count(plat::UINT aMsg) const {
        std::lock_guard lock(FMutex);
        return CountLocked(aMsg);
    }
    [[nodiscard]] bool WaitForCount(plat::UINT aMsg, size_t aCount) {
        std::unique_lock lock(FMutex);
        // The condition is tested before the first wait, so messages that came earlier count. The
        // count covers the whole log, so a caller waiting for further messages must add those
        // already there.
        return FChanged.wait_for(lock, std::chrono::milliseconds(LimitMs),
                                 [&] { return CountLocked(aMsg) >= aCount; });
    }
    TMessages Messages() const {
        // Returns a copy made under the lock, so the caller can walk through it while other
        // threads go on adding.
        std::lock_guard lock(FMutex);
        return FMessages;
    }
    // The numbers of the messages from the first aMarker on.
    std::vector<plat::UINT> From(plat::UINT aMarker) const {
        std::lock_guard lock(FMutex);
        // Stays empty until the marker is met, and from then on takes each message. A log without
        // the marker gives an empty result.
        std::vector<plat::UINT> numbers;
        for (const plat::MSG& msg : FMessages)
            if (!numbers.empty() || msg.message == aMarker)
                numbers.push_back(msg.message);
        return numbers;
    }

private:
    // The caller must already hold FMutex; a std::mutex cannot be locked twice by one thread.
    size_t CountLocked(plat::UINT aMsg) const {
        size_t count = 0;
        for (const plat::MSG& msg : FMessages)
            count += msg.message == aMsg ? 1 : 0;
        return count;
    }

    // Mutable, so that the const readers can lock it.
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    TMessages FMessages;
};

// A thread with a message queue that logs whatever is posted to it, like the hub's dispatcher.
class TCollectorThread : public TBaseThread {
public:
    TMessageLog Log;

    // The thread has to end here and not in the base destructor, because Execute uses Log and the
    // members below, which are destroyed before the base class part. WM_QUIT ends its message
    // loop.
    ~TCollectorThread() override {
        if (Started() && !Finished()) {
            (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
            (void)WaitFor(plat::INFINITE);
        }
    }
    [[nodiscard]] bool StartAndWaitReady() {
        // Returning before the thread has a message queue would let a test post to it too early,
        // and that post would fail. The flag covers the case in which the thread is ready before
        // this wait begins.
        Start();
        std::unique_lock lock(FMutex);
        return FReadyChanged.wait_for(lock, std::chrono::milliseconds(LimitMs), [&] { return FReady; });
    }

protected:
    void Execute() override {
        // Looking for a message without removing it makes the system create the thread's queue, so
        // this has to come before FReady is set.
        plat::MSG msg;
        (void)plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE);
        {
            std::lock_guard lock(FMutex);
            FReady = true;
        }
        FReadyChanged.notify_all();
        // GetMessage gives 0 for WM_QUIT and -1 for an error; the comparison ends the loop on
        // both.
        while (plat::GetMessage(&msg, 0, 0, 0) > 0)
            Log.Add(msg.message, msg.wParam, msg.lParam);
    }

private:
    std::mutex FMutex;
    std::condition_variable FReadyChanged;
    bool FReady = false;
};

// For states that only the timer's thread changes and that no message announces.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& aCondition) {
    // The steady clock is not moved by changes to the system time, so the limit holds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LimitMs);
    // The condition comes first, so one that already holds succeeds without looking at the clock.
    while (!aCondition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// The collector is a member of the fixture, so it outlives the timers that are local to a test
// body and can still be posted to while they shut down.
class EventThreadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Collector.StartAndWaitReady()); }

    // A timer reporting to the collector, started, and ready once its ready message has arrived.
    std::unique_ptr<TEventThread> StartTimer(uint32_t aTask, uint32_t aInterval) {
        auto timer = std::make_unique<TEventThread>(aTask);
        // Interval and destination are set before Start, so the new thread finds them in place for
        // its very first message.
        timer->SetInterval(aInterval);
        timer->SetDstThreadID(Collector.ThreadID());
        timer->Start();
        // The log keeps the ready messages of earlier timers, so the n-th timer waits for the n-th
        // one. EXPECT is used because a fatal assertion cannot return from a function with a
        // result.
        EXPECT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_READY, ++FReadyCount));
        return timer;
    }
    // The marker queues behind what has been posted so far, so a message logged after it was
    // posted later.
    void Fence() { ASSERT_TRUE(plat::PostThreadMessage(Collector.ThreadID(), Marker, 0, 0)); }

    TCollectorThread Collector;

private:
    size_t FReadyCount = 0;
};

TEST_F(EventThreadTest, AnnouncesItselfThenTicksWithItsThreadId) {
    auto timer = StartTimer(TEventThread::TaskTicking, 20);
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 3));
    const TMessages messages = Collector.Log.Messages();
    // One ready message and three ticks make four, numbered 0 to 3 in wParam.
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(messages[0].message, TEventThread::WM_EVENTTHREAD_READY);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The ready message uses up count 0.
        EXPECT_EQ(messages[i].wParam, i);
        EXPECT_EQ(messages[i].lParam, static_cast<plat::LPARAM>(timer->ThreadID()));
    }
    EXPECT_EQ(timer->Status(), TEventThread::StatusPeriodic);
    EXPECT_EQ(timer->Task(), TEventThread::TaskTicking);
    // A second task is refused while one runs.
    EXPECT_FALSE(timer->StartPulse());
    EXPECT_FALSE(timer->StartTicking());

    // The owner's shutdown order ends the thread (which may be gone before WM_QUIT comes).
    timer->Terminate();
    // Still answers true after Terminate, which the shutdown order relies on.
    EXPECT_TRUE(timer->StopTimer());
    (void)plat::PostThreadMessage(timer->ThreadID(), plat::WM_QUIT, 0, 0);
    EXPECT_TRUE(timer->WaitFor(LimitMs));
}

TEST_F(EventThreadTest, PulseFiresOnceAndReturnsToIdle) {
    auto timer = StartTimer(TEventThread::TaskPulse, 20);
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE, 1));
    // Read right after the pulse arrives, without waiting, so the timer must have gone back to
    // idle before it posted the pulse.
    EXPECT_EQ(timer->Task(), TEventThread::TaskNone);
    EXPECT_EQ(timer->Status(), TEventThread::StatusIdle);
    // Several pulse intervals' worth of ticks pass without a second pulse.
    ASSERT_TRUE(timer->StartTicking());
    // The pulse used a 20 ms interval and the ticks use the same one, so four ticks leave room for
    // a repeated pulse to show.
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 4));
    EXPECT_EQ(Collector.Log.Count(TEventThread::WM_EVENTTHREAD_PULSE), 1u);
    const TMessages messages = Collector.Log.Messages();
    EXPECT_EQ(messages[1].message, TEventThread::WM_EVENTTHREAD_PULSE);
    // Count 0 went to the ready message, so the pulse carries 1.
    EXPECT_EQ(messages[1].wParam, 1u);
}

TEST_F(EventThreadTest, NoTickIsPostedOnceStopTimerHasReturned) {
    auto timer = StartTimer(TEventThread::TaskTicking, 5);
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 3));
    ASSERT_TRUE(timer->StopTimer());
    // Posted directly after StopTimer returns, so a tick that slips out later lands behind the
    // marker and fails the final comparison.
    Fence();
    EXPECT_EQ(timer->Task(), TEventThread::TaskNone);
    // A start is refused while a stop is being carried out, so the pulse below has to wait for its
    // end.
    ASSERT_TRUE(WaitUntil([&] { return !timer->Stopping(); }));
    // A pulse several tick intervals later is the clock: stopped ticks stay stopped until it.
    timer->SetInterval(60);
    ASSERT_TRUE(timer->StartPulse());
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE, 1));
    EXPECT_EQ(Collector.Log.From(Marker), PulseOnly);
}

TEST_F(EventThreadTest, StopTimerCancelsAPendingPulse) {
    auto timer = StartTimer(TEventThread::TaskNone, Never);
    // With an interval of ten minutes this pulse is still pending when the stop arrives.
    ASSERT_TRUE(timer->StartPulse());
    ASSERT_TRUE(timer->StopTimer());
    ASSERT_TRUE(WaitUntil([&] { return !timer->Stopping(); }));
    timer->SetInterval(20);
    // The queued or waiting first pulse is gone; the next start runs normally.
    ASSERT_TRUE(WaitUntil([&] { return timer->StartPulse(); }));
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE, 1));
    ASSERT_TRUE(timer->StartTicking());
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 3));
    // Still one after several ticks, so the cancelled pulse did not turn up late.
    EXPECT_EQ(Collector.Log.Count(TEventThread::WM_EVENTTHREAD_PULSE), 1u);
}

TEST(EventThreadQueueTest, AStartStillQueuedWhenStoppedDoesNotRun) {
    // Log and gate are declared before the timers, so the timers are destroyed first and their
    // handlers do not outlive what they refer to.
    TMessageLog log;
    std::promise<void> gate;
    const std::shared_future<void> opened = gate.get_future().share();
    TEventThread timer;
    timer.SetInterval(5);
    // Without this the handler would not be given the ready message, and there would be nothing to
    // hold the thread in.
    timer.SetSendInitEvent(true);
    // The ready report holds the timer's thread, so the start below stays in its queue.
    timer.SetOnTimerTick([&, opened](TEventThread*, uint32_t aMsg, uint32_t aTickCount, uint32_t aThreadID) {
        log.Add(aMsg, aTickCount, aThreadID);
        if (aMsg == TEventThread::WM_EVENTTHREAD_READY)
            (void)opened.wait_for(std::chrono::milliseconds(LimitMs));
    });
    timer.Start();
    // From here on the timer's thread is inside the handler, waiting for the gate.
    ASSERT_TRUE(log.WaitForCount(TEventThread::WM_EVENTTHREAD_READY, 1));
    ASSERT_TRUE(timer.StartTicking());
    ASSERT_TRUE(timer.StopTimer());
    gate.set_value();
    // A second timer's pulse is the clock: by then the cancelled start would have ticked often.
    TEventThread clock(TEventThread::TaskPulse);
    // 100 ms is twenty times the 5 ms interval of the cancelled start.
    clock.SetInterval(100);
    clock.SetOnTimerTick([&](TEventThread*, uint32_t aMsg, uint32_t aTickCount, uint32_t aThreadID) {
        log.Add(aMsg, aTickCount, aThreadID);
    });
    clock.Start();
    ASSERT_TRUE(log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE, 1));
    // Both timers write to the same log, so the messages are sorted out by the thread id in
    // lParam.
    std::vector<plat::UINT> fromTimer;
    for (const plat::MSG& msg : log.Messages())
        if (msg.lParam == static_cast<plat::LPARAM>(timer.ThreadID()))
            fromTimer.push_back(msg.message);
    EXPECT_EQ(fromTimer, std::vector<plat::UINT> {TEventThread::WM_EVENTTHREAD_READY});
    ASSERT_TRUE(WaitUntil([&] { return !timer.Stopping(); }));
    // The cancelled start must not leave the timer blocked for later ones.
    EXPECT_TRUE(timer.StartTicking());
}

// What the owner does while the timer's thread still holds its ready report, so that every start
// waits in the timer's queue, and what each call answers.
enum class TCall { StartTicking, StartPulse, StopTimer };

struct TGapStep {
    TCall Call;
    bool Answer;
};

struct TGapCase {
    const char* Name;
    std::vector<TGapStep> Steps;
    // What the owner sees before the timer's thread has handled anything, so the calls themselves
    // must change the status.
    TEventThread::TStatus StatusBeforeRun;
    bool StoppingBeforeRun;
    // Reports of the timer after the ready message, once its queue has been worked off.
    std::vector<plat::UINT> Reports;
};

bool CallTimer(TEventThread& aTimer, TCall aCall) {
    switch (aCall) {
    case TCall::StartTicking:
        return aTimer.StartTicking();
    case TCall::StartPulse:
        return aTimer.StartPulse();
    case TCall::StopTimer:
        return aTimer.StopTimer();
    }
    // Reached only by a value outside the enumeration, since the three cases return.
    return false;
}

TEST(EventThreadQueueTest, StartsAndStopsBeforeTheTimersThreadRunsThem) {
    // A stop on an idle timer leaves nothing pending, so the start after it is accepted. A stop
    // after a queued start leaves Stopping set until the thread has taken that start off its
    // queue, and a new start is refused until then.
    const TGapCase cases[] = {
        {.Name = "StartThenStopRunsNothing",
         .Steps = {{TCall::StartTicking, true}, {TCall::StopTimer, true}},
         .StatusBeforeRun = TEventThread::StatusIdle,
         .StoppingBeforeRun = true,
         .Reports = {}},
        {.Name = "SecondStartIsRefused",
         .Steps = {{TCall::StartPulse, true}, {TCall::StartTicking, false}, {TCall::StartPulse, false}},
         .StatusBeforeRun = TEventThread::StatusOneShot,
         .StoppingBeforeRun = false,
         .Reports = {TEventThread::WM_EVENTTHREAD_PULSE}},
        {.Name = "StopThenStartRuns",
         .Steps = {{TCall::StopTimer, true}, {TCall::StartPulse, true}},
         .StatusBeforeRun = TEventThread::StatusOneShot,
         .StoppingBeforeRun = false,
         .Reports = {TEventThread::WM_EVENTTHREAD_PULSE}},
        {.Name = "NoStartWhileAStoppedStartIsQueued",
         .Steps = {{TCall::StartTicking, true}, {TCall::StopTimer, true}, {TCall::StartPulse, false}},
         .StatusBeforeRun = TEventThread::StatusIdle,
         .StoppingBeforeRun = true,
         .Reports = {}},
    };
    for (const TGapCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMessageLog log;
        std::promise<void> gate;
        const std::shared_future<void> opened = gate.get_future().share();
        // Each row gets its own timer, log and gate, so no queued start carries over.
        TEventThread timer;
        timer.SetInterval(1);
        timer.SetSendInitEvent(true);
        timer.SetOnTimerTick(
            [&, opened](TEventThread*, uint32_t aMsg, uint32_t aTickCount, uint32_t aThreadID) {
                log.Add(aMsg, aTickCount, aThreadID);
                if (aMsg == TEventThread::WM_EVENTTHREAD_READY)
                    (void)opened.wait_for(std::chrono::milliseconds(LimitMs));
            });
        timer.Start();
        ASSERT_TRUE(log.WaitForCount(TEventThread::WM_EVENTTHREAD_READY, 1));
        for (const TGapStep& step : c.Steps)
            EXPECT_EQ(CallTimer(timer, step.Call), step.Answer);
        // The gate is still closed, so the timer's thread cannot change these two values between
        // the calls and the checks.
        EXPECT_EQ(timer.Status(), c.StatusBeforeRun);
        EXPECT_EQ(timer.Stopping(), c.StoppingBeforeRun);
        gate.set_value();
        // Idle and not stopping only once the queued start has been taken and has wound down; a
        // ticking task that ran would never get there.
        ASSERT_TRUE(
            WaitUntil([&] { return timer.Status() == TEventThread::StatusIdle && !timer.Stopping(); }));
        // For a row without an expected pulse the count is 0 and the wait returns at once.
        ASSERT_TRUE(log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE,
                                     static_cast<size_t>(std::count(c.Reports.begin(), c.Reports.end(),
                                                                    TEventThread::WM_EVENTTHREAD_PULSE))));
        std::vector<plat::UINT> reports;
        for (const plat::MSG& msg : log.Messages())
            if (msg.message != TEventThread::WM_EVENTTHREAD_READY)
                reports.push_back(msg.message);
        EXPECT_EQ(reports, c.Reports);
        // The timer takes a new task afterwards.
        EXPECT_TRUE(timer.StartPulse());
        // The expected reports hold nothing but pulses, so their number plus one is the total
        // after this new pulse.
        ASSERT_TRUE(log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE, c.Reports.size() + 1));
    }
}

TEST_F(EventThreadTest, AnIntervalChangeTakesEffectOnTheNextCycle) {
    auto timer = StartTimer(TEventThread::TaskTicking, 10);
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 2));
    timer->SetInterval(Never);
    EXPECT_EQ(timer->Interval(), Never);
    Fence();
    // A second timer's pulse is the clock; the running cycle may still tick once.
    auto clock = StartTimer(TEventThread::TaskPulse, 200);
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_PULSE, 1));
    const std::vector<plat::UINT> after = Collector.Log.From(Marker);
    // The clock's own ready and pulse messages also follow the marker, so ticks are counted alone.
    // At the old interval of 10 ms about twenty would fit into the clock's 200 ms.
    EXPECT_LE(std::count(after.begin(), after.end(), TEventThread::WM_EVENTTHREAD_TICK), 1);
    // A long wait in progress does not hold StopTimer nor the shutdown.
    ASSERT_TRUE(timer->StopTimer());
    // The limit is 30 seconds and the interval ten minutes, so this succeeds only if the stop
    // interrupts the wait in progress.
    ASSERT_TRUE(WaitUntil([&] { return !timer->Stopping(); }));
}

TEST_F(EventThreadTest, SendInitMsgTicksAtOnce) {
    auto timer = StartTimer(TEventThread::TaskNone, Never);
    timer->SetSendInitMsg(true);
    ASSERT_TRUE(timer->StartTicking());
    // With a ten-minute interval, a tick within the limit can only be the immediate one.
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 1));
    // The setting is used up by one start; it must be set again for another immediate tick.
    EXPECT_FALSE(timer->SendInitMsg());
}

TEST_F(EventThreadTest, CustomParamIsSentInPlaceOfTheCounter) {
    // Built by hand and not through StartTimer, because the parameter must be set before the
    // thread starts: the ready message carries it too.
    auto timer = std::make_unique<TEventThread>(TEventThread::TaskTicking);
    timer->SetInterval(10);
    timer->SetCustomParam(4711);
    timer->SetDstThreadID(Collector.ThreadID());
    timer->Start();
    ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, 3));
    for (const plat::MSG& msg : Collector.Log.Messages())
        EXPECT_EQ(msg.wParam, 4711u);
    // The counter stands still while a custom parameter is sent.
    EXPECT_EQ(timer->TickCount(), 0u);
}

TEST_F(EventThreadTest, RefusalsBeforeTheThreadIsReady) {
    TEventThread timer;
    EXPECT_EQ(timer.Status(), TEventThread::StatusCreated);
    EXPECT_EQ(timer.Interval(), 2000u);
    EXPECT_EQ(timer.CustomParam(), -1);
    EXPECT_FALSE(timer.StartTicking());
    EXPECT_FALSE(timer.StartPulse());
    // Before the thread is ready a stop fails, unlike on an idle running timer, where it answers
    // true.
    EXPECT_FALSE(timer.StopTimer());
}

TEST_F(EventThreadTest, IdleTimerStopsTrueAndCountsIdleCycles) {
    auto timer = StartTimer(TEventThread::TaskNone, 20);
    EXPECT_TRUE(timer->StopTimer());
    EXPECT_EQ(timer->Status(), TEventThread::StatusIdle);
    // Stopping an idle timer must not leave a stop pending, or later starts would be refused.
    EXPECT_FALSE(timer->Stopping());
    // The ready message used count 0 and advanced the counter to 1.
    EXPECT_EQ(timer->TickCount(), 1u);
    EXPECT_TRUE(timer->IncTickCountIfIdle());
    EXPECT_EQ(timer->TickCount(), 2u);
    EXPECT_TRUE(timer->ResetTickCount());
    EXPECT_EQ(timer->TickCount(), 0u);
}

TEST(EventThreadWindowTest, ReportsToAWindowHandle) {
    // This list and the receiver are declared before the timer, so both still exist while the
    // timer shuts down.
    std::vector<plat::MSG> received;
    plat::TMessageReceiver receiver([&](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        plat::MSG msg;
        msg.message = aMsg;
        msg.wParam = aWParam;
        msg.lParam = aLParam;
        received.push_back(msg);
        return plat::LRESULT(0);
    });
    TEventThread timer(TEventThread::TaskBlinking);
    timer.SetInterval(10);
    timer.SetCompHandle(receiver.Handle());
    timer.Start();
    ASSERT_TRUE(SpinUntil([&] { return received.size() >= 3; }));
    // A window gets the ready message without asking for it, whereas a handler needs
    // SetSendInitEvent.
    EXPECT_EQ(received[0].message, TEventThread::WM_EVENTTHREAD_READY);
    EXPECT_EQ(received[1].message, TEventThread::WM_EVENTTHREAD_BLINK);
    EXPECT_EQ(received[2].lParam, static_cast<plat::LPARAM>(timer.ThreadID()));
}

struct THandlerCase {
    const char* Name;
    bool SendInitEvent;
    plat::UINT FirstMessage;
};

TEST(EventThreadHandlerTest, OnTimerTickGetsTheReadyMessageOnlyWhenAsked) {
    const THandlerCase cases[] = {
        {"WithoutInitEvent", false, TEventThread::WM_EVENTTHREAD_HELDBUTTON},
        {"WithInitEvent", true, TEventThread::WM_EVENTTHREAD_READY},
    };
    for (const THandlerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMessageLog log;
        // Written on the timer's thread without a lock. It is read after WaitFor has confirmed
        // that the thread ended, so the two accesses cannot overlap.
        bool senderRight = true;
        TEventThread timer(TEventThread::TaskHeldButton);
        timer.SetInterval(10);
        timer.SetSendInitEvent(c.SendInitEvent);
        timer.SetOnTimerTick(
            [&](TEventThread* aSender, uint32_t aMsg, uint32_t aTickCount, uint32_t aThreadID) {
                senderRight = senderRight && aSender == &timer && aThreadID == timer.ThreadID();
                log.Add(aMsg, aTickCount, aThreadID);
            });
        timer.Start();
        ASSERT_TRUE(log.WaitForCount(TEventThread::WM_EVENTTHREAD_HELDBUTTON, 2));
        timer.Terminate();
        (void)plat::PostThreadMessage(timer.ThreadID(), plat::WM_QUIT, 0, 0);
        ASSERT_TRUE(timer.WaitFor(LimitMs));
        // Two button messages have been logged by now, so front() has an element to return.
        EXPECT_EQ(log.Messages().front().message, c.FirstMessage);
        EXPECT_TRUE(senderRight);
    }
}

struct TShutdownCase {
    const char* Name;
    std::function<void(TEventThread&)> Shutdown;
};

TEST_F(EventThreadTest, StoppingOrDestroyingWhileTickingNeverHangs) {
    const TShutdownCase cases[] = {
        {"DestroyOnly", [](TEventThread&) {}},
        {"TerminateThenDestroy", [](TEventThread& aTimer) { aTimer.Terminate(); }},
        {"StopTimerThenDestroy", [](TEventThread& aTimer) { (void)aTimer.StopTimer(); }},
        {"OwnersOrder",
         [](TEventThread& aTimer) {
             aTimer.Terminate();
             (void)aTimer.StopTimer();
             (void)plat::PostThreadMessage(aTimer.ThreadID(), plat::WM_QUIT, 0, 0);
             EXPECT_TRUE(aTimer.WaitFor(LimitMs));
         }},
        {"TerminateAndQuitWithoutStop",
         [](TEventThread& aTimer) {
             // Without StopTimer, Terminate and WM_QUIT must be enough to break the long wait.
             aTimer.Terminate();
             (void)plat::PostThreadMessage(aTimer.ThreadID(), plat::WM_QUIT, 0, 0);
             EXPECT_TRUE(aTimer.WaitFor(LimitMs));
         }},
    };
    for (const TShutdownCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The log grows over all rows, so the ticks of this timer are counted from the number
        // found here.
        const size_t ticks = Collector.Log.Count(TEventThread::WM_EVENTTHREAD_TICK);
        // A tick is due every cycle, then a long wait is in progress when the shutdown comes.
        auto timer = StartTimer(TEventThread::TaskTicking, 1);
        ASSERT_TRUE(Collector.Log.WaitForCount(TEventThread::WM_EVENTTHREAD_TICK, ticks + 2));
        timer->SetInterval(Never);
        c.Shutdown(*timer);
        // Destroys the timer inside the row's trace. In the DestroyOnly row the destructor has to
        // end the thread all by itself.
        timer.reset();
    }
}

TEST(EventThreadLifetimeTest, DestroyingRightAfterStartNeverHangs) {
    // Repeated because the destructor meets the new thread at a different point of its startup
    // each time, possibly before it has a message queue.
    for (int i = 0; i < 50; ++i) {
        TEventThread timer(TEventThread::TaskTicking);
        timer.SetInterval(Never);
        timer.Start();
    }
    // Destroying a timer that was not started must not wait for a thread that does not exist.
    TEventThread neverStarted(TEventThread::TaskPulse);
    EXPECT_FALSE(neverStarted.ThreadReady());
}

} // namespace
