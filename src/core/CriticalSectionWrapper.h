#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// The one lock class: re-entrant for the owning thread, like a Windows critical section. Enter
// answers whether the lock was taken, and callers skip the guarded work when it was not, so a lock
// that is no longer usable makes the guarded operation do nothing.
class TCriticalSectionWrapper {
public:
    TCriticalSectionWrapper();
    // Destroys the lock first (see Destroy), then waits until the threads that were waiting in Enter
    // have left it with false.
    ~TCriticalSectionWrapper();
    TCriticalSectionWrapper(const TCriticalSectionWrapper&) = delete;
    TCriticalSectionWrapper& operator=(const TCriticalSectionWrapper&) = delete;

    // Waits as long as needed; false at once once the lock has been destroyed, and for threads
    // still waiting when it is.
    [[nodiscard]] bool Enter();
    // Leaves one level of ownership; does nothing after destruction or on a thread that does not
    // hold the lock.
    void Leave();
    // Makes the lock unusable from now on: later Enter calls answer false and Leave does nothing.
    void Destroy();
    bool Initialized() const;

private:
    // What only threads that have to wait need, and the destruction: made by the first thread that
    // finds the lock held. Most locks are never contended, and pages and cache elements hold several
    // each; the mutex and the conditions in every lock made such objects about 140 bytes a lock
    // larger, and cost their construction and teardown.
    struct TWaitState {
        std::mutex Mutex;
        std::condition_variable Released;
        // Signalled when the last thread waiting in Enter has left it after destruction.
        std::condition_variable Drained;
    };
    // The wait state, made on first use; every thread that uses it gets the same one.
    [[nodiscard]] TWaitState& WaitState();

    // An uncontended Enter and Leave touch only the lock word, with one atomic exchange each.
    // Bit 0 held, bit 1 destroyed, the bits above count the threads waiting in Enter.
    std::atomic<uint32_t> FWord {0};
    // Read and written only by the holder.
    uint32_t FDepth = 0;
    // Written only by the thread that holds the lock (and by Destroy): a thread that reads its own
    // id here holds it.
    std::atomic<std::thread::id> FOwner {};
    // Owned by the lock and freed by its destructor; published once, never replaced.
    std::atomic<TWaitState*> FWaitState {nullptr};
};
