#pragma once

#include <QString>
#include <QStringList>

class TDocumentFontNames;
class TNodeExt;

// The four style tables of the DOM inspector for one node: specified, computed, used and actual,
// each a list of labels and a parallel list of values appended line by line (nothing is cleared).
// The fonts are the node's document's, to name its font family. Engine thread.
class TStyleReportText {
public:
    static void GetSpecifiedStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL,
                                        QStringList& aPropertiesSL, const TDocumentFontNames& aFonts);
    static void GetComputedStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL,
                                       QStringList& aPropertiesSL, const TDocumentFontNames& aFonts);
    static void GetUsedStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL, QStringList& aPropertiesSL,
                                   const TDocumentFontNames& aFonts);
    static void GetActualStyleAsText(const TNodeExt& aNode, QStringList& aNamesSL, QStringList& aPropertiesSL,
                                     const TDocumentFontNames& aFonts);
    // The computed font family's name, quoted.
    [[nodiscard]] static QString GetComputedFontFamilyAsString(const TNodeExt& aNode,
                                                               const TDocumentFontNames& aFonts);
};
