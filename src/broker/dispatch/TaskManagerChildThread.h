#pragma once

#include "broker/dispatch/ChildThread.h"
#include "resources/ResourceTaskQueue.h"

// A child thread that runs the processing steps of elements whose answer is in, one at a time.
// Its queue lock is held for the whole of a step, so queuing onto it or removing an entry from it
// waits until the running step ends.
class TTaskManagerChildThread : public TChildThread, public TResourceTaskQueue {
public:
    TTaskManagerChildThread(TChildThreadServices* aDownloadManager, uint32_t aThreadCount);
    ~TTaskManagerChildThread() override;

    [[nodiscard]] bool IsTask() const override { return true; }
    [[nodiscard]] QString ThreadInfo() const override;
    void RemoveResource(uint32_t aID) override { TChildThread::RemoveResource(aID); }

protected:
    void Execute() override;
    void ProcessCurrentResource() override;
};
