/*
 * Turns interleaved PCM bytes into frames of scaled levels, one per speaker, with their average
 * and a stream time. The format is first reduced to a speaker mask, channel count and sample
 * width, which both reading paths share. FramesOfBuffer lets PackedFrames take the whole frames of
 * a tightly packed buffer, then reads what is left through CopyFromBuffer, which accepts looser
 * layouts and a shortened last frame. Both paths place samples by ChannelIdx and must give equal
 * levels, mixes and times for the same frame.
 */
#include "media/player/AudioSample.h"

#include <algorithm>
#include <array>
#include <bit>

#include "media/player/WaveFormat.h"

namespace {

struct TFrameLayout {
    uint32_t Mask = 0;
    int Channels = 0;
    int Bits = 0;
};

// Plain PCM carries no speaker mask, so mono is put on bit 2 (front centre) and stereo on bits 0
// and 1; more channels are refused because their places would be unknown.
bool LayoutOf(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt, TFrameLayout& aLayout) {
    if (aWavInfo.wFormatTag == WAVE_FORMAT_PCM) {
        aLayout.Channels = aWavInfo.nChannels;
        aLayout.Bits = aWavInfo.wBitsPerSample;
        if (aLayout.Channels == 1)
            aLayout.Mask = 0x4;
        else if (aLayout.Channels == 2)
            aLayout.Mask = 0x3;
        else
            return false;
        return true;
    }
    if (aWavInfo.wFormatTag == WAVE_FORMAT_EXTENSIBLE && aWavInfoExt.SubFormat == KSDATAFORMAT_SUBTYPE_PCM) {
        aLayout.Mask = aWavInfoExt.dwChannelMask;
        // The smaller count wins: mask 0x3 with 6 channels gives 2, so only the first two samples
        // of a frame are used. Width and count come from aWavInfoExt here, while the callers take
        // block size and rate from aWavInfo, so both must describe the same stream.
        aLayout.Channels =
            std::min(std::popcount(aLayout.Mask), static_cast<int>(aWavInfoExt.Format.nChannels));
        aLayout.Bits = aWavInfoExt.Format.wBitsPerSample;
        return true;
    }
    return false;
}

bool ReadableWidth(int aBits) {
    return aBits == 8 || aBits == 16 || aBits == 24 || aBits == 32;
}

// One little-endian sample scaled to 0..1; bytes past the end read as zero.
bool ReadScaled(const std::vector<uint8_t>& aBuffer, int64_t aOffset, int aBits, float& aValue) {
    const int bytes = aBits / 8;
    uint32_t raw = 0;
    // A sample that does not fit whole counts as raw 0, which for the signed widths is about
    // mid-scale, not the bottom.
    if (aOffset + bytes <= static_cast<int64_t>(aBuffer.size())) {
        for (int i = 0; i < bytes; ++i)
            raw |= static_cast<uint32_t>(aBuffer[static_cast<size_t>(aOffset + i)]) << (8 * i);
    }
    switch (aBits) {
    case 8:
        aValue = static_cast<float>(static_cast<double>(raw) / 255.0);
        return true;
    case 16:
        // Wider samples are signed, so the offset moves silence to the middle: 0 becomes 32767 /
        // 65535, about 0.5. 8-bit samples are unsigned and need none.
        aValue = static_cast<float>((static_cast<int16_t>(raw) + 32767.0) / 65535.0);
        return true;
    case 24: {
        // Shifting up and back spreads bit 23 over the top byte: raw 0xFFFFFF becomes -1.
        const int32_t s = static_cast<int32_t>(raw << 8) >> 8;
        aValue = static_cast<float>((s + 8388607.0) / 16777215.0);
        return true;
    }
    case 32:
        aValue = static_cast<float>((static_cast<int32_t>(raw) + 2147483647.0) / 4294967295.0);
        return true;
    default:
        return false;
    }
}

} // namespace

// Finds the speaker bit of the aBufferIdx-th sample in a frame, since samples follow the set mask
// bits from lowest to highest. With mask 0x5 and two channels, place 1 gives bit 2; a place beyond
// the counted bits gives -1.
int TAudioSample::ChannelIdx(uint32_t aChannelMask, int aChannels, int aBufferIdx) {
    int counted = 0;
    for (int bit = 0; bit < SpeakerCount && counted < aChannels; ++bit) {
        if ((aChannelMask & (1u << bit)) == 0)
            continue;
        if (counted == aBufferIdx)
            return bit;
        ++counted;
    }
    return -1;
}

void TAudioSample::CalculateMixed(uint32_t aChannelMask, int aChannels) {
    float sum = 0.0f;
    int counted = 0;
    for (int bit = 0; bit < SpeakerCount && counted < aChannels; ++bit) {
        if ((aChannelMask & (1u << bit)) == 0)
            continue;
        sum += FChannels[static_cast<size_t>(bit)];
        ++counted;
    }
    // With one speaker or none the sum already is the mix, which also avoids dividing by zero.
    FMixed = counted > 1 ? sum / static_cast<float>(counted) : sum;
}

// Takes over levels and mix only; FSampleTime keeps its value.
void TAudioSample::Copy(const TAudioSample& aItem) {
    FChannels = aItem.FChannels;
    FMixed = aItem.FMixed;
}

bool TAudioSample::CopyFromBuffer(const std::vector<uint8_t>& aBuffer, int64_t aIdx, const TWavInfo& aWavInfo,
                                  const TWavInfoExt& aWavInfoExt, double aBufferTime) {
    TFrameLayout layout;
    if (aIdx < 0 || !LayoutOf(aWavInfo, aWavInfoExt, layout))
        return false;
    const int bytes = layout.Bits / 8;
    const auto length = static_cast<int64_t>(aBuffer.size());
    int64_t offset = aIdx;
    int place = 0;
    for (; place < layout.Channels && offset < length; ++place) {
        const int speaker = ChannelIdx(layout.Mask, layout.Channels, place);
        if (speaker < 0)
            continue;
        float value = 0.0f;
        if (!ReadScaled(aBuffer, offset, layout.Bits, value))
            return false;
        FChannels[static_cast<size_t>(speaker)] = value;
        offset += bytes;
    }
    // The bytes ended before every channel had begun. In 16-bit stereo, 2 remaining bytes fail
    // here, while 3 pass with the right channel read as raw 0. Mix and time stay unchanged on
    // failure, though levels already read have been stored.
    if (place < layout.Channels)
        return false;
    CalculateMixed(layout.Mask, layout.Channels);
    if (aWavInfo.nSamplesPerSec != 0) {
        // Each frame carries its own time, so the views can line samples up with the position.
        const int64_t frame = aWavInfo.nBlockAlign != 0 ? aIdx / aWavInfo.nBlockAlign : 0;
        // With 4-byte blocks at 48000 Hz, aIdx 192000 is frame 48000, one second after
        // aBufferTime.
        FSampleTime = aBufferTime + static_cast<double>(frame) / aWavInfo.nSamplesPerSec;
    }
    return true;
}

std::vector<TAudioSample> TAudioSample::FramesOfBuffer(const std::vector<uint8_t>& aBuffer,
                                                       const TWavInfo& aWavInfo,
                                                       const TWavInfoExt& aWavInfoExt, double aBufferTime) {
    std::vector<TAudioSample> samples;
    FramesOfBuffer(aBuffer, aWavInfo, aWavInfoExt, aBufferTime, samples);
    return samples;
}

void TAudioSample::FramesOfBuffer(const std::vector<uint8_t>& aBuffer, const TWavInfo& aWavInfo,
                                  const TWavInfoExt& aWavInfoExt, double aBufferTime,
                                  std::vector<TAudioSample>& aSamples) {
    aSamples.clear();
    const int64_t block = aWavInfo.nBlockAlign;
    const auto length = static_cast<int64_t>(aBuffer.size());
    if (block <= 0 || length < block)
        return;
    // The extra place is for a last frame cut short.
    aSamples.reserve(static_cast<size_t>(length / block + 1));
    // The result is the byte offset where the slower loop starts; 0 leaves it the whole buffer.
    // For 11 bytes in blocks of 4 it is 8, and the last 3 bytes go to CopyFromBuffer.
    const int64_t offset = PackedFrames(aBuffer, aWavInfo, aWavInfoExt, aBufferTime, aSamples);
    // Frames the packed walk does not take, read one by one: a last frame cut short, or every
    // frame of an unusual layout.
    for (int64_t at = offset; at < length; at += block) {
        TAudioSample sample;
        if (sample.CopyFromBuffer(aBuffer, at, aWavInfo, aWavInfoExt, aBufferTime))
            aSamples.push_back(sample);
    }
}

int64_t TAudioSample::PackedFrames(const std::vector<uint8_t>& aBuffer, const TWavInfo& aWavInfo,
                                   const TWavInfoExt& aWavInfoExt, double aBufferTime,
                                   std::vector<TAudioSample>& aSamples) {
    TFrameLayout layout;
    if (!LayoutOf(aWavInfo, aWavInfoExt, layout) || layout.Channels <= 0 || layout.Channels > SpeakerCount)
        return 0;
    const int bits = layout.Bits;
    const int bytes = bits / 8;
    const int64_t block = aWavInfo.nBlockAlign;
    // The walk steps by sample width alone, so padding inside a block would shift later channels:
    // 24-bit stereo must have 6-byte blocks, not 8.
    if (!ReadableWidth(bits) || static_cast<int64_t>(layout.Channels) * bytes != block)
        return 0;
    // The speakers of the places, looked up once for the whole buffer.
    std::array<int, SpeakerCount> speakers {};
    for (int place = 0; place < layout.Channels; ++place) {
        speakers[static_cast<size_t>(place)] = ChannelIdx(layout.Mask, layout.Channels, place);
        if (speakers[static_cast<size_t>(place)] < 0)
            return 0;
    }
    const auto length = static_cast<int64_t>(aBuffer.size());
    const uint32_t rate = aWavInfo.nSamplesPerSec;
    int64_t offset = 0;
    for (int64_t frame = 0; offset + block <= length; offset += block, ++frame) {
        TAudioSample& sample = aSamples.emplace_back();
        // Summed in speaker order, as CalculateMixed does, so both give the same mix.
        float sum = 0.0f;
        for (int place = 0; place < layout.Channels; ++place) {
            float value = 0.0f;
            // The result can be dropped because the width was checked above and the loop visits
            // whole blocks only.
            static_cast<void>(ReadScaled(aBuffer, offset + static_cast<int64_t>(place) * bytes, bits, value));
            sample.FChannels[static_cast<size_t>(speakers[static_cast<size_t>(place)])] = value;
            sum += value;
        }
        sample.FMixed = layout.Channels > 1 ? sum / static_cast<float>(layout.Channels) : sum;
        if (rate != 0)
            sample.FSampleTime = aBufferTime + static_cast<double>(frame) / rate;
    }
    return offset;
}
