#pragma once

#include <cstdint>
#include <vector>

// One tapped PCM buffer as delivered, with the stream time in seconds of its first frame.
class TAudioBuffer {
public:
    const std::vector<uint8_t>& Buffer() const { return FBuffer; }
    double SampleTime() const { return FSampleTime; }
    int64_t BufferLength() const { return static_cast<int64_t>(FBuffer.size()); }

    // False for no bytes or a length of 0 or less.
    [[nodiscard]] bool CopyFromBuffer(double aSampleTime, const uint8_t* aBuffer, int64_t aBufferLen);
    // False when empty.
    [[nodiscard]] bool CopyToBuffer(std::vector<uint8_t>& aBuffer) const;

private:
    std::vector<uint8_t> FBuffer;
    double FSampleTime = 0.0;
};
