#pragma once

#include <cstdint>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Decides the character set of a fetched text and decodes its bytes. The text elements keep one of
// these beside their raw bytes: it remembers what the last decoding chose, so that the text can be
// decoded again with another code page (a page's own declaration) over the same skipped marker.
// The order of the decision: a UTF-8, UTF-16 or UTF-32 byte-order mark, then the response's
// charset, then the other marks, then whether the bytes hold a well-formed UTF-8 sequence, then
// the marker alone with the ANSI code page last. Zero bytes are text like any other.
class TTextResourceDecoder {
public:
    static constexpr int32_t NoCodePage = 0xFFFF;

    // Kinds of byte-order mark (BOMType values).
    static constexpr int32_t BOM_NONE = 0;
    static constexpr int32_t BOM_UTF_8 = 1;
    static constexpr int32_t BOM_UTF_16_BE = 2;
    static constexpr int32_t BOM_UTF_16_LE = 3;
    static constexpr int32_t BOM_UTF_32_BE = 4;
    static constexpr int32_t BOM_UTF_32_LE = 5;
    static constexpr int32_t BOM_UTF_7 = 6;
    static constexpr int32_t BOM_UTF_1 = 7;
    static constexpr int32_t BOM_UTF_EBCDIC = 8;
    static constexpr int32_t BOM_SCSU = 9;
    static constexpr int32_t BOM_BOCU_1 = 10;
    static constexpr int32_t BOM_GB_18030 = 11;

    // The mark's name as information strings show it ("UTF_8" ...), "UNKNOWN" outside the kinds.
    [[nodiscard]] static QString BOMTypeName(int32_t aBOMType);
    // The code page a mark selects; NoCodePage for none, for marks without a converter and
    // outside the kinds.
    [[nodiscard]] static int32_t BOMCodePage(int32_t aBOMType);
    // The mark at the start of aBytes and the number of its bytes; BOM_NONE and 0 when there is
    // none. Only texts longer than 3 bytes carry a mark; a shorter one is all text.
    static void DetectBOM(QByteArrayView aBytes, int32_t& aBOMType, int32_t& aBOMLength);
    // True at the first well-formed UTF-8 sequence of two to four bytes; the rest is not examined.
    [[nodiscard]] static bool HasUTF8Sequence(QByteArrayView aBytes);

    // Decodes aBytes, whose response named the character set number aCharSetValue (its code page
    // from the process's character set table; 0xFFFF when none was named). False for no bytes, and
    // then nothing changes.
    [[nodiscard]] bool DecodeText(const QByteArray& aBytes, int32_t aCharSetValue);
    // Takes aBytes as UTF-16 text the program wrote itself (host byte order); code page 1200.
    [[nodiscard]] bool DecodeOwnText(const QByteArray& aBytes);
    // Decodes aBytes again with CodePage() after the BOMLength() bytes of the last decoding, with no
    // fallback. False when that code page cannot convert them, and then the text stays as it was.
    [[nodiscard]] bool ReDecodeText(const QByteArray& aBytes);

    [[nodiscard]] const QString& TextString() const { return FTextString; }
    [[nodiscard]] int32_t CodePage() const { return FCodePage; }
    void SetCodePage(int32_t aValue) { FCodePage = aValue; }
    [[nodiscard]] int32_t BOMType() const { return FBOMType; }
    [[nodiscard]] int32_t BOMLength() const { return FBOMLength; }
    // The number of bytes at the last decoding.
    [[nodiscard]] int32_t BufferSize() const { return FBufferSize; }

private:
    QString FTextString;
    int32_t FBOMType = BOM_NONE;
    int32_t FBOMLength = 0;
    int32_t FBufferSize = 0;
    int32_t FCodePage = NoCodePage;
};
