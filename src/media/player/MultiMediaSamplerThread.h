#pragma once

#include <cstdint>
#include <vector>

#include "core/BaseThread.h"
#include "media/player/AudioSample.h"

class IMediaPlayerLink;

// Turns the tapped buffers the player has queued into samples, one per frame, and hands them back
// to the player. Posts SamplerReady once its queue exists; BufferQueued runs a pass that drains
// every queued buffer.
class TMultiMediaSamplerThread : public TBaseThread {
public:
    explicit TMultiMediaSamplerThread(IMediaPlayerLink* aPlayer);

protected:
    void Execute() override;

private:
    void RunPass();

    IMediaPlayerLink* FPlayer;
    // Kept from pass to pass, so that their room is reused.
    std::vector<uint8_t> FBuffer;
    std::vector<TAudioSample> FSamples;
};
