#pragma once

#include <cstdint>
#include <memory>

#include "core/BaseThread.h"

class TCriticalSectionWrapper;

namespace plat {
class TEvent;
}

// A ticking thread: every Interval milliseconds (100 by default) it runs the tick handler on the
// GUI thread and waits for it to return, so ticks never overlap or pile up. An Interval of 0 or less
// ends the thread at its next turn.
class TSyncEventThread : public TBaseThread {
public:
    TSyncEventThread();
    // Stops and waits for a running thread before its locks go away.
    ~TSyncEventThread() override;

    // -1 when the lock cannot be taken.
    int32_t Interval() const;
    void SetInterval(int32_t aValue);
    // False when the lock cannot be taken.
    bool Ticking() const;
    void SetTicking(bool aValue);
    // Set before Start and left alone afterwards; called with the thread as sender.
    void SetOnTick(TNotifyEvent aHandler);

protected:
    void Execute() override;

private:
    std::unique_ptr<TCriticalSectionWrapper> FCritSect;
    int32_t FInterval = 100;
    std::unique_ptr<plat::TEvent> FEvent;
    TNotifyEvent FOnTick;
    bool FTicking = false;
};
