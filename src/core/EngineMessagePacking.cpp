#include "core/EngineMessagePacking.h"

#include <cmath>

#include <QLocale>

#include "core/FastStringList.h"
#include "core/text/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t MouseKeyShift = 0x1;
constexpr uint32_t MouseKeyCtrl = 0x2;
constexpr uint32_t KeyDataShift = 1U << 27;
constexpr uint32_t KeyDataCtrl = 1U << 28;
constexpr uint32_t KeyDataAlt = 1U << 29;

// The parameters carry 32-bit values; the upper half of a 64-bit parameter is never looked at.
uint32_t Low32(uint64_t aParam) {
    return static_cast<uint32_t>(aParam);
}

plat::LPARAM ToLParam(uint32_t aValue) {
    return static_cast<plat::LPARAM>(aValue);
}

struct TUnitSuffix {
    char16_t First;
    char16_t Second;
    uint8_t Unit;
};

// In the order the suffixes are tried.
constexpr TUnitSuffix UnitSuffixes[] = {
    {u'p', u'x', LengthUnitPx}, {u'e', u'x', LengthUnitEx}, {u'e', u'm', LengthUnitEm},
    {u'p', u't', LengthUnitPt}, {u'i', u'n', LengthUnitIn}, {u'c', u'm', LengthUnitCm},
    {u'm', u'm', LengthUnitMm}, {u'p', u'c', LengthUnitPc},
};

QString UnitSuffix(uint8_t aType) {
    switch (aType) {
    case LengthUnitEm:
        return u"em"_s;
    case LengthUnitEx:
        return u"ex"_s;
    case LengthUnitIn:
        return u"in"_s;
    case LengthUnitCm:
        return u"cm"_s;
    case LengthUnitMm:
        return u"mm"_s;
    case LengthUnitPt:
        return u"pt"_s;
    case LengthUnitPc:
        return u"pc"_s;
    case LengthUnitPercent:
        return u"%"_s;
    case LengthUnitPx:
        return u"px"_s;
    case LengthUnitRelative:
        return u"*"_s;
    default:
        return QString();
    }
}

// The value rounded to four decimals, without trailing zeros and without group separators.
QString FormatLengthNumber(float aValue) {
    double rounded = std::round(static_cast<double>(aValue) * 10000.0) / 10000.0;
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(rounded, 'f', 4);
    const QString decimalPoint = locale.decimalPoint();
    const qsizetype point = text.lastIndexOf(decimalPoint);
    if (point < 0)
        return text;
    const QString zero = locale.zeroDigit();
    qsizetype end = text.size();
    while (end > point + decimalPoint.size() && QStringView(text).first(end).endsWith(zero))
        end -= zero.size();
    if (end == point + decimalPoint.size())
        end = point;
    text.truncate(end);
    return text;
}

} // namespace

QPoint LParamToPoint(plat::LPARAM aParam) {
    const uint32_t value = Low32(static_cast<uint64_t>(aParam));
    return {static_cast<int16_t>(value & 0xFFFF), static_cast<int16_t>(value >> 16)};
}

plat::LPARAM PointToLParam(QPoint aPoint) {
    const uint32_t x = static_cast<uint32_t>(aPoint.x()) & 0xFFFF;
    const uint32_t y = static_cast<uint32_t>(aPoint.y()) & 0xFFFF;
    return ToLParam(x | (y << 16));
}

Qt::KeyboardModifiers MouseKeysToShiftState(plat::WPARAM aKeys) {
    Qt::KeyboardModifiers result;
    const uint32_t keys = Low32(aKeys);
    result.setFlag(Qt::ShiftModifier, (keys & MouseKeyShift) != 0);
    result.setFlag(Qt::ControlModifier, (keys & MouseKeyCtrl) != 0);
    return result;
}

plat::WPARAM ShiftStateToMouseKeys(Qt::KeyboardModifiers aShift) {
    plat::WPARAM result = 0;
    if (aShift.testFlag(Qt::ShiftModifier))
        result |= MouseKeyShift;
    if (aShift.testFlag(Qt::ControlModifier))
        result |= MouseKeyCtrl;
    return result;
}

Qt::KeyboardModifiers KeyDataToShiftState(plat::LPARAM aKeyData) {
    Qt::KeyboardModifiers result;
    const uint32_t data = Low32(static_cast<uint64_t>(aKeyData));
    result.setFlag(Qt::ShiftModifier, (data & KeyDataShift) != 0);
    result.setFlag(Qt::ControlModifier, (data & KeyDataCtrl) != 0);
    result.setFlag(Qt::AltModifier, (data & KeyDataAlt) != 0);
    return result;
}

plat::LPARAM PackKeyData(Qt::KeyboardModifiers aShift, uint32_t aKeyCode) {
    uint32_t result = aKeyCode & 0xFFFF;
    if (aShift.testFlag(Qt::ShiftModifier))
        result |= KeyDataShift;
    if (aShift.testFlag(Qt::ControlModifier))
        result |= KeyDataCtrl;
    if (aShift.testFlag(Qt::AltModifier))
        result |= KeyDataAlt;
    return ToLParam(result);
}

void PackDocSelectNodeIDs(int32_t aDocID, int32_t aSelectID, int32_t aNodeID, plat::WPARAM& aWParam,
                          plat::LPARAM& aLParam) {
    const uint32_t docID = static_cast<uint32_t>(aDocID) & 0x1FFFFF;
    const uint32_t selectID = static_cast<uint32_t>(aSelectID) & 0x1FFFFF;
    const uint32_t nodeID = static_cast<uint32_t>(aNodeID) & 0x3FFFFF;
    aWParam = (docID << 11) | (selectID >> 10);
    aLParam = ToLParam(((selectID & 0x3FF) << 22) | nodeID);
}

void UnpackDocSelectNodeIDs(plat::WPARAM aWParam, plat::LPARAM aLParam, int32_t& aDocID, int32_t& aSelectID,
                            int32_t& aNodeID) {
    const uint32_t first = Low32(aWParam);
    const uint32_t second = Low32(static_cast<uint64_t>(aLParam));
    aDocID = static_cast<int32_t>(first >> 11);
    aSelectID = static_cast<int32_t>(((first << 10) & 0x1FFC00) | (second >> 22));
    aNodeID = static_cast<int32_t>(second & 0x3FFFFF);
}

bool RectsIntersect(const QRect& aRect1, const QRect& aRect2) {
    return !(aRect1.right() < aRect2.left() || aRect1.left() > aRect2.right() ||
             aRect1.bottom() < aRect2.top() || aRect1.top() > aRect2.bottom());
}

bool IsWordBreakChar(QChar aChar) {
    struct TRange {
        char16_t First;
        char16_t Last;
    };
    static constexpr TRange Ranges[] = {
        {0x0E00, 0x0E7F}, {0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x3040, 0x30FF},
        {0x3130, 0x319F}, {0x31C0, 0x31FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FCF},
        {0xA960, 0xA97F}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF},
    };
    const char16_t c = aChar.unicode();
    if (c == 13 || c == 32)
        return true;
    for (const TRange& range : Ranges) {
        if (c >= range.First && c <= range.Last)
            return true;
    }
    return false;
}

bool StrToFrameLength(const QString& aText, uint8_t& aType, float& aValue) {
    aType = LengthUnitNone;
    aValue = 0;
    const QString text = aText.toLower();
    if (text.isEmpty())
        return true;
    uint8_t unit = LengthUnitNumber;
    QString number = text;
    const QChar last = text.back();
    if (last == u'%') {
        unit = LengthUnitPercent;
        number = text.chopped(1).trimmed();
    } else if (last == u'*') {
        unit = LengthUnitRelative;
        number = text.chopped(1).trimmed();
        if (number.isEmpty())
            number = u"1"_s;
    } else if (text.size() >= 2) {
        const QChar first = text.at(text.size() - 2);
        for (const TUnitSuffix& suffix : UnitSuffixes) {
            if (first == suffix.First && last == suffix.Second) {
                unit = suffix.Unit;
                number = text.chopped(2).trimmed();
                break;
            }
        }
    }
    float value = 0;
    if (number.isEmpty() || !StrToFloatInvariant(number, value))
        return true;
    aType = unit;
    aValue = value;
    return true;
}

QString FloatToInspectorStr(uint8_t aType, float aValue) {
    switch (aType) {
    case LengthUnitAuto:
        return u"auto"_s;
    case LengthUnitNoneKeyword:
        return u"none"_s;
    case LengthUnitShrinkToFit:
        return u"shrink-to-fit"_s;
    case LengthUnitNumber:
        return FormatLengthNumber(aValue);
    default: {
        const QString suffix = UnitSuffix(aType);
        return suffix.isEmpty() ? QString() : FormatLengthNumber(aValue) + suffix;
    }
    }
}

void StrToMultiLengths(const QString& aText, TDoubleTypeStyleArray& aLengths) {
    aLengths.clear();
    if (aText.isEmpty())
        return;
    QString text = aText;
    ReplaceChar(text, u',', u'\r');
    TFastStringList lines;
    lines.SetText(text);
    aLengths.resize(static_cast<size_t>(lines.Count()));
    for (int32_t i = 0; i < lines.Count(); ++i) {
        TDoubleTypeStyle& entry = aLengths[static_cast<size_t>(i)];
        if (!StrToFrameLength(lines.Items[static_cast<size_t>(i)].trimmed(), entry.ValueType, entry.Value)) {
            entry = TDoubleTypeStyle {};
        }
    }
}

QString MultiLengthsToStr(const TDoubleTypeStyleArray& aLengths) {
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(aLengths.size()));
    for (const TDoubleTypeStyle& entry : aLengths)
        parts << FloatToInspectorStr(entry.ValueType, entry.Value);
    return parts.join(u',');
}
