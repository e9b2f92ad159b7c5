#pragma once

#include <atomic>
#include <memory>
#include <utility>

#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"

// Runs one of the program's message stores on its own thread for the program's life and stops it
// when it goes. The store reports to this object instead of the hub, whose loader it opens beside;
// Ready() is false until it has opened its file and after it failed to.
template <class TStore> class TProgramStoreThread final : private TDownloadManagerServices {
public:
    template <class... TArgs>
    explicit TProgramStoreThread(TArgs&&... aArgs)
        : FStore(std::make_unique<TStore>(static_cast<TDownloadManagerServices*>(this),
                                          std::forward<TArgs>(aArgs)...)) {
        FStore->Start();
    }
    ~TProgramStoreThread() {
        constexpr plat::DWORD waitLimitMs = 60000;
        if (FStore->Started() && !FStore->Finished()) {
            FStore->Terminate();
            static_cast<void>(plat::PostThreadMessage(FStore->ThreadID(), plat::WM_QUIT, 0, 0));
            static_cast<void>(FStore->WaitFor(waitLimitMs));
        }
    }
    TProgramStoreThread(const TProgramStoreThread&) = delete;
    TProgramStoreThread& operator=(const TProgramStoreThread&) = delete;

    [[nodiscard]] bool Ready() const { return FReady; }
    [[nodiscard]] TStore& Store() const { return *FStore; }

private:
    void NextStatus(uint32_t /*aInitThread*/, bool aOK) override { FReady = aOK; }
    void SendDMMessage(uint32_t /*aMsg*/, uint32_t /*aWParam*/, int32_t /*aLParam*/) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return 0; }

    std::atomic<bool> FReady {false};
    std::unique_ptr<TStore> FStore;
};
