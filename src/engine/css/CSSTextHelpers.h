#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// Text helpers of the engine's CSS and attribute readers. Positions are 1-based; 0 means none.
//
// An escape is a backslash followed by one to six hexadecimal digits (and one space after them,
// which belongs to the escape), or a backslash followed by any one character. The escape-aware
// helpers step over an escape as one unit, so no character inside it ever counts.

// The number of code units of the escape whose backslash stands at the 0-based aIndex.
[[nodiscard]] qsizetype CSSEscapeLength(QStringView aText, qsizetype aIndex);
[[nodiscard]] int32_t CSSCharPos(QChar c, QStringView aText);
[[nodiscard]] int32_t CSSCharPosFrom(QChar c, QStringView aText, int32_t aStart);
[[nodiscard]] int32_t CSSCharPos2From(QChar c1, QChar c2, QStringView aText, int32_t aStart);
[[nodiscard]] int32_t CSSLastCharPos(QChar c, QStringView aText);
[[nodiscard]] int32_t CSSLastCharPos2(QChar c1, QChar c2, QStringView aText);
[[nodiscard]] int32_t CSSLastCharPos3(QChar c1, QChar c2, QChar c3, QStringView aText);
// The first occurrence of aSub that starts outside an escape. After a partial match the search
// goes on at the character that failed (no backtracking); 0 for an empty text or substring.
[[nodiscard]] int32_t CSSTextPos(QStringView aSub, QStringView aText);
[[nodiscard]] QString ReplaceCSSChar(const QString& aText, QChar c, QChar aBy);
// Replaces c outside escapes, double- and single-quoted strings and "url(" ... ")" groups.
[[nodiscard]] QString ReplaceCSSCharOutsideStrings(const QString& aText, QChar c, QChar aBy);
// Every run of spaces (U+0020 only) becomes one space, except inside double- and single-quoted
// strings, which keep their text as written.
[[nodiscard]] QString CollapseSpacesOutsideStrings(const QString& aText);
// The 0-based indexes of the characters c that ReplaceCSSCharOutsideStrings replaces.
[[nodiscard]] std::vector<qsizetype> CSSCharIndexesOutsideStrings(QStringView aText, QChar c);
// Escapes become their characters: a hexadecimal escape the character of its code (a surrogate
// pair above U+FFFF; U+FFFD for 0, a surrogate or a code beyond U+10FFFF), any other escape the
// character escaped; a backslash at the very end is dropped.
[[nodiscard]] QString UnescapeCSSHex(QStringView aText);
// Comments are removed (an unterminated one removes the rest of the text), then line breaks, tabs
// and form feeds become spaces. A string still open at a line break is closed there, and an escaped
// line break inside a string is removed.
[[nodiscard]] QString StripCSSComments(const QString& aText);
void AppendWithoutCSSComments(const QString& aText, QString& aOut);

[[nodiscard]] QString ExpandTabs(const QString& aText);
// Starts and ends with the same quote character; a single quote character alone counts.
[[nodiscard]] bool IsQuoted(const QString& aText);
[[nodiscard]] bool IsWhiteSpaceOnly(const QString& aText);
[[nodiscard]] bool EndsWithSpace(const QString& aText);
[[nodiscard]] bool EndsWithNoBreakChar(const QString& aText);
[[nodiscard]] int32_t FindWhiteSpace(const QString& aText, int32_t aStart);
[[nodiscard]] int32_t LastCharIndex(QChar c, const QString& aText);
[[nodiscard]] int32_t LastIndexOfEither(QChar c1, QChar c2, const QString& aText);
[[nodiscard]] int32_t CountChar(QChar c, const QString& aText);
[[nodiscard]] int32_t CountChar2(QChar c1, QChar c2, const QString& aText);

// Trims every character up to U+0020 at both ends, control characters included.
[[nodiscard]] QString TrimControl(const QString& aText);
[[nodiscard]] QStringView TrimControl(QStringView aText);
// Lower-cases ASCII letters only.
[[nodiscard]] QString AsciiLower(const QString& aText);
[[nodiscard]] bool SameTextAscii(QStringView aA, QStringView aB);
[[nodiscard]] bool StartsTextAscii(QStringView aText, QStringView aPrefix);
