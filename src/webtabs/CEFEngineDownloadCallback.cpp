/*
 * Forwards cancel, pause and resume to the engine's callback, or does nothing when it is null;
 * pause and resume also pass a function that logs.
 */
#include "webtabs/CEFEngineDownloadCallback.h"

#include "webtabs/WebTabsLog.h"

void TCEFEngineDownloadCallback::Cancel() {
    if (FCallback)
        FCallback->Cancel();
}

void TCEFEngineDownloadCallback::Pause() {
    if (!FCallback)
        return;
    FCallback->Pause([] { qCDebug(lcWebTabs) << "a download was paused"; });
}

void TCEFEngineDownloadCallback::Resume() {
    if (!FCallback)
        return;
    FCallback->Resume([] { qCDebug(lcWebTabs) << "a download was resumed"; });
}
