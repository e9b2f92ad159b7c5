#pragma once

#include <QString>

class QTextDocument;

// Writes an editor's document as RTF that the program's own RTF reader takes back: fonts, sizes,
// colours, bold, italic, underline and strike-through, alignment, bulleted paragraphs and links (as
// HYPERLINK fields). Plain ASCII out: other characters as \u words without fallback characters.
[[nodiscard]] QString DocumentToRTF(const QTextDocument& aDocument);
