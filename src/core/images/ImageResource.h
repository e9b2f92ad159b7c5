#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "core/images/ImageFrame.h"

// How long each frame of an animation stays: its delay held to 30 ms to 10 s, 30 ms without one.
[[nodiscard]] uint32_t ClampedFrameDelay(const std::vector<uint32_t>& aDelays, std::size_t aIndex);
// The frame an endless animation of aFrameCount frames shows aElapsedMs after it started.
[[nodiscard]] int32_t AnimationFrameIndex(const std::vector<uint32_t>& aDelays, std::size_t aFrameCount,
                                          int64_t aElapsedMs);

// An image as the engine's elements and documents see it. The request hub owns it; it is shared by
// every element and document that shows the same address, and all of them see the same frame at
// the same moment, since the frame follows from the time alone: no timer moves an index that a
// painter reads. A frame handed out stays valid while the caller holds it, even when the image is
// decoded again meanwhile.
class TImageResource {
public:
    virtual ~TImageResource() = default;
    // The hub's number of the image.
    [[nodiscard]] virtual uint32_t ImageID() const = 0;
    // Decoded, with a size.
    [[nodiscard]] virtual bool HasImage() const = 0;
    [[nodiscard]] virtual int32_t ImageWidth() const = 0;
    [[nodiscard]] virtual int32_t ImageHeight() const = 0;
    [[nodiscard]] float GetAspectRatio() const {
        return ImageHeight() != 0 ? static_cast<float>(ImageWidth()) / static_cast<float>(ImageHeight())
                                  : 0.0F;
    }
    // More than one frame, and running.
    [[nodiscard]] virtual bool IsAnimated() const = 0;
    // The frame shown at aNowMs of the steady clock; -1 and nullptr without image.
    [[nodiscard]] virtual int32_t FrameIndexAt(int64_t aNowMs) const = 0;
    [[nodiscard]] virtual std::shared_ptr<const TImageFrame> FrameAt(int64_t aNowMs) const = 0;
    // Size, format and use, for the inspector.
    [[nodiscard]] virtual QString GetInfoString() const = 0;

protected:
    TImageResource() = default;
};

// The way an element asks its document for an image: the document goes to the hub with its own
// address as referrer and its own permission to load external resources.
class TImageLoader {
public:
    virtual ~TImageLoader() = default;
    // The image of aURI (resolved against the document's base), or nullptr when refused.
    [[nodiscard]] virtual TImageResource* LoadImage(const QString& aURI, bool aIsBackground,
                                                    bool aIsObject) = 0;

protected:
    TImageLoader() = default;
};
