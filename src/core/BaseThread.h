#pragma once

#include "platform/base/Thread.h"

// Base of every worker thread. ReleaseUIReferences drops the thread's references to windows as
// soon as the thread is told to stop (on the thread calling Terminate) and again when Execute has
// returned (on the worker, before OnTerminate), so overrides must be idempotent and may only clear
// fields, never free what they point to.
class TBaseThread : public plat::TThread {
public:
    TBaseThread() = default;

protected:
    void DoTerminate() override;
    void TerminatedSet() override;
    virtual void ReleaseUIReferences();
};
