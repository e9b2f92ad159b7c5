#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include <QtContainerFwd>

#include "broker/HubThreads.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "storage/DownloadManagerServices.h"

class QString;
class THubServicesGate;
class THubThreadFactory;
class TMainWindowCoreServices;
namespace plat {
class TMessageReceiver;
class TNamedMutex;
class TThread;
} // namespace plat

// The hub: owns the background threads, collects their readiness into one mask and tells the main
// window core how start-up goes, and owns a hidden window through which other threads hand work to
// the user-interface thread. Create, AfterCreation and destroy it on the user-interface thread.
class TDownloadManager final : public TDownloadManagerServices {
public:
    // The values of Status. Starting is left exactly once, to ready or failed.
    static constexpr int32_t DMSTATUS_READY = 0;
    static constexpr int32_t DMSTATUS_STARTING = 1;
    static constexpr int32_t DMSTATUS_FAILED = 2;

    struct TLifecycleConfig {
        // How long shutdown waits for all threads together before it goes on without them.
        plat::DWORD ThreadWaitMs = 3000;
    };

    // aOwner is observed and may be null (then nothing reaches a core). Builds the locks and the
    // hidden window; starts nothing.
    TDownloadManager(TMainWindowCoreServices* aOwner, std::unique_ptr<THubThreadFactory> aThreadFactory,
                     TLifecycleConfig aConfig);
    // Runs BeforeDestruction first.
    ~TDownloadManager() override;
    TDownloadManager(const TDownloadManager&) = delete;
    TDownloadManager& operator=(const TDownloadManager&) = delete;

    // Called by the core once its own windows exist: starts the threads.
    void AfterCreation();
    // Stops the threads; a second call does nothing.
    void BeforeDestruction();

    // Readiness report of one component; any thread.
    void NextStatus(uint32_t aInitThread, bool aOK) override;
    // Posts to the hub's window; any thread.
    void SendDMMessage(uint32_t aMsg, uint32_t aWParam, int32_t aLParam) override;
    [[nodiscard]] uint32_t GetNextResourceID() override;

    // DMSTATUS_FAILED as well when the status lock cannot be taken.
    [[nodiscard]] int32_t Status() const;
    void SetStatus(int32_t aValue);
    // The readiness bits reported so far.
    [[nodiscard]] uint32_t InitializedThreads() const;

    // True when the owner core's window exists and took the message.
    [[nodiscard]] bool PostOwnerMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const;
    // Nothing is posted for thread 0.
    [[nodiscard]] static bool PostToThread(plat::DWORD aThreadID, plat::UINT aMsg, plat::WPARAM aWParam,
                                           plat::LPARAM aLParam);
    [[nodiscard]] bool DestroyingBrowser() const;
    // The owner core's window, else the hub's.
    [[nodiscard]] plat::HWND OwnerHandle() const;
    [[nodiscard]] plat::HWND WindowHandle() const { return FWindowHandle; }
    // The folder of the executable, with a trailing "/".
    [[nodiscard]] static QString ApplicationPath();
    // 0 while the thread does not run (not created, or told to quit).
    [[nodiscard]] plat::DWORD ThreadID(THubThread aThread) const;

    [[nodiscard]] int32_t ConnectionsPerHost() const { return FConnectionsPerHost; }
    [[nodiscard]] int32_t MaxResourceTasks() const { return FMaxResourceTasks; }
    [[nodiscard]] int64_t MaxDatabaseSize() const { return FMaxDatabaseSize; }
    // One and a half task threads per processor, at least one.
    [[nodiscard]] static int32_t MaxResourceTasksFor(int32_t aProcessorCount);

private:
    plat::LRESULT WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void StartThreads();
    void StopThreads();
    // Runs on the user-interface thread once every component has reported ready.
    void CompleteInitialization();

    TMainWindowCoreServices* FOwner = nullptr;
    std::unique_ptr<THubThreadFactory> FThreadFactory;
    TLifecycleConfig FConfig;
    std::shared_ptr<THubServicesGate> FServicesGate;

    std::unique_ptr<plat::TNamedMutex> DMStatusMutex;
    TCriticalSectionWrapper ResIDGeneratorCS;
    std::unique_ptr<plat::TMessageReceiver> FWindow;
    plat::HWND FWindowHandle = 0;

    int32_t FStatus = DMSTATUS_STARTING;
    uint32_t FInitializedThreads = 0;
    uint32_t FResIDGenerator = 0;
    int32_t FConnectionsPerHost = 5;
    int32_t FMaxResourceTasks = 1;
    int64_t FMaxDatabaseSize = 0x4000000;

    std::array<std::unique_ptr<plat::TThread>, HubThreadCount> FThreads;
    std::array<std::atomic<plat::DWORD>, HubThreadCount> FThreadIDs {};
    bool FStopped = false;
};
