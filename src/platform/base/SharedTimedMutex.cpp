/*
 * Keeps a writer flag and a reader count under a plain mutex. Threads that must wait sleep on
 * FReleased and test both again when woken, so waking too many does no harm.
 */
#include "platform/base/SharedTimedMutex.h"

namespace plat {

void TSharedTimedMutex::lock() {
    std::unique_lock guard(FMutex);
    FReleased.wait(guard, [this] { return !FWriting && FReaders == 0; });
    FWriting = true;
}

bool TSharedTimedMutex::try_lock() {
    const std::lock_guard guard(FMutex);
    if (FWriting || FReaders != 0)
        return false;
    FWriting = true;
    return true;
}

void TSharedTimedMutex::unlock() {
    {
        const std::lock_guard guard(FMutex);
        FWriting = false;
    }
    // Every waiting reader may go now, and so may one writer.
    FReleased.notify_all();
}

void TSharedTimedMutex::lock_shared() {
    std::unique_lock guard(FMutex);
    FReleased.wait(guard, [this] { return !FWriting; });
    ++FReaders;
}

bool TSharedTimedMutex::try_lock_shared() {
    const std::lock_guard guard(FMutex);
    if (FWriting)
        return false;
    ++FReaders;
    return true;
}

void TSharedTimedMutex::unlock_shared() {
    {
        const std::lock_guard guard(FMutex);
        // Only the last reader out wakes the waiters, since no writer can enter while the count is
        // above 0.
        if (--FReaders != 0)
            return;
    }
    FReleased.notify_all();
}

} // namespace plat
