#include "core/CriticalSectionWrapper.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct TCriticalSectionWrapper::TState {
    std::mutex Mutex;
    std::condition_variable Released;
    // Signalled when the last thread waiting in Enter has left it after destruction.
    std::condition_variable Drained;
    std::thread::id Owner;
    uint32_t Depth = 0;
    uint32_t Waiting = 0;
    bool Initialized = true;
};

TCriticalSectionWrapper::TCriticalSectionWrapper() : FCriticalSection(std::make_unique<TState>()) {}

TCriticalSectionWrapper::~TCriticalSectionWrapper() {
    Destroy();
    // A waiter woken by Destroy still has to take the mutex again to see that the lock is gone;
    // freeing the state under it would leave it blocked or touching freed memory.
    auto& state = *FCriticalSection;
    std::unique_lock lock(state.Mutex);
    state.Drained.wait(lock, [&] { return state.Waiting == 0; });
}

bool TCriticalSectionWrapper::Enter() {
    auto& state = *FCriticalSection;
    const auto me = std::this_thread::get_id();
    std::unique_lock lock(state.Mutex);
    if (!state.Initialized)
        return false;
    if (state.Depth > 0 && state.Owner == me) {
        ++state.Depth;
        return true;
    }
    ++state.Waiting;
    state.Released.wait(lock, [&] { return !state.Initialized || state.Depth == 0; });
    --state.Waiting;
    if (!state.Initialized) {
        // Notified under the mutex, so the destructor cannot free the state before this returns.
        if (state.Waiting == 0)
            state.Drained.notify_all();
        return false;
    }
    state.Owner = me;
    state.Depth = 1;
    return true;
}

void TCriticalSectionWrapper::Leave() {
    auto& state = *FCriticalSection;
    const std::lock_guard lock(state.Mutex);
    if (!state.Initialized || state.Depth == 0 || state.Owner != std::this_thread::get_id())
        return;
    if (--state.Depth > 0)
        return;
    state.Owner = {};
    // Under the mutex: once it is released, the lock may be destroyed at any moment.
    state.Released.notify_one();
}

void TCriticalSectionWrapper::Destroy() {
    auto& state = *FCriticalSection;
    const std::lock_guard lock(state.Mutex);
    state.Initialized = false;
    state.Depth = 0;
    state.Owner = {};
    state.Released.notify_all();
}

bool TCriticalSectionWrapper::Initialized() const {
    const std::lock_guard lock(FCriticalSection->Mutex);
    return FCriticalSection->Initialized;
}
