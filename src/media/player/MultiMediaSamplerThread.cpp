/*
 * Waits in a message loop and, on each BufferQueued, pulls buffers from the player until
 * CopySamplerBuffer answers false. One message can therefore cover several buffers, and a later
 * one may find nothing left to do.
 */
#include "media/player/MultiMediaSamplerThread.h"

#include <vector>

#include "media/player/AudioSample.h"
#include "media/player/MediaPlayerLink.h"
#include "media/player/MediaPlayerLog.h"
#include "media/player/MediaPlayerMessages.h"
#include "media/player/WaveFormat.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

TMultiMediaSamplerThread::TMultiMediaSamplerThread(IMediaPlayerLink* aPlayer) : FPlayer(aPlayer) {}

void TMultiMediaSamplerThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes this thread's message queue exist before SamplerReady invites others to
        // post to it.
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        if (!Terminated())
            static_cast<void>(plat::PostMessage(FPlayer->PlayerHandle(), mediamsg::SamplerReady, 0, 0));
        while (plat::GetMessage(&msg, 0, 0, 0) > 0 && !Terminated()) {
            if (msg.message == mediamsg::BufferQueued)
                RunPass();
        }
    } catch (...) {
        plat::LogSwallowedError(lcMediaPlayer());
    }
}

void TMultiMediaSamplerThread::RunPass() {
    TWavInfo wavInfo;
    TWavInfoExt wavInfoExt;
    double sampleTime = 0.0;
    while (!Terminated() && FPlayer->CopySamplerBuffer(FBuffer, wavInfo, sampleTime, wavInfoExt)) {
        // A block align of 0 gives no frame size to split by, so the pass ends and buffers still
        // queued wait for the next BufferQueued.
        if (wavInfo.nBlockAlign == 0)
            return;
        TAudioSample::FramesOfBuffer(FBuffer, wavInfo, wavInfoExt, sampleTime, FSamples);
        if (!FSamples.empty() && !Terminated())
            static_cast<void>(FPlayer->CopyFromSamples(FSamples));
    }
}
