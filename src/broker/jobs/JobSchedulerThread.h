#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "broker/jobs/JobList.h"
#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

class TEventThread;
class TJobClock;
class TJobServices;
struct TJobResult;
namespace plat {
class TEvent;
}

// Runs the recurring and delayed background jobs: feed updates, mail and newsgroup checks, list
// downloads, the version check, the time query and the threat look-ups. When a job is due the
// scheduler asks the hub for its request; when the request's element has finished, the element
// posts JobFinishedMsg here and the scheduler reads the result, announces it and has the hub free
// the element. Due times come from an injected clock; a heartbeat timer and every change of the
// job list wake the loop to look for due jobs. The hub stops the thread before anything the
// services reach goes away.
class TJobSchedulerThread : public TBaseThread {
public:
    // Messages of the scheduler's queue.
    static constexpr plat::UINT JobsChangedMsg = plat::WM_APP + 0x5E;
    static constexpr plat::UINT HeartbeatMsg = plat::WM_APP + 0x50;
    // wParam: the job type in the top 8 bits, the low 24 bits of the resource number below;
    // lParam: the job number.
    static constexpr plat::UINT JobFinishedMsg = plat::WM_APP + 0x1B0;
    static constexpr plat::UINT PruneJobsMsg = plat::WM_APP + 0x1B1;

    static constexpr uint32_t DefaultHeartbeatMs = 1000;
    // Mail accounts are not checked again within this many seconds of their last check.
    static constexpr double MailRecheckSeconds = 300;

    // aServices and aClock are not owned and must outlive the thread. A heartbeat of 0 leaves the
    // waking to JobsChangedMsg and HeartbeatMsg posted by others (tests).
    TJobSchedulerThread(TJobServices& aServices, const TJobClock& aClock,
                        uint32_t aHeartbeatMs = DefaultHeartbeatMs);
    ~TJobSchedulerThread() override;

    // Waits until the thread's queue takes messages; false when it ended first.
    [[nodiscard]] bool WaitReady(plat::DWORD aTimeoutMs);
    // Terminate, WM_QUIT and wait.
    void Stop();

    // Any thread; see TJobList. Changes wake the scheduler, so a recurring job runs at once.
    [[nodiscard]] bool AddJobSchedulerItem(int32_t aID, uint32_t aInterval, uint8_t aItemType);
    [[nodiscard]] bool RemoveJobSchedulerItem(int32_t aID, uint8_t aItemType);
    [[nodiscard]] bool UpdateJobSchedulerItem(int32_t aID, uint32_t aInterval, uint8_t aItemType);
    [[nodiscard]] bool JobSchedulerItemTypeExists(uint8_t aItemType);
    [[nodiscard]] bool JobExists(int32_t aID, uint8_t aItemType);
    [[nodiscard]] int32_t JobCount();
    [[nodiscard]] bool Post(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);

    // The first value of JobFinishedMsg for an element of that number.
    [[nodiscard]] static plat::WPARAM FinishedParam(uint8_t aJobType, uint32_t aResourceID);

protected:
    void Execute() override;

private:
    void HandleMessage(const plat::MSG& aMsg);
    void RunDueJobs();
    void RunTimerAction(int32_t aID, uint8_t aItemType);
    void JobCompleted(uint8_t aJobType, uint32_t aResourceID24, int32_t aJobID);
    // Feeds, mail and newsgroups: errors and new items under the subscription's name.
    void ItemsCompleted(uint8_t aJobType, const TJobResult& aResult);
    void VersionCompleted(const TJobResult& aResult);
    void ThreatCheckCompleted(const TJobResult& aResult);
    void PruneJobs();

    TJobServices& FServices;
    const TJobClock& FClock;
    uint32_t FHeartbeatMs;
    TJobList FJobs;
    std::unique_ptr<TEventThread> FHeartbeat;
    std::unique_ptr<plat::TEvent> FReady;
    std::atomic<bool> FQueueReady = false;
};
