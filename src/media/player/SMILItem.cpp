/*
 * Reads a duration text into whole seconds: ParseDuration picks the form by the number of colons,
 * ReadNumber and AllAsciiDigits vet the parts, and RoundAway rounds the result and caps it at the
 * largest int32_t.
 */
#include "media/player/SMILItem.h"

#include <cmath>

namespace {

// Digits and full stops only, read with "." as the decimal separator; false otherwise.
bool ReadNumber(QStringView aText, double& aValue) {
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText) {
        if (!c.isDigit() && c != u'.')
            return false;
    }
    bool ok = false;
    aValue = aText.toDouble(&ok);
    return ok;
}

double NumberOrZero(QStringView aText) {
    double value = 0.0;
    return ReadNumber(aText, value) ? value : 0.0;
}

int32_t RoundAway(double aValue) {
    // Converting infinity or a NaN to an integer is undefined, so both become 0.
    if (!std::isfinite(aValue))
        return 0;
    const double rounded = std::round(aValue); // halves away from zero
    return rounded >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(rounded);
}

bool AllAsciiDigits(QStringView aText) {
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

int32_t TSMILItem::ParseDuration(const QString& aText) {
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return 0;
    const qsizetype colons = text.count(u':');
    const QStringView view(text);
    if (colons == 0) {
        if (text.endsWith(u'h'))
            return RoundAway(NumberOrZero(view.chopped(1)) * 3600.0);
        if (text.endsWith(u"min"))
            return RoundAway(NumberOrZero(view.chopped(3)) * 60.0);
        // Tested before the plain "s", which "ms" also ends with. "1500ms" gives 1.5, rounded to
        // 2.
        if (text.endsWith(u"ms"))
            return RoundAway(NumberOrZero(view.chopped(2)) / 1000.0);
        if (text.endsWith(u's'))
            return RoundAway(NumberOrZero(view.chopped(1)));
        return RoundAway(NumberOrZero(view));
    }
    if (colons == 1) {
        // Minutes take exactly two digits, so "01:30" gives 90 while "1:30" gives 0.
        if (text.indexOf(u':') != 2 || !AllAsciiDigits(view.left(2)))
            return 0;
        double seconds = 0.0;
        if (!ReadNumber(view.mid(3), seconds))
            return 0;
        // Summed as a double: a long seconds part alone may reach the largest Integer.
        return RoundAway(view.left(2).toInt() * 60.0 + RoundAway(seconds));
    }
    if (colons == 2) {
        const qsizetype first = text.indexOf(u':');
        const qsizetype second = text.indexOf(u':', first + 1);
        const QStringView hours = view.left(first);
        const QStringView minutes = view.mid(first + 1, second - first - 1);
        double seconds = 0.0;
        if (!AllAsciiDigits(hours) || !AllAsciiDigits(minutes) || !ReadNumber(view.mid(second + 1), seconds))
            return 0;
        // For "0:01:02.5" the seconds round to 3 first, then 0 + 60 + 3 gives 63.
        return RoundAway(hours.toDouble() * 3600.0 + minutes.toDouble() * 60.0 + RoundAway(seconds));
    }
    return 0;
}
