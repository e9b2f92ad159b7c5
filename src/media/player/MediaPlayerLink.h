#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/base/WinTypes.h"

struct TPlayListItem;
struct TWavInfo;
struct TWavInfoExt;
class TAudioSample;

// The video renderer setting. On GStreamer every choice lets the pipeline pick its video sink;
// the numbers stay those of the stored setting.
enum class TUseRenderer : uint8_t {
    UseAvailableRenderer = 0,
    UseVMR7Renderer = 1,
    UseVMR9Renderer = 2,
    UseEVRRenderer = 3,
    UseOverlayRenderer = 4
};

// What the playback and sampler threads use of the player that owns them. Called from those
// threads: implementations guard their own state.
class IMediaPlayerLink {
public:
    virtual ~IMediaPlayerLink() = default;

    // Where the threads post their answers; 0 drops them.
    virtual plat::HWND PlayerHandle() const = 0;

    // The playback thread.
    virtual QString SelectedItemPath() = 0;
    [[nodiscard]] virtual bool CopyFirstPlaylistItem(TPlayListItem& aDstItem, int32_t& aIndex,
                                                     uint8_t& aPlaylistID) = 0;
    virtual TUseRenderer Renderer() = 0;
    // The native window the video is drawn into; 0 lets the video sink open its own. Read on a
    // streaming thread when the sink asks for its window.
    virtual uintptr_t VideoWindowHandle() const { return 0; }
    virtual void SetWControlUsed(int32_t aValue) = 0;
    virtual void UpdateWavInfo(const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt) = 0;
    // Every tapped PCM buffer, on a streaming thread; the time is the buffer's stream time in seconds.
    virtual void BufferCB(double aSampleTime, const uint8_t* aBuffer, int64_t aBufferLen) = 0;

    // The sampler thread.
    [[nodiscard]] virtual bool CopySamplerBuffer(std::vector<uint8_t>& aBuffer, TWavInfo& aWavInfo,
                                                 double& aSampleTime, TWavInfoExt& aWavInfoExt) = 0;
    [[nodiscard]] virtual bool CopyFromSamples(std::vector<TAudioSample>& aSamples) = 0;
};
