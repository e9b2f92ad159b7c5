/*
 * Lets the holding thread enter again by counting levels in FDepth; FMutex guards the fields, and
 * other threads sleep on FReleased until the depth is back to 0.
 */
#include "platform/base/RecursiveTimedMutex.h"

namespace plat {

void TRecursiveTimedMutex::lock() {
    std::unique_lock guard(FMutex);
    const std::thread::id self = std::this_thread::get_id();
    FReleased.wait(guard, [&] { return FDepth == 0 || FOwner == self; });
    Take(self);
}

bool TRecursiveTimedMutex::try_lock() {
    const std::lock_guard guard(FMutex);
    const std::thread::id self = std::this_thread::get_id();
    if (FDepth != 0 && FOwner != self)
        return false;
    Take(self);
    return true;
}

void TRecursiveTimedMutex::unlock() {
    {
        const std::lock_guard guard(FMutex);
        if (--FDepth != 0)
            return;
        FOwner = {};
    }
    // One wake-up is enough, since only one waiting thread can become the next owner.
    FReleased.notify_one();
}

void TRecursiveTimedMutex::Take(std::thread::id aSelf) {
    FOwner = aSelf;
    ++FDepth;
}

} // namespace plat
