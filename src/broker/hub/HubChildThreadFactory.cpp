#include "broker/hub/HubChildThreadFactory.h"

#include "broker/fetch/DownloadManagerChildThread.h"
#include "broker/fetch/FetchWorkerServices.h"
#include "broker/fetch/FetchWorkerThread.h"
#include "broker/dispatch/TaskManagerChildThread.h"

THubChildThreadFactory& THubChildThreadFactory::Instance() {
    static THubChildThreadFactory instance;
    return instance;
}

std::unique_ptr<TFetchWorkerThread>
THubChildThreadFactory::CreateFetchWorker(TChildThreadServices* aDownloadManager, uint32_t aThreadCount) {
    auto* services = dynamic_cast<TFetchWorkerServices*>(aDownloadManager);
    if (services == nullptr)
        return nullptr;
    return std::make_unique<TDownloadManagerChildThread>(services, aThreadCount);
}

std::unique_ptr<TTaskManagerChildThread>
THubChildThreadFactory::CreateTaskThread(TChildThreadServices* aDownloadManager, uint32_t aThreadCount) {
    if (aDownloadManager == nullptr)
        return nullptr;
    return std::make_unique<TTaskManagerChildThread>(aDownloadManager, aThreadCount);
}
