#pragma once

#include <cstdint>
#include <memory>

class TChildThreadServices;
class TFetchWorkerThread;
class TTaskManagerChildThread;

// Makes the dispatchers' children, unstarted. The hub gives the real workers; tests give fakes.
class TChildThreadFactory {
public:
    TChildThreadFactory(const TChildThreadFactory&) = delete;
    TChildThreadFactory& operator=(const TChildThreadFactory&) = delete;

    // aThreadCount is the dispatcher's running child number. Null when no worker could be made.
    [[nodiscard]] virtual std::unique_ptr<TFetchWorkerThread>
    CreateFetchWorker(TChildThreadServices* aDownloadManager, uint32_t aThreadCount) = 0;
    [[nodiscard]] virtual std::unique_ptr<TTaskManagerChildThread>
    CreateTaskThread(TChildThreadServices* aDownloadManager, uint32_t aThreadCount) = 0;

protected:
    TChildThreadFactory() = default;
    virtual ~TChildThreadFactory() = default;
};
