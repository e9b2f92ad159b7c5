// libFuzzer target for the image readers of outside input: format detection, the GIF block
// parser and the GIF frame decoder with its disposal composition, under small caps. Every block
// must lie inside the file and follow the one before it, every frame must have the image's size,
// and no more frames may come out than the caps and the image blocks allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/images/GIFDecoder.h"
#include "core/images/GIFParser.h"
#include "core/images/ImageDecoder.h"
#include "core/images/ImageFileType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QByteArray data(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    // The first byte picks the content types and file name the detection falls back on.
    const uint8_t pick = aSize > 0 ? aData[0] : 0;
    TImageContentType type;
    type.JPEG = (pick & 1) != 0;
    type.PNG = (pick & 2) != 0;
    type.GIF = (pick & 4) != 0;
    type.WebP = (pick & 8) != 0;
    const QString name = (pick & 16) != 0 ? QStringLiteral("a.JPEG") : QStringLiteral("a");
    static_cast<void>(DetectImageFileType(data.first(std::min<qsizetype>(data.size(), 12)), type, name));

    TGIFParser parser;
    static_cast<void>(parser.Parse(data));
    qsizetype end = 0;
    for (const TGIFBlock& block : parser.Blocks()) {
        if (block.Start < end || block.Length <= 0 || block.Start + block.Length > data.size())
            std::abort();
        end = block.Start + block.Length;
    }
    std::vector<uint8_t> methods(static_cast<std::size_t>(parser.ImageCount()) + 1, 9);
    if (!parser.CopyDisposalMethod(methods) || methods.back() != 9)
        std::abort();

    TImageLimits limits;
    limits.MaxPixels = 1 << 20;
    limits.MaxTotalPixels = 1 << 22;
    limits.MaxFrames = 32;
    TDecodedImage image;
    if (!DecodeGIFFrames(data, parser, limits, image))
        return 0;
    if (image.Frames.size() > static_cast<std::size_t>(parser.ImageCount()) ||
        image.Frames.size() > static_cast<std::size_t>(limits.MaxFrames) ||
        image.FrameDelays.size() != image.Frames.size())
        std::abort();
    for (const auto& frame : image.Frames) {
        if (frame->Width() != image.Width || frame->Height() != image.Height)
            std::abort();
        TImageFrame merged;
        if (!merged.CopyFromImageFrame(frame.get()))
            std::abort();
        merged.MergeImageFrame(*image.Frames.front());
        merged.UpdateGDI();
    }
    return 0;
}
