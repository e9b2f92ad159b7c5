/*
 * Maps thread ids to message queues and lets any thread post while the owner takes. The registry's
 * lock covers only the map; each queue has a lock of its own for its messages. Queues are handed
 * out as shared pointers, so a poster can finish with one that its thread removes in the meantime.
 */
#include "platform/base/ThreadMessageQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "platform/base/ThreadIds.h"

namespace plat {

namespace {

struct TRegistry {
    std::mutex Mutex;
    std::unordered_map<DWORD, std::shared_ptr<TThreadMessageQueue>> Queues;
};

TRegistry& Registry() {
    // Never deleted, so a thread that ends during static destruction can still take its queue out.
    static auto* registry = new TRegistry;
    return *registry;
}

// Takes the thread's queue out of the registry when a thread that never said so itself ends.
struct TQueueOwner {
    bool Registered = false;
    ~TQueueOwner() {
        if (Registered)
            TThreadMessageQueue::RemoveForCurrentThread();
    }
};

thread_local TQueueOwner tQueueOwner;

bool Matches(const MSG& aMessage, UINT aFilterMin, UINT aFilterMax) {
    // With the filter 0x0400 to 0x04FF, WM_USER (0x0400) passes, 0x0500 does not, and WM_QUIT
    // (0x0012) passes although it lies below the range.
    if ((aFilterMin == 0 && aFilterMax == 0) || aMessage.message == WM_QUIT)
        return true;
    return aMessage.message >= aFilterMin && aMessage.message <= aFilterMax;
}

} // namespace

struct TThreadMessageQueue::TState {
    std::mutex Mutex;
    std::condition_variable Posted;
    std::deque<MSG> Messages;
};

TThreadMessageQueue::TThreadMessageQueue() : FState(std::make_unique<TState>()) {}

TThreadMessageQueue::~TThreadMessageQueue() = default;

std::shared_ptr<TThreadMessageQueue> TThreadMessageQueue::ForCurrentThread() {
    auto& registry = Registry();
    const DWORD id = GetCurrentThreadId();
    const std::lock_guard lock(registry.Mutex);
    // Adds an empty entry for a new id, which is filled before the lock is released.
    auto& queue = registry.Queues[id];
    if (!queue) {
        queue = std::make_shared<TThreadMessageQueue>();
        // This use of the thread-local object also brings it into being, so that its destructor
        // runs when the thread ends.
        tQueueOwner.Registered = true;
    }
    return queue;
}

std::shared_ptr<TThreadMessageQueue> TThreadMessageQueue::Find(DWORD aThreadId) {
    auto& registry = Registry();
    const std::lock_guard lock(registry.Mutex);
    const auto found = registry.Queues.find(aThreadId);
    return found == registry.Queues.end() ? nullptr : found->second;
}

void TThreadMessageQueue::RemoveForCurrentThread() {
    auto& registry = Registry();
    const std::lock_guard lock(registry.Mutex);
    registry.Queues.erase(GetCurrentThreadId());
    tQueueOwner.Registered = false;
}

void TThreadMessageQueue::Post(const MSG& aMessage) {
    {
        const std::lock_guard lock(FState->Mutex);
        FState->Messages.push_back(aMessage);
    }
    // Only the thread that owns the queue ever waits on it.
    FState->Posted.notify_one();
}

bool TThreadMessageQueue::Take(MSG& aMessage, UINT aFilterMin, UINT aFilterMax, bool aRemove, bool aWait) {
    std::unique_lock lock(FState->Mutex);
    for (;;) {
        auto& messages = FState->Messages;
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (!Matches(*it, aFilterMin, aFilterMax))
                continue;
            // The scan starts at the oldest message, so those that match leave in the order they
            // were posted. Without aRemove the message keeps its place and the same call finds it
            // again.
            aMessage = *it;
            if (aRemove)
                messages.erase(it);
            return true;
        }
        if (!aWait)
            return false;
        // Waiting releases the lock so that Post can get in. After each wake-up the whole scan
        // runs again, as the new message may not pass the filter or the wake-up may be spurious.
        FState->Posted.wait(lock);
    }
}

} // namespace plat
