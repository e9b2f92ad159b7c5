#pragma once

#include <array>
#include <cstdint>

// The audio format of the tapped buffers, in the shape of the wave format records that the
// sampler reads: the plain record and its extensible form for more than two channels.
struct TWavInfo {
    uint16_t wFormatTag = 0;
    uint16_t nChannels = 0;
    uint32_t nSamplesPerSec = 0;
    uint32_t nAvgBytesPerSec = 0;
    uint16_t nBlockAlign = 0;
    uint16_t wBitsPerSample = 0;
    uint16_t cbSize = 0;
};

struct TWavInfoExt {
    TWavInfo Format;
    uint16_t wValidBitsPerSample = 0;
    uint32_t dwChannelMask = 0;
    std::array<uint8_t, 16> SubFormat {};
};

inline constexpr uint16_t WAVE_FORMAT_PCM = 0x0001;
inline constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
// {00000001-0000-0010-8000-00AA00389B71} in its stored byte order.
inline constexpr std::array<uint8_t, 16> KSDATAFORMAT_SUBTYPE_PCM = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
