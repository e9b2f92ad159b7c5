#include "core/images/GIFParser.h"

namespace {
constexpr qsizetype HeaderLength = 13;

qsizetype ColourTableSize(uint8_t aPacked) {
    return (aPacked & 0x80) != 0 ? 3 * (qsizetype {2} << (aPacked & 7)) : 0;
}
} // namespace

uint8_t TGIFParser::Byte(qsizetype i) const {
    return i >= 0 && i < FData.size() ? static_cast<uint8_t>(FData[i]) : 0;
}

qsizetype TGIFParser::SubBlocksEnd(qsizetype aPos) const {
    qsizetype pos = aPos;
    while (pos < FData.size()) {
        const uint8_t length = Byte(pos);
        if (length == 0)
            return pos + 1;
        pos += 1 + length;
    }
    return -1;
}

qsizetype TGIFParser::BlockLength(qsizetype aPos) const {
    const uint8_t code = Byte(aPos);
    if (code == ImageCode) {
        const qsizetype dataStart = aPos + 10 + ColourTableSize(Byte(aPos + 9)) + 1;
        if (dataStart > FData.size())
            return 0;
        const qsizetype end = SubBlocksEnd(dataStart);
        return end < 0 ? 0 : end - aPos;
    }
    if (code != ExtensionCode || aPos + 2 >= FData.size())
        return 0;
    const uint8_t label = Byte(aPos + 1);
    if (label == GraphicControlLabel) {
        const qsizetype size = Byte(aPos + 2);
        const qsizetype terminator = aPos + 3 + size;
        return terminator < FData.size() && Byte(terminator) == 0 ? 4 + size : 0;
    }
    const qsizetype subBlocks = label == CommentLabel ? aPos + 2 : aPos + 3 + Byte(aPos + 2);
    const qsizetype end = SubBlocksEnd(subBlocks);
    return end < 0 ? 0 : end - aPos;
}

bool TGIFParser::Parse(const QByteArray& aData) {
    FData = aData;
    FBlocks.clear();
    FParsed = true;
    FScreenWidth = FScreenHeight = 0;
    if (FData.size() < HeaderLength || !FData.startsWith("GIF"))
        return false;
    FScreenWidth = Byte(6) | (Byte(7) << 8);
    FScreenHeight = Byte(8) | (Byte(9) << 8);
    qsizetype pos = HeaderLength + ColourTableSize(Byte(10));
    while (pos < FData.size()) {
        const uint8_t code = Byte(pos);
        if (code == TrailerCode)
            return true;
        const qsizetype length = BlockLength(pos);
        if (length <= 0)
            return false;
        FBlocks.push_back({code, code == ExtensionCode ? Byte(pos + 1) : uint8_t {0}, pos, length});
        pos += length;
    }
    return false;
}

int32_t TGIFParser::ImageCount() const {
    int32_t count = 0;
    for (const TGIFBlock& block : FBlocks)
        count += block.Code == ImageCode ? 1 : 0;
    return count;
}

bool TGIFParser::CopyDisposalMethod(std::span<uint8_t> aDispMethods) const {
    if (!FParsed)
        return false;
    const TGIFBlock* control = nullptr;
    std::size_t slot = 0;
    for (const TGIFBlock& block : FBlocks) {
        if (slot >= aDispMethods.size())
            break;
        if (block.Code == ExtensionCode && block.Label == GraphicControlLabel) {
            control = &block;
        } else if (block.Code == ImageCode) {
            aDispMethods[slot++] = control != nullptr ? (Byte(control->Start + 3) >> 2) & 7 : 0;
            control = nullptr;
        }
    }
    return true;
}
