/*
 * Runs timer tasks on a thread of its own, driven by messages in that thread's queue. A start
 * records the task and its status under the status lock and posts a run message; the loop in
 * Execute takes it, waits on the tick event for one interval at a time and sends a report when the
 * wait times out. A stop signals that event, and the thread clears the stopping flag once it has
 * left the task, which lets the next start through. Where the status lock and the tick count lock
 * are both needed, the status lock is taken first.
 */
#include "core/EventThread.h"

#include "core/CoreLog.h"
#include "core/CriticalSectionLock.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

namespace {

bool IsPeriodic(int32_t aTask) {
    return aTask == TEventThread::TaskTicking || aTask == TEventThread::TaskHeldButton ||
           aTask == TEventThread::TaskBlinking;
}

bool IsOneShot(int32_t aTask) {
    return aTask == TEventThread::TaskPulse || aTask == TEventThread::TaskRefreshing;
}

plat::UINT ReportMessage(int32_t aTask) {
    switch (aTask) {
    case TEventThread::TaskTicking:
        return TEventThread::WM_EVENTTHREAD_TICK;
    case TEventThread::TaskPulse:
        return TEventThread::WM_EVENTTHREAD_PULSE;
    case TEventThread::TaskHeldButton:
        return TEventThread::WM_EVENTTHREAD_HELDBUTTON;
    case TEventThread::TaskBlinking:
        return TEventThread::WM_EVENTTHREAD_BLINK;
    default:
        // BeginTask checks the kind of the task before it asks, so only TaskRefreshing gets here
        // from there.
        return TEventThread::WM_EVENTTHREAD_REFRESH;
    }
}

} // namespace

// The status stays StatusCreated until Execute sets it to idle, so starts are refused until then;
// the task given here is only remembered for Execute to start.
TEventThread::TEventThread(uint32_t aTask)
    : FStatusCS(std::make_unique<TCriticalSectionWrapper>()),
      FDstVarsCS(std::make_unique<TCriticalSectionWrapper>()),
      FTickCountCS(std::make_unique<TCriticalSectionWrapper>()),
      FTickEvent(std::make_unique<plat::TEvent>(false, false)), FTask(static_cast<int32_t>(aTask)) {}

TEventThread::~TEventThread() {
    // The loop and the waits use the event and the locks: they must outlive the thread.
    if (Started() && !Finished()) {
        // Terminate comes first, so that the loops see it when they wake. StopTimer then ends a
        // wait on the event, and WM_QUIT ends a wait in GetMessage.
        Terminate();
        static_cast<void>(StopTimer());
        static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(WaitFor(plat::INFINITE));
    }
}

bool TEventThread::StartTicking() {
    return StartTask(TaskTicking, WM_EVENTTHREAD_RUNPERIODIC);
}

bool TEventThread::StartPulse() {
    return StartTask(TaskPulse, WM_EVENTTHREAD_RUNONESHOT);
}

bool TEventThread::StartHeldBtnTicking() {
    return StartTask(TaskHeldButton, WM_EVENTTHREAD_RUNPERIODIC);
}

bool TEventThread::StartBlinking() {
    return StartTask(TaskBlinking, WM_EVENTTHREAD_RUNPERIODIC);
}

bool TEventThread::StartRefreshing() {
    return StartTask(TaskRefreshing, WM_EVENTTHREAD_RUNONESHOT);
}

// The status lock is held from the check to the post, so BeginTask, which takes the same lock,
// cannot see a half-made start. SetStatus locks it once more on this thread, so the lock must be
// re-entrant.
bool TEventThread::StartTask(int32_t aTask, plat::UINT aStartMsg) {
    TCriticalSectionLock lock(*FStatusCS);
    // StopTimer sets the status to idle at once, while the thread may still be inside the old
    // task. FStopping holds a new start back until then; without it the old run's closing
    // SetStatus would mark the new task idle.
    if (!lock.Owned() || FStatus != StatusIdle || FStopping || Terminated() || !FThreadReady)
        return false;
    // The task counts as running from here, not from when the timer's thread takes the message:
    // a second start in between is refused, and a stop in between is a real stop that the
    // queued message winds down.
    const int32_t previous = FTask;
    FTask = aTask;
    SetStatus(IsPeriodic(aTask) ? StatusPeriodic : StatusOneShot);
    if (plat::PostThreadMessage(ThreadID(), aStartMsg, 0, 0))
        return true;
    // The post failed, so no message will run the task: the earlier task and the idle status are
    // put back, and a later start can succeed.
    FTask = previous;
    FStatus = StatusIdle;
    return false;
}

bool TEventThread::StopTimer() {
    TCriticalSectionLock lock(*FStatusCS);
    if (!lock.Owned() || !FThreadReady)
        return false;
    // A start still waiting in the queue finds no task and does not run.
    FTask = TaskNone;
    // With no task running or queued, nothing would wind down and clear FStopping, and every later
    // start would be refused.
    if (FStatus == StatusIdle || FStopping)
        return true;
    FStopping = true;
    FTickEvent->SetEvent();
    FStatus = StatusIdle;
    return true;
}

bool TEventThread::ResetTickCount() {
    TCriticalSectionLock lock(*FTickCountCS);
    if (!lock.Owned())
        return false;
    FTickCount = 0;
    return true;
}

// Both locks are held over the test and the increment, so no task can start between them.
bool TEventThread::IncTickCountIfIdle() {
    TCriticalSectionLock status(*FStatusCS);
    if (!status.Owned())
        return false;
    TCriticalSectionLock ticks(*FTickCountCS);
    if (!ticks.Owned() || FStatus != StatusIdle)
        return false;
    ++FTickCount;
    return true;
}

// FDstVarsCS guards the interval alone. If the lock is not obtained, the answer equals the
// default.
uint32_t TEventThread::Interval() const {
    TCriticalSectionLock lock(*FDstVarsCS);
    return lock.Owned() ? FInterval : 2000;
}

void TEventThread::SetInterval(uint32_t aValue) {
    TCriticalSectionLock lock(*FDstVarsCS);
    if (lock.Owned())
        FInterval = aValue;
}

uint32_t TEventThread::TickCount() const {
    TCriticalSectionLock lock(*FTickCountCS);
    return lock.Owned() ? FTickCount : 0;
}

TEventThread::TStatus TEventThread::Status() const {
    TCriticalSectionLock lock(*FStatusCS);
    return lock.Owned() ? FStatus : StatusIdle;
}

void TEventThread::SetStatus(TStatus aValue) {
    TCriticalSectionLock lock(*FStatusCS);
    if (!lock.Owned())
        return;
    FStatus = aValue;
    // A stop that comes while the thread is reporting rather than waiting can leave the event
    // signalled; without the reset, the first wait of the next task would end at once.
    if (aValue != StatusIdle)
        FTickEvent->ResetEvent();
    else
        FStopping = false;
}

bool TEventThread::Stopping() const {
    TCriticalSectionLock lock(*FStatusCS);
    return lock.Owned() && FStopping;
}

int32_t TEventThread::Task() const {
    TCriticalSectionLock lock(*FStatusCS);
    return lock.Owned() ? FTask : TaskNone;
}

// The destinations are guarded by FTickCountCS, like the counter, and not by FDstVarsCS. Report
// can thus read the counter and all three destinations under one lock.
plat::HWND TEventThread::CompHandle() const {
    TCriticalSectionLock lock(*FTickCountCS);
    return lock.Owned() ? FCompHandle : 0;
}

void TEventThread::SetCompHandle(plat::HWND aValue) {
    TCriticalSectionLock lock(*FTickCountCS);
    if (lock.Owned())
        FCompHandle = aValue;
}

uint32_t TEventThread::DstThreadID() const {
    TCriticalSectionLock lock(*FTickCountCS);
    return lock.Owned() ? FDstThreadID : 0;
}

void TEventThread::SetDstThreadID(uint32_t aValue) {
    TCriticalSectionLock lock(*FTickCountCS);
    if (lock.Owned())
        FDstThreadID = aValue;
}

void TEventThread::SetOnTimerTick(TTimerTickEvent aHandler) {
    TCriticalSectionLock lock(*FTickCountCS);
    if (lock.Owned())
        FOnTimerTick = std::move(aHandler);
}

void TEventThread::TerminatedSet() {
    TBaseThread::TerminatedSet();
    // A long wait must not hold the thread once it has been told to stop.
    FTickEvent->SetEvent();
}

// The inner block releases the lock before the base class does its part.
void TEventThread::ReleaseUIReferences() {
    {
        TCriticalSectionLock lock(*FTickCountCS);
        if (lock.Owned()) {
            FCompHandle = 0;
            FDstThreadID = 0;
            FOnTimerTick = nullptr;
        }
    }
    TBaseThread::ReleaseUIReferences();
}

void TEventThread::Execute() {
    try {
        plat::MSG msg;
        // Peeking makes the system create this thread's message queue. That has to happen before
        // FThreadReady is set, because a start message posted to a thread without a queue is lost.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE));
        SetStatus(StatusIdle);
        FThreadReady = true;
        static_cast<void>(Report(WM_EVENTTHREAD_READY));
        // Starts the task given to the constructor. If an owner has already started one since
        // FThreadReady was set, the start here is refused; if it has called StopTimer, the task is
        // TaskNone and nothing starts.
        switch (Task()) {
        case TaskTicking:
            static_cast<void>(StartTicking());
            break;
        case TaskPulse:
            static_cast<void>(StartPulse());
            break;
        case TaskHeldButton:
            static_cast<void>(StartHeldBtnTicking());
            break;
        case TaskBlinking:
            static_cast<void>(StartBlinking());
            break;
        case TaskRefreshing:
            static_cast<void>(StartRefreshing());
            break;
        default:
            break;
        }
        // Terminated is checked before blocking and again after a message arrives, so no task
        // begins once the thread has been told to end. GetMessage gives 0 for WM_QUIT and a
        // negative value for an error; both end the loop.
        while (!Terminated() && plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
            if (msg.message == WM_EVENTTHREAD_RUNPERIODIC)
                RunPeriodicTask();
            else if (msg.message == WM_EVENTTHREAD_RUNONESHOT)
                RunOneShotTask();
        }
    } catch (...) {
        plat::LogSwallowedError(lcCore());
        SetStatus(StatusIdle);
    }
}

bool TEventThread::BeginTask(bool (*aKind)(int32_t), plat::UINT& aReportMsg) {
    TCriticalSectionLock lock(*FStatusCS);
    if (!lock.Owned())
        return false;
    if (FStopping) {
        // Stopped before this thread took the start: the task has wound down.
        FStopping = false;
        return false;
    }
    if (!aKind(FTask))
        return false;
    aReportMsg = ReportMessage(FTask);
    return true;
}

void TEventThread::RunPeriodicTask() {
    plat::UINT reportMsg = 0;
    if (!BeginTask(IsPeriodic, reportMsg))
        return;
    try {
        bool reached = true;
        // The exchange uses the flag up, so a single start reports early; later ones wait first
        // unless the flag is set again.
        if (!Terminated() && FSendInitMsg.exchange(false))
            reached = Report(reportMsg);
        while (reached && !Terminated()) {
            // Only a timeout counts as a tick; a signalled event or a failed wait ends the task.
            if (FTickEvent->WaitFor(Interval()) != plat::WAIT_TIMEOUT)
                break;
            // A report that finds no destination, or comes after a stop, answers false and ends
            // the task.
            reached = Report(reportMsg);
        }
    } catch (...) {
        plat::LogSwallowedError(lcCore());
    }
    // Also reached after an exception. It clears FStopping, without which no further start would
    // be accepted.
    SetStatus(StatusIdle);
}

void TEventThread::RunOneShotTask() {
    plat::UINT reportMsg = 0;
    if (!BeginTask(IsOneShot, reportMsg))
        return;
    bool finished = false;
    try {
        if (!Terminated() && FTickEvent->WaitFor(Interval()) == plat::WAIT_TIMEOUT)
            static_cast<void>(Report(reportMsg, &finished));
    } catch (...) {
        plat::LogSwallowedError(lcCore());
    }
    // A fired pulse has already handed the status back, and the owner may have started again.
    if (!finished)
        SetStatus(StatusIdle);
}

// Tries the window, then the thread, then the handler, and stops at the first that accepts. A
// failed post falls through to the next destination.
bool TEventThread::Report(plat::UINT aMsg, bool* aFinishedOneShot) {
    TTimerTickEvent handler;
    plat::WPARAM wParam = 0;
    const auto threadId = static_cast<plat::LPARAM>(ThreadID());
    {
        // The status lock is held while the report leaves, so a StopTimer that has returned is
        // never followed by a report of the stopped task.
        TCriticalSectionLock status(*FStatusCS);
        if (!status.Owned())
            return false;
        if (aFinishedOneShot != nullptr) {
            if (FStopping || FStatus != StatusOneShot)
                return false;
            // Set before delivery, so a receiver that reacts at once can start the next task. This
            // holds even if no destination takes the report.
            FStatus = StatusIdle;
            FTask = TaskNone;
            *aFinishedOneShot = true;
        }
        TCriticalSectionLock ticks(*FTickCountCS);
        if (!ticks.Owned() || Terminated() || FStopping)
            return false;
        const int32_t custom = FCustomParam;
        // The counter is sent before it is raised, and the ready message counts too: from 0, ready
        // carries 0 and the first tick 1, unless it is reset between. The count advances even when
        // delivery fails.
        if (custom == -1)
            wParam = FTickCount++;
        else
            wParam = static_cast<plat::WPARAM>(static_cast<intptr_t>(custom));
        if (FCompHandle != 0 && plat::PostMessage(FCompHandle, aMsg, wParam, threadId))
            return true;
        if (FDstThreadID != 0 && plat::PostThreadMessage(FDstThreadID, aMsg, wParam, threadId))
            return true;
        if (!FOnTimerTick || (aMsg == WM_EVENTTHREAD_READY && !FSendInitEvent))
            return false;
        // The copy keeps the handler alive for the call if another thread replaces or clears
        // FOnTimerTick meanwhile.
        handler = FOnTimerTick;
    }
    // Outside the locks: a handler that waits for the owner's thread must not find it blocked in
    // StopTimer or ResetTickCount.
    handler(this, aMsg, static_cast<uint32_t>(wParam), static_cast<uint32_t>(threadId));
    return true;
}
