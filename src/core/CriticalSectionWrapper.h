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
    // An uncontended Enter and Leave touch only the lock word, with one atomic exchange each; the
    // mutex and the conditions serve the threads that have to wait, and the destruction. Held in the
    // object itself: pages and cache elements hold several locks each, and a separate block per lock
    // cost them an allocation and a free apiece.
    struct TState {
        // Bit 0 held, bit 1 destroyed, the bits above count the threads waiting in Enter.
        std::atomic<uint32_t> Word {0};
        // Written only by the thread that holds the lock (and by Destroy): a thread that reads its
        // own id here holds it.
        std::atomic<std::thread::id> Owner {};
        // Read and written only by the holder.
        uint32_t Depth = 0;
        std::mutex Mutex;
        std::condition_variable Released;
        // Signalled when the last thread waiting in Enter has left it after destruction.
        std::condition_variable Drained;
    };
    TState FCriticalSection;
};
