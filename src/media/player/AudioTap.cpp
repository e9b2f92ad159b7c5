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
    FAudioSampleList.Clear();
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
    FAudioSampleList.Append(aSamples);
    aSamples.clear();
    const auto limit = static_cast<size_t>(MaxSampleSeconds * (rate != 0 ? rate : 48000));
    if (FAudioSampleList.Size() > limit) {
        const size_t dropped = FAudioSampleList.Size() - limit;
        FAudioSampleList.DropFront(dropped);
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
    FAudioSampleList.Clear();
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
    const std::span<const TAudioSample> frames = FAudioSampleList.Frames();
    return {frames.begin(), frames.end()};
}

std::vector<TAudioSample> TAudioTap::TakeViewWindow(double aPosition, double aSpan, size_t aMargin) {
    TViewWindow window;
    TakeViewWindow(aPosition, aSpan, aMargin, window);
    const std::span<const TAudioSample> frames = window.Frames();
    return {frames.begin(), frames.end()};
}

void TAudioTap::TakeViewWindow(double aPosition, double aSpan, size_t aMargin, TViewWindow& aWindow) {
    std::vector<TAudioSample>& held = aWindow.Held;
    const std::lock_guard lock(FSamplesLock);
    // The frames are in time order, and the sampler runs up to the list's two seconds ahead of the
    // position: both ends of the window are searched by halves. The newest frame before the
    // position; a time that compares unordered counts as before.
    const std::span<const TAudioSample> list = FAudioSampleList.Frames();
    const auto first = list.begin();
    const auto after = std::partition_point(
        first, list.end(), [aPosition](const TAudioSample& aS) { return !(aS.SampleTime() >= aPosition); });
    const auto end = static_cast<size_t>(after - first);
    if (end == 0) {
        held.clear();
        aWindow.Start = 0;
        return;
    }
    const double from = list[end - 1].SampleTime() - aSpan;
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
    const uint64_t heldEnd = aWindow.First + (held.size() - aWindow.Start);
    if (aWindow.List == FList && aWindow.First <= wanted && wanted <= heldEnd && heldEnd >= FDropped) {
        held.resize(aWindow.Start + static_cast<size_t>(std::min(heldEnd, wantedEnd) - aWindow.First));
        aWindow.Start += static_cast<size_t>(wanted - aWindow.First);
        if (wantedEnd > heldEnd)
            held.insert(held.end(), first + static_cast<std::ptrdiff_t>(heldEnd - FDropped), after);
        // Once the frames passed over outnumber the window many times, they go.
        if (aWindow.Start > 8 * (held.size() - aWindow.Start)) {
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(aWindow.Start));
            aWindow.Start = 0;
        }
    } else {
        held.assign(first + static_cast<std::ptrdiff_t>(begin), after);
        aWindow.Start = 0;
    }
    aWindow.First = wanted;
    aWindow.List = FList;
    FAudioSampleList.DropFront(begin);
    FDropped += begin;
}

void TAudioTap::TFrameList::Append(const std::vector<TAudioSample>& aFrames) {
    FHeld.insert(FHeld.end(), aFrames.begin(), aFrames.end());
}

void TAudioTap::TFrameList::DropFront(size_t aCount) {
    FFront += std::min(aCount, Size());
    // The frames passed over go once they outnumber the rest.
    if (FFront > FHeld.size() / 2) {
        FHeld.erase(FHeld.begin(), FHeld.begin() + static_cast<std::ptrdiff_t>(FFront));
        FFront = 0;
    }
}

void TAudioTap::TFrameList::Clear() {
    FHeld.clear();
    FFront = 0;
}

size_t TAudioTap::QueuedBuffers() const {
    const std::lock_guard lock(FBufferLock);
    return FAudioBufferList.size();
}
