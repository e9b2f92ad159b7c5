#pragma once

#include <QString>
#include <QStringList>

class TElement;

// A document as RTF text, for the rich-text editor: the header, the font table and the colour table
// the tree's nodes collect, then the nodes' own RTF from the HTML element down. Engine thread, over a
// tree that is not changing.
class TRTFExport {
public:
    // Empty without an HTML element or when a node's conversion fails. aFontNames are the
    // document's font families, which the texts' fonts index (aDefaultFont for a family it does
    // not have); a signature document keeps its signature block.
    [[nodiscard]] static QString AsRTF(TElement* aHTML, const QStringList& aFontNames = {},
                                       const QString& aDefaultFont = {}, bool aIsSignatureHTML = false);
    // The colour table's entry of a colour text: a hexadecimal TColor value read from its last
    // eight characters (red in bits 0-7, green 8-15, blue 16-23); a text that is not all
    // hexadecimal digits gives black.
    [[nodiscard]] static QString ColorTableEntry(const QString& aColor);
};
