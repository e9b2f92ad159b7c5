#pragma once

#include <future>

#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"

// The hub a store thread of a benchmark reports to: it only waits for the store to be ready.
class TBenchHub : public TDownloadManagerServices {
public:
    void NextStatus(uint32_t, bool aOK) override { FReady.set_value(aOK); }
    void SendDMMessage(uint32_t, uint32_t, int32_t) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return 0; }
    [[nodiscard]] bool WaitReady() { return FReady.get_future().get(); }

private:
    std::promise<bool> FReady;
};

// A store thread of a benchmark, stopped and waited for when it goes.
template <typename TStoreThread> class TBenchStore : public TStoreThread {
public:
    using TStoreThread::TStoreThread;
    ~TBenchStore() override {
        this->Terminate();
        (void)plat::PostThreadMessage(this->ThreadID(), plat::WM_QUIT, 0, 0);
        (void)this->WaitFor();
    }
};
