/*
 * Runs a virtual Execute on a std::thread and reports its end to the owner. Both sides work on one
 * TState, whose atomics carry the flags from thread to thread. ThreadProc leads the worker through
 * Execute, DoTerminate, the removal of its message queue and the Finished flag, in that order.
 * WaitFor watches that flag while it serves calls from other threads, then joins. Terminate
 * interrupts nothing: Execute has to look at Terminated itself to end early.
 */
#include "platform/base/Thread.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <QCoreApplication>

#include "platform/base/CallInbox.h"
#include "platform/base/PlatformLog.h"
#include "platform/base/SwallowedError.h"
#include "platform/base/ThreadIds.h"
#include "platform/base/ThreadMessageQueue.h"

namespace plat {

namespace {

thread_local TThread* tCurrentThread = nullptr;

} // namespace

struct TThread::TState {
    std::thread Worker;
    // Several threads may wait for the same worker: the lock lets one of them join, and the next
    // then finds Worker no longer joinable.
    std::mutex JoinMutex;
    std::atomic<bool> Started {false};
    std::atomic<bool> Terminated {false};
    std::atomic<bool> Finished {false};
    std::atomic<TThreadPriority> Priority {TThreadPriority::tpNormal};
    DWORD ThreadID = AllocateThreadId();
    TNotifyEvent OnTerminate;
};

TThread::TThread() : FState(std::make_unique<TState>()) {}

TThread::~TThread() {
    if (!FState->Started)
        return;
    if (FState->Worker.get_id() == std::this_thread::get_id()) {
        FState->Worker.detach();
        return;
    }
    if (!FState->Finished) {
        Terminate();
        static_cast<void>(WaitFor(INFINITE));
    }
    // Also reached when the worker finished without anyone waiting for it: a std::thread that is
    // still joinable when destroyed ends the program.
    const std::lock_guard lock(FState->JoinMutex);
    if (FState->Worker.joinable())
        FState->Worker.join();
}

void TThread::Start() {
    // The exchange tests and sets in one step, so of two simultaneous calls only one creates a
    // worker.
    if (FState->Started.exchange(true))
        return;
    FState->Worker = std::thread([this] { ThreadProc(); });
}

void TThread::Terminate() {
    FState->Terminated = true;
    TerminatedSet();
    TCallInbox::Notify();
}

bool TThread::Terminated() const {
    return FState->Terminated;
}

bool TThread::Started() const {
    return FState->Started;
}

bool TThread::Finished() const {
    return FState->Finished;
}

bool TThread::WaitFor(DWORD aTimeoutMs) {
    // A wait by the worker for itself could not end, as Finished is set only after Execute has
    // returned.
    if (!FState->Started || CurrentThread() == this)
        return false;
    if (!TCallInbox::WaitServing([this] { return FState->Finished.load(); }, aTimeoutMs))
        return false;
    // The worker has only its last few steps left once Finished is set.
    const std::lock_guard lock(FState->JoinMutex);
    if (FState->Worker.joinable())
        FState->Worker.join();
    return true;
}

DWORD TThread::ThreadID() const {
    return FState->ThreadID;
}

TThreadPriority TThread::Priority() const {
    return FState->Priority;
}

void TThread::SetPriority(TThreadPriority aPriority) {
    FState->Priority = aPriority;
}

void TThread::SetOnTerminate(TNotifyEvent aHandler) {
    FState->OnTerminate = std::move(aHandler);
}

bool TThread::Synchronize(std::function<void()> aMethod) {
    const auto result = TCallInbox::CallAndWait(QCoreApplication::instance(), std::move(aMethod),
                                                [this] { return FState->Terminated.load(); });
    return result == TCallInbox::TCallResult::Done;
}

TThread* TThread::CurrentThread() {
    return tCurrentThread;
}

void TThread::DoTerminate() {
    if (!FState->OnTerminate)
        return;
    // Not dropped on Terminate: owners rely on OnTerminate, and their WaitFor serves it.
    static_cast<void>(TCallInbox::CallAndWait(
        QCoreApplication::instance(), [this] { FState->OnTerminate(this); }, nullptr));
}

void TThread::TerminatedSet() {}

void TThread::ThreadProc() {
    // Comes before Execute, so that a message queue created there is registered under the id that
    // ThreadID has given out since construction.
    AdoptThreadId(FState->ThreadID);
    tCurrentThread = this;
    try {
        Execute();
    } catch (...) {
        plat::LogSwallowedError(lcPlatformBase());
        // A thread body that raises just ends the thread.
    }
    // A try of its own: DoTerminate runs even after Execute has raised, and an error in it does
    // not keep the thread from reaching Finished.
    try {
        DoTerminate();
    } catch (...) {
        plat::LogSwallowedError(lcPlatformBase());
    }
    TThreadMessageQueue::RemoveForCurrentThread();
    tCurrentThread = nullptr;
    // Set after the queue is gone, so an owner whose WaitFor succeeded finds no queue under this
    // id any more.
    FState->Finished = true;
    TCallInbox::Notify();
}

} // namespace plat
