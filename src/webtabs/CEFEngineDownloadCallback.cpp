#include "webtabs/CEFEngineDownloadCallback.h"

void TCEFEngineDownloadCallback::Cancel() {
    if (FCallback)
        FCallback->Cancel();
}

void TCEFEngineDownloadCallback::Pause() {
    if (FCallback)
        FCallback->Pause();
}

void TCEFEngineDownloadCallback::Resume() {
    if (FCallback)
        FCallback->Resume();
}
