#include "core/SyncEventThread.h"

#include "core/CriticalSectionLock.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/Event.h"

TSyncEventThread::TSyncEventThread()
    : FCritSect(std::make_unique<TCriticalSectionWrapper>()),
      FEvent(std::make_unique<plat::TEvent>(false, false)) {}

TSyncEventThread::~TSyncEventThread() {
    // The loop uses the event and the lock: they must outlive it.
    if (Started() && !Finished()) {
        Terminate();
        static_cast<void>(WaitFor(plat::INFINITE));
    }
}

int32_t TSyncEventThread::Interval() const {
    const TCriticalSectionLock lock(*FCritSect);
    return lock.Owned() ? FInterval : -1;
}

void TSyncEventThread::SetInterval(int32_t aValue) {
    const TCriticalSectionLock lock(*FCritSect);
    if (lock.Owned())
        FInterval = aValue;
}

bool TSyncEventThread::Ticking() const {
    const TCriticalSectionLock lock(*FCritSect);
    return lock.Owned() && FTicking;
}

void TSyncEventThread::SetTicking(bool aValue) {
    const TCriticalSectionLock lock(*FCritSect);
    if (lock.Owned())
        FTicking = aValue;
}

void TSyncEventThread::SetOnTick(TNotifyEvent aHandler) {
    FOnTick = std::move(aHandler);
}

void TSyncEventThread::Execute() {
    for (;;) {
        {
            const TCriticalSectionLock lock(*FCritSect);
            if (!lock.Owned() || Terminated() || FInterval <= 0)
                break;
            FTicking = true;
            FEvent->ResetEvent();
        }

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
