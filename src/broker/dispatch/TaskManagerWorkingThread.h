#pragma once

#include "broker/dispatch/ManagerWorkingThread.h"

class TResourceElement;

// The task dispatcher: spreads the processing steps of fetched elements over a fixed number of
// task threads. It has no requests of its own; AddResource runs on the caller's thread.
class TTaskManagerWorkingThread : public TManagerWorkingThread {
public:
    TTaskManagerWorkingThread(TDispatcherServices* aDownloadManager, TChildThreadFactory* aFactory);
    ~TTaskManagerWorkingThread() override;

    [[nodiscard]] QString DispatcherInfo() const override;

    // Queues the element on the least-loaded task thread, creating threads up to MaxResourceTasks.
    // False when the dispatcher or the chosen thread is terminating. A busy task thread holds its
    // queue lock during a step, so this waits for that step.
    [[nodiscard]] bool AddResource(TResourceElement* aResourceObject);

protected:
    [[nodiscard]] uint32_t ReadinessBit() const override;
    void CreateInitialChildThreads() override;

private:
    [[nodiscard]] bool CreateChildThread(TResourceElement* aResourceObject);
};
