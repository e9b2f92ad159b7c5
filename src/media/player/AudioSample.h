#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TWavInfo;
struct TWavInfoExt;

// The channel values of one frame by speaker position; index i is bit i of a speaker mask.
using TChannelsArray = std::array<float, 18>;

// One sample frame: each channel scaled to 0..1 (0.5 is silence), their mean and the frame's time.
class TAudioSample {
public:
    enum TSpeaker : int {
        FrontLeft,
        FrontRight,
        FrontCenter,
        LowFrequency,
        BackLeft,
        BackRight,
        FrontLeftCenter,
        FrontRightCenter,
        BackCenter,
        SideLeft,
        SideRight,
        TopCenter,
        TopFrontLeft,
        TopFrontCenter,
        TopFrontRight,
        TopBackLeft,
        TopBackCenter,
        TopBackRight
    };
    static constexpr int SpeakerCount = 18;

    const TChannelsArray& Channels() const { return FChannels; }
    float Channel(int aSpeaker) const { return FChannels[static_cast<size_t>(aSpeaker)]; }
    float Mixed() const { return FMixed; }
    double SampleTime() const { return FSampleTime; }

    // The speaker position of interleaved place aBufferIdx among the first aChannels set bits of the
    // mask; -1 when there is none.
    static int ChannelIdx(uint32_t aChannelMask, int aChannels, int aBufferIdx);
    void CalculateMixed(uint32_t aChannelMask, int aChannels);
    // Channel values and mix; the time stays.
    void Copy(const TAudioSample& aItem);
    // Fills the sample from the frame at byte aIdx of the buffer that starts at aBufferTime; true when
    // every channel of the frame was read. The frame's time is the buffer's time plus its own offset
    // in frames.
    [[nodiscard]] bool CopyFromBuffer(const std::vector<uint8_t>& aBuffer, int64_t aIdx,
                                      const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt,
                                      double aBufferTime);

    // Every frame of one buffer, in order; frames that cannot be converted are left out.
    static std::vector<TAudioSample> FramesOfBuffer(const std::vector<uint8_t>& aBuffer,
                                                    const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt,
                                                    double aBufferTime);
    // The same into aSamples, whose room is reused.
    static void FramesOfBuffer(const std::vector<uint8_t>& aBuffer, const TWavInfo& aWavInfo,
                               const TWavInfoExt& aWavInfoExt, double aBufferTime,
                               std::vector<TAudioSample>& aSamples);

private:
    // Fills aSamples with the whole frames of a buffer whose channels follow each other without
    // gaps, as the tap delivers them; gives the offset of the first frame not taken (0 for a
    // layout it does not take).
    static int64_t PackedFrames(const std::vector<uint8_t>& aBuffer, const TWavInfo& aWavInfo,
                                const TWavInfoExt& aWavInfoExt, double aBufferTime,
                                std::vector<TAudioSample>& aSamples);

    TChannelsArray FChannels {};
    float FMixed = 0.0f;
    double FSampleTime = 0.0;
};
