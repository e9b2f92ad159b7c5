#include "resources/TextResourceDecoder.h"

#include <array>
#include <cstring>

#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/CodePage.h"

namespace {

constexpr int32_t CodePageUTF16LE = 1200;
constexpr int32_t CodePageUTF16BE = 1201;
constexpr int32_t CodePageUTF32LE = 12000;
constexpr int32_t CodePageUTF32BE = 12001;

struct TMark {
    int32_t Type;
    QByteArrayView Bytes;
};

// The UTF-32 LE mark begins with the UTF-16 LE one, so it is tried first.
constexpr std::array<TMark, 10> FixedMarks {{
    {TTextResourceDecoder::BOM_UTF_8, QByteArrayView("\xEF\xBB\xBF", 3)},
    {TTextResourceDecoder::BOM_UTF_16_BE, QByteArrayView("\xFE\xFF", 2)},
    {TTextResourceDecoder::BOM_UTF_32_LE, QByteArrayView("\xFF\xFE\x00\x00", 4)},
    {TTextResourceDecoder::BOM_UTF_16_LE, QByteArrayView("\xFF\xFE", 2)},
    {TTextResourceDecoder::BOM_UTF_32_BE, QByteArrayView("\x00\x00\xFE\xFF", 4)},
    {TTextResourceDecoder::BOM_UTF_1, QByteArrayView("\xF7\x64\x4C", 3)},
    {TTextResourceDecoder::BOM_UTF_EBCDIC, QByteArrayView("\xDD\x73\x66\x73", 4)},
    {TTextResourceDecoder::BOM_SCSU, QByteArrayView("\x0E\xFE\xFF", 3)},
    {TTextResourceDecoder::BOM_BOCU_1, QByteArrayView("\xFB\xEE\x28", 3)},
    {TTextResourceDecoder::BOM_GB_18030, QByteArrayView("\x84\x31\x95\x33", 4)},
}};

// The marks the last-resort decoding knows, with the code page each one stands for.
struct TPreamble {
    QByteArrayView Bytes;
    int32_t CodePage;
};
constexpr std::array<TPreamble, 5> Preambles {{
    {QByteArrayView("\xEF\xBB\xBF", 3), static_cast<int32_t>(plat::CP_UTF8)},
    {QByteArrayView("\xFF\xFE\x00\x00", 4), CodePageUTF32LE},
    {QByteArrayView("\xFF\xFE", 2), CodePageUTF16LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), CodePageUTF32BE},
    {QByteArrayView("\xFE\xFF", 2), CodePageUTF16BE},
}};

bool IsWideCodePage(int32_t aCodePage) {
    return aCodePage == CodePageUTF16LE || aCodePage == CodePageUTF16BE || aCodePage == CodePageUTF32LE ||
           aCodePage == CodePageUTF32BE;
}

int32_t CodeUnitSize(int32_t aCodePage) {
    if (aCodePage == CodePageUTF16LE || aCodePage == CodePageUTF16BE) {
        return 2;
    }
    return aCodePage == CodePageUTF32LE || aCodePage == CodePageUTF32BE ? 4 : 1;
}

// The whole of aBytes in the code page, invalid bytes replaced; a last code unit cut short by the
// end of the bytes becomes one replacement character rather than being dropped unseen. False when
// the code page has no converter.
bool DecodeAllBytes(int32_t aCodePage, QByteArrayView aBytes, QString& aText) {
    aText.clear();
    if (aCodePage < 0 || plat::CodePageConverterName(static_cast<uint32_t>(aCodePage)) == nullptr) {
        return false;
    }
    const qsizetype unit = CodeUnitSize(aCodePage);
    const auto whole = static_cast<int32_t>(aBytes.size() / unit * unit);
    if (whole > 0) {
        const auto codePage = static_cast<uint32_t>(aCodePage);
        auto decode = [&](int32_t aRoom) {
            aText.resize(aRoom);
            return plat::MultiByteToWideChar(codePage, 0, aBytes.data(), whole,
                                             reinterpret_cast<char16_t*>(aText.data()), aRoom);
        };
        // One pass in nearly every code page, which gives at most one UTF-16 unit a byte; only a
        // text that needs more room is measured first and decoded again.
        int32_t written = decode(whole);
        if (written <= 0) {
            const int32_t needed = plat::MultiByteToWideChar(codePage, 0, aBytes.data(), whole, nullptr, 0);
            written = needed > whole ? decode(needed) : 0;
        }
        if (written <= 0) {
            aText.clear();
            return false;
        }
        aText.resize(written);
        // A text of mostly multi-byte characters would keep twice its size and more.
        if (written < whole / 2) {
            aText.squeeze();
        }
    }
    if (whole < aBytes.size()) {
        aText.append(QChar::ReplacementCharacter);
    }
    return true;
}

// The bytes from aOffset on, zero bytes included: a zero byte is a character of the text, and
// cutting there would lose the rest of it. The wide code pages are left to the decoding by the
// mark, which knows their byte order. An empty run is a success with an empty text.
bool DecodeFrom(QByteArrayView aBytes, int32_t aOffset, int32_t aCodePage, QString& aText) {
    aText.clear();
    if (IsWideCodePage(aCodePage) || aOffset < 0 || aOffset > aBytes.size()) {
        return false;
    }
    return DecodeAllBytes(aCodePage, aBytes.sliced(aOffset), aText);
}

// Marks of the Unicode encodings decide over a charset the response names, as in browsers: a
// server that labels every answer with one charset still serves files saved with a mark.
bool MarkDecides(int32_t aBOMType) {
    switch (aBOMType) {
    case TTextResourceDecoder::BOM_UTF_8:
    case TTextResourceDecoder::BOM_UTF_16_BE:
    case TTextResourceDecoder::BOM_UTF_16_LE:
    case TTextResourceDecoder::BOM_UTF_32_BE:
    case TTextResourceDecoder::BOM_UTF_32_LE:
        return true;
    default:
        return false;
    }
}

} // namespace

QString TTextResourceDecoder::BOMTypeName(int32_t aBOMType) {
    switch (aBOMType) {
    case BOM_NONE:
        return QStringLiteral("NONE");
    case BOM_UTF_8:
        return QStringLiteral("UTF_8");
    case BOM_UTF_16_BE:
        return QStringLiteral("UTF_16_BE");
    case BOM_UTF_16_LE:
        return QStringLiteral("UTF_16_LE");
    case BOM_UTF_32_BE:
        return QStringLiteral("UTF_32_BE");
    case BOM_UTF_32_LE:
        return QStringLiteral("UTF_32_LE");
    case BOM_UTF_7:
        return QStringLiteral("UTF_7");
    case BOM_UTF_1:
        return QStringLiteral("UTF_1");
    case BOM_UTF_EBCDIC:
        return QStringLiteral("UTF_EBCDIC");
    case BOM_SCSU:
        return QStringLiteral("SCSU");
    case BOM_BOCU_1:
        return QStringLiteral("BOCU_1");
    case BOM_GB_18030:
        return QStringLiteral("GB_18030");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

int32_t TTextResourceDecoder::BOMCodePage(int32_t aBOMType) {
    switch (aBOMType) {
    case BOM_UTF_8:
        return static_cast<int32_t>(plat::CP_UTF8);
    case BOM_UTF_16_BE:
        return CodePageUTF16BE;
    case BOM_UTF_16_LE:
        return CodePageUTF16LE;
    case BOM_UTF_32_BE:
        return CodePageUTF32BE;
    case BOM_UTF_32_LE:
        return CodePageUTF32LE;
    case BOM_UTF_7:
        return static_cast<int32_t>(plat::CP_UTF7);
    case BOM_GB_18030:
        return 54936;
    default:
        return NoCodePage;
    }
}

void TTextResourceDecoder::DetectBOM(QByteArrayView aBytes, int32_t& aBOMType, int32_t& aBOMLength) {
    aBOMType = BOM_NONE;
    aBOMLength = 0;
    if (aBytes.size() <= 3) {
        return;
    }
    for (const TMark& mark : FixedMarks) {
        if (aBytes.startsWith(mark.Bytes)) {
            aBOMType = mark.Type;
            aBOMLength = static_cast<int32_t>(mark.Bytes.size());
            return;
        }
    }
    const char fourth = aBytes[3];
    if (aBytes.startsWith(QByteArrayView("\x2B\x2F\x76", 3)) &&
        (fourth == '\x38' || fourth == '\x39' || fourth == '\x2B' || fourth == '\x2F')) {
        aBOMType = BOM_UTF_7;
        aBOMLength = 4;
    }
}

bool TTextResourceDecoder::HasUTF8Sequence(QByteArrayView aBytes) {
    const qsizetype size = aBytes.size();
    qsizetype index = 0;
    while (index < size) {
        const auto lead = static_cast<uint8_t>(aBytes[index]);
        qsizetype length = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        if (length == 0 || index + length > size) {
            ++index;
            continue;
        }
        qsizetype next = 1;
        while (next < length && (static_cast<uint8_t>(aBytes[index + next]) & 0xC0) == 0x80) {
            ++next;
        }
        if (next == length) {
            return true;
        }
        // The byte that broke the sequence may itself lead one.
        index += next;
    }
    return false;
}

bool TTextResourceDecoder::DecodeText(const QByteArray& aBytes, int32_t aCharSetValue) {
    if (aBytes.isEmpty()) {
        return false;
    }
    FBufferSize = static_cast<int32_t>(aBytes.size());
    DetectBOM(aBytes, FBOMType, FBOMLength);

    const TCharSetList* charSets = CharSetList();
    int32_t codePage = charSets != nullptr ? charSets->GetCodePageByCharSet(aCharSetValue) : NoCodePage;
    const int32_t markCodePage = BOMCodePage(FBOMType);
    if (MarkDecides(FBOMType)) {
        codePage = markCodePage;
    }
    if (codePage == NoCodePage) {
        if (FBOMType == BOM_NONE) {
            codePage = HasUTF8Sequence(aBytes) ? static_cast<int32_t>(plat::CP_UTF8) : NoCodePage;
        } else {
            codePage = markCodePage;
        }
    }

    QString text;
    if (codePage == NoCodePage || !DecodeFrom(aBytes, FBOMLength, codePage, text)) {
        // The platform conversion refuses the wide code pages, and some charsets have no converter:
        // the mark alone decides then, else the wide code page named, else the ANSI code page.
        int32_t fallback = IsWideCodePage(codePage) ? codePage : static_cast<int32_t>(plat::CP_ACP);
        FBOMLength = 0;
        for (const TPreamble& preamble : Preambles) {
            if (aBytes.startsWith(preamble.Bytes)) {
                fallback = preamble.CodePage;
                FBOMLength = static_cast<int32_t>(preamble.Bytes.size());
                break;
            }
        }
        if (!DecodeAllBytes(fallback, QByteArrayView(aBytes).sliced(FBOMLength), text)) {
            return false;
        }
    }
    FTextString = text;
    FCodePage = codePage;
    return true;
}

bool TTextResourceDecoder::DecodeOwnText(const QByteArray& aBytes) {
    FCodePage = CodePageUTF16LE;
    QString text(aBytes.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), aBytes.constData(), static_cast<size_t>(text.size()) * sizeof(char16_t));
    FTextString = text;
    return true;
}

bool TTextResourceDecoder::ReDecodeText(const QByteArray& aBytes) {
    QString text;
    if (aBytes.isEmpty() || !DecodeFrom(aBytes, FBOMLength, FCodePage, text)) {
        return false;
    }
    FTextString = text;
    return true;
}
