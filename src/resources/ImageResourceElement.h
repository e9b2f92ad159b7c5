#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "core/images/ImageDecoder.h"
#include "core/images/ImageResource.h"
#include "platform/base/WinTypes.h"
#include "resources/ResourceElement.h"

// A request for an image. Once its bytes are in, a task thread of the hub recognises the format,
// decodes every frame (composed as shown) and tells its owners. The decoded frames form one
// immutable set that is replaced whole, so a painter holding a frame never sees it freed; the
// current frame of an animation follows from the time since the animation started.
class TImageResourceElement : public TResourceElement, public TImageResource {
public:
    // Sent to a document's engine thread when the image is processed: the element's number, and
    // bits 16-23 the background flag, bits 8-15 an error status, bits 0-7 an image loaded for an
    // OBJECT element, each 0 or 1.
    static constexpr plat::UINT ImageCompletedMsg = plat::WM_APP + 0x24;
    // Posted to a panel's window (an HTML panel, a contact's panel): the element's number, 0.
    static constexpr plat::UINT ImageReadyMsg = plat::WM_APP + 0x1E3;
    static constexpr plat::UINT ImageFailedMsg = plat::WM_APP + 0x1E5;

    TImageResourceElement(uint32_t aID, bool aUseGDIPlus);

    [[nodiscard]] int32_t ResourceType() const override { return 1; }
    [[nodiscard]] bool IsImage() const override { return true; }

    [[nodiscard]] bool UseGDIPlus() const { return FUseGDIPlus; }
    // Decodes the bytes when the content type fits: status OK with contents, or a processing error
    // without frames.
    void ProcessElementNoInc();
    // The same for a site icon, whatever its content type.
    void ProcessElementFavIcon();
    // The task thread's step: ProcessElementNoInc, then the owners are told and the animation starts.
    void ProcessElement() override;
    // Documents and panels hear of the outcome; nothing is sent while the element is stopping.
    void OwnerSetCompleted() override;
    // No content type, or an image type (WebP included).
    [[nodiscard]] bool ContentTypeFits() const override;
    // A document joining an image still under way waits for it too.
    uint8_t CheckDownloadStatus(TResourceOwner* aDocument) override;

    [[nodiscard]] bool IsFavIcon() const override { return FIsFavIcon; }
    void SetIsFavIcon(bool aValue) override { FIsFavIcon = aValue; }
    // Site icons are kept on disk whatever their caching data say.
    [[nodiscard]] bool AlwaysStore() const override { return FIsFavIcon; }
    // Only ever cleared: an image some element shows is no longer a background only.
    [[nodiscard]] bool IsBackground() const { return FIsBackground.load(); }
    void ClearIsBackground() { FIsBackground.store(false); }

    [[nodiscard]] QString DefaultExtension() const override;
    [[nodiscard]] QString DisplayCaption() const override;
    [[nodiscard]] QString GetInfoString() const override;
    // Copies the decoded image with the base's data; an image without size has no contents.
    [[nodiscard]] bool CopyResource(TResourceElement* aSource) override;

    // The animation runs from the moment it starts; stopped, it keeps the frame it showed.
    void StartAnimating() override;
    void StopAnimating() override;

    // TImageResource.
    [[nodiscard]] uint32_t ImageID() const override { return ID(); }
    [[nodiscard]] bool HasImage() const override;
    [[nodiscard]] int32_t ImageWidth() const override;
    [[nodiscard]] int32_t ImageHeight() const override;
    [[nodiscard]] bool IsAnimated() const override;
    [[nodiscard]] int32_t FrameIndexAt(int64_t aNowMs) const override;
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t aNowMs) const override;

    [[nodiscard]] TImageFileType FileType() const;
    [[nodiscard]] std::size_t FrameCount() const;
    // The delay of each frame in milliseconds as the image gives it (0 for none).
    [[nodiscard]] std::vector<uint32_t> FrameDelays() const;
    [[nodiscard]] std::vector<uint8_t> DispMethods() const;

    // What a decoded image may cost; the hub's setting may lower the pixel cap.
    void SetLimits(const TImageLimits& aLimits) { FLimits = aLimits; }
    // The steady clock in milliseconds, the time base of every animation.
    [[nodiscard]] static int64_t NowMs();

private:
    [[nodiscard]] bool Decode();
    void ClearImage();

    bool FUseGDIPlus = false;
    bool FIsFavIcon = false;
    std::atomic<bool> FIsBackground {true};
    TImageLimits FLimits;

    mutable std::mutex FImageLock;
    std::shared_ptr<const TDecodedImage> FImage;
    // Running: the start of the animation on the steady clock; stopped: -1, and FStoppedIndex is
    // the frame kept.
    int64_t FAnimationStart = -1;
    int32_t FStoppedIndex = 0;
};
