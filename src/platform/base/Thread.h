#pragma once

#include <functional>
#include <memory>

#include "platform/base/WinTypes.h"

namespace plat {

enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// A worker thread in the shape of the run-time library's thread class. It is always created
// suspended: Start runs Execute on a new thread once the derived object is complete. Owners stop a
// thread with Terminate and WaitFor before destroying it; the destructor does both as a last resort,
// but by then the derived parts are gone, so only this class's behaviour remains.
class TThread {
public:
    using TNotifyEvent = std::function<void(TThread* aSender)>;

    TThread();
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Runs Execute on a new thread; a second call does nothing.
    void Start();
    // Sets the terminated flag, then calls TerminatedSet on the calling thread. A pending
    // Synchronize of this thread is dropped, so a worker never keeps waiting for the GUI thread
    // once it has been told to stop.
    void Terminate();
    bool Terminated() const;
    bool Started() const;
    // True once Execute has returned and OnTerminate has run.
    bool Finished() const;
    // Waits at most aTimeoutMs (INFINITE: no limit) for the thread to finish and answers whether it
    // did; false for a thread that was never started and on the thread itself. While it waits, the
    // calling thread runs the calls other threads address to it (Synchronize requests when it is
    // the GUI thread), so a GUI-thread wait for a worker cannot deadlock.
    [[nodiscard]] bool WaitFor(DWORD aTimeoutMs = INFINITE);

    // Assigned at construction, so posts to a suspended thread's id are possible once it has
    // created its queue.
    DWORD ThreadID() const;
    // Stored only: the system's priorities have no portable meaning for threads here.
    TThreadPriority Priority() const;
    void SetPriority(TThreadPriority aPriority);
    // Runs on the GUI thread after Execute has returned; set before Start.
    void SetOnTerminate(TNotifyEvent aHandler);

    // Runs aMethod on the GUI thread while the calling thread waits. True when it ran and returned;
    // false when it raised, when there is no application object, or when this thread was
    // terminated before the GUI thread took the call.
    [[nodiscard]] bool Synchronize(std::function<void()> aMethod);

    // The thread object whose Execute is running on the calling thread, or null.
    static TThread* CurrentThread();

protected:
    virtual void Execute() = 0;
    // Runs on the worker after Execute; runs OnTerminate on the GUI thread.
    virtual void DoTerminate();
    // Runs on the thread that called Terminate, right after the flag was set.
    virtual void TerminatedSet();

private:
    void ThreadProc();

    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace plat
