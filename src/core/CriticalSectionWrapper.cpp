#include "core/CriticalSectionWrapper.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct TCriticalSectionWrapper::TState {
    std::mutex Mutex;
    std::condition_variable Released;
    std::thread::id Owner;
    uint32_t Depth = 0;
    bool Initialized = true;
};

TCriticalSectionWrapper::TCriticalSectionWrapper() : FCriticalSection(std::make_unique<TState>()) {}

TCriticalSectionWrapper::~TCriticalSectionWrapper() {
    Destroy();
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
    state.Released.wait(lock, [&] { return !state.Initialized || state.Depth == 0; });
    if (!state.Initialized)
        return false;
    state.Owner = me;
    state.Depth = 1;
    return true;
}

void TCriticalSectionWrapper::Leave() {
    auto& state = *FCriticalSection;
    {
        const std::lock_guard lock(state.Mutex);
        if (!state.Initialized || state.Depth == 0 || state.Owner != std::this_thread::get_id())
            return;
        if (--state.Depth > 0)
            return;
        state.Owner = {};
    }
    state.Released.notify_one();
}

void TCriticalSectionWrapper::Destroy() {
    auto& state = *FCriticalSection;
    {
        const std::lock_guard lock(state.Mutex);
        state.Initialized = false;
        state.Depth = 0;
        state.Owner = {};
    }
    state.Released.notify_all();
}

bool TCriticalSectionWrapper::Initialized() const {
    const std::lock_guard lock(FCriticalSection->Mutex);
    return FCriticalSection->Initialized;
}
