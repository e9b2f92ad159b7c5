#include "core/CriticalSectionWrapper.h"

#include <memory>

namespace {

// The bits of the lock word (FWord).
constexpr uint32_t Held = 1;
constexpr uint32_t Gone = 2;
constexpr uint32_t OneWaiter = 4;

[[nodiscard]] constexpr bool HasWaiters(uint32_t aWord) {
    return aWord >= OneWaiter;
}

// GCC says that the thread checker is on with a macro, clang as a feature.
#if defined(__SANITIZE_THREAD__)
#define CORVALUNE_THREAD_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CORVALUNE_THREAD_CHECKER 1
#endif
#endif

#if defined(CORVALUNE_THREAD_CHECKER)
// The lock is built on atomics, so the thread checker sees their ordering but not that this is a
// lock: without these calls it cannot check the order in which threads take locks. Declared here
// because GCC's runtime ships no header for them.
extern "C" {
void __tsan_mutex_create(void* aAddress, unsigned aFlags);
void __tsan_mutex_destroy(void* aAddress, unsigned aFlags);
void __tsan_mutex_pre_lock(void* aAddress, unsigned aFlags);
void __tsan_mutex_post_lock(void* aAddress, unsigned aFlags, int aRecursion);
int __tsan_mutex_pre_unlock(void* aAddress, unsigned aFlags);
void __tsan_mutex_post_unlock(void* aAddress, unsigned aFlags);
}
constexpr unsigned TsanWriteReentrant = 1U << 1;
constexpr unsigned TsanLockFailed = 1U << 5;
void AnnounceCreated(void* aLock) {
    __tsan_mutex_create(aLock, TsanWriteReentrant);
}
void AnnounceDestroyed(void* aLock) {
    __tsan_mutex_destroy(aLock, 0);
}
void AnnounceLocking(void* aLock) {
    __tsan_mutex_pre_lock(aLock, 0);
}
void AnnounceLocked(void* aLock, bool aTaken) {
    __tsan_mutex_post_lock(aLock, aTaken ? 0 : TsanLockFailed, 0);
}
void AnnounceUnlocking(void* aLock) {
    static_cast<void>(__tsan_mutex_pre_unlock(aLock, 0));
}
void AnnounceUnlocked(void* aLock) {
    __tsan_mutex_post_unlock(aLock, 0);
}
#else
void AnnounceCreated(void*) {}
void AnnounceDestroyed(void*) {}
void AnnounceLocking(void*) {}
void AnnounceLocked(void*, bool) {}
void AnnounceUnlocking(void*) {}
void AnnounceUnlocked(void*) {}
#endif

} // namespace

TCriticalSectionWrapper::TCriticalSectionWrapper() {
    AnnounceCreated(this);
}

TCriticalSectionWrapper::~TCriticalSectionWrapper() {
    AnnounceDestroyed(this);
    const std::unique_ptr<TWaitState> owned(FWaitState.load(std::memory_order_acquire));
    // Never contended: no thread has waited, so none is to be woken or waited for.
    if (!owned)
        return;
    // The usual end of a lock that was contended: no thread in Enter's slow path, where it holds the
    // mutex until it is counted, and none counted.
    if (owned->Mutex.try_lock()) {
        const bool idle = !HasWaiters(FWord.load());
        owned->Mutex.unlock();
        if (idle)
            return;
    }
    Destroy();
    // A waiter woken by Destroy still has to take the mutex again to see that the lock is gone;
    // freeing the state under it would leave it blocked or touching freed memory.
    std::unique_lock lock(owned->Mutex);
    owned->Drained.wait(lock, [&] { return !HasWaiters(FWord.load()); });
}

TCriticalSectionWrapper::TWaitState& TCriticalSectionWrapper::WaitState() {
    TWaitState* state = FWaitState.load(std::memory_order_acquire);
    if (state != nullptr)
        return *state;
    auto made = std::make_unique<TWaitState>();
    // Two threads may make one at once; the first to publish wins and the other frees its own.
    if (FWaitState.compare_exchange_strong(state, made.get(), std::memory_order_acq_rel,
                                           std::memory_order_acquire))
        return *made.release();
    return *state;
}

bool TCriticalSectionWrapper::Enter() {
    const auto me = std::this_thread::get_id();
    if (FOwner.load(std::memory_order_relaxed) == me) {
        if ((FWord.load(std::memory_order_relaxed) & Gone) != 0)
            return false;
        ++FDepth;
        return true;
    }
    AnnounceLocking(this);
    uint32_t free = 0;
    if (!FWord.compare_exchange_strong(free, Held, std::memory_order_acquire, std::memory_order_relaxed)) {
        TWaitState& state = WaitState();
        std::unique_lock lock(state.Mutex);
        // Counted before the word is read again: a Leave that misses the count cannot release the
        // lock without this thread seeing it free.
        uint32_t word = FWord.fetch_add(OneWaiter) + OneWaiter;
        for (;;) {
            if ((word & Gone) != 0) {
                // Notified under the mutex, so the destructor cannot free the state before this returns.
                if (!HasWaiters(FWord.fetch_sub(OneWaiter) - OneWaiter))
                    state.Drained.notify_all();
                AnnounceLocked(this, false);
                return false;
            }
            if ((word & Held) == 0) {
                if (FWord.compare_exchange_weak(word, (word | Held) - OneWaiter, std::memory_order_acquire))
                    break;
                continue;
            }
            state.Released.wait(lock);
            word = FWord.load();
        }
    }
    FOwner.store(me, std::memory_order_relaxed);
    FDepth = 1;
    AnnounceLocked(this, true);
    return true;
}

void TCriticalSectionWrapper::Leave() {
    if (FOwner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return;
    if (--FDepth > 0)
        return;
    AnnounceUnlocking(this);
    FOwner.store({}, std::memory_order_relaxed);
    uint32_t word = Held;
    // Without waiters the word goes back to free and nothing else is touched: the lock may be
    // destroyed the moment it is free.
    if (FWord.compare_exchange_strong(word, 0, std::memory_order_release, std::memory_order_relaxed)) {
        AnnounceUnlocked(this);
        return;
    }
    // Waiters (or destruction), which made the wait state before they were counted: released under
    // the mutex, for the same reason.
    TWaitState& state = WaitState();
    const std::lock_guard lock(state.Mutex);
    static_cast<void>(FWord.fetch_and(~Held));
    state.Released.notify_one();
    AnnounceUnlocked(this);
}

void TCriticalSectionWrapper::Destroy() {
    TWaitState& state = WaitState();
    const std::lock_guard lock(state.Mutex);
    static_cast<void>(FWord.fetch_or(Gone));
    FOwner.store({}, std::memory_order_relaxed);
    state.Released.notify_all();
}

bool TCriticalSectionWrapper::Initialized() const {
    return (FWord.load() & Gone) == 0;
}
