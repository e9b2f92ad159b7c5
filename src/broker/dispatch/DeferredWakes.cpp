#include "broker/dispatch/DeferredWakes.h"

#include "broker/dispatch/ChildThread.h"
#include "platform/base/Messages.h"

namespace {

thread_local TDeferredWakes* ActiveScope = nullptr;

void Post(plat::DWORD aThreadID) {
    // A thread that ended since has no queue any more and the post does nothing.
    static_cast<void>(plat::PostThreadMessage(aThreadID, TChildThread::NextResourceMsg, 0, 0));
}

} // namespace

TDeferredWakes::TDeferredWakes() : FOutermost(ActiveScope == nullptr) {
    if (FOutermost)
        ActiveScope = this;
}

TDeferredWakes::~TDeferredWakes() {
    if (!FOutermost)
        return;
    ActiveScope = nullptr;
    for (const plat::DWORD threadID : FThreadIDs)
        Post(threadID);
}

void TDeferredWakes::WakeChildThread(plat::DWORD aThreadID) {
    if (ActiveScope != nullptr)
        ActiveScope->FThreadIDs.append(aThreadID);
    else
        Post(aThreadID);
}
