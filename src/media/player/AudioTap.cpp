#include "media/player/AudioTap.h"

#include <algorithm>

bool TAudioTap::AddAudioBuffer(const uint8_t* aBuffer, int64_t aBufferLen, double aSampleTime) {
    TAudioBuffer buffer;
    if (!buffer.CopyFromBuffer(aSampleTime, aBuffer, aBufferLen))
        return false;
    const std::lock_guard lock(FBufferLock);
    FAudioBufferList.push_back(std::move(buffer));
    return true;
}

void TAudioTap::UpdateWavInfo(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt) {
    {
        const std::lock_guard lock(FBufferLock);
        FWavInfo = aWavInfo;
        FWavInfoExt = aWavInfoExt;
        FAudioBufferList.clear();
        ++FGeneration;
    }
    const std::lock_guard lock(FSamplesLock);
    FAudioSampleList.clear();
    ++FList;
    FDropped = 0;
}

bool TAudioTap::CopySamplerBuffer(std::vector<uint8_t>& aBuffer, TWavInfo& aWavInfo, double& aSampleTime,
                                  TWavInfoExt& aWavInfoExt) {
    const std::lock_guard lock(FBufferLock);
    if (FAudioBufferList.empty())
        return false;
    aWavInfo = FWavInfo;
    aWavInfoExt = FWavInfoExt;
    FTakenGeneration = FGeneration;
    const TAudioBuffer& oldest = FAudioBufferList.front();
    const bool copied = oldest.CopyToBuffer(aBuffer);
    aSampleTime = oldest.SampleTime();
    FAudioBufferList.pop_front();
    return copied;
}

bool TAudioTap::CopyFromSamples(std::vector<TAudioSample>& aSamples) {
    if (aSamples.empty())
        return false;
    uint32_t rate = 0;
    {
        const std::lock_guard lock(FBufferLock);
        if (FTakenGeneration != FGeneration) {
            aSamples.clear();
            return false;
        }
        rate = FWavInfo.nSamplesPerSec;
    }
    const std::lock_guard lock(FSamplesLock);
    FAudioSampleList.insert(FAudioSampleList.end(), aSamples.begin(), aSamples.end());
    aSamples.clear();
    const auto limit = static_cast<size_t>(MaxSampleSeconds * (rate != 0 ? rate : 48000));
    if (FAudioSampleList.size() > limit) {
        const size_t dropped = FAudioSampleList.size() - limit;
        FAudioSampleList.erase(FAudioSampleList.begin(),
                               FAudioSampleList.begin() + static_cast<std::ptrdiff_t>(dropped));
        FDropped += dropped;
    }
    return true;
}

void TAudioTap::ClearAudioData() {
    {
        const std::lock_guard lock(FBufferLock);
        FAudioBufferList.clear();
        ++FGeneration;
    }
    const std::lock_guard lock(FSamplesLock);
    FAudioSampleList.clear();
    ++FList;
    FDropped = 0;
}

TWavInfo TAudioTap::WavInfo() const {
    const std::lock_guard lock(FBufferLock);
    return FWavInfo;
}

TWavInfoExt TAudioTap::WavInfoExt() const {
    const std::lock_guard lock(FBufferLock);
    return FWavInfoExt;
}

std::vector<TAudioSample> TAudioTap::Samples() const {
    const std::lock_guard lock(FSamplesLock);
    return {FAudioSampleList.begin(), FAudioSampleList.end()};
}

std::vector<TAudioSample> TAudioTap::TakeViewWindow(double aPosition, double aSpan, size_t aMargin) {
    TViewWindow window;
    TakeViewWindow(aPosition, aSpan, aMargin, window);
    return std::move(window.Frames);
}

void TAudioTap::TakeViewWindow(double aPosition, double aSpan, size_t aMargin, TViewWindow& aWindow) {
    std::vector<TAudioSample>& frames = aWindow.Frames;
    const std::lock_guard lock(FSamplesLock);
    // The frames are in time order, and the sampler runs up to the list's two seconds ahead of the
    // position: both ends of the window are searched by halves. The newest frame before the
    // position; a time that compares unordered counts as before.
    const auto first = FAudioSampleList.begin();
    const auto after =
        std::partition_point(first, FAudioSampleList.end(),
                             [aPosition](const TAudioSample& aS) { return !(aS.SampleTime() >= aPosition); });
    const auto end = static_cast<size_t>(after - first);
    if (end == 0) {
        frames.clear();
        return;
    }
    const double from = FAudioSampleList[end - 1].SampleTime() - aSpan;
    auto begin = static_cast<size_t>(
        std::partition_point(first, after,
                             [from](const TAudioSample& aS) { return aS.SampleTime() < from; }) -
        first);
    begin = std::min(begin, end - 1);
    begin = begin > aMargin ? begin - aMargin : 0;
    // The window's frames are still those of the list from its first on: what overlaps stays, and
    // only the frames after its last are copied.
    const uint64_t wanted = FDropped + begin;
    const uint64_t wantedEnd = FDropped + end;
    const uint64_t heldEnd = aWindow.First + frames.size();
    if (aWindow.List == FList && aWindow.First <= wanted && wanted <= heldEnd && heldEnd >= FDropped) {
        frames.resize(static_cast<size_t>(std::min(heldEnd, wantedEnd) - aWindow.First));
        frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(wanted - aWindow.First));
        if (wantedEnd > heldEnd)
            frames.insert(frames.end(), first + static_cast<std::ptrdiff_t>(heldEnd - FDropped), after);
    } else {
        frames.assign(first + static_cast<std::ptrdiff_t>(begin), after);
    }
    aWindow.First = wanted;
    aWindow.List = FList;
    FAudioSampleList.erase(first, first + static_cast<std::ptrdiff_t>(begin));
    FDropped += begin;
}

size_t TAudioTap::QueuedBuffers() const {
    const std::lock_guard lock(FBufferLock);
    return FAudioBufferList.size();
}
