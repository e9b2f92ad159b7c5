#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// The escaping of vCard value text: "\n" (or "\N") a line break, "\," "\;" "\\" the character.
namespace VCardValue {

// The lines of one value text, escapes resolved (an unknown escape and a last lone backslash are
// dropped); false when the text is empty or no line came out.
[[nodiscard]] bool UnescapeValue(const QString& aText, QStringList& aLines);
// Every non-empty item's lines, appended in order to the emptied list; false when none came out.
[[nodiscard]] bool UnescapeValueList(const QStringList& aItems, QStringList& aLines);
// A backslash before every ",", ";" and "\"; line breaks stay.
[[nodiscard]] QString EscapeValue(const QString& aText);
// Each line escaped, joined by "\n".
[[nodiscard]] QString EscapeValueLines(const QStringList& aLines);
// The pieces between unescaped separators, escapes kept inside them; every piece counts, so an
// empty text gives one empty piece.
[[nodiscard]] QStringList SplitValue(const QString& aText, QChar aSeparator);
[[nodiscard]] QString JoinValues(const QStringList& aItems, QChar aSeparator);

// "=XX" escapes undone; a soft break ("=" before a line break) joins its lines.
[[nodiscard]] QByteArray DecodeQuotedPrintable(const QString& aText);
// aBytes as UTF-8, else as Latin-1, which keeps every byte of an old single-byte code page. A
// sequence cut short at the end counts as no UTF-8.
[[nodiscard]] QString DecodeUTF8OrLatin1(const QByteArray& aBytes);
// aBytes in the named character set; bytes it cannot hold, or a name nobody knows, are read as if
// no character set were named.
[[nodiscard]] QString DecodeCharset(const QByteArray& aBytes, const QString& aCharset);

} // namespace VCardValue
