#include "core/CriticalSectionWrapper.h"

namespace {

// The bits of the lock word (TState::Word).
constexpr uint32_t Held = 1;
constexpr uint32_t Gone = 2;
constexpr uint32_t OneWaiter = 4;

[[nodiscard]] constexpr bool HasWaiters(uint32_t aWord) {
    return aWord >= OneWaiter;
}

} // namespace

TCriticalSectionWrapper::TCriticalSectionWrapper() = default;

TCriticalSectionWrapper::~TCriticalSectionWrapper() {
    auto& state = FCriticalSection;
    // The usual end: no thread in Enter's slow path, where it holds the mutex until it is counted,
    // and none counted. Nothing is then to be woken or waited for; objects that hold several locks
    // each are made and freed often, and the full path below costs them two more mutex rounds a lock.
    if (state.Mutex.try_lock()) {
        const bool idle = !HasWaiters(state.Word.load());
        state.Mutex.unlock();
        if (idle)
            return;
    }
    Destroy();
    // A waiter woken by Destroy still has to take the mutex again to see that the lock is gone;
    // freeing the state under it would leave it blocked or touching freed memory.
    std::unique_lock lock(state.Mutex);
    state.Drained.wait(lock, [&] { return !HasWaiters(state.Word.load()); });
}

bool TCriticalSectionWrapper::Enter() {
    auto& state = FCriticalSection;
    const auto me = std::this_thread::get_id();
    if (state.Owner.load(std::memory_order_relaxed) == me) {
        if ((state.Word.load(std::memory_order_relaxed) & Gone) != 0)
            return false;
        ++state.Depth;
        return true;
    }
    uint32_t free = 0;
    if (!state.Word.compare_exchange_strong(free, Held, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
        std::unique_lock lock(state.Mutex);
        // Counted before the word is read again: a Leave that misses the count cannot release the
        // lock without this thread seeing it free.
        uint32_t word = state.Word.fetch_add(OneWaiter) + OneWaiter;
        for (;;) {
            if ((word & Gone) != 0) {
                // Notified under the mutex, so the destructor cannot free the state before this returns.
                if (!HasWaiters(state.Word.fetch_sub(OneWaiter) - OneWaiter))
                    state.Drained.notify_all();
                return false;
            }
            if ((word & Held) == 0) {
                if (state.Word.compare_exchange_weak(word, (word | Held) - OneWaiter,
                                                     std::memory_order_acquire))
                    break;
                continue;
            }
            state.Released.wait(lock);
            word = state.Word.load();
        }
    }
    state.Owner.store(me, std::memory_order_relaxed);
    state.Depth = 1;
    return true;
}

void TCriticalSectionWrapper::Leave() {
    auto& state = FCriticalSection;
    if (state.Owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return;
    if (--state.Depth > 0)
        return;
    state.Owner.store({}, std::memory_order_relaxed);
    uint32_t word = Held;
    // Without waiters the word goes back to free and nothing else is touched: the lock may be
    // destroyed the moment it is free.
    if (state.Word.compare_exchange_strong(word, 0, std::memory_order_release, std::memory_order_relaxed))
        return;
    // Waiters (or destruction): released under the mutex, for the same reason.
    const std::lock_guard lock(state.Mutex);
    static_cast<void>(state.Word.fetch_and(~Held));
    state.Released.notify_one();
}

void TCriticalSectionWrapper::Destroy() {
    auto& state = FCriticalSection;
    const std::lock_guard lock(state.Mutex);
    static_cast<void>(state.Word.fetch_or(Gone));
    state.Owner.store({}, std::memory_order_relaxed);
    state.Released.notify_all();
}

bool TCriticalSectionWrapper::Initialized() const {
    return (FCriticalSection.Word.load() & Gone) == 0;
}
