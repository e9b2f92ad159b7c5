#pragma once

#include <memory>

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
    struct TState;
    std::unique_ptr<TState> FCriticalSection;
};
