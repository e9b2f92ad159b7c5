/*
 * Writes numbers, dates and byte counts as text in the default locale, converts lengths between
 * pixels and inches or millimetres, and reads a few settings of the machine. The functions share
 * no mutable state: those that need a locale build it anew. The date functions take the locale's
 * patterns, adjust them first where needed, and only then format the value, so the formatted text
 * itself is not edited. SizeToStr picks its unit through SizeUnitExponent, which compares the size
 * with powers from Pow2Int64.
 */
#include "core/LocaleFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <thread>

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QStandardPaths>
#include <QString>

#include <unicode/uloc.h>

#include "core/text/TextHelpers.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double PixelsPerInch = 96.0;
// 96 / 25.4, an inch being 25.4 millimetres: 100 mm are 377.95, so 378 pixels, and 378 pixels are
// 100.01, so 100 mm.
constexpr double PixelsPerMillimetre = 3.7795275590551181103;

// The user's locale with thousands separators on: Qt leaves them off for the C locale.
QLocale UserLocale() {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}

// Writes the digits of a number formatted in the C locale with the user's decimal separator.
QString WithDecimalSeparator(const QByteArray& aNumber, const QLocale& aLocale) {
    QString text = QString::fromLatin1(aNumber);
    // QByteArray::number writes "." whatever the locale and adds no group separators, so only the
    // decimal point can match: "1234.5" becomes "1234,5" with a German locale.
    text.replace(u'.', aLocale.decimalPoint());
    return text;
}

// Changes the unquoted characters of aFormat found in aFrom to aTo.
QString ReplaceUnquoted(const QString& aFormat, QStringView aFrom, QChar aTo) {
    QString result = aFormat;
    // Text between single quotes is literal in a date pattern and must stay as it is. A doubled
    // quote flips the flag twice and so leaves it unchanged.
    bool quoted = false;
    for (QChar& c : result) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && aFrom.contains(c))
            c = aTo;
    }
    return result;
}

// The locale's long time format without its time zone, which Windows' long time format never has.
QString LongTimeFormat(const QLocale& aLocale) {
    const QString format = aLocale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u't')
            continue;
        // The blank that stood between the time and the zone goes with the zone.
        if (!quoted && c.isSpace() && !result.isEmpty() && result.back().isSpace())
            continue;
        result += c;
    }
    // A zone at the end leaves its blank behind: "HH:mm:ss tttt" has become "HH:mm:ss " before
    // this trim.
    return result.trimmed();
}

QString ShortDateFormat(const QLocale& aLocale) {
    return aLocale.dateFormat(QLocale::ShortFormat);
}

bool IsMidnight(TDateTime aValue) {
    const TDateTimeParts parts = DecodeDateTime(aValue);
    return parts.Hour == 0 && parts.Minute == 0 && parts.Second == 0 && parts.Millisecond == 0;
}

QString FormatDateTime(TDateTime aValue, const QString& aDateFormat, const QString& aTimeFormat) {
    const QLocale locale;
    const QDateTime value = DateTimeToQDateTime(aValue);
    QString text = locale.toString(value.date(), aDateFormat);
    if (!IsMidnight(aValue))
        text += u' ' + locale.toString(value.time(), aTimeFormat);
    return text;
}

// The Windows language identifier of a POSIX locale name such as "de_DE.UTF-8@euro".
uint16_t LanguageIdOfLocaleName(const QString& aName) {
    // The name ends at whichever of "." and "@" comes first, and either may be missing:
    // "de_DE.UTF-8@euro" and "de_DE@euro" both give "de_DE".
    qsizetype end = aName.size();
    for (const QChar stop : {u'.', u'@'}) {
        const qsizetype at = aName.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    QString name = aName.left(end);
    name.replace(u'-', u'_');
    if (name.isEmpty() || name.size() > 32)
        return 0;
    // Past this loop the name is plain ASCII, so toLatin1 below loses nothing.
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return 0;
    }
    // The language identifier is the low 16 bits of the LCID; the bits above it concern sorting.
    // "de_DE" gives 0x0407: primary language 7, sub-language 1.
    return static_cast<uint16_t>(uloc_getLCID(name.toLatin1().constData()) & 0xFFFF);
}

} // namespace

QString FloatToLocaleCurrStr(float aValue) {
    // The value is kept as a count of ten-thousandths in 64 bits; the product is exact in double.
    const double scaled = static_cast<double>(aValue) * 10000.0;
    // This must come before the cast: converting NaN or a double outside the 64-bit range to an
    // integer is undefined.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 0x1p63)
        return {};
    const auto units =
        static_cast<int64_t>(std::nearbyint(scaled)); // halves to even in the default rounding mode
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : static_cast<uint64_t>(units);
    // The sign is taken after rounding, so -0.00001 becomes 0 units and shows as "0", without a
    // minus.
    QString text = units < 0 ? u"-"_s : QString();
    text += QString::number(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        // Padding restores the zeros in front of the fraction: 0.05 is 500 units, the loop leaves
        // 5 with two digits, and the text is "0.05".
        text += QLocale().decimalPoint() + QString::number(fraction).rightJustified(digits, u'0');
    }
    return text;
}

QString FloatToLocaleStr(float aValue) {
    // Widening keeps the float's exact binary value, and 15 digits make it visible: 0.1f shows as
    // "0.100000001490116".
    const double value = aValue;
    if (std::isnan(value))
        return u"NAN"_s;
    if (std::isinf(value))
        return value > 0 ? u"INF"_s : u"-INF"_s;
    // Negative zero equals 0 and is replaced here, so it does not show as "-0".
    QByteArray number = QByteArray::number(value == 0 ? 0.0 : value, 'g', 15);
    // "1e+15" and "1.5e-07" are written "1E15" and "1.5E-7".
    const qsizetype e = number.indexOf('e');
    if (e >= 0) {
        QByteArray exponent = number.mid(e + 1);
        const bool negative = exponent.startsWith('-');
        if (negative || exponent.startsWith('+'))
            exponent.remove(0, 1);
        // The size test keeps the last digit, whatever it is.
        while (exponent.size() > 1 && exponent.startsWith('0'))
            exponent.remove(0, 1);
        number = number.left(e) + (negative ? "E-" : "E") + exponent;
    }
    return WithDecimalSeparator(number, QLocale());
}

QString TimeToLocaleStr(TDateTime aValue) {
    const QLocale locale;
    return locale.toString(DateTimeToQDateTime(aValue).time(), LongTimeFormat(locale));
}

QString DateToLocaleStr(TDateTime aValue) {
    const QLocale locale;
    return locale.toString(DateTimeToQDateTime(aValue).date(), ShortDateFormat(locale));
}

QString DateTimeToLocaleStr(TDateTime aValue) {
    const QLocale locale;
    return FormatDateTime(aValue, ShortDateFormat(locale), LongTimeFormat(locale));
}

QString DateTimeToFileNameStr(TDateTime aValue) {
    const QLocale locale;
    // Only the patterns are changed, not the formatted text: "dd/MM/yyyy" and "HH:mm:ss" give
    // "31-12-2024 23.59.58". Neither "/" nor ":" can stand in a Windows file name.
    return FormatDateTime(aValue, ReplaceUnquoted(ShortDateFormat(locale), u"/.-", u'-'),
                          ReplaceUnquoted(LongTimeFormat(locale), u":.", u'.'));
}

int64_t Pow2Int64(uint8_t aExponent) {
    if (aExponent == 0 || aExponent >= 64)
        return 0;
    // The shift is done unsigned because bit 63 does not fit a positive signed value.
    return static_cast<int64_t>(uint64_t {1} << aExponent);
}

uint8_t SizeUnitExponent(int64_t aSize) {
    uint8_t k = 0;
    // The limit of 6 also ends the loop: Pow2Int64(70) is 0, which would pass as not above the
    // size. For 1536, 1024 fits and 1048576 does not, so k is 1.
    while (k < 6 && Pow2Int64(static_cast<uint8_t>(10 * (k + 1))) <= aSize)
        ++k;
    return k;
}

QString SizeUnitName(uint8_t aExponent) {
    static constexpr const char16_t* Names[] = {u"B", u"KiB", u"MiB", u"GiB", u"TiB", u"PiB", u"EiB", u"ZiB"};
    return QString::fromUtf16(aExponent < std::size(Names) ? Names[aExponent] : u"YiB");
}

QString SizeToStr(bool aAllowNegative, int64_t aSize) {
    if (aSize < 0 && !aAllowNegative)
        return {};
    // A negative size gets exponent 0 and therefore stays in bytes, however large it is.
    const uint8_t k = SizeUnitExponent(aSize);
    const QString unit = SizeUnitName(k);
    // Divides by 1024^k by changing the exponent alone: 1536 with k = 1 gives 1.5.
    const double value = std::ldexp(static_cast<double>(aSize), -10 * k);
    if (value == 0)
        return u"0 "_s + unit;
    const QLocale locale = UserLocale();
    if (std::fabs(value) < 1e10)
        return locale.toString(value, 'f', 2) + u' ' + unit;
    // Only a large negative byte count gets here: it shows 12 significant digits, then zeros.
    uint64_t magnitude = static_cast<uint64_t>(-value);
    uint64_t scale = 1;
    // Finds the power of ten that leaves 12 digits: 123456789012345 gives a scale of 1000 and is
    // rounded to 123456789012000.
    for (uint64_t rest = magnitude; rest >= 1'000'000'000'000; rest /= 10)
        scale *= 10;
    magnitude = (magnitude + scale / 2) / scale * scale;
    // Sign and decimals are put together by hand from the locale's own characters, to match the
    // two decimals of the usual form.
    return locale.negativeSign() + locale.toString(static_cast<qulonglong>(magnitude)) +
           locale.decimalPoint() + locale.zeroDigit() + locale.zeroDigit() + u' ' + unit;
}

float PixelsToInches(int32_t aPixels) {
    return static_cast<float>(aPixels / PixelsPerInch);
}

int32_t InchesToPixels(float aInches) {
    return RoundFloat(static_cast<float>(aInches * PixelsPerInch));
}

int32_t PixelsToMillimetres(int32_t aPixels) {
    return RoundFloat(static_cast<float>(aPixels / PixelsPerMillimetre));
}

int32_t MillimetresToPixels(int32_t aMillimetres) {
    return RoundFloat(static_cast<float>(aMillimetres * PixelsPerMillimetre));
}

int32_t GetProcessorCount() {
    const unsigned count = std::thread::hardware_concurrency();
    // hardware_concurrency may answer 0 when the number is unknown, which counts as one processor.
    // The upper limit keeps the cast within int32_t.
    return count < 2 ? 1 : static_cast<int32_t>(std::min(count, 0x7FFFFFFFu));
}

uint16_t GetUserUILanguage() {
    // The first variable that is not empty decides alone: if its name has no identifier the answer
    // is 0, and the later ones are not tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return LanguageIdOfLocaleName(name);
    }
    return 0;
}

bool GetMyDocumentsFolder(QString& aPath) {
    // A path here does not mean that the folder exists, as writableLocation does not create it.
    aPath = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !aPath.isEmpty();
}
