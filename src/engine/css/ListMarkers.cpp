/*
 * Turns the number of a list item into its marker text. Roman numerals are built by subtracting
 * digit values, letters by a base without a zero digit, and decimals come from the number itself.
 */
#include "engine/css/ListMarkers.h"

namespace {

QString RomanMarker(int32_t aNumber, bool aUpper) {
    // The cap also bounds the loop below to 99 rounds of "M".
    if (aNumber > MaxRomanMarker)
        return QString::number(aNumber) + u'.';
    struct TDigit {
        int32_t Value;
        const char* Text;
    };
    // The order from large to small, with the subtractive pairs in between, makes the greedy loop
    // right: 1994 gives M, CM, XC, IV. Without the 4 entry, 4 would come out as IIII. Zero and
    // negative numbers match no digit and give "." alone.
    static const TDigit digits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                    {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                    {5, "V"},    {4, "IV"},   {1, "I"}};
    QString result;
    int32_t rest = aNumber;
    for (const TDigit& digit : digits)
        while (rest >= digit.Value) {
            result += QLatin1String(digit.Text);
            rest -= digit.Value;
        }
    if (!aUpper)
        result = result.toLower();
    return result + u'.';
}

QString LettersMarker(int32_t aNumber, int32_t aBase, char16_t (*aLetter)(int32_t)) {
    QString result;
    int32_t n = aNumber;
    while (n > 0) {
        // Letters run from 1 to aBase with no zero, hence the minus one. Example in base 26: 28
        // gives index 1, "b", then 27 / 26 = 1 gives "a" in front, so "ab.".
        result.prepend(QChar(aLetter((n - 1) % aBase)));
        n = (n - 1) / aBase;
    }
    return result + u'.';
}

} // namespace

QString IntToUpperRomanMarker(int32_t aNumber) {
    return RomanMarker(aNumber, true);
}

QString IntToLowerRomanMarker(int32_t aNumber) {
    return RomanMarker(aNumber, false);
}

QString IntToDecimalMarker(int32_t aNumber, bool aLeadingZero) {
    if (aLeadingZero && aNumber >= 0 && aNumber <= 9)
        return u'0' + QString::number(aNumber) + u'.';
    // The sign is written apart from the digits, so that the zero lands between them: -5 gives
    // "-05.".
    if (aLeadingZero && aNumber >= -9 && aNumber <= -1)
        return QStringLiteral("-0") + QString::number(-aNumber) + u'.';
    return QString::number(aNumber) + u'.';
}

QString IntToAlphaMarker(int32_t aNumber, bool aUpper) {
    return aUpper ? LettersMarker(aNumber, 26, [](int32_t k) { return char16_t(u'A' + k); })
                  : LettersMarker(aNumber, 26, [](int32_t k) { return char16_t(u'a' + k); });
}

QString IntToGreekMarker(int32_t aNumber) {
    // Index 16 is rho (0x03C1); the extra 1 from index 17 on steps over 0x03C2, so 18 gives
    // 0x03C3.
    return LettersMarker(aNumber, 24, [](int32_t k) { return char16_t(0x03B1 + k + (k > 16 ? 1 : 0)); });
}
