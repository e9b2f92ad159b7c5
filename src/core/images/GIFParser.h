#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <QByteArray>

// One block of a GIF file: its introducer (0x2C an image, 0x21 an extension), the extension's
// label (0 for an image) and where its bytes lie in the file, introducer included.
struct TGIFBlock {
    uint8_t Code = 0;
    uint8_t Label = 0;
    qsizetype Start = 0;
    qsizetype Length = 0;
};

// Splits a GIF file (the 87a and 89a layout) into its blocks without decoding any pixels. It
// answers how many images a file holds before anything is decoded, and each image's disposal
// method from its Graphic Control Extension.
class TGIFParser {
public:
    static constexpr uint8_t ImageCode = 0x2C;
    static constexpr uint8_t ExtensionCode = 0x21;
    static constexpr uint8_t TrailerCode = 0x3B;
    static constexpr uint8_t GraphicControlLabel = 0xF9;
    static constexpr uint8_t CommentLabel = 0xFE;

    // True only for a file that reaches its trailer through well-formed blocks; the blocks read
    // before a fault stay available.
    [[nodiscard]] bool Parse(const QByteArray& aData);
    // Fills the slots in image order with the disposal method (0 to 3 and the reserved 4 to 7) of
    // the Graphic Control Extension before each image, 0 for an image without one; stops when the
    // slots are full. False before a parse.
    [[nodiscard]] bool CopyDisposalMethod(std::span<uint8_t> aDispMethods) const;

    [[nodiscard]] const std::vector<TGIFBlock>& Blocks() const { return FBlocks; }
    [[nodiscard]] int32_t ImageCount() const;
    // The logical screen of the header, 0 by 0 before a parse.
    [[nodiscard]] int32_t ScreenWidth() const { return FScreenWidth; }
    [[nodiscard]] int32_t ScreenHeight() const { return FScreenHeight; }

private:
    [[nodiscard]] uint8_t Byte(qsizetype i) const;
    // The end of a chain of data sub-blocks starting at aPos, just past its zero length byte;
    // -1 when the chain leaves the file.
    [[nodiscard]] qsizetype SubBlocksEnd(qsizetype aPos) const;
    // The length of the block at aPos, 0 for a malformed one.
    [[nodiscard]] qsizetype BlockLength(qsizetype aPos) const;

    QByteArray FData;
    std::vector<TGIFBlock> FBlocks;
    bool FParsed = false;
    int32_t FScreenWidth = 0;
    int32_t FScreenHeight = 0;
};
