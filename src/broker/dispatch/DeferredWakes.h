#pragma once

#include <QVarLengthArray>

#include "platform/base/WinTypes.h"

// Holds back the wake-ups of task threads that the calling thread asks for until it has left its own
// locks. A fetch worker hands each finished page to a task thread while it holds its queue lock; a
// task thread woken there runs while the dispatcher and stops still wait for that lock. The scope is
// made before the lock is taken, so it ends, and posts, after the lock is left. Scopes nest: the
// outermost one of a thread posts.
class TDeferredWakes {
public:
    TDeferredWakes();
    ~TDeferredWakes();
    TDeferredWakes(const TDeferredWakes&) = delete;
    TDeferredWakes& operator=(const TDeferredWakes&) = delete;

    // Tells the child thread aThreadID to look at its queue: at once, or when the calling thread's
    // outermost scope ends.
    static void WakeChildThread(plat::DWORD aThreadID);

private:
    bool FOutermost = false;
    QVarLengthArray<plat::DWORD, 4> FThreadIDs;
};
