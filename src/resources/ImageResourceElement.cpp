/*
 * Decodes the bytes of an image request into a set of frames and plays them by the clock instead
 * of by a counter. ProcessElement decodes, starts the animation and then tells the owners;
 * painters ask FrameAt for the frame that belongs to a given time. FImage, FAnimationStart and
 * FStoppedIndex are read and written under FImageLock. That mutex is not recursive, so a method
 * that holds it must not call another one that takes it.
 */
#include "resources/ImageResourceElement.h"

#include <chrono>

#include "core/UITextSource.h"
#include "core/tables/NameTableNumbers.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"

using namespace Qt::StringLiterals;

namespace {

bool IsSVG(const TContentType& aType) {
    return aType.MimeType() == MimeTypeNumber::Image && aType.MimeSubType() == ImageSubtypeNumber::SvgXml;
}

constexpr int32_t TextImage = 3;
} // namespace

TImageResourceElement::TImageResourceElement(uint32_t aID, bool aUseGDIPlus)
    : TResourceElement(aID), FUseGDIPlus(aUseGDIPlus) {}

// The steady clock does not follow changes of the system time, so setting the time cannot make an
// animation jump. Only differences between two values mean anything.
int64_t TImageResourceElement::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool TImageResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    return type.NoneMIMEType() || type.ImageMIMEType() || type.WEBPMIMEType() || IsSVG(type);
}

// Works on local data and takes the lock only to put the finished set in place, so painters do not
// wait for the decoding. On failure the earlier image is still there; the callers clear it.
bool TImageResourceElement::Decode() {
    if (Stopping())
        return false;
    QByteArray bytes;
    if (!SaveToStream(bytes) || bytes.isEmpty())
        return false;
    const TContentType& contentType = ContentTypeObj();
    TImageContentType type;
    type.JPEG = contentType.JPEGMIMEType();
    type.PNG = contentType.PNGMIMEType();
    type.BMP = contentType.BMPMIMEType();
    type.ICO = contentType.ICOMIMEType();
    type.GIF = contentType.GIFMIMEType();
    type.WebP = contentType.WEBPMIMEType();
    type.SVG = IsSVG(contentType);
    auto image = std::make_shared<TDecodedImage>();
    // The declared type, the file name and up to 12 leading bytes go to the detection together.
    // The minimum is needed because first() must not be asked for more bytes than there are.
    if (!DecodeImage(bytes,
                     DetectImageFileType(bytes.first(std::min<qsizetype>(bytes.size(), 12)), type,
                                         BaseURI().FileName()),
                     FLimits, *image))
        return false;
    const std::lock_guard lock(FImageLock);
    FImage = std::move(image);
    // The new set begins at its first frame, stopped. An index kept from the old set could lie
    // beyond the end of a shorter one.
    FAnimationStart = -1;
    FStoppedIndex = 0;
    return true;
}

void TImageResourceElement::ClearImage() {
    const std::lock_guard lock(FImageLock);
    FImage.reset();
    FAnimationStart = -1;
    FStoppedIndex = 0;
}

void TImageResourceElement::ProcessElementNoInc() {
    SetIsCacheCopy(false);
    if (ContentTypeFits() && Decode()) {
        SetTickCount();
        SetStatus(OK);
        SetHasContents(true);
        return;
    }
    // Frames of an earlier successful run go too, so an element in error does not keep showing an
    // outdated image.
    ClearImage();
    SetStatus(PROCESSING_ERROR);
    SetHasContents(false);
}

// ContentTypeFits is not asked, so an icon sent under an unrelated type is still decoded if its
// bytes can be.
void TImageResourceElement::ProcessElementFavIcon() {
    SetIsCacheCopy(false);
    if (Decode()) {
        SetStatus(OK);
        SetHasContents(true);
        return;
    }
    ClearImage();
    SetStatus(PROCESSING_ERROR);
    SetHasContents(false);
}

// Owners are told of a failure as well; StartAnimating then does nothing, because the element has
// no contents.
void TImageResourceElement::ProcessElement() {
    ProcessElementNoInc();
    // Animating before the owners hear of it: a document that asks at once must find it animated.
    StartAnimating();
    OwnerSetCompleted();
}

void TImageResourceElement::OwnerSetCompleted() {
    if (Stopping())
        return;
    const bool failed = ErrorStatus();
    const auto id = static_cast<plat::WPARAM>(ID());
    // A background image that failed gives 0x10100; a good one loaded for an OBJECT element that
    // is no background gives 1.
    const plat::LPARAM documentFlags = (IsBackground() ? plat::LPARAM {1} << 16 : plat::LPARAM {0}) |
                                       (failed ? plat::LPARAM {1} << 8 : plat::LPARAM {0}) |
                                       (LoadedFromObject() ? 1 : 0);
    VisitOwners([&](const TOwnerInfo& aOwner) {
        switch (aOwner.OwnerType()) {
        case TOwnerInfo::otDocument:
            static_cast<void>(aOwner.SendEWThreadMessage(ImageCompletedMsg, id, documentFlags));
            break;
        case TOwnerInfo::otVCardChildPanel:
        case TOwnerInfo::otHTMLPanel:
            // Panels learn the outcome from the message number, whereas documents read it from the
            // flag bits.
            static_cast<void>(aOwner.SendCompMessage(failed ? ImageFailedMsg : ImageReadyMsg, id, 0));
            break;
        default:
            // Other owners ask for the image when they need it.
            break;
        }
    });
}

uint8_t TImageResourceElement::CheckDownloadStatus(TResourceOwner* aDocument) {
    return JoinAsPending(aDocument, &TResourceOwner::AddImage);
}

void TImageResourceElement::StartAnimating() {
    const std::lock_guard lock(FImageLock);
    // A start of 0 or more means the animation is running, and a second call must not set it back.
    // Fewer than two frames never run.
    if (!HasContents() || FImage == nullptr || FImage->Frames.size() < 2 || FAnimationStart >= 0)
        return;
    // Resumes at the frame it stopped on.
    int64_t offset = 0;
    // Stopped on frame 2 with clamped delays of 100, 200 and 300 ms, the offset is 300, so the
    // start is set 300 ms back and frame 2 is due now. It is shown for its full delay again,
    // however long it was visible before the stop.
    for (int32_t i = 0; i < FStoppedIndex; ++i)
        offset += ClampedFrameDelay(FImage->FrameDelays, static_cast<std::size_t>(i));
    FAnimationStart = NowMs() - offset;
}

void TImageResourceElement::StopAnimating() {
    const std::lock_guard lock(FImageLock);
    if (FAnimationStart < 0 || FImage == nullptr)
        return;
    // The frame has to be worked out before the start time is overwritten with -1.
    FStoppedIndex =
        AnimationFrameIndex(FImage->FrameDelays, FImage->Frames.size(), NowMs() - FAnimationStart);
    FAnimationStart = -1;
}

bool TImageResourceElement::HasImage() const {
    const std::lock_guard lock(FImageLock);
    return HasContents() && FImage != nullptr && FImage->Width > 0 && FImage->Height > 0;
}

int32_t TImageResourceElement::ImageWidth() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr ? FImage->Width : 0;
}

int32_t TImageResourceElement::ImageHeight() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr ? FImage->Height : 0;
}

// True only while running: a stopped animation counts as a still image.
bool TImageResourceElement::IsAnimated() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr && FImage->Frames.size() > 1 && FAnimationStart >= 0;
}

int32_t TImageResourceElement::FrameIndexAt(int64_t aNowMs) const {
    const std::lock_guard lock(FImageLock);
    if (FImage == nullptr || FImage->Frames.empty())
        return -1;
    // CopyResource can put in a set with fewer frames without touching FStoppedIndex, so the index
    // is held to the last frame.
    if (FAnimationStart < 0)
        return std::min<int32_t>(FStoppedIndex, static_cast<int32_t>(FImage->Frames.size()) - 1);
    return AnimationFrameIndex(FImage->FrameDelays, FImage->Frames.size(), aNowMs - FAnimationStart);
}

std::shared_ptr<const TImageFrame> TImageResourceElement::FrameAt(int64_t aNowMs) const {
    const int32_t index = FrameIndexAt(aNowMs);
    // FrameIndexAt has released the lock by now, and the image may have been replaced or cleared
    // in between. The index is therefore checked again against the present set.
    const std::lock_guard lock(FImageLock);
    if (FImage == nullptr || index < 0 || static_cast<std::size_t>(index) >= FImage->Frames.size())
        return nullptr;
    return FImage->Frames[static_cast<std::size_t>(index)];
}

TImageFileType TImageResourceElement::FileType() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr ? FImage->FileType : TImageFileType::Unknown;
}

std::size_t TImageResourceElement::FrameCount() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr ? FImage->Frames.size() : 0;
}

// Returns a copy, which stays valid when the image is replaced.
std::vector<uint32_t> TImageResourceElement::FrameDelays() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr ? FImage->FrameDelays : std::vector<uint32_t> {};
}

std::vector<uint8_t> TImageResourceElement::DispMethods() const {
    const std::lock_guard lock(FImageLock);
    return FImage != nullptr ? FImage->DispMethods : std::vector<uint8_t> {};
}

QString TImageResourceElement::DefaultExtension() const {
    const QString extension = ImageFileExtension(FileType());
    return extension.isEmpty() ? TResourceElement::DefaultExtension() : extension;
}

QString TImageResourceElement::DisplayCaption() const {
    QString caption = UIText(TextImage);
    if (caption.isEmpty())
        caption = u"Image"_s;
    const QString host = Host();
    // The host, an underscore and the caption, or the caption alone without a host.
    return host.isEmpty() ? caption : host + u'_' + caption;
}

QString TImageResourceElement::GetInfoString() const {
    return TResourceElement::GetInfoString() + u", Size:"_s + QString::number(ImageWidth()) + u'x' +
           QString::number(ImageHeight()) + u", Type:"_s + ImageFileTypeName(FileType()) +
           u", IsBackground:"_s + (IsBackground() ? u"True"_s : u"False"_s);
}

bool TImageResourceElement::CopyResource(TResourceElement* aSource) {
    if (!TResourceElement::CopyResource(aSource))
        return false;
    const auto* source = dynamic_cast<const TImageResourceElement*>(aSource);
    // A source that is no image still counts as copied, with the base's data only.
    if (source == nullptr)
        return true;
    std::shared_ptr<const TDecodedImage> image;
    {
        // The source's lock is released before this element's own is taken. Holding both could
        // deadlock two elements that copy from each other.
        const std::lock_guard lock(source->FImageLock);
        image = source->FImage;
    }
    if (image == nullptr || image->Width == 0 || image->Height == 0) {
        SetHasContents(false);
        return true;
    }
    // The frames are immutable and shared, never copied.
    const std::lock_guard lock(FImageLock);
    FImage = std::move(image);
    return true;
}
