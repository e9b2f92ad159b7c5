#pragma once

#include "broker/dispatch/ChildThreadFactory.h"

// Makes the hub's real fetch workers and task threads. It keeps nothing, so one instance serves
// every dispatcher for the whole run (a dispatcher that outlives its hub still finds it).
class THubChildThreadFactory final : public TChildThreadFactory {
public:
    [[nodiscard]] static THubChildThreadFactory& Instance();

    // aDownloadManager must be a TFetchWorkerServices (the hub's services gate); null otherwise.
    [[nodiscard]] std::unique_ptr<TFetchWorkerThread>
    CreateFetchWorker(TChildThreadServices* aDownloadManager, uint32_t aThreadCount) override;
    [[nodiscard]] std::unique_ptr<TTaskManagerChildThread>
    CreateTaskThread(TChildThreadServices* aDownloadManager, uint32_t aThreadCount) override;

private:
    THubChildThreadFactory() = default;
};
