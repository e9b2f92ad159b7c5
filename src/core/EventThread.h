#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

class TCriticalSectionWrapper;

namespace plat {
class TEvent;
}

// The timer: a thread with its own message queue that runs one task at a time and reports each
// expiry to one destination (a window handle, another thread, or a handler) with the wParam
// CustomParam (or, when that is -1, the tick counter) and its own thread id as lParam.
// Owners shut it down in this order: Terminate, StopTimer, WM_QUIT to ThreadID, WaitFor, free.
class TEventThread : public TBaseThread {
public:
    // Runs on the timer's thread, outside the timer's locks.
    using TTimerTickEvent =
        std::function<void(TEventThread* aSender, uint32_t aMsg, uint32_t aTickCount, uint32_t aThreadID)>;

    // Posted to the timer's own thread to run a task.
    static constexpr plat::UINT WM_EVENTTHREAD_RUNPERIODIC = 0x8051;
    static constexpr plat::UINT WM_EVENTTHREAD_RUNONESHOT = 0x8054;
    // Reports.
    static constexpr plat::UINT WM_EVENTTHREAD_TICK = 0x8050;
    static constexpr plat::UINT WM_EVENTTHREAD_PULSE = 0x8055;
    static constexpr plat::UINT WM_EVENTTHREAD_REFRESH = 0x8057;
    static constexpr plat::UINT WM_EVENTTHREAD_BLINK = 0x8058;
    static constexpr plat::UINT WM_EVENTTHREAD_HELDBUTTON = 0x805B;
    static constexpr plat::UINT WM_EVENTTHREAD_READY = 0x805E;

    // Tasks: 1 ticking, 2 pulse, 3 held button, 4 blinking, 5 refresh (periodic: 1, 3, 4; once after
    // one interval: 2, 5). A timer created with one of them starts it as soon as it is ready.
    static constexpr int32_t TaskNone = 0;
    static constexpr int32_t TaskTicking = 1;
    static constexpr int32_t TaskPulse = 2;
    static constexpr int32_t TaskHeldButton = 3;
    static constexpr int32_t TaskBlinking = 4;
    static constexpr int32_t TaskRefreshing = 5;

    // Statuses; kept in memory only, never stored or posted.
    enum class TStatus : int32_t { Idle = 0, Created = 1, Periodic = 2, OneShot = 3 };
    static constexpr TStatus StatusIdle = TStatus::Idle;
    static constexpr TStatus StatusCreated = TStatus::Created;
    static constexpr TStatus StatusPeriodic = TStatus::Periodic;
    static constexpr TStatus StatusOneShot = TStatus::OneShot;

    explicit TEventThread(uint32_t aTask = TaskNone);
    // Stops and waits for a running thread before its locks and event go away.
    ~TEventThread() override;

    // Each refuses (false) while a task runs or is stopping, once terminated, and before the thread
    // is ready; otherwise the answer is whether the start message could be posted. A started task
    // has its running status (StatusPeriodic or StatusOneShot) at once, before the timer's thread
    // takes the message.
    [[nodiscard]] bool StartTicking();
    [[nodiscard]] bool StartPulse();
    [[nodiscard]] bool StartHeldBtnTicking();
    [[nodiscard]] bool StartBlinking();
    [[nodiscard]] bool StartRefreshing();
    // Ends the current task, or cancels one whose start is still queued; false before the thread
    // is ready. Once it has returned no message of the stopped task is posted.
    bool StopTimer();
    [[nodiscard]] bool ResetTickCount();
    // Counts one cycle for owners that count idle cycles themselves: true when idle.
    [[nodiscard]] bool IncTickCountIfIdle();

    // Milliseconds; read afresh at every cycle. 2000 by default.
    uint32_t Interval() const;
    void SetInterval(uint32_t aValue);
    uint32_t TickCount() const;
    TStatus Status() const;
    // A status other than StatusIdle discards a stop signal left over from an earlier task;
    // StatusIdle clears Stopping.
    void SetStatus(TStatus aValue);
    bool Stopping() const;
    int32_t Task() const;
    bool ThreadReady() const { return FThreadReady; }

    // -1 (the default) sends the tick counter instead.
    int32_t CustomParam() const { return FCustomParam; }
    void SetCustomParam(int32_t aValue) { FCustomParam = aValue; }
    // The next periodic start reports once at once, before its first wait.
    bool SendInitMsg() const { return FSendInitMsg; }
    void SetSendInitMsg(bool aValue) { FSendInitMsg = aValue; }
    // The ready message also reaches OnTimerTick (windows and threads always receive it).
    bool SendInitEvent() const { return FSendInitEvent; }
    void SetSendInitEvent(bool aValue) { FSendInitEvent = aValue; }

    // Destinations, tried in this order. All are cleared when the thread is terminated or ends.
    plat::HWND CompHandle() const;
    void SetCompHandle(plat::HWND aValue);
    uint32_t DstThreadID() const;
    void SetDstThreadID(uint32_t aValue);
    void SetOnTimerTick(TTimerTickEvent aHandler);

protected:
    void Execute() override;
    void TerminatedSet() override;
    void ReleaseUIReferences() override;

private:
    bool StartTask(int32_t aTask, plat::UINT aStartMsg);
    // On the timer's thread, for the start message just taken: false when the task was stopped
    // since its start (which ends the stop) or is not of aKind; else the task's report message.
    bool BeginTask(bool (*aKind)(int32_t), plat::UINT& aReportMsg);
    void RunPeriodicTask();
    void RunOneShotTask();
    // aFinishedOneShot given: the due pulse is reported only if no stop came first, and the task
    // is then over (StatusIdle, TaskNone) before the report leaves; *aFinishedOneShot tells so.
    bool Report(plat::UINT aMsg, bool* aFinishedOneShot = nullptr);

    std::unique_ptr<TCriticalSectionWrapper> FStatusCS;
    std::unique_ptr<TCriticalSectionWrapper> FDstVarsCS;
    std::unique_ptr<TCriticalSectionWrapper> FTickCountCS;
    std::unique_ptr<plat::TEvent> FTickEvent;
    TStatus FStatus = StatusCreated;
    uint32_t FInterval = 2000;
    std::atomic<int32_t> FCustomParam = -1;
    plat::HWND FCompHandle = 0;
    uint32_t FDstThreadID = 0;
    TTimerTickEvent FOnTimerTick;
    uint32_t FTickCount = 0;
    int32_t FTask = TaskNone;
    std::atomic<bool> FSendInitMsg = false;
    bool FStopping = false;
    std::atomic<bool> FThreadReady = false;
    std::atomic<bool> FSendInitEvent = false;
};
