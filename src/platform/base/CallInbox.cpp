/*
 * Hands work from one thread to another and blocks the caller until it is finished or cancelled.
 * CallAndWait puts a shared call record into the target thread's queue and also posts a Qt event
 * for it; whichever the target reaches first, its event loop or WaitServing, claims the call in
 * Run, and the other finds it taken. One mutex guards the queues and the call states, and one
 * condition variable wakes every waiter after a change. The caller waits in WaitServing itself, so
 * it serves calls addressed to it in the meantime.
 */
#include "platform/base/CallInbox.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <QObject>
#include <QThread>

#include "platform/base/PlatformLog.h"
#include "platform/base/SwallowedError.h"

namespace plat {

namespace {

// A call goes from Pending to Running and then to Done or Failed, or from Pending straight to
// Cancelled. Each change happens under the inbox mutex.
enum class TState { Pending, Running, Done, Failed, Cancelled };

// Shared by the queue, the posted event and the waiting caller, so it lives until the last of them
// lets go.
struct TCall {
    std::function<void()> Work;
    QThread* Target = nullptr;
    TState State = TState::Pending;
};

struct TInboxes {
    std::mutex Mutex;
    // Shared by waiters with different conditions, hence notify_all: notify_one could wake the
    // wrong thread.
    std::condition_variable Changed;
    std::unordered_map<QThread*, std::deque<std::shared_ptr<TCall>>> Pending;
};

// Never destroyed: worker threads may still wait while static destructors run.
TInboxes& Inboxes() {
    static auto* inboxes = new TInboxes;
    return *inboxes;
}

// The caller holds the mutex. A call that is no longer queued is left alone.
void RemoveLocked(TInboxes& aInboxes, const std::shared_ptr<TCall>& aCall) {
    const auto found = aInboxes.Pending.find(aCall->Target);
    if (found == aInboxes.Pending.end())
        return;
    auto& calls = found->second;
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        if (*it == aCall) {
            calls.erase(it);
            break;
        }
    }
    // Dropping empty queues keeps entries for finished threads from piling up.
    if (calls.empty())
        aInboxes.Pending.erase(found);
}

// The caller holds the mutex and notifies afterwards where others may be waiting. A call that is
// running or finished is left untouched.
void CancelLocked(TInboxes& aInboxes, const std::shared_ptr<TCall>& aCall) {
    if (aCall->State != TState::Pending)
        return;
    aCall->State = TState::Cancelled;
    // Destroys the captures of Work under the non-recursive mutex, so their destructors must not
    // enter the inbox.
    aCall->Work = nullptr;
    RemoveLocked(aInboxes, aCall);
}

void Run(const std::shared_ptr<TCall>& aCall) {
    auto& inboxes = Inboxes();
    {
        const std::lock_guard lock(inboxes.Mutex);
        // The event and WaitServing can both bring the same call; the second one stops here.
        if (aCall->State != TState::Pending)
            return;
        aCall->State = TState::Running;
        RemoveLocked(inboxes, aCall);
    }
    bool raised = false;
    try {
        // Runs without the lock, so the work may itself use the inbox.
        aCall->Work();
    } catch (...) {
        plat::LogSwallowedError(lcPlatformBase());
        raised = true;
    }
    {
        const std::lock_guard lock(inboxes.Mutex);
        aCall->State = raised ? TState::Failed : TState::Done;
        aCall->Work = nullptr;
    }
    inboxes.Changed.notify_all();
}

// Rides in the event posted to the target thread; when that event is dropped undelivered (the
// target object died, the application ended) the call is cancelled so its caller stops waiting.
struct TDeliveryGuard {
    std::shared_ptr<TCall> Call;
    explicit TDeliveryGuard(std::shared_ptr<TCall> aCall) : Call(std::move(aCall)) {}
    TDeliveryGuard(const TDeliveryGuard&) = delete;
    TDeliveryGuard& operator=(const TDeliveryGuard&) = delete;
    // After a normal run the state is no longer Pending, and the cancel does nothing.
    ~TDeliveryGuard() {
        auto& inboxes = Inboxes();
        {
            const std::lock_guard lock(inboxes.Mutex);
            CancelLocked(inboxes, Call);
        }
        inboxes.Changed.notify_all();
    }
};

} // namespace

TCallInbox::TCallResult TCallInbox::CallAndWait(QObject* aContext, std::function<void()> aWork,
                                                const std::function<bool()>& aAbort) {
    if (aContext == nullptr || !aWork)
        return TCallResult::Cancelled;
    // Already on the right thread: the work runs at once, without queue or event, and aAbort is
    // not asked.
    if (aContext->thread() == QThread::currentThread()) {
        aWork();
        return TCallResult::Done;
    }

    auto call = std::make_shared<TCall>();
    call->Work = std::move(aWork);
    call->Target = aContext->thread();
    auto& inboxes = Inboxes();
    {
        const std::lock_guard lock(inboxes.Mutex);
        inboxes.Pending[call->Target].push_back(call);
    }
    // The target thread may already sit in WaitServing.
    inboxes.Changed.notify_all();
    {
        // Declared before the lock, so it is destroyed after the unlock; its destructor takes the
        // same mutex and would deadlock otherwise. If the post drops its copy at once, this one
        // still keeps the guard alive until then.
        auto guard = std::make_shared<TDeliveryGuard>(call);
        // Qt's queue orders the post before the delivery, but inside a library the thread
        // sanitizer does not see; the inbox lock held over the post and taken first on delivery
        // shows it that order.
        const std::lock_guard posting(inboxes.Mutex);
        // Without a delivered event the guard dies here and cancels the call.
        static_cast<void>(QMetaObject::invokeMethod(
            aContext,
            [guard] {
                { const std::lock_guard delivered(Inboxes().Mutex); }
                Run(guard->Call);
            },
            Qt::QueuedConnection));
    }

    static_cast<void>(WaitServing(
        [&] {
            // The predicate runs under the lock, so no thread can start the call between this test
            // and the cancel.
            if (call->State == TState::Pending && aAbort && aAbort())
                CancelLocked(inboxes, call);
            return call->State == TState::Done || call->State == TState::Failed ||
                   call->State == TState::Cancelled;
        },
        INFINITE));

    const std::lock_guard lock(inboxes.Mutex);
    switch (call->State) {
    case TState::Done:
        return TCallResult::Done;
    case TState::Failed:
        return TCallResult::Failed;
    default:
        return TCallResult::Cancelled;
    }
}

bool TCallInbox::WaitServing(const std::function<bool()>& aDone, DWORD aTimeoutMs) {
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> deadline;
    if (aTimeoutMs != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(aTimeoutMs);
    QThread* self = QThread::currentThread();
    auto& inboxes = Inboxes();
    std::unique_lock lock(inboxes.Mutex);
    for (;;) {
        // Tested before serving, so a condition already met returns true even with a timeout of 0.
        if (aDone())
            return true;
        const auto found = inboxes.Pending.find(self);
        if (found != inboxes.Pending.end() && !found->second.empty()) {
            // A copy of the pointer, because Run removes the call from the queue.
            const auto call = found->second.front();
            lock.unlock();
            Run(call);
            lock.lock();
            // The condition may have changed while the lock was released, so it is tested again
            // before sleeping.
            continue;
        }
        if (!deadline) {
            inboxes.Changed.wait(lock);
            continue;
        }
        // Reached when no call is queued, so pending calls are served even past the deadline, and
        // a running call is not cut short.
        if (Clock::now() >= *deadline)
            return false;
        inboxes.Changed.wait_until(lock, *deadline);
    }
}

// Taking and releasing the mutex closes a gap: a waiter that has just found its condition false is
// asleep before the notification goes out, and cannot miss it.
void TCallInbox::Notify() {
    auto& inboxes = Inboxes();
    { const std::lock_guard lock(inboxes.Mutex); }
    inboxes.Changed.notify_all();
}

} // namespace plat
