#pragma once

#include <cstdint>

#include <QString>

class TURI;

// The value parsers the CSS declaration readers share.

// "!important" at the end of a value: true when the value carries it (the value is then the text
// before the "!", trimmed). The last "!" outside quoted strings and parentheses counts; the
// declaration is invalid when anything but blanks and "important" in any case follows it, or when
// no value comes before it.
[[nodiscard]] bool ExtractImportant(QString& aValue, bool& aInvalid);
// The whole value is "inherit" in any case.
[[nodiscard]] bool IsInherit(const QString& aValue);
// aText resolved against aBaseURI; the empty text when it cannot be.
[[nodiscard]] QString ResolveCSSURI(const QString& aText, const TURI* aBaseURI);
// "none" gives the kind 1, "url(...)" with a non-empty address the kind 2 and the address (quotes
// removed); anything else the kind 0. aValue is trimmed.
void ParseCSSImageValue(QString& aValue, QString& aAddress, uint8_t& aKind);

// A position across and down (value and unit code each); keywords become percentages.
struct TBackgroundPosition {
    float ValueH = 0;
    uint8_t TypeH = 9;
    float ValueV = 0;
    uint8_t TypeV = 9;
};
// Reads one or two words of a background position into aPosition (which holds the caller's
// defaults); aTaken receives the number of characters read. False when the first word is not a
// position or a number without unit is refused.
[[nodiscard]] bool ParseBackgroundPosition(const QString& aText, TBackgroundPosition& aPosition,
                                           bool aLooseMode, int32_t& aTaken);

// A font size: a keyword code with the value 0, or a length that is not negative (a number without
// unit only in loose mode); the code 0 when the text is none.
void StrToFontSize(const QString& aText, uint8_t& aCode, bool aLooseMode, float& aValue);

// The kind of a content value (0 when it is none) and its text.
[[nodiscard]] uint8_t ParseContentValue(const QString& aValue, QString& aText);

// Cuts the next token off the front of aRest: a token that starts with "rgb(" (and, when
// aUrlGroups, "url(") in any case runs to its first ")"; any other to the first space.
[[nodiscard]] QString CutFrontToken(QString& aRest, bool aUrlGroups);
