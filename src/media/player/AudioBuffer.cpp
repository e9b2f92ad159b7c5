/*
 * Keeps its own copy of a PCM buffer and hands out copies.
 */
#include "media/player/AudioBuffer.h"

bool TAudioBuffer::CopyFromBuffer(double aSampleTime, const uint8_t* aBuffer, int64_t aBufferLen) {
    // A refused call leaves the earlier bytes and time in place.
    if (aBuffer == nullptr || aBufferLen <= 0)
        return false;
    FSampleTime = aSampleTime;
    FBuffer.assign(aBuffer, aBuffer + aBufferLen);
    return true;
}

bool TAudioBuffer::CopyToBuffer(std::vector<uint8_t>& aBuffer) const {
    if (FBuffer.empty())
        return false;
    aBuffer = FBuffer;
    return true;
}
