#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

namespace plat {

// The message queue of one thread. A thread gets its queue on its first GetMessage or PeekMessage,
// as on Windows, and loses it when it ends; posts to a thread without a queue fail.
class TThreadMessageQueue {
public:
    TThreadMessageQueue();
    ~TThreadMessageQueue();
    TThreadMessageQueue(const TThreadMessageQueue&) = delete;
    TThreadMessageQueue& operator=(const TThreadMessageQueue&) = delete;

    // The calling thread's queue, created on first use.
    static std::shared_ptr<TThreadMessageQueue> ForCurrentThread();
    // The queue of a thread, or null when that thread has none (yet, or any more).
    static std::shared_ptr<TThreadMessageQueue> Find(DWORD aThreadId);
    // Called by a thread as it ends, so that later posts to it fail.
    static void RemoveForCurrentThread();

    void Post(const MSG& aMessage);
    // The first message within [aFilterMin, aFilterMax] (both 0: any; WM_QUIT always matches),
    // waiting for one when aWait is set; with aRemove the message leaves the queue.
    [[nodiscard]] bool Take(MSG& aMessage, UINT aFilterMin, UINT aFilterMax, bool aRemove, bool aWait);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace plat
