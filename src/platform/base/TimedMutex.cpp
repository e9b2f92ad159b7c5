/*
 * The lock callers hold is the flag FLocked; FMutex is held just long enough to test or change it,
 * and waiters sleep on FReleased.
 */
#include "platform/base/TimedMutex.h"

namespace plat {

void TTimedMutex::lock() {
    std::unique_lock guard(FMutex);
    FReleased.wait(guard, [this] { return !FLocked; });
    FLocked = true;
}

bool TTimedMutex::try_lock() {
    const std::lock_guard guard(FMutex);
    if (FLocked)
        return false;
    FLocked = true;
    return true;
}

void TTimedMutex::unlock() {
    {
        const std::lock_guard guard(FMutex);
        FLocked = false;
    }
    FReleased.notify_one();
}

} // namespace plat
