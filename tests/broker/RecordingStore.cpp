/*
 * Replaces the hub's cache and settings stores with threads that just log the messages sent to
 * them, and leaves other threads to a fake factory. A store's thread appends to its log while a
 * test waits on it or copies it, so a lock guards the messages.
 */
#include "RecordingStore.h"

#include <chrono>

#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"

void TMessageLog::Add(const TReceived& aMessage) {
    const std::lock_guard lock(FLock);
    FMessages.push_back(aMessage);
    FChanged.notify_all();
}

bool TMessageLog::WaitFor(plat::UINT aMsg) {
    std::unique_lock lock(FLock);
    // The condition is tested before the first sleep too, so a message logged before the call
    // counts.
    return FChanged.wait_for(lock, std::chrono::seconds(60), [&] {
        for (const TReceived& message : FMessages) {
            if (message.Msg == aMsg)
                return true;
        }
        return false;
    });
}

std::vector<TReceived> TMessageLog::Messages() {
    const std::lock_guard lock(FLock);
    return FMessages;
}

TRecordingStore::TRecordingStore(TDownloadManagerServices& aServices, uint32_t aBit, TMessageLog& aLog)
    : FServices(aServices), FBit(aBit), FLog(aLog) {}

TRecordingStore::~TRecordingStore() {
    // Execute uses this object's members, so a running thread has to end before they are
    // destroyed.
    if (Started() && !Finished()) {
        Terminate();
        (void)WaitFor();
    }
}

void TRecordingStore::Execute() {
    // Peeking gives the thread its message queue; reporting ready first could let a message arrive
    // before there is one.
    plat::MSG msg;
    (void)plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, plat::PM_NOREMOVE);
    FServices.NextStatus(FBit, true);
    while (plat::GetMessage(&msg, 0, 0, 0) > 0)
        FLog.Add({msg.message, msg.wParam, msg.lParam});
}

TRecordingFactory::TRecordingFactory(TFakeThreadLog& aLog, TMessageLog& aCache, TMessageLog& aSettings)
    : FOthers(aLog, 0, RB_BACKGROUND_BROWSER | RB_TOR), FCache(aCache), FSettings(aSettings) {}

std::unique_ptr<plat::TThread> TRecordingFactory::CreateThread(THubThread aThread,
                                                               TDownloadManagerServices& aServices) {
    if (aThread == THubThread::htCacheStore)
        return std::make_unique<TRecordingStore>(aServices, RB_CACHE_STORE, FCache);
    if (aThread == THubThread::htSettingsStore)
        return std::make_unique<TRecordingStore>(aServices, RB_SETTINGS_STORE, FSettings);
    return FOthers.CreateThread(aThread, aServices);
}
