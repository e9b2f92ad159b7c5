#include "resources/CacheControl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/text/TextHelpers.h"

namespace {

// Blanks and control characters go from both ends.
[[nodiscard]] QString TrimControl(const QString& aText) {
    qsizetype first = 0;
    qsizetype last = aText.size() - 1;
    while (first <= last && aText.at(first).unicode() <= u' ')
        ++first;
    while (last >= first && aText.at(last).unicode() <= u' ')
        --last;
    return aText.mid(first, last - first + 1);
}

// A lifetime too large for 32 bits is still a very long lifetime, not a missing one: it reads as the
// largest value, however many digits it has.
[[nodiscard]] bool ReadSaturatedDigits(QStringView aText, int32_t& aValue) {
    if (aText.startsWith(u'+'))
        aText = aText.mid(1);
    if (aText.isEmpty())
        return false;
    constexpr int64_t Largest = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9')
            return false;
        value = std::min<int64_t>(value * 10 + (c.unicode() - u'0'), Largest);
    }
    aValue = static_cast<int32_t>(value);
    return true;
}

// Senders should write numbers bare, but a quoted number is the same number, so the cache must not
// treat max-age="60" as if no lifetime were given. A directive given twice keeps its first readable
// value, as caches must: a later one cannot lengthen the lifetime the first one gave.
void ReadNumber(const QString& aValue, int32_t& aTarget) {
    if (aTarget != TCacheControl::Absent)
        return;
    QString number = aValue;
    if (number.size() >= 2 && number.startsWith(u'"') && number.endsWith(u'"'))
        number = number.mid(1, number.size() - 2);
    int32_t value = 0;
    if (ReadSaturatedDigits(number, value) || TryStrToIntShort(number, value))
        aTarget = value;
}

// Where the list item from aStart ends: at the next comma outside a quoted string. A quote that is
// never closed starts no quoted string, so that the directives after it still count.
[[nodiscard]] qsizetype ItemEnd(const QString& aText, qsizetype aStart) {
    for (qsizetype i = aStart; i < aText.size(); ++i) {
        if (aText.at(i) == u',')
            return i;
        if (aText.at(i) != u'"')
            continue;
        for (qsizetype j = i + 1; j < aText.size(); ++j) {
            if (aText.at(j) == u'\\') {
                ++j;
            } else if (aText.at(j) == u'"') {
                i = j;
                break;
            }
        }
    }
    return aText.size();
}

} // namespace

void TCacheControl::Clear() {
    *this = TCacheControl();
}

void TCacheControl::SetRawValue(const QString& aValue) {
    Clear();
    FRawValue = aValue;
    Parse(aValue);
}

void TCacheControl::Parse(const QString& aText) {
    qsizetype start = 0;
    while (start < aText.size()) {
        const qsizetype comma = ItemEnd(aText, start);
        const QString item = TrimControl(aText.mid(start, comma - start));
        start = comma + 1;
        if (item.isEmpty())
            continue;
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0)
            ApplyDirective(item, QString());
        else
            ApplyDirective(TrimControl(item.left(equals)), TrimControl(item.mid(equals + 1)));
    }
}

void TCacheControl::ApplyDirective(const QString& aName, const QString& aValue) {
    // Directive names are case-insensitive tokens.
    const auto is = [&aName](const char16_t* aDirective) {
        return aName.compare(QStringView(aDirective), Qt::CaseInsensitive) == 0;
    };
    if (is(u"no-cache")) {
        FNo_Cache = true;
        FNo_Cache_Field = aValue;
    } else if (is(u"no-store")) {
        FNo_Store = true;
    } else if (is(u"max-age")) {
        ReadNumber(aValue, FMax_Age);
    } else if (is(u"max-stale")) {
        FMax_Stale = true;
        if (!aValue.isEmpty())
            ReadNumber(aValue, FMax_Stale_Value);
    } else if (is(u"min-fresh")) {
        ReadNumber(aValue, FMin_Fresh);
    } else if (is(u"no-transform")) {
        FNo_Transform = true;
    } else if (is(u"only-if-cached")) {
        FOnly_If_Cached = true;
    } else if (is(u"public")) {
        FPublic = true;
    } else if (is(u"private")) {
        FPrivate = true;
        FPrivate_Field = aValue;
    } else if (is(u"must-revalidate")) {
        FMust_Revalidate = true;
    } else if (is(u"proxy-revalidate")) {
        FProxy_Revalidate = true;
    } else if (is(u"s-maxage")) {
        ReadNumber(aValue, FSMax_Age);
    }
}
