#pragma once

#include <cstdint>

#include <QHash>
#include <QString>
#include <QStringList>

// The fonts a document may draw with: the installed family names (FontNameList, whose 1-based
// positions the font-family declarations store), the default font and the fonts behind the generic
// families, each a family fontconfig gives when the one named is not installed. Filled once, then
// only read.
class TDocumentFontNames {
public:
    struct TGenericFonts {
        QString Serif;
        QString SansSerif; // also "helvetica"
        QString Cursive;
        QString Fantasy;
        QString Monospace;
        QString ShellDlg;
        QString ShellDlg2;
    };

    TDocumentFontNames() = default;
    TDocumentFontNames(QStringList aFontNameList, QString aDefaultFont, TGenericFonts aGenericFonts);

    [[nodiscard]] const QStringList& FontNameList() const { return FFontNameList; }
    [[nodiscard]] const QString& DefaultFont() const { return FDefaultFont; }

    // The index in FontNameList of the first installed family of a comma-separated family list
    // (entries trimmed, quotes removed, letter case ignored, generic names replaced by the
    // document's fonts); false when none is installed.
    [[nodiscard]] bool StrToFontName(const QString& aFamilies, int32_t& aIndex) const;

private:
    [[nodiscard]] int32_t IndexOf(const QString& aLowerName) const;

    QStringList FFontNameList;
    QString FDefaultFont;
    TGenericFonts FGeneric;
    QHash<QString, int32_t> FIndexByLowerName;
};
