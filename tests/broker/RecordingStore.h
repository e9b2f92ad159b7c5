#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "FakeHubThread.h"
#include "broker/hub/HubThreadFactory.h"
#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

class TDownloadManagerServices;

struct TReceived {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
};

// The messages one stand-in store received, in order.
class TMessageLog {
public:
    void Add(const TReceived& aMessage);
    // Waits for a message aMsg; false when none came within a generous bound.
    [[nodiscard]] bool WaitFor(plat::UINT aMsg);
    [[nodiscard]] std::vector<TReceived> Messages();

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<TReceived> FMessages;
};

// A store that reports ready and writes down every message it is sent until WM_QUIT.
class TRecordingStore final : public TBaseThread {
public:
    TRecordingStore(TDownloadManagerServices& aServices, uint32_t aBit, TMessageLog& aLog);
    ~TRecordingStore() override;

protected:
    void Execute() override;

private:
    TDownloadManagerServices& FServices;
    uint32_t FBit = 0;
    TMessageLog& FLog;
};

// Stand-ins for every thread, with recording cache and settings stores.
class TRecordingFactory final : public THubThreadFactory {
public:
    TRecordingFactory(TFakeThreadLog& aLog, TMessageLog& aCache, TMessageLog& aSettings);

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override;
    [[nodiscard]] uint32_t UnreportedComponents() const override { return FOthers.UnreportedComponents(); }

private:
    TFakeHubThreadFactory FOthers;
    TMessageLog& FCache;
    TMessageLog& FSettings;
};
