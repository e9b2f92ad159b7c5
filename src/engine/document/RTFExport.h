#pragma once

#include <cstdint>

#include <QString>

class TDocumentFontNames;
class TElement;

// A document as RTF text, for the rich-text editor: the header, a font table and a colour table
// of what the text uses, then the tree from the HTML element. Text, line breaks, the B, I, S and
// U styles, DIV alignment and paragraphs, and list items, bulleted or numbered as their list is,
// are written; everything else passes its children on. Engine thread, over a tree that is not
// changing.
class TRTFExport {
public:
    // Empty without an HTML element.
    [[nodiscard]] static QString AsRTF(const TElement* aHTML, const TDocumentFontNames& aFonts);
    // The colour table's entry of a colour text: a hexadecimal TColor value read from its last
    // eight characters (red in bits 0-7, green 8-15, blue 16-23); a text that is not all
    // hexadecimal digits gives black.
    [[nodiscard]] static QString ColorTableEntry(const QString& aColor);
};
