#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "broker/hub/HubThreadFactory.h"
#include "core/BaseThread.h"

namespace plat {
class TEvent;
}

// What the stand-in threads did, written from their threads and read by the test.
class TFakeThreadLog {
public:
    void Created(THubThread aThread);
    void Started(THubThread aThread, plat::TThreadPriority aPriority);
    void Reported();
    void Quit();
    void Destroyed();

    // Waits until aCondition holds over the log; false when it did not within a generous bound.
    [[nodiscard]] bool WaitUntil(const std::function<bool(const TFakeThreadLog&)>& aCondition);

    // Read under WaitUntil or once the threads have ended.
    std::vector<THubThread> CreatedOrder;
    std::map<THubThread, plat::TThreadPriority> Priorities;
    int ReportCount = 0;
    int QuitCount = 0;
    int DestroyedCount = 0;

private:
    std::mutex FLock;
    std::condition_variable FChanged;
};

// A hub thread that creates its queue (optionally only once aHold is set), reports its readiness
// bit, then serves messages until WM_QUIT.
class TFakeHubThread final : public TBaseThread {
public:
    TFakeHubThread(THubThread aThread, TDownloadManagerServices& aServices, uint32_t aBit, bool aOK,
                   TFakeThreadLog& aLog, plat::TEvent* aHold);
    ~TFakeHubThread() override;

protected:
    void Execute() override;

private:
    THubThread FThread;
    TDownloadManagerServices& FServices;
    uint32_t FBit = 0;
    bool FOK = true;
    TFakeThreadLog& FLog;
    plat::TEvent* FHold = nullptr;
};

// Makes a stand-in for every thread of the hub.
class TFakeHubThreadFactory final : public THubThreadFactory {
public:
    // aFailing: bits whose threads report failure. aUnreported: bits the hub must report itself.
    // aHeld: the thread that waits for aHold before it creates its queue (with aHold set).
    TFakeHubThreadFactory(TFakeThreadLog& aLog, uint32_t aFailing, uint32_t aUnreported,
                          THubThread aHeld = THubThread::htTaskDispatcher, plat::TEvent* aHold = nullptr)
        : FLog(aLog), FFailing(aFailing), FUnreported(aUnreported), FHeld(aHeld), FHold(aHold) {}

    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread aThread,
                                                              TDownloadManagerServices& aServices) override;
    [[nodiscard]] uint32_t UnreportedComponents() const override { return FUnreported; }

private:
    TFakeThreadLog& FLog;
    uint32_t FFailing = 0;
    uint32_t FUnreported = 0;
    THubThread FHeld;
    plat::TEvent* FHold = nullptr;
};
