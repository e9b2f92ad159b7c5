#include "engine/css/ValueParsers.h"

#include <charconv>
#include <algorithm>
#include <array>
#include <string_view>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>

#include <QLocale>
#include <QStringList>
#include <QTime>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/LinkTypeList.h"

namespace {

struct TKeyword {
    QStringView Name;
    uint8_t Code;
};

uint8_t FindKeyword(const QString& aText, std::initializer_list<TKeyword> aTable, uint8_t aOther = 0) {
    for (const TKeyword& keyword : aTable)
        if (aText == keyword.Name)
            return keyword.Code;
    return aOther;
}

uint8_t MatchLower(const QString& aText, std::initializer_list<TKeyword> aTable, uint8_t aOther = 0) {
    return FindKeyword(aText.toLower(), aTable, aOther);
}

enum class TLengthVariant { Plain, OrNone, OrAuto };

bool IsNumberText(QStringView aText) {
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText)
        if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    return true;
}

// Converts a text of signs, dots and digits; false when it does not convert.
bool ConvertDot(QStringView aText, float& aValue) {
    if (!IsNumberText(aText))
        return false;
    // An ASCII copy without a leading "+" and with "0" before a leading ".": from_chars takes
    // neither; short numbers stay on the stack.
    std::array<char, 64> stack {};
    std::string heap;
    char* ascii = stack.data();
    if (aText.size() + 2 > qsizetype(stack.size())) {
        heap.resize(size_t(aText.size()) + 2);
        ascii = heap.data();
    }
    qsizetype from = aText.front() == u'+' ? 1 : 0;
    size_t length = 0;
    bool negative = false;
    if (from < aText.size() && aText[from] == u'-') {
        ascii[length++] = '-';
        negative = true;
        ++from;
    }
    if (from < aText.size() && aText[from] == u'.')
        ascii[length++] = '0';
    for (qsizetype i = from; i < aText.size(); ++i)
        ascii[length++] = char(aText[i].unicode());
    if (length == 0)
        return false;
    double value = 0;
    const auto [stop, error] = std::from_chars(ascii, ascii + length, value);
    if (stop != ascii + length)
        return false;
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: the nearest end of a length's range when the whole part is not zero,
        // else zero.
        const std::string_view digits(ascii, length);
        const size_t dot = digits.find('.');
        const size_t digit = digits.find_first_of("123456789");
        const bool large = digit != std::string_view::npos && (dot == std::string_view::npos || digit < dot);
        aValue = !large ? 0.0f : (negative ? -FLT_MAX : FLT_MAX);
        return true;
    }
    if (error != std::errc())
        return false;
    // A value beyond the single-precision range keeps the nearest end of it, never infinity.
    aValue =
        static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    return true;
}

void ParseLength(QStringView aText, TLengthVariant aVariant, uint8_t& aCode, float& aValue) {
    aCode = UnitCode::None;
    aValue = 0;
    if (aText.isEmpty() || StartsTextAscii(aText, u"expression"))
        return;
    QStringView number;
    uint8_t code = UnitCode::None;
    if (aText.back() == u'%') {
        code = UnitCode::Percent;
        number = TrimControl(aText.chopped(1));
    } else if (aVariant == TLengthVariant::OrNone && SameTextAscii(aText, u"none")) {
        aCode = UnitCode::KeywordNone;
        return;
    } else if (aVariant == TLengthVariant::OrAuto && SameTextAscii(aText, u"auto")) {
        aCode = UnitCode::Auto;
        return;
    } else {
        static constexpr TKeyword units[] = {
            {u"px", UnitCode::Px}, {u"ex", UnitCode::Ex}, {u"em", UnitCode::Em}, {u"pt", UnitCode::Pt},
            {u"in", UnitCode::In}, {u"cm", UnitCode::Cm}, {u"mm", UnitCode::Mm}, {u"pc", UnitCode::Pc}};
        if (aText.size() >= 2) {
            const QStringView last2 = aText.right(2);
            for (const TKeyword& unit : units)
                if (SameTextAscii(last2, unit.Name)) {
                    code = unit.Code;
                    number = TrimControl(aText.chopped(2));
                    break;
                }
        }
        if (code == UnitCode::None) {
            code = UnitCode::Number;
            number = aText;
        }
    }
    float value = 0;
    if (!ConvertDot(number, value))
        return;
    aCode = code;
    aValue = value;
}

} // namespace

uint8_t StrToDirection(const QString& aText) {
    return MatchLower(aText, {{u"ltr", 1}, {u"rtl", 2}});
}

uint8_t StrToTextAlign(const QString& aText) {
    return MatchLower(aText,
                      {{u"left", 51}, {u"middle", 52}, {u"center", 52}, {u"right", 53}, {u"justify", 58}});
}

uint8_t StrToHorzAlign(const QString& aText) {
    return MatchLower(
        aText,
        {{u"left", 51}, {u"center", 52}, {u"right", 53}, {u"justify", 58}, {u"start", 70}, {u"end", 71}});
}

uint8_t StrToReplacedAlign(const QString& aText) {
    return MatchLower(aText, {{u"left", 51},
                              {u"right", 53},
                              {u"absbottom", 54},
                              {u"absmiddle", 55},
                              {u"top", 56},
                              {u"bottom", 59},
                              {u"baseline", 59},
                              {u"middle", 60},
                              {u"center", 60},
                              {u"texttop", 62}});
}

uint8_t StrToTableVAlign(const QString& aText) {
    return MatchLower(aText, {{u"bottom", 54}, {u"middle", 55}, {u"top", 56}, {u"baseline", 59}});
}

uint8_t StrToLegendAlign(const QString& aText) {
    return MatchLower(aText, {{u"left", 51}, {u"right", 53}, {u"bottom", 54}, {u"top", 56}});
}

uint8_t StrToCaptionSide(const QString& aText) {
    return MatchLower(aText, {{u"top", 1}, {u"bottom", 2}});
}

uint8_t StrToClear(const QString& aText) {
    return MatchLower(aText, {{u"none", 1}, {u"left", 2}, {u"right", 3}, {u"all", 4}, {u"both", 4}});
}

uint8_t StrToTextFormat(const QString& aText) {
    return MatchLower(aText, {{u"plaintext", 1}, {u"html", 2}});
}

uint8_t StrToTableFrame(const QString& aText) {
    return MatchLower(aText, {{u"void", 1},
                              {u"above", 2},
                              {u"below", 3},
                              {u"hsides", 4},
                              {u"lhs", 5},
                              {u"rhs", 6},
                              {u"vsides", 7},
                              {u"box", 8},
                              {u"border", 9}});
}

uint8_t StrToTableRules(const QString& aText) {
    return StrToTableRulesOrDefault(aText, 0);
}

uint8_t StrToTableRulesOrDefault(const QString& aText, uint8_t aDefault) {
    return MatchLower(aText, {{u"none", 1}, {u"groups", 2}, {u"rows", 3}, {u"cols", 4}}, aDefault);
}

uint8_t StrToListStyleType(const QString& aText) {
    return FindKeyword(aText, {{u"square", 1},
                               {u"circle", 2},
                               {u"disc", 3},
                               {u"I", 4},
                               {u"i", 5},
                               {u"A", 6},
                               {u"a", 7},
                               {u"1", 8}});
}

uint8_t StrToMediaControls(const QString& aText) {
    return MatchLower(aText, {{u"volumelever", 1},
                              {u"stopbutton", 2},
                              {u"pausebutton", 3},
                              {u"playbutton", 4},
                              {u"smallconsole", 5},
                              {u"console", 6}});
}

uint8_t StrToAreaShape(const QString& aText) {
    return MatchLower(aText, {{u"default", 1}, {u"rect", 2}, {u"circle", 3}, {u"poly", 4}}, 1);
}

uint8_t StrToFrameScrolling(const QString& aText) {
    return MatchLower(aText, {{u"auto", 1}, {u"yes", 2}, {u"no", 3}}, 1);
}

uint8_t StrToMarqueeDirection(const QString& aText) {
    return MatchLower(aText, {{u"left", 1}, {u"right", 2}});
}

uint8_t StrToMarqueeBehavior(const QString& aText) {
    return MatchLower(aText, {{u"scroll", 1}, {u"slide", 2}, {u"alternate", 3}});
}

uint8_t StrToFormMethod(const QString& aText) {
    return MatchLower(aText, {{u"get", 1}, {u"post", 2}});
}

uint8_t StrToButtonType(const QString& aText) {
    return MatchLower(aText, {{u"submit", 5}, {u"reset", 6}, {u"button", 10}});
}

int32_t StrToIntRange(const QString& aText, int32_t aDefault, int32_t aMin, int32_t aMax) {
    return std::clamp(StrToIntMin(aText, aDefault, aMin), aMin, qMax(aMin, aMax));
}

int32_t StrToIntMin(const QString& aText, int32_t aDefault, int32_t aMin) {
    int32_t value = aDefault;
    if (!TryDigitsToInt(aText, value))
        value = aDefault;
    return qMax(value, aMin);
}

int32_t StrToEmbedLoop(const QString& aText) {
    const QString text = aText.toLower();
    if (text == u"true")
        return INT32_MAX;
    if (text == u"false")
        return 1;
    return StrToIntMin(aText, 1, 1);
}

int32_t StrToMarqueeLoop(const QString& aText) {
    if (aText.toLower() == u"infinite")
        return INT32_MAX;
    return StrToIntMin(aText, 0, 0);
}

float StrToFloatLocale(const QString& aText) {
    bool ok = false;
    const double value = QLocale::system().toDouble(aText, &ok);
    if (!ok || !std::isfinite(value))
        return 0;
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

double StrToTimeLocale(const QString& aText) {
    QTime time = QLocale::system().toTime(aText, QLocale::ShortFormat);
    for (const char* format : {"H:mm:ss", "H:mm", "H:m:s", "H:m"}) {
        if (time.isValid())
            break;
        time = QTime::fromString(aText.trimmed(), QString::fromLatin1(format));
    }
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

void StrToLength(const QString& aText, uint8_t& aCode, float& aValue) {
    ParseLength(aText, TLengthVariant::Plain, aCode, aValue);
}

void StrToLengthOrNone(const QString& aText, uint8_t& aCode, float& aValue) {
    ParseLength(aText, TLengthVariant::OrNone, aCode, aValue);
}

void StrToLengthOrAuto(const QString& aText, uint8_t& aCode, float& aValue) {
    ParseLength(aText, TLengthVariant::OrAuto, aCode, aValue);
}

uint8_t StrToHTMLFontSize(const QString& aText) {
    uint8_t code = 0;
    float value = 0;
    StrToLength(aText, code, value);
    if (code == UnitCode::None)
        return 0;
    const int32_t n = TruncFloat(value);
    if (code == UnitCode::Number && (aText.startsWith(u'+') || aText.startsWith(u'-'))) {
        if (n < -5)
            return FontSizeCode::Minus6;
        if (n < 0)
            return static_cast<uint8_t>(FontSizeCode::Minus1 - 1 - n);
        if (n == 0)
            return FontSizeCode::Zero;
        if (n <= 5)
            return static_cast<uint8_t>(FontSizeCode::Plus1 - 1 + n);
        return FontSizeCode::Plus6;
    }
    if (n <= 1)
        return FontSizeCode::XSmall;
    if (n <= 6)
        return static_cast<uint8_t>(FontSizeCode::Small + n - 2);
    return FontSizeCode::XXXLarge;
}

void StrToLinkTypes(const QString& aText, TLinkType& aSet) {
    if (aText.isEmpty())
        return;
    static constexpr TLinkTypeSet byListValue[] = {LINK_TYPE_ALTERNATE,
                                                   LINK_TYPE_APPENDIX,
                                                   LINK_TYPE_APPLE_TOUCH_ICON,
                                                   LINK_TYPE_APPLE_TOUCH_PC_ICON,
                                                   LINK_TYPE_BOOKMARK,
                                                   LINK_TYPE_CHAPTER,
                                                   LINK_TYPE_CONTENTS,
                                                   LINK_TYPE_COPYRIGHT,
                                                   LINK_TYPE_FOAF,
                                                   LINK_TYPE_GLOSSARY,
                                                   LINK_TYPE_HELP,
                                                   LINK_TYPE_ICON,
                                                   LINK_TYPE_IMAGE_SRC,
                                                   LINK_TYPE_INDEX,
                                                   LINK_TYPE_NEXT,
                                                   LINK_TYPE_NOFOLLOW,
                                                   LINK_TYPE_PREV,
                                                   LINK_TYPE_SECTION,
                                                   LINK_TYPE_START,
                                                   LINK_TYPE_STYLESHEET,
                                                   LINK_TYPE_SUBSECTION};
    const TLinkTypeList* list = LinkTypeList();
    const QString lines = ReplaceCSSChar(CollapseSpaces(aText), u' ', u'\r').toLower();
    for (const QString& word : lines.split(u'\r', Qt::SkipEmptyParts)) {
        const int32_t value = list != nullptr ? list->GetValueByName(word) : TLinkTypeList::FUnknown;
        const TLinkTypeSet member =
            value >= 0 && value < int32_t(std::size(byListValue)) ? byListValue[value] : LINK_TYPE_UNKNOWN;
        aSet |= TLinkType(1) << member;
    }
}

uint32_t StrToMediaTypes(const QString& aText) {
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return MediaCode::Initial;
    uint32_t bits = 0;
    for (const QString& line : ReplaceCSSChar(text, u',', u'\r').split(u'\r'))
        bits |= static_cast<uint32_t>(StrToMediaType(line.trimmed()));
    return bits == 0 ? MediaCode::Initial : bits;
}
