#include "core/images/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include "core/images/GIFDecoder.h"
#include "core/images/GIFParser.h"
#include "core/images/SVGDecoder.h"

namespace {
QByteArray ReaderFormat(TImageFileType aType) {
    switch (aType) {
    case TImageFileType::PNG:
        return "png";
    case TImageFileType::JPEG:
        return "jpeg";
    case TImageFileType::BMP:
        return "bmp";
    case TImageFileType::ICO:
        return "ico";
    case TImageFileType::WebP:
        return "webp";
    case TImageFileType::GIF:
    case TImageFileType::SVG:
    case TImageFileType::Unknown:
        break;
    }
    return {};
}

// The reader's own allocation cap, in megabytes, set so that it never refuses what the limits allow.
int AllocationLimitMB(const TImageLimits& aLimits) {
    return static_cast<int>(std::min<int64_t>(aLimits.MaxPixels * 4 / (1024 * 1024) + 1, 1 << 20));
}
} // namespace

bool DecodeImage(const QByteArray& aData, TImageFileType aType, const TImageLimits& aLimits,
                 TDecodedImage& aImage) {
    aImage = {};
    aImage.FileType = aType;
    if (aData.isEmpty())
        return false;
    if (aType == TImageFileType::GIF) {
        // A file that does not reach its trailer still shows the images before the fault.
        TGIFParser parser;
        static_cast<void>(parser.Parse(aData));
        return DecodeGIFFrames(aData, parser, aLimits, aImage);
    }
    if (aType == TImageFileType::SVG)
        return DecodeSVG(aData, aLimits, aImage);

    const QByteArray format = ReaderFormat(aType);
    if (format.isEmpty())
        return false;

    QBuffer buffer;
    buffer.setData(aData);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(AllocationLimitMB(aLimits));
    const QSize size = reader.size();
    if (size.isValid() && int64_t {size.width()} * size.height() > aLimits.MaxPixels)
        return false;

    int64_t totalPixels = 0;
    while (true) {
        if (static_cast<int32_t>(aImage.Frames.size()) >= aLimits.MaxFrames) {
            aImage.Capped = reader.canRead();
            break;
        }
        QImage picture;
        if (!reader.read(&picture) || picture.isNull())
            break;
        // The delay of the frame just read.
        const int32_t delay = reader.nextImageDelay();
        const int64_t pixels = int64_t {picture.width()} * picture.height();
        if (pixels > aLimits.MaxPixels || totalPixels + pixels > aLimits.MaxTotalPixels) {
            aImage.Capped = true;
            break;
        }
        auto frame = std::make_shared<TImageFrame>();
        if (!frame->LoadFromImage(picture))
            break;
        totalPixels += pixels;
        if (aImage.Frames.empty()) {
            aImage.Width = frame->Width();
            aImage.Height = frame->Height();
        }
        aImage.Frames.push_back(std::move(frame));
        aImage.FrameDelays.push_back(static_cast<uint32_t>(std::max(delay, 0)));
        if (!reader.supportsAnimation())
            break;
    }
    return !aImage.Frames.empty() && aImage.Width > 0 && aImage.Height > 0;
}
