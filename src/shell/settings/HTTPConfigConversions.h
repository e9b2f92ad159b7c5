#pragma once

#include <cstdint>
#include <functional>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

class TEngineSettingsAccess;

// How the own engine's settings dialog turns stored settings into its controls' choices and back.
// Every conversion is a pair: the choice for a stored value and the value of a choice.
namespace HTTPConfigConversions {

// A named setting of the type asked for; aFallback (empty text) when it is unknown or of another
// type.
[[nodiscard]] int32_t IntSetting(TEngineSettingsAccess& aHub, QStringView aName, int32_t aFallback);
[[nodiscard]] bool BoolSetting(TEngineSettingsAccess& aHub, QStringView aName, bool aFallback);
[[nodiscard]] QString StringSetting(TEngineSettingsAccess& aHub, QStringView aName);

// A list index for a stored number: the number when it is a valid index of aCount items, else 0.
[[nodiscard]] int32_t IndexOr0(int32_t aValue, int32_t aCount);

// Cache size: "None" and 8 to 512 MiB. A stored size that is none of them has no choice (-1): the
// dialog then offers it as it is, so that confirming keeps it.
inline constexpr int32_t CacheSizeChoices = 8;
[[nodiscard]] int32_t CacheSizeIndex(int64_t aBytes);
[[nodiscard]] int64_t CacheSizeBytes(int32_t aIndex);
// The text of a size that is not one of the choices: whole MiB, else bytes.
[[nodiscard]] QString OddCacheSizeText(int64_t aBytes);

// History depth: 0 to 5, 10, 15, 20.
[[nodiscard]] int32_t HistoryDepthIndex(int32_t aDepth);
[[nodiscard]] int32_t HistoryDepthValue(int32_t aIndex);

// Cookie lifetime in days: twelve numbers, then "Default" (no limit of the program's own).
inline constexpr int32_t CookieLifetimeNoLimit = 2147483647;
[[nodiscard]] int32_t CookieLifetimeIndex(int32_t aDays);
[[nodiscard]] int32_t CookieLifetimeDays(int32_t aIndex);

// Minimum font size: "None", then 7 to 20; "None" stores 6.
[[nodiscard]] int32_t MinimumFontIndex(int32_t aHeight);
[[nodiscard]] int32_t MinimumFontHeight(int32_t aIndex);

// Pixels per inch: "Default" (index 0), then the listed resolutions. A custom value that is not
// listed shows "Default".
inline constexpr int32_t PPIChoices[] = {48, 72, 96, 150, 192, 300, 600, 1200, 2400};
[[nodiscard]] int32_t PPIIndex(bool aUseCustom, int32_t aPPI);
// The resolution of a listed choice (index 1 and up).
[[nodiscard]] int32_t PPIOfIndex(int32_t aIndex);

// Read time-out: whole seconds shown (1 to 600), milliseconds stored.
[[nodiscard]] int32_t TimeoutSeconds(int32_t aMilliseconds);
[[nodiscard]] int32_t TimeoutMilliseconds(int32_t aSeconds);

// New tab: item 0 the start page (0), item 1 a blank page (2), item 2 the speed dial (1).
[[nodiscard]] int32_t NewTabItem(int32_t aValue);
[[nodiscard]] int32_t NewTabValue(int32_t aItem);

// Default engine: 0 own, 1 IE, 2 Chromium. A portable copy stores Chromium for IE.
[[nodiscard]] int32_t EngineIndex(int32_t aValue);
[[nodiscard]] int32_t EngineValue(int32_t aIndex, bool aPortable);

// Speed dial: columns and rows 1 to 10 as index 0 to 9; the rest limited to their ranges.
[[nodiscard]] int32_t GridIndex(int32_t aCount);
[[nodiscard]] int32_t Clamped(int32_t aValue, int32_t aLowest, int32_t aHighest);
// Background: 1 colour, 2 image, anything else the default (0).
[[nodiscard]] int32_t BackgroundType(int32_t aValue);

// Printing positions: two of title, time and page number may not share a shown position.
[[nodiscard]] bool PositionConflict(int32_t aTitle, int32_t aTime, int32_t aPage);

// Margins: pixels at 96 dots per inch, shown in millimetres (whole) or inches (two decimals in the
// locale's form). Text that is no number stores 0.
enum class TMarginUnit { Millimetres, Inches };
[[nodiscard]] TMarginUnit MarginUnitOf(const QLocale& aLocale);
// What a margin box accepts while typing: up to two digits of millimetres, or inches as up to one
// digit, the locale's decimal point and up to two digits.
[[nodiscard]] QString MarginPattern(TMarginUnit aUnit, const QLocale& aLocale);
[[nodiscard]] QString MarginText(int32_t aPixels, TMarginUnit aUnit, const QLocale& aLocale);
[[nodiscard]] int32_t MarginPixels(const QString& aText, TMarginUnit aUnit, const QLocale& aLocale);
// The margin to store: the loaded pixels while the text is the one shown for them, so that a
// margin the user left alone never drifts by rounding.
[[nodiscard]] int32_t KeptMarginPixels(const QString& aText, const QString& aLoadedText,
                                       int32_t aLoadedPixels, TMarginUnit aUnit, const QLocale& aLocale);

// Accept-Language: the tags of a stored list that aKnownTag spells (empty for an unknown one), in
// order, each once; quality values dropped.
using TTagLookup = std::function<QString(const QString& aTag)>;
[[nodiscard]] QStringList ParseAcceptLanguage(const QString& aText, const TTagLookup& aKnownTag);
[[nodiscard]] QString JoinAcceptLanguage(const QStringList& aTags);

// A content-type name: longer than two characters, with a character before and after its first "/".
[[nodiscard]] bool ValidContentTypeName(const QString& aName);

// A start-up address: a scheme and a host or a path. Stored trimmed, in the case typed.
[[nodiscard]] bool ValidStartupAddress(const QString& aText);
[[nodiscard]] QString StartupAddress(const QString& aText);

} // namespace HTTPConfigConversions
