/*
 * Checks how raw PCM bytes become scaled audio frames and how those frames pass through the audio
 * tap. The helpers build wave formats and sample bytes; the sample tests compare the resulting
 * speaker values, mixes and times with expected figures. The tap tests follow the sampler's order:
 * set a format, add buffers, take the oldest one, convert it with FramesOfBuffer and hand the
 * frames back. A format change or a clear between taking and handing back makes the tap refuse the
 * frames.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "media/player/AudioSample.h"
#include "media/player/AudioTap.h"
#include "media/player/WaveFormat.h"

namespace {

TWavInfo Pcm(uint16_t aChannels, uint16_t aBits, uint32_t aRate = 44100) {
    TWavInfo info;
    info.wFormatTag = WAVE_FORMAT_PCM;
    info.nChannels = aChannels;
    info.wBitsPerSample = aBits;
    info.nSamplesPerSec = aRate;
    // Integer division: stereo 24-bit gives 2 * 24 / 8 = 6 bytes, and the odd width of 12 bits in
    // mono gives 1.
    info.nBlockAlign = static_cast<uint16_t>(aChannels * aBits / 8);
    return info;
}

TWavInfoExt Extensible(uint16_t aChannels, uint16_t aBits, uint32_t aMask) {
    TWavInfoExt ext;
    ext.Format = Pcm(aChannels, aBits, 48000);
    ext.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    ext.dwChannelMask = aMask;
    ext.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    return ext;
}

std::vector<uint8_t> Le16(const std::vector<int16_t>& aValues) {
    std::vector<uint8_t> bytes(aValues.size() * 2);
    // The bytes are copied in the host's order, which is the little-endian order of wave data on a
    // little-endian machine.
    std::memcpy(bytes.data(), aValues.data(), bytes.size());
    return bytes;
}

TEST(AudioSampleTest, ScalesEveryWidthAroundTheMiddle) {
    struct TCase {
        const char* Name;
        uint16_t Bits;
        std::vector<uint8_t> Bytes;
        double Expected;
    };
    // Signed widths are shifted up by their largest value and divided by the full unsigned range:
    // 16-bit 0 gives (0 + 32767) / 65535, and the minimum -32768 gives -1 / 65535, just below zero
    // and not clamped. 8-bit data is unsigned already, so 128 is divided by 255 without a shift.
    const TCase cases[] = {
        {"16-bit silence", 16, {0x00, 0x00}, 32767.0 / 65535.0},
        {"16-bit max", 16, {0xFF, 0x7F}, 65534.0 / 65535.0},
        {"16-bit min", 16, {0x00, 0x80}, -1.0 / 65535.0},
        {"8-bit 128", 8, {0x80}, 128.0 / 255.0},
        {"24-bit -1", 24, {0xFF, 0xFF, 0xFF}, 8388606.0 / 16777215.0},
        {"24-bit max", 24, {0xFF, 0xFF, 0x7F}, 16777214.0 / 16777215.0},
        {"32-bit 1", 32, {0x01, 0x00, 0x00, 0x00}, 2147483648.0 / 4294967295.0},
        {"32-bit -1", 32, {0xFF, 0xFF, 0xFF, 0xFF}, 2147483646.0 / 4294967295.0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAudioSample sample;
        ASSERT_TRUE(sample.CopyFromBuffer(c.Bytes, 0, Pcm(1, c.Bits), TWavInfoExt {}, 0.0));
        EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::FrontCenter), static_cast<float>(c.Expected));
        EXPECT_FLOAT_EQ(sample.Mixed(), static_cast<float>(c.Expected));
    }
}

TEST(AudioSampleTest, ThirtyTwoBitOneAndMinusOneStraddleTheMiddle) {
    TAudioSample up;
    TAudioSample down;
    ASSERT_TRUE(up.CopyFromBuffer({0x01, 0, 0, 0}, 0, Pcm(1, 32), TWavInfoExt {}, 0.0));
    ASSERT_TRUE(down.CopyFromBuffer({0xFF, 0xFF, 0xFF, 0xFF}, 0, Pcm(1, 32), TWavInfoExt {}, 0.0));
    EXPECT_GT(up.Mixed(), 0.49999f);
    EXPECT_LE(down.Mixed(), 0.5f);
    // The two exact results differ by about 5e-10, but floats near 0.5 are some 3e-8 or more
    // apart, so both can round to the same value. The comparison therefore allows a margin of 1e-6
    // instead of asking for a strict order.
    EXPECT_GT(static_cast<double>(up.Mixed()), static_cast<double>(down.Mixed()) - 1e-6);
}

TEST(AudioSampleTest, StereoFillsFrontLeftAndRightAndMixesThem) {
    TAudioSample sample;
    ASSERT_TRUE(sample.CopyFromBuffer(Le16({32767, -32767}), 0, Pcm(2, 16), TWavInfoExt {}, 0.0));
    EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::FrontLeft), 65534.0f / 65535.0f);
    EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::FrontRight), 0.0f);
    // The mix is the mean of the scaled channels: (65534 + 0) / 2 = 32767.
    EXPECT_FLOAT_EQ(sample.Mixed(), 32767.0f / 65535.0f);
    // A speaker that the format does not fill reads exactly 0, not the middle value of silence.
    EXPECT_EQ(sample.Channel(TAudioSample::FrontCenter), 0.0f);
}

TEST(AudioSampleTest, FivePointOneFillsTheFirstSixPositionsInBufferOrder) {
    TAudioSample sample;
    // The values rise from speaker to speaker, so a swapped pair of channels breaks the chain of
    // comparisons below. -32767 scales to 0 and 32767 to 65534 / 65535, which pins both ends.
    const auto bytes = Le16({-32767, -19660, -6553, 6553, 19660, 32767});
    ASSERT_TRUE(sample.CopyFromBuffer(bytes, 0, TWavInfo {WAVE_FORMAT_EXTENSIBLE, 6, 48000, 0, 12, 16, 22},
                                      Extensible(6, 16, 0x3F), 0.0));
    for (int speaker = 0; speaker < 5; ++speaker)
        EXPECT_LT(sample.Channel(speaker), sample.Channel(speaker + 1)) << speaker;
    EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::FrontLeft), 0.0f);
    EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::BackRight), 65534.0f / 65535.0f);
}

TEST(AudioSampleTest, ExtensibleReadsNoMoreChannelsThanTheMaskHasBits) {
    // Four channels announced, a mask of two: each frame of 8 bytes gives two values.
    TWavInfoExt ext = Extensible(4, 16, 0x3);
    const auto bytes = Le16({32767, 32767, -32767, -32767});
    TAudioSample sample;
    ASSERT_TRUE(sample.CopyFromBuffer(bytes, 0, ext.Format, ext, 0.0));
    EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::FrontLeft), 65534.0f / 65535.0f);
    EXPECT_FLOAT_EQ(sample.Channel(TAudioSample::FrontRight), 65534.0f / 65535.0f);
    EXPECT_EQ(sample.Channel(TAudioSample::FrontCenter), 0.0f);
}

TEST(AudioSampleTest, RefusedFormats) {
    struct TCase {
        const char* Name;
        TWavInfo Info;
        TWavInfoExt Ext;
    };
    TWavInfoExt floatExt = Extensible(2, 32, 0x3);
    // The first byte of the subformat holds the format tag, so changing it to 3 turns the PCM
    // subformat into the float one while the outer tag stays extensible.
    floatExt.SubFormat[0] = 0x03;
    TWavInfo float32 = Pcm(2, 32);
    float32.wFormatTag = 3;
    const TCase cases[] = {
        {"three plain channels", Pcm(3, 16), {}},
        {"12-bit", Pcm(1, 12), {}},
        {"float tag", float32, {}},
        {"extensible float", floatExt.Format, floatExt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // 64 bytes hold at least one whole frame of each case, so an empty result comes from the
        // format and not from a short buffer.
        const std::vector<uint8_t> bytes(64, 0);
        EXPECT_TRUE(TAudioSample::FramesOfBuffer(bytes, c.Info, c.Ext, 0.0).empty());
    }
}

TEST(AudioSampleTest, IncompleteLastFrameIsDropped) {
    const auto samples = TAudioSample::FramesOfBuffer({0, 0, 0, 0, 0, 0}, Pcm(2, 16), TWavInfoExt {}, 1.0);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_FLOAT_EQ(samples[0].Mixed(), 32767.0f / 65535.0f);
}

TEST(AudioSampleTest, EachFrameCarriesItsOwnTime) {
    const std::vector<uint8_t> bytes(4 * 4, 0);
    // At 4 frames a second the frames lie 0.25 s apart: 10.0, 10.25, 10.5 and 10.75.
    const auto samples = TAudioSample::FramesOfBuffer(bytes, Pcm(2, 16, 4), TWavInfoExt {}, 10.0);
    ASSERT_EQ(samples.size(), 4u);
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_DOUBLE_EQ(samples[i].SampleTime(), 10.0 + static_cast<double>(i) / 4.0) << i;
}

// A buffer's frames are read in one walk; each equals the same frame read on its own, whatever the
// width and the speakers, and a last frame cut short is read as a lone frame is.
TEST(AudioSampleTest, FramesOfABufferEqualEachFrameReadAlone) {
    struct TCase {
        const char* Name;
        TWavInfo Info;
        TWavInfoExt Ext;
    };
    const TWavInfoExt surround = Extensible(6, 16, 0x3F);
    // Mask 0x603 has bits 0, 1, 9 and 10 set, so the buffer's third and fourth channels go to
    // speakers 9 and 10.
    const TWavInfoExt sides = Extensible(4, 24, 0x603);
    const TWavInfoExt wide = Extensible(2, 32, 0x30);
    const TCase cases[] = {
        {"mono 8-bit", Pcm(1, 8), {}},
        {"stereo 16-bit", Pcm(2, 16), {}},
        {"stereo 24-bit", Pcm(2, 24), {}},
        {"mono 32-bit", Pcm(1, 32), {}},
        {"5.1 16-bit", surround.Format, surround},
        {"four speakers with sides, 24-bit", sides.Format, sides},
        {"back pair, 32-bit", wide.Format, wide},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // 37 whole frames and a tail: stereo 16-bit gives 4 * 37 + 2 + 1 = 151 bytes, so 3 bytes
        // of a cut frame. For mono 8-bit the tail is 1 byte, which is a whole frame, so 38 frames
        // come out; hence the lower bound of 37 below.
        std::vector<uint8_t> bytes(static_cast<size_t>(c.Info.nBlockAlign) * 37 + c.Info.nBlockAlign / 2 + 1);
        uint32_t seed = 99;
        for (uint8_t& byte : bytes) {
            // The fixed seed gives the same bytes on each run. The middle bits are used because
            // the low bits of such a generator repeat after short cycles.
            seed = seed * 1103515245u + 12345u;
            byte = static_cast<uint8_t>(seed >> 16);
        }
        const auto frames = TAudioSample::FramesOfBuffer(bytes, c.Info, c.Ext, 3.0);
        std::vector<TAudioSample> alone;
        // Each lone read gets the time of the buffer's start and its own byte offset, and still
        // has to arrive at exactly the same frame time as the walk.
        for (size_t at = 0; at < bytes.size(); at += c.Info.nBlockAlign) {
            TAudioSample sample;
            if (sample.CopyFromBuffer(bytes, static_cast<int64_t>(at), c.Info, c.Ext, 3.0))
                alone.push_back(sample);
        }
        ASSERT_GE(alone.size(), 37u);
        ASSERT_EQ(frames.size(), alone.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frames[i].Channels(), alone[i].Channels());
            EXPECT_EQ(frames[i].Mixed(), alone[i].Mixed());
            EXPECT_EQ(frames[i].SampleTime(), alone[i].SampleTime());
        }
    }
}

TEST(AudioSampleTest, ChannelIdxCountsTheSetBitsOfTheMask) {
    struct TCase {
        uint32_t Mask;
        int Channels;
        int Place;
        int Expected;
    };
    // The result is the bit position of the set bit at the given place, or -1. With 0x603, place 2
    // is bit 9; place 3 fails when just three channels are announced, though the mask has a fourth
    // bit. Bit 19 and an empty mask give -1 too.
    const TCase cases[] = {
        {0x3, 2, 0, 0},    {0x3, 2, 1, 1},  {0x3, 2, 2, -1},     {0x4, 1, 0, 2}, {0x603, 4, 2, 9},
        {0x603, 3, 3, -1}, {0x3F, 6, 5, 5}, {0x80000, 1, 0, -1}, {0, 2, 0, -1},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TAudioSample::ChannelIdx(c.Mask, c.Channels, c.Place), c.Expected)
            << std::hex << c.Mask << " " << c.Channels << " " << c.Place;
}

TEST(AudioTapTest, BuffersGoOutOldestFirstWithTheFormatAndANewFormatEmptiesTheTap) {
    TAudioTap tap;
    tap.UpdateWavInfo(Pcm(2, 16), {});
    const uint8_t first[] = {1, 2, 3, 4};
    const uint8_t second[] = {5, 6, 7, 8};
    ASSERT_TRUE(tap.AddAudioBuffer(first, 4, 0.5));
    ASSERT_TRUE(tap.AddAudioBuffer(second, 4, 0.6));
    EXPECT_FALSE(tap.AddAudioBuffer(nullptr, 4, 0.7));
    EXPECT_FALSE(tap.AddAudioBuffer(first, 0, 0.7));
    std::vector<uint8_t> bytes;
    TWavInfo info;
    TWavInfoExt ext;
    double time = 0;
    ASSERT_TRUE(tap.CopySamplerBuffer(bytes, info, time, ext));
    EXPECT_EQ(bytes, std::vector<uint8_t>({1, 2, 3, 4}));
    EXPECT_EQ(time, 0.5);
    EXPECT_EQ(info.nChannels, 2);
    // The second buffer is still waiting here; it has to go, as its bytes would be read with the
    // wrong format.
    tap.UpdateWavInfo(Pcm(1, 8), {});
    EXPECT_FALSE(tap.CopySamplerBuffer(bytes, info, time, ext));
}

// The road of the sampler: take the oldest buffer with its format, convert it, hand the frames back.
bool RunSamplerStep(TAudioTap& aTap) {
    std::vector<uint8_t> bytes;
    TWavInfo info;
    TWavInfoExt ext;
    double time = 0;
    if (!aTap.CopySamplerBuffer(bytes, info, time, ext))
        return false;
    std::vector<TAudioSample> frames = TAudioSample::FramesOfBuffer(bytes, info, ext, time);
    // CopyFromSamples has to accept the frames and also leave the vector empty, so the step checks
    // both.
    return aTap.CopyFromSamples(frames) && frames.empty();
}

TEST(AudioTapTest, KeepsOnlyTheNewestSecondsOfFrames) {
    TAudioTap tap;
    tap.UpdateWavInfo(Pcm(1, 8, 100), {});
    const std::vector<uint8_t> second(100, 0x80);
    for (int round = 0; round < 10; ++round) {
        ASSERT_TRUE(tap.AddAudioBuffer(second.data(), 100, round));
        ASSERT_TRUE(RunSamplerStep(tap));
    }
    const auto kept = tap.Samples();
    ASSERT_EQ(kept.size(), static_cast<size_t>(TAudioTap::MaxSampleSeconds * 100));
    // The last buffer starts at 9 s and its last frame has index 99, so it lies at 9 + 99 / 100.
    EXPECT_DOUBLE_EQ(kept.back().SampleTime(), 9.99);
}

// A buffer the sampler took before a new stream's format or a clear must not come back as frames
// of the new stream.
TEST(AudioTapTest, FramesOfABufferTakenBeforeANewFormatAreDropped) {
    const std::vector<uint8_t> bytes(400, 0x80);
    for (const bool newFormat : {true, false}) {
        SCOPED_TRACE(newFormat);
        TAudioTap tap;
        tap.UpdateWavInfo(Pcm(2, 16), {});
        ASSERT_TRUE(tap.AddAudioBuffer(bytes.data(), 400, 0.0));
        std::vector<uint8_t> taken;
        TWavInfo info;
        TWavInfoExt ext;
        double time = 0;
        ASSERT_TRUE(tap.CopySamplerBuffer(taken, info, time, ext));
        if (newFormat)
            tap.UpdateWavInfo(Pcm(1, 8), {});
        else
            tap.ClearAudioData();
        std::vector<TAudioSample> frames = TAudioSample::FramesOfBuffer(taken, info, ext, time);
        // The taken bytes still convert with the format taken along with them, so the refusal
        // below comes from the tap.
        ASSERT_FALSE(frames.empty());
        EXPECT_FALSE(tap.CopyFromSamples(frames));
        EXPECT_TRUE(tap.Samples().empty());
        // The next buffer counts again.
        ASSERT_TRUE(tap.AddAudioBuffer(bytes.data(), 400, 1.0));
        // After a clear no new format is set, so this also shows that the tap keeps its format
        // through a clear.
        EXPECT_TRUE(RunSamplerStep(tap));
        EXPECT_FALSE(tap.Samples().empty());
    }
}

} // namespace
