#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include "broker/hub/HubThreads.h"
#include "platform/base/WinTypes.h"

class THubServicesGate;
class THubThreadFactory;
namespace plat {
class TThread;
}

// The hub's background threads. Start, Stop and the destructor run on the user-interface thread;
// ThreadID and Running may be called from any thread.
class THubThreadSet {
public:
    // Told each thread right after it started, before the next one is made.
    using TStarted = std::function<void(THubThread aWhich, plat::TThread& aThread)>;

    THubThreadSet() = default;
    ~THubThreadSet();
    THubThreadSet(const THubThreadSet&) = delete;
    THubThreadSet& operator=(const THubThreadSet&) = delete;

    // Makes and starts the threads the factory makes, in start order; a thread that already runs
    // is kept. A component whose thread cannot be made stays without one, and its report never
    // comes.
    void Start(THubThreadFactory& aFactory, THubServicesGate& aGate, const TStarted& aStarted);
    // Forgets every running thread at once, tells each to quit, then waits for all of them
    // together within aWaitMs. A thread still running after that is freed by a helper thread once
    // it ends, never under its own feet; aGate, which it reports to, stays alive with it.
    void Stop(plat::DWORD aWaitMs, const std::shared_ptr<THubServicesGate>& aGate);

    // 0 while the thread does not run (not created, or told to quit).
    [[nodiscard]] plat::DWORD ThreadID(THubThread aThread) const;
    // The thread as T while it runs and is one; null otherwise.
    template <typename T> [[nodiscard]] T* Running(THubThread aThread) const {
        return dynamic_cast<T*>(FRunning[HubThreadIndex(aThread)].load());
    }

private:
    std::array<std::unique_ptr<plat::TThread>, HubThreadCount> FThreads;
    std::array<std::atomic<plat::DWORD>, HubThreadCount> FThreadIDs {};
    // The threads that run; cleared before any is told to quit.
    std::array<std::atomic<plat::TThread*>, HubThreadCount> FRunning {};
};
