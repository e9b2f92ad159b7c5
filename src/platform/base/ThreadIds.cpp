/*
 * Draws ids from one counter for the whole process and keeps each thread's id in thread-local
 * storage, where 0 means none yet.
 */
#include "platform/base/ThreadIds.h"

#include <atomic>

namespace plat {

namespace {

std::atomic<DWORD> gLastThreadId {0};
thread_local DWORD tCurrentThreadId = 0;

} // namespace

DWORD AllocateThreadId() {
    DWORD id = 0;
    // Skips 0 when the counter wraps: 0xFFFFFFFF is followed by 1.
    do {
        id = ++gLastThreadId;
    } while (id == 0);
    return id;
}

void AdoptThreadId(DWORD aThreadId) {
    tCurrentThreadId = aThreadId;
}

DWORD GetCurrentThreadId() {
    if (tCurrentThreadId == 0)
        tCurrentThreadId = AllocateThreadId();
    return tCurrentThreadId;
}

} // namespace plat
