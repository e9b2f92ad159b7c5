/*
 * Turns the blocks found by the parser into full-screen frames. One canvas lives through the whole
 * loop: for each image the rectangle of the previous one is disposed of, the canvas is saved if
 * this image asks for that, the LZW data is drawn over it, and the result becomes a frame. A
 * graphic control block is held until the next image and then forgotten. Block fields are read
 * from the file bytes by offset, and an offset outside the data reads as 0, so a truncated file
 * needs no checks in between.
 */
#include "core/images/GIFDecoder.h"

#include <array>

#include <QImage>

#include "core/images/GIFParser.h"

namespace {

// LZW codes are at most 12 bits wide, so no code read can index past these tables.
constexpr int MaxCodes = 4096;

struct TControl {
    uint8_t Disposal = 0;
    // An index is 0 to 255, so -1 matches none and every pixel is opaque.
    int TransparentIndex = -1;
    uint32_t DelayMs = 0;
};

class TBytes {
public:
    explicit TBytes(const QByteArray& aData) : FData(aData) {}
    [[nodiscard]] uint8_t At(qsizetype i) const {
        return i >= 0 && i < FData.size() ? static_cast<uint8_t>(FData[i]) : 0;
    }
    [[nodiscard]] int Word(qsizetype i) const { return At(i) | (At(i + 1) << 8); }

private:
    // Held by reference: the byte array must outlive this object and the readers made from it.
    const QByteArray& FData;
};

// Reads the codes of an image's data sub-blocks, least significant bit first.
class TCodeReader {
public:
    TCodeReader(const TBytes& aBytes, qsizetype aStart, qsizetype aEnd)
        : FBytes(aBytes), FPos(aStart), FEnd(aEnd) {}

    // -1 when the data ends.
    int Next(int aSize) {
        // At most 11 bits are left over when a byte is added, as codes have up to 12, so FBits
        // never holds more than 19 and the shift stays in range. A code may span two sub-blocks;
        // the length byte between them is taken out here.
        while (FBitCount < aSize) {
            if (FLeftInBlock == 0) {
                if (FPos >= FEnd)
                    return -1;
                FLeftInBlock = FBytes.At(FPos++);
                // A sub-block of length 0 ends the image data.
                if (FLeftInBlock == 0)
                    return -1;
            }
            if (FPos >= FEnd)
                return -1;
            FBits |= static_cast<uint32_t>(FBytes.At(FPos++)) << FBitCount;
            FBitCount += 8;
            --FLeftInBlock;
        }
        const int code = static_cast<int>(FBits & ((1U << aSize) - 1));
        FBits >>= aSize;
        FBitCount -= aSize;
        return code;
    }

private:
    const TBytes& FBytes;
    qsizetype FPos;
    qsizetype FEnd;
    int FLeftInBlock = 0;
    uint32_t FBits = 0;
    int FBitCount = 0;
};

// The row of the n-th decoded row of an interlaced image of aHeight rows.
int InterlacedRow(int aN, int aHeight) {
    // The passes take every 8th row from 0, every 8th from 4, every 4th from 2 and every 2nd from
    // 1. With 10 rows they hold 2, 1, 2 and 5 rows; decoded row 3 skips the first two passes and
    // is the first of the third, row 2.
    static constexpr std::array<int, 4> Start {0, 4, 2, 1};
    static constexpr std::array<int, 4> Step {8, 8, 4, 2};
    for (std::size_t pass = 0; pass < 4; ++pass) {
        const int rows = aHeight > Start[pass] ? (aHeight - Start[pass] + Step[pass] - 1) / Step[pass] : 0;
        if (aN < rows)
            return Start[pass] + aN * Step[pass];
        aN -= rows;
    }
    return aHeight;
}

struct TImageBlock {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    // A file offset, or -1 without a colour table; TableEntries is then 0, so the offset is not
    // used.
    qsizetype Table = -1;
    int TableEntries = 0;
    int MinCodeSize = 0;
    qsizetype Data = 0;
    qsizetype End = 0;
};

// Draws an image's pixels onto aCanvas; its transparent index and pixels outside the canvas leave
// it as it is. False for data that is not LZW at all.
bool DrawImageBlock(const TBytes& aBytes, const TImageBlock& aBlock, int aTransparent, QImage& aCanvas) {
    // Codes start one bit wider than this, so 11 is the largest size that fits 12-bit codes.
    if (aBlock.MinCodeSize < 1 || aBlock.MinCodeSize > 11)
        return false;
    const int clear = 1 << aBlock.MinCodeSize;
    const int endOfInfo = clear + 1;
    std::array<int16_t, MaxCodes> prefix {};
    std::array<uint8_t, MaxCodes> suffix {};
    std::array<uint8_t, MaxCodes + 1> stack {};
    for (int i = 0; i < clear; ++i)
        suffix[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);

    const int64_t total = int64_t {aBlock.Width} * aBlock.Height;
    int64_t written = 0;
    // Takes the pixels in file order. The position advances for skipped pixels too, or the rest of
    // the image would shift. An image without area never gets here, which keeps the divisions by
    // its width valid.
    const auto put = [&](uint8_t aIndex) {
        const int row = static_cast<int>(written / aBlock.Width);
        const int x = aBlock.Left + static_cast<int>(written % aBlock.Width);
        const int y = aBlock.Top + (aBlock.Interlaced ? InterlacedRow(row, aBlock.Height) : row);
        ++written;
        if (aIndex == aTransparent || aIndex >= aBlock.TableEntries || x >= aCanvas.width() ||
            y >= aCanvas.height())
            return;
        const qsizetype entry = aBlock.Table + 3 * qsizetype {aIndex};
        reinterpret_cast<QRgb*>(aCanvas.scanLine(y))[x] =
            qRgb(aBytes.At(entry), aBytes.At(entry + 1), aBytes.At(entry + 2));
    };

    TCodeReader reader(aBytes, aBlock.Data, aBlock.End);
    int codeSize = aBlock.MinCodeSize + 1;
    // The two codes after the roots are the clear and end codes, so strings start at clear + 2.
    int next = clear + 2;
    int old = -1;
    uint8_t first = 0;
    // Data that ends early or turns invalid leaves the remaining pixels as they were; the image
    // still counts as drawn.
    while (written < total) {
        const int code = reader.Next(codeSize);
        if (code < 0 || code == endOfInfo)
            break;
        if (code == clear) {
            codeSize = aBlock.MinCodeSize + 1;
            next = clear + 2;
            old = -1;
            continue;
        }
        // The first code after a clear must be a root: there is no previous string to extend, so
        // no table entry is added either.
        if (old < 0) {
            if (code >= clear)
                break;
            first = static_cast<uint8_t>(code);
            put(first);
            old = code;
            continue;
        }
        if (code > next)
            break;
        std::size_t depth = 0;
        int walk = code;
        // This code names the entry that is only added below: the previous string followed by its
        // own first pixel. With clear 4, next 6 and old 1, code 6 gives the pixels 1, 1.
        if (code == next) {
            stack[depth++] = first;
            walk = old;
        }
        // Prefixes lead from a string's last pixel to its first, so the stack turns them round.
        // Each prefix is a smaller code than its entry, so the walk ends at a root.
        while (walk >= clear && depth < MaxCodes) {
            stack[depth++] = suffix[static_cast<std::size_t>(walk)];
            walk = prefix[static_cast<std::size_t>(walk)];
        }
        first = static_cast<uint8_t>(walk);
        stack[depth++] = first;
        while (depth > 0 && written < total)
            put(stack[--depth]);
        // A full table stays as it is, with 12-bit codes, until a clear code comes.
        if (next < MaxCodes) {
            prefix[static_cast<std::size_t>(next)] = static_cast<int16_t>(old);
            suffix[static_cast<std::size_t>(next)] = first;
            ++next;
            // With a minimum size of 2, codes have 3 bits until entry 7 is added; next is then 8
            // and the following code is read with 4 bits.
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        old = code;
    }
    return true;
}

TControl ReadControl(const TBytes& aBytes, const TGIFBlock& aBlock) {
    TControl control;
    // A block too short for its four data bytes counts as no control at all.
    if (aBytes.At(aBlock.Start + 2) < 4)
        return control;
    const uint8_t packed = aBytes.At(aBlock.Start + 3);
    control.Disposal = (packed >> 2) & 7;
    // The file counts in hundredths of a second: 10 becomes 100 ms.
    control.DelayMs = static_cast<uint32_t>(aBytes.Word(aBlock.Start + 4)) * 10;
    if ((packed & 1) != 0)
        control.TransparentIndex = aBytes.At(aBlock.Start + 6);
    return control;
}

TImageBlock ReadImageBlock(const TBytes& aBytes, const TGIFBlock& aBlock, qsizetype aGlobalTable,
                           int aGlobalEntries) {
    TImageBlock image;
    const qsizetype s = aBlock.Start;
    image.Left = aBytes.Word(s + 1);
    image.Top = aBytes.Word(s + 3);
    image.Width = aBytes.Word(s + 5);
    image.Height = aBytes.Word(s + 7);
    const uint8_t packed = aBytes.At(s + 9);
    image.Interlaced = (packed & 0x40) != 0;
    qsizetype pos = s + 10;
    if ((packed & 0x80) != 0) {
        image.Table = pos;
        // The three low bits give 2 to 256 entries of three bytes each. The image's own table
        // replaces the global one and moves the start of the LZW data behind it.
        image.TableEntries = 2 << (packed & 7);
        pos += 3 * qsizetype {image.TableEntries};
    } else {
        image.Table = aGlobalTable;
        image.TableEntries = aGlobalEntries;
    }
    image.MinCodeSize = aBytes.At(pos);
    image.Data = pos + 1;
    image.End = s + aBlock.Length;
    return image;
}

} // namespace

bool DecodeGIFFrames(const QByteArray& aData, const TGIFParser& aParser, const TImageLimits& aLimits,
                     TDecodedImage& aImage) {
    const TBytes bytes(aData);
    const uint8_t screenPacked = bytes.At(10);
    // The global table follows the 6-byte signature and the 7-byte screen descriptor, hence offset
    // 13.
    const qsizetype globalTable = (screenPacked & 0x80) != 0 ? 13 : -1;
    const int globalEntries = (screenPacked & 0x80) != 0 ? 2 << (screenPacked & 7) : 0;

    int width = aParser.ScreenWidth();
    int height = aParser.ScreenHeight();
    // A header without a screen size takes the size of its first image.
    if (width == 0 || height == 0)
        for (const TGIFBlock& block : aParser.Blocks())
            if (block.Code == TGIFParser::ImageCode) {
                const TImageBlock first = ReadImageBlock(bytes, block, globalTable, globalEntries);
                width = first.Left + first.Width;
                height = first.Top + first.Height;
                break;
            }
    // Computed in 64 bits, since 65535 x 65535 does not fit an int. A file with neither screen
    // size nor image gives 0 here and is refused.
    const int64_t screen = int64_t {width} * height;
    if (screen <= 0 || screen > aLimits.MaxPixels)
        return false;

    // Drawing writes QRgb values straight into the scan lines, which needs this 32-bit format.
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(0);
    QImage beforeFrame;
    // control waits for the next image; shown and shownBlock describe the last frame stored, whose
    // disposal is carried out only when another image follows.
    TControl control;
    TControl shown;
    TImageBlock shownBlock;
    int64_t totalPixels = 0;
    for (const TGIFBlock& block : aParser.Blocks()) {
        if (block.Code == TGIFParser::ExtensionCode && block.Label == TGIFParser::GraphicControlLabel) {
            control = ReadControl(bytes, block);
            continue;
        }
        if (block.Code != TGIFParser::ImageCode)
            continue;
        // Each frame costs a whole screen however small its image is, so the total grows by the
        // screen area. Frames already in aImage would count towards MaxFrames.
        if (static_cast<int32_t>(aImage.Frames.size()) >= aLimits.MaxFrames ||
            totalPixels + screen > aLimits.MaxTotalPixels) {
            aImage.Capped = true;
            break;
        }
        const TImageBlock image = ReadImageBlock(bytes, block, globalTable, globalEntries);
        // Checked apart from the screen, because pixels outside the canvas are decoded as well.
        if (int64_t {image.Width} * image.Height > aLimits.MaxPixels) {
            aImage.Capped = true;
            break;
        }
        // What the frame shown last leaves behind.
        if (!aImage.Frames.empty()) {
            if (shown.Disposal == 2) {
                for (int y = shownBlock.Top; y < std::min(height, shownBlock.Top + shownBlock.Height); ++y)
                    for (int x = shownBlock.Left; x < std::min(width, shownBlock.Left + shownBlock.Width);
                         ++x)
                        reinterpret_cast<QRgb*>(canvas.scanLine(y))[x] = 0;
            } else if (shown.Disposal == 3 && !beforeFrame.isNull()) {
                canvas = beforeFrame;
            }
        }
        // Must come after the previous disposal and before drawing, so that the copy holds exactly
        // what this frame covers.
        if (control.Disposal == 3)
            beforeFrame = canvas.copy();
        if (!DrawImageBlock(bytes, image, control.TransparentIndex, canvas))
            break;
        auto frame = std::make_shared<TImageFrame>();
        if (!frame->LoadFromImage(canvas))
            break;
        aImage.Frames.push_back(std::move(frame));
        aImage.FrameDelays.push_back(control.DelayMs);
        aImage.DispMethods.push_back(control.Disposal);
        totalPixels += screen;
        shown = control;
        shownBlock = image;
        // A control block applies to one image; the next without its own gets no delay, disposal
        // or transparency.
        control = {};
    }
    aImage.Width = width;
    aImage.Height = height;
    if (aImage.Frames.size() < 2)
        aImage.DispMethods.clear();
    return !aImage.Frames.empty();
}
