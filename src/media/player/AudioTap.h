#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "media/player/AudioBuffer.h"
#include "media/player/AudioSample.h"
#include "media/player/WaveFormat.h"

// The frames a view draws, kept from one drawing to the next so that a take copies only the frames
// that came since the last one. The window is Held from Start on; frames before it are dropped in
// one go now and then rather than moved at every take.
struct TViewWindow {
    [[nodiscard]] std::span<const TAudioSample> Frames() const { return std::span(Held).subspan(Start); }

    std::vector<TAudioSample> Held;
    size_t Start = 0;
    // Which frame of the tap's list Held[Start] is, and the list it came from.
    uint64_t First = 0;
    uint64_t List = UINT64_MAX;
};

// The player's side of the audio tap: the buffers grabbed on the streaming thread wait here for
// the sampler, and the sampler's frames wait here for the views. The frame list keeps only the
// newest MaxSampleSeconds, so that it cannot grow while no view takes frames away. Frames of a
// buffer taken before a new format or a clear are dropped when they come back.
class TAudioTap {
public:
    static constexpr double MaxSampleSeconds = 2.0;

    // Queues a copy; true when queued (the caller then wakes the sampler).
    [[nodiscard]] bool AddAudioBuffer(const uint8_t* aBuffer, int64_t aBufferLen, double aSampleTime);
    // A new format: both lists are emptied.
    void UpdateWavInfo(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt);
    // Takes the oldest queued buffer with the current format; false when none is queued.
    [[nodiscard]] bool CopySamplerBuffer(std::vector<uint8_t>& aBuffer, TWavInfo& aWavInfo,
                                         double& aSampleTime, TWavInfoExt& aWavInfoExt);
    // Takes the frames (the argument is left empty); false for none.
    [[nodiscard]] bool CopyFromSamples(std::vector<TAudioSample>& aSamples);
    // Before a new start or a seek, so that no sound from before it is drawn.
    void ClearAudioData();

    TWavInfo WavInfo() const;
    TWavInfoExt WavInfoExt() const;
    std::vector<TAudioSample> Samples() const;
    // The frames a view drawn at aPosition (seconds) needs: those before it, back to aSpan seconds
    // plus aMargin frames before the newest of them. Older frames are dropped; later ones stay for
    // the next views.
    std::vector<TAudioSample> TakeViewWindow(double aPosition, double aSpan, size_t aMargin);
    // The same into aWindow: the frames it holds already stay, only newer ones are copied.
    void TakeViewWindow(double aPosition, double aSpan, size_t aMargin, TViewWindow& aWindow);
    size_t QueuedBuffers() const;

private:
    mutable std::mutex FBufferLock;
    std::deque<TAudioBuffer> FAudioBufferList;
    TWavInfo FWavInfo;
    TWavInfoExt FWavInfoExt;
    // Frames in time order, the oldest dropped from the front without moving the rest each time: a
    // list of small blocks would allocate a block every few frames.
    class TFrameList {
    public:
        [[nodiscard]] std::span<const TAudioSample> Frames() const {
            return std::span(FHeld).subspan(FFront);
        }
        [[nodiscard]] size_t Size() const { return FHeld.size() - FFront; }
        void Append(const std::vector<TAudioSample>& aFrames);
        void DropFront(size_t aCount);
        void Clear();

    private:
        std::vector<TAudioSample> FHeld;
        size_t FFront = 0;
    };

    mutable std::mutex FSamplesLock;
    TFrameList FAudioSampleList;
    // Counts the lists emptied, and the frames dropped from the front of the present one.
    uint64_t FList = 0;
    uint64_t FDropped = 0;
    // Counts formats and clears; the one in force when the sampler took its last buffer.
    uint64_t FGeneration = 0;
    uint64_t FTakenGeneration = 0;
};
