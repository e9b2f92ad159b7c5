#include "platform/base/Event.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace plat {

struct TEvent::TState {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool ManualReset = false;
    bool Signalled = false;
};

TEvent::TEvent(bool aManualReset, bool aInitialState) : FState(std::make_unique<TState>()) {
    FState->ManualReset = aManualReset;
    FState->Signalled = aInitialState;
}

TEvent::~TEvent() = default;

void TEvent::SetEvent() {
    // Notified under the lock: a released waiter may free the event at once, so nothing of it may be
    // touched after the lock is left.
    const std::lock_guard lock(FState->Mutex);
    FState->Signalled = true;
    if (FState->ManualReset)
        FState->Changed.notify_all();
    else
        FState->Changed.notify_one();
}

void TEvent::ResetEvent() {
    const std::lock_guard lock(FState->Mutex);
    FState->Signalled = false;
}

DWORD TEvent::WaitFor(DWORD aTimeoutMs) {
    std::unique_lock lock(FState->Mutex);
    const auto signalled = [this] { return FState->Signalled; };
    if (aTimeoutMs == INFINITE)
        FState->Changed.wait(lock, signalled);
    else if (!FState->Changed.wait_for(lock, std::chrono::milliseconds(aTimeoutMs), signalled))
        return WAIT_TIMEOUT;
    if (!FState->ManualReset)
        FState->Signalled = false;
    return WAIT_OBJECT_0;
}

} // namespace plat
