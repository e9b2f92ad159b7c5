/*
 * Turns colour text into one integer with red in the lowest byte, then green, then blue.
 * StrToColor lower-cases the text once, which the hexadecimal digit test relies on, and tries "#",
 * "rgb(", names and finally bare digits. Each form that fails answers NoColor.
 */
#include "engine/css/ColorParser.h"

#include <algorithm>

#include "core/text/TextHelpers.h"
#include "engine/css/SystemColorSnapshot.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/ColorList.h"
#include "engine/dom/EngineLookupLists.h"

namespace {

// Three digits are doubled one by one, so "f80" is read as "ff8800": red 255, green 136, blue 0,
// packed as 0x0088FF. Other lengths are refused.
int32_t HexColor(const QString& aDigits) {
    QString six;
    if (aDigits.size() == 3) {
        for (const QChar c : aDigits)
            six.append(c).append(c);
    } else if (aDigits.size() == 6) {
        six = aDigits;
    } else {
        return ColorCode::NoColor;
    }
    uint32_t value = 0;
    for (const QChar c : six) {
        const char16_t u = c.unicode();
        uint32_t digit = 0;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else
            return ColorCode::NoColor; // the text is lower case already
        value = (value << 4) | digit;
    }
    const uint32_t red = (value >> 16) & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = value & 0xFF;
    return static_cast<int32_t>(red | (green << 8) | (blue << 16));
}

// One rgb() component, clamped to 0 .. 255; -1 when the part is not one.
int32_t RgbComponent(const QString& aPart) {
    // Percentages are cut down, not rounded: "50%" gives 50 * 255 / 100 = 127, while "120%" gives
    // 306 and is held at 255.
    const qsizetype percent = aPart.indexOf(u'%');
    int32_t n = 0;
    if (percent >= 0) {
        if (!TryDigitsToInt(aPart.left(percent).trimmed(), n))
            return -1;
        // 64 bits: nine digits times 255 do not fit 32.
        return static_cast<int32_t>(std::min<int64_t>(int64_t(n) * 255 / 100, 255));
    }
    if (!TryDigitsToInt(aPart, n))
        return -1;
    return std::min(n, 255);
}

// Position 4 is just past "rgb(". A missing ")" is accepted, but two commas and three non-empty
// parts are required. "rgb(255, 0, 16)" gives 0x1000FF.
int32_t RgbColor(const QString& aText) {
    QString inner = aText.mid(4);
    const qsizetype close = inner.indexOf(u')');
    if (close >= 0)
        inner.remove(close, 1);
    const qsizetype comma1 = inner.indexOf(u',');
    if (comma1 < 0)
        return ColorCode::NoColor;
    const qsizetype comma2 = inner.indexOf(u',', comma1 + 1);
    if (comma2 < 0)
        return ColorCode::NoColor;
    const QString parts[3] = {inner.left(comma1).trimmed(),
                              inner.mid(comma1 + 1, comma2 - comma1 - 1).trimmed(),
                              inner.mid(comma2 + 1).trimmed()};
    int32_t components[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        if (parts[k].isEmpty())
            return ColorCode::NoColor;
        components[k] = RgbComponent(parts[k]);
        if (components[k] < 0)
            return ColorCode::NoColor;
    }
    return components[0] | (components[1] << 8) | (components[2] << 16);
}

} // namespace

int32_t StrToColor(const QString& aText, bool aLooseMode, const TSystemColorSnapshot& aSystemColors) {
    const QString text = aText.toLower();
    if (text.startsWith(u'#'))
        return HexColor(text.mid(1));
    if (text.startsWith(u"rgb("))
        return RgbColor(text);
    const TColorList* list = ColorList();
    const int32_t named = list != nullptr ? list->GetTagByName(text) : TColorList::FUnknown;
    // The list's number has two meanings: below UnknownName it is the colour itself, and from
    // FirstSystem to LastSystem it is a code to look up in the snapshot.
    if (named < ColorCode::UnknownName)
        return named;
    if (named >= ColorCode::FirstSystem && named <= ColorCode::LastSystem)
        return aSystemColors.ColorOfSystemValue(named);
    // Comes after the names, so a listed name spelled with hexadecimal letters alone would win
    // over its reading as digits.
    if (aLooseMode)
        return HexColor(text);
    return ColorCode::NoColor;
}
