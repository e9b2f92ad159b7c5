/*
 * Maps stored settings to positions in the settings dialog's lists and back, mostly through
 * constant tables whose order is the order of the items shown. Typed settings come through one
 * template that falls back when the name is unknown or holds another type. A stored value that is
 * not offered gets a set entry, except a cache size, which answers -1. The margin functions
 * convert between pixels and text in the locale's form. Nothing here keeps state, so the calls
 * need no order.
 */
#include "shell/settings/HTTPConfigConversions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QRegularExpression>
#include <QUrl>

#include "broker/settings/EngineSettingsAccess.h"

namespace HTTPConfigConversions {

namespace {

constexpr int64_t MiB = 1048576;
// The position is the list index: THTTPConfigDlg::UpdateTranslation fills its size list in this
// same order, so the two must change together.
constexpr std::array<int64_t, CacheSizeChoices> CacheSizes {0,        8 * MiB,   16 * MiB,  32 * MiB,
                                                            64 * MiB, 128 * MiB, 256 * MiB, 512 * MiB};
constexpr std::array<int32_t, 9> HistoryDepths {0, 1, 2, 3, 4, 5, 10, 15, 20};
// Thirteen entries, matching the thirteen texts of the dialog's lifetime list one for one.
constexpr std::array<int32_t, 13> CookieLifetimes {
    0, 1, 7, 15, 30, 45, 60, 90, 120, 150, 180, 365, CookieLifetimeNoLimit};
constexpr int32_t LowestMinimumFont = 7;
constexpr int32_t HighestMinimumFont = 20;
constexpr int32_t LongestTimeout = 600;
// 96 pixels per inch divided by 25.4 millimetres per inch.
constexpr double PixelsPerMillimetre = 3.7795275590551181103;
constexpr double PixelsPerInchUnit = 96.0;

template <typename TArray> int32_t IndexIn(const TArray& aArray, int64_t aValue) {
    const auto found = std::find(aArray.begin(), aArray.end(), aValue);
    return found == aArray.end() ? -1 : static_cast<int32_t>(found - aArray.begin());
}

template <typename TValue>
TValue SettingOr(TEngineSettingsAccess& aHub, QStringView aName, TValue aFallback) {
    const std::optional<TSettingValue> value = aHub.SettingValue(aName);
    // The variant must hold exactly TValue; a number stored in another integer type is not
    // converted but gives the fallback.
    return value && std::holds_alternative<TValue>(*value) ? std::get<TValue>(*value) : aFallback;
}

} // namespace

int32_t IntSetting(TEngineSettingsAccess& aHub, QStringView aName, int32_t aFallback) {
    return SettingOr(aHub, aName, aFallback);
}

bool BoolSetting(TEngineSettingsAccess& aHub, QStringView aName, bool aFallback) {
    return SettingOr(aHub, aName, aFallback);
}

QString StringSetting(TEngineSettingsAccess& aHub, QStringView aName) {
    return SettingOr(aHub, aName, QString());
}

int32_t IndexOr0(int32_t aValue, int32_t aCount) {
    return aValue >= 0 && aValue < aCount ? aValue : 0;
}

int32_t CacheSizeIndex(int64_t aBytes) {
    return IndexIn(CacheSizes, aBytes);
}

int64_t CacheSizeBytes(int32_t aIndex) {
    // An index past the table, such as 8, gives 0 bytes, so it cannot stand for an odd size.
    return aIndex >= 0 && aIndex < CacheSizeChoices ? CacheSizes[static_cast<size_t>(aIndex)] : 0;
}

QString OddCacheSizeText(int64_t aBytes) {
    // 12582912 bytes divide evenly and give "12 MiB"; 1000000 do not and give "1000000 B".
    if (aBytes % MiB == 0)
        return QStringLiteral("%1 MiB").arg(aBytes / MiB);
    return QStringLiteral("%1 B").arg(aBytes);
}

int32_t HistoryDepthIndex(int32_t aDepth) {
    const int32_t index = IndexIn(HistoryDepths, aDepth);
    // An unlisted depth such as 7 takes the last entry, index 8, which stands for 20.
    return index < 0 ? static_cast<int32_t>(HistoryDepths.size()) - 1 : index;
}

int32_t HistoryDepthValue(int32_t aIndex) {
    return aIndex >= 0 && aIndex < static_cast<int32_t>(HistoryDepths.size())
               ? HistoryDepths[static_cast<size_t>(aIndex)]
               : HistoryDepths.back();
}

int32_t CookieLifetimeIndex(int32_t aDays) {
    const int32_t index = IndexIn(CookieLifetimes, aDays);
    // An unlisted lifetime such as 10 days takes the last entry, index 12, which means no limit.
    return index < 0 ? static_cast<int32_t>(CookieLifetimes.size()) - 1 : index;
}

int32_t CookieLifetimeDays(int32_t aIndex) {
    return aIndex >= 0 && aIndex < static_cast<int32_t>(CookieLifetimes.size())
               ? CookieLifetimes[static_cast<size_t>(aIndex)]
               : CookieLifetimeNoLimit;
}

int32_t MinimumFontIndex(int32_t aHeight) {
    // Index 0 is "None", so 7 becomes 1 and 20 becomes 14; heights outside that range become 0.
    return aHeight >= LowestMinimumFont && aHeight <= HighestMinimumFont ? aHeight - (LowestMinimumFont - 1)
                                                                         : 0;
}

int32_t MinimumFontHeight(int32_t aIndex) {
    // Indexes 0 and -1 (nothing chosen) both give 6, which MinimumFontIndex turns back into 0.
    // There is no upper limit here.
    return std::max(aIndex, 0) + (LowestMinimumFont - 1);
}

int32_t PPIIndex(bool aUseCustom, int32_t aPPI) {
    if (!aUseCustom)
        return 0;
    const auto* found = std::find(std::begin(PPIChoices), std::end(PPIChoices), aPPI);
    // The added 1 leaves index 0 to "Default": 96 is third in the table and gets index 3.
    return found == std::end(PPIChoices) ? 0 : static_cast<int32_t>(found - std::begin(PPIChoices)) + 1;
}

int32_t PPIOfIndex(int32_t aIndex) {
    // Clamping keeps the subscript inside the array. Index 0 gives 48 like index 1, so "Default"
    // has to be recognised before this call.
    return PPIChoices[Clamped(aIndex, 1, static_cast<int32_t>(std::size(PPIChoices))) - 1];
}

int32_t TimeoutSeconds(int32_t aMilliseconds) {
    // The division drops the fraction before the limits apply: 2500 gives 2, 500 gives 0 and so 1,
    // and 900000 gives 600.
    return Clamped(aMilliseconds / 1000, 1, LongestTimeout);
}

int32_t TimeoutMilliseconds(int32_t aSeconds) {
    return aSeconds * 1000;
}

// Swaps 1 and 2, as the list shows these two in the other order than their stored numbers.
// NewTabValue undoes it.
int32_t NewTabItem(int32_t aValue) {
    switch (aValue) {
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        return 0;
    }
}

int32_t NewTabValue(int32_t aItem) {
    switch (aItem) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

int32_t EngineIndex(int32_t aValue) {
    return aValue >= 0 && aValue <= 2 ? aValue : 0;
}

int32_t EngineValue(int32_t aIndex, bool aPortable) {
    // Only index 1 changes in a portable copy; other indexes pass through unchecked.
    return aPortable && aIndex == 1 ? 2 : aIndex;
}

int32_t GridIndex(int32_t aCount) {
    return Clamped(aCount - 1, 0, 9);
}

int32_t Clamped(int32_t aValue, int32_t aLowest, int32_t aHighest) {
    // aLowest must not exceed aHighest, or the result of std::clamp is undefined.
    return std::clamp(aValue, aLowest, aHighest);
}

int32_t BackgroundType(int32_t aValue) {
    return aValue == 1 || aValue == 2 ? aValue : 0;
}

bool PositionConflict(int32_t aTitle, int32_t aTime, int32_t aPage) {
    // Position 0 means not shown, so several zeros do not conflict: 3, 3, 0 is a conflict, while
    // 0, 0, 3 is none.
    return (aTitle > 0 && (aTitle == aTime || aTitle == aPage)) || (aTime > 0 && aTime == aPage);
}

TMarginUnit MarginUnitOf(const QLocale& aLocale) {
    return aLocale.measurementSystem() == QLocale::ImperialUSSystem ||
                   aLocale.measurementSystem() == QLocale::ImperialUKSystem
               ? TMarginUnit::Inches
               : TMarginUnit::Millimetres;
}

QString MarginPattern(TMarginUnit aUnit, const QLocale& aLocale) {
    if (aUnit == TMarginUnit::Millimetres)
        return QStringLiteral("\\d{0,2}");
    // The decimal point is escaped because a bare "." would match any character. Each part is
    // optional, so half-typed text such as "1." still matches.
    return QStringLiteral("\\d?") + QRegularExpression::escape(aLocale.decimalPoint()) +
           QStringLiteral("?\\d{0,2}");
}

QString MarginText(int32_t aPixels, TMarginUnit aUnit, const QLocale& aLocale) {
    if (aUnit == TMarginUnit::Millimetres)
        return QString::number(std::lround(aPixels / PixelsPerMillimetre));
    QLocale plain(aLocale);
    // A group separator would not fit MarginPattern, so it is left out; 96 pixels give "1.00" with
    // a point as the decimal sign.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(aPixels / PixelsPerInchUnit, 'f', 2);
}

int32_t MarginPixels(const QString& aText, TMarginUnit aUnit, const QLocale& aLocale) {
    const QString text = aText.trimmed();
    bool ok = false;
    if (aUnit == TMarginUnit::Millimetres) {
        const int32_t millimetres = text.toInt(&ok);
        // Whole millimetres lose precision: 96 pixels are shown as 25, and 25 is read back as 94.
        // KeptMarginPixels exists for this.
        return ok ? static_cast<int32_t>(std::lround(millimetres * PixelsPerMillimetre)) : 0;
    }
    const double inches = aLocale.toDouble(text, &ok);
    return ok ? static_cast<int32_t>(std::lround(inches * PixelsPerInchUnit)) : 0;
}

int32_t KeptMarginPixels(const QString& aText, const QString& aLoadedText, int32_t aLoadedPixels,
                         TMarginUnit aUnit, const QLocale& aLocale) {
    // With 96 loaded and shown as "25", an unchanged "25" returns 96, not 94.
    if (aText.trimmed() == aLoadedText.trimmed())
        return aLoadedPixels;
    return MarginPixels(aText, aUnit, aLocale);
}

QStringList ParseAcceptLanguage(const QString& aText, const TTagLookup& aKnownTag) {
    QStringList tags;
    for (const QString& part : aText.split(QLatin1Char(','))) {
        // Cuts the quality value off: " de;q=0.8" becomes "de". Empty parts, as between two
        // commas, are skipped.
        const QString tag = part.trimmed().section(QLatin1Char(';'), 0, 0).trimmed();
        if (tag.isEmpty())
            continue;
        const QString known = aKnownTag(tag);
        // Duplicates are looked for in the spelling aKnownTag returned, so two forms of one tag
        // that it spells alike are stored once, at the first position.
        if (!known.isEmpty() && !tags.contains(known, Qt::CaseInsensitive))
            tags.append(known);
    }
    return tags;
}

QString JoinAcceptLanguage(const QStringList& aTags) {
    QStringList kept;
    for (const QString& tag : aTags)
        if (!tag.trimmed().isEmpty())
            kept.append(tag.trimmed());
    return kept.join(QLatin1Char(','));
}

bool ValidContentTypeName(const QString& aName) {
    const qsizetype slash = aName.indexOf(QLatin1Char('/'));
    // "a/b" is the shortest name that passes; "/ab" and "ab/" fail on the position of the slash.
    return aName.size() > 2 && slash > 0 && slash < aName.size() - 1;
}

bool ValidStartupAddress(const QString& aText) {
    const QUrl url(aText.trimmed(), QUrl::StrictMode);
    // "about:blank" passes with a scheme and a path, while "example.com" has no scheme and fails.
    return url.isValid() && !url.scheme().isEmpty() && (!url.host().isEmpty() || !url.path().isEmpty());
}

QString StartupAddress(const QString& aText) {
    return aText.trimmed();
}

} // namespace HTTPConfigConversions
