#pragma once

#include <functional>

#include "platform/base/WinTypes.h"

class QObject;

namespace plat {

// Calls that one thread asks another to run while it waits (Synchronize, cross-thread
// SendMessage). A call is delivered through the target thread's Qt event loop, and also run by the
// target thread itself while it sits in WaitServing, so a thread that waits for a second thread
// keeps serving that thread's calls and the two cannot deadlock.
class TCallInbox {
public:
    enum class TCallResult { Done, Failed, Cancelled };

    // Runs aWork on aContext's thread (directly when that is this thread) and waits for it.
    // Failed: aWork raised. Cancelled: aContext is missing or died before running it, or aAbort
    // answered true before the call had started; a call that has started is always waited for, so
    // aWork may use the caller's stack. aAbort is evaluated under the inbox lock: it may only read
    // atomics, and whoever changes what it reads calls Notify afterwards.
    [[nodiscard]] static TCallResult CallAndWait(QObject* aContext, std::function<void()> aWork,
                                                 const std::function<bool()>& aAbort);

    // Waits until aDone answers true (true) or aTimeoutMs passes (false; INFINITE never), running
    // the calls addressed to this thread meanwhile. aDone follows the rules of aAbort above.
    [[nodiscard]] static bool WaitServing(const std::function<bool()>& aDone, DWORD aTimeoutMs);

    // Makes every waiter evaluate its condition again.
    static void Notify();
};

} // namespace plat
