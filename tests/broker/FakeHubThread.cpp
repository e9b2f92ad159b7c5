/*
 * Runs placeholder hub threads that write their life cycle into one shared log, on which a test
 * can block. The factory logs the creation and picks readiness bit, result and optional hold; the
 * thread then reports the bit to the services, pumps messages until it is told to quit and logs
 * the end. Log writes take one lock and notify, so a waiting condition is evaluated again after
 * each change.
 */
#include "FakeHubThread.h"

#include <chrono>

#include "platform/base/Event.h"
#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"

void TFakeThreadLog::Created(THubThread aThread) {
    const std::lock_guard lock(FLock);
    CreatedOrder.push_back(aThread);
    FChanged.notify_all();
}

void TFakeThreadLog::Started(THubThread aThread, plat::TThreadPriority aPriority) {
    const std::lock_guard lock(FLock);
    Priorities[aThread] = aPriority;
    FChanged.notify_all();
}

void TFakeThreadLog::Reported() {
    const std::lock_guard lock(FLock);
    ++ReportCount;
    FChanged.notify_all();
}

void TFakeThreadLog::Quit() {
    const std::lock_guard lock(FLock);
    ++QuitCount;
    FChanged.notify_all();
}

void TFakeThreadLog::Destroyed() {
    const std::lock_guard lock(FLock);
    ++DestroyedCount;
    FChanged.notify_all();
}

bool TFakeThreadLog::WaitUntil(const std::function<bool(const TFakeThreadLog&)>& aCondition) {
    std::unique_lock lock(FLock);
    // The condition runs with FLock held: it may read the fields but must not call a log method
    // that locks.
    return FChanged.wait_for(lock, std::chrono::seconds(60), [&] { return aCondition(*this); });
}

TFakeHubThread::TFakeHubThread(THubThread aThread, TDownloadManagerServices& aServices, uint32_t aBit,
                               bool aOK, TFakeThreadLog& aLog, plat::TEvent* aHold)
    : FThread(aThread), FServices(aServices), FBit(aBit), FOK(aOK), FLog(aLog), FHold(aHold) {}

TFakeHubThread::~TFakeHubThread() {
    // Execute uses members of this class, so a running thread has to be joined here, before they
    // are destroyed.
    if (Started() && !Finished()) {
        Terminate();
        (void)WaitFor();
    }
    FLog.Destroyed();
}

void TFakeHubThread::Execute() {
    if (FHold != nullptr)
        (void)FHold->WaitFor(60000);
    // Peeking makes the message queue exist before readiness is reported, so a message posted
    // right after the report has somewhere to go.
    plat::MSG msg;
    (void)plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE);
    FLog.Started(FThread, Priority());
    if (FBit != 0) {
        FServices.NextStatus(FBit, FOK);
        FLog.Reported();
    }
    while (plat::GetMessage(&msg, 0, 0, 0) > 0) {
    }
    FLog.Quit();
}

std::unique_ptr<plat::TThread> TFakeHubThreadFactory::CreateThread(THubThread aThread,
                                                                   TDownloadManagerServices& aServices) {
    FLog.Created(aThread);
    uint32_t bit = 0;
    // A thread without an entry keeps bit 0 and so reports nothing.
    for (const THubThreadInfo& info : HubThreadStartOrder) {
        if (info.Thread == aThread)
            bit = info.ReadinessBit;
    }
    plat::TEvent* hold = FHold != nullptr && aThread == FHeld ? FHold : nullptr;
    return std::make_unique<TFakeHubThread>(aThread, aServices, bit, (bit & FFailing) == 0, FLog, hold);
}
