#include "core/SyncEventThread.h"

#include "core/CriticalSectionWrapper.h"
#include "platform/base/Event.h"

TSyncEventThread::TSyncEventThread()
    : FCritSect(std::make_unique<TCriticalSectionWrapper>()),
      FEvent(std::make_unique<plat::TEvent>(false, false)) {}

TSyncEventThread::~TSyncEventThread() {
    // The loop uses the event and the lock: they must outlive it.
    if (Started() && !Finished()) {
        Terminate();
        (void)WaitFor(plat::INFINITE);
    }
}

int32_t TSyncEventThread::Interval() const {
    if (!FCritSect->Enter())
        return -1;
    const int32_t value = FInterval;
    FCritSect->Leave();
    return value;
}

void TSyncEventThread::SetInterval(int32_t aValue) {
    if (!FCritSect->Enter())
        return;
    FInterval = aValue;
    FCritSect->Leave();
}

bool TSyncEventThread::Ticking() const {
    if (!FCritSect->Enter())
        return false;
    const bool value = FTicking;
    FCritSect->Leave();
    return value;
}

void TSyncEventThread::SetTicking(bool aValue) {
    if (!FCritSect->Enter())
        return;
    FTicking = aValue;
    FCritSect->Leave();
}

void TSyncEventThread::SetOnTick(TNotifyEvent aHandler) {
    FOnTick = std::move(aHandler);
}

void TSyncEventThread::Execute() {
    for (;;) {
        if (!FCritSect->Enter())
            break;
        if (Terminated() || FInterval <= 0) {
            FCritSect->Leave();
            break;
        }
        FTicking = true;
        FEvent->ResetEvent();
        FCritSect->Leave();

        // An interval changed to 0 or less meanwhile (or an unusable lock) ends the loop at the
        // next turn; it must not become an endless wait.
        const int32_t interval = Interval();
        if (interval <= 0)
            continue;
        if (FEvent->WaitFor(static_cast<plat::DWORD>(interval)) != plat::WAIT_TIMEOUT || Terminated())
            continue;
        const bool ticked = Synchronize([this] {
            if (!Terminated() && FOnTick)
                FOnTick(this);
        });
        // A handler that raised ends the thread.
        if (!ticked && !Terminated())
            break;
    }
    SetTicking(false);
}
