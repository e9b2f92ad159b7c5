#include "core/text/Encodings.h"

namespace {

// -1 for a character that is not a hexadecimal digit.
int HexDigitValue(QChar aChar) {
    const char16_t c = aChar.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// Accumulates value * 16 + digit over the whole text; the caller's width truncates it, which keeps
// exactly the last digits.
uint32_t HexAccumulate(QStringView aText) {
    uint32_t value = 0;
    for (const QChar c : aText) {
        value = value * 16 + static_cast<uint32_t>(HexDigitValue(c));
    }
    return value;
}

} // namespace

bool IsHexString(const QString& aText) {
    if (aText.isEmpty()) {
        return false;
    }
    for (const QChar c : aText) {
        if (HexDigitValue(c) < 0) {
            return false;
        }
    }
    return true;
}

uint8_t HexPairToByte(const QString& aText) {
    return IsHexString(aText) ? static_cast<uint8_t>(HexAccumulate(aText)) : 0;
}

uint16_t HexQuadToWord(const QString& aText) {
    return IsHexString(aText) ? static_cast<uint16_t>(HexAccumulate(aText)) : 0;
}
