// The generic font families of a document whose settings name Windows faces that are not
// installed: each comes out as the family the desktop's fontconfig gives, so "monospace" is measured
// and drawn in a fixed-pitch family and "sans-serif" in a sans one, not in the serif default.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include "engine/css/DocumentFontNames.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/QtFontMeasurer.h"

using namespace Qt::StringLiterals;

namespace {

// The program's default settings, with faces no Linux desktop has under these names.
TDocumentFontNames WindowsSettings() {
    TDocumentFontNames::TGenericFonts generic;
    generic.Serif = u"Times New Roman"_s;
    generic.SansSerif = u"No Such Sans Face"_s;
    generic.Cursive = u"Comic Sans MS"_s;
    generic.Fantasy = u"Terminal"_s;
    generic.Monospace = u"No Such Mono Face"_s;
    generic.ShellDlg = u"MS Shell Dlg"_s;
    generic.ShellDlg2 = u"MS Shell Dlg 2"_s;
    return TDocumentFontNames(QFontDatabase::families(), u"Times New Roman"_s, generic);
}

QString FamilyOf(const TDocumentFontNames& aFonts, const QString& aDeclared) {
    int32_t index = -1;
    if (!aFonts.StrToFontName(aDeclared, index))
        return {};
    return aFonts.FontNameList().at(index);
}

// The advance of aText in the family a declared list gives, as the document's measurer takes it.
float Advance(const TDocumentFontNames& aFonts, const QString& aDeclared, const QString& aText) {
    int32_t index = -1;
    EXPECT_TRUE(aFonts.StrToFontName(aDeclared, index)) << aDeclared.toStdString();
    TQtFontMeasurer measurer(aFonts.FontNameList(), aFonts.DefaultFont(), 1.0f);
    TTextInfoKey key;
    key.FontNameIdx = index;
    key.FontSize = 16;
    TTextInfo info;
    info.FontNameIdx = index;
    info.FontSize_refr = 16;
    measurer.FillTextInfo(key, info);
    return measurer.TextWidth(info, 0, aText);
}

TEST(GenericFontFamilies, EveryGenericFamilyIsAnInstalledOne) {
    const TDocumentFontNames fonts = WindowsSettings();
    for (const QString& generic : {u"serif"_s, u"sans-serif"_s, u"monospace"_s, u"cursive"_s, u"fantasy"_s,
                                   u"helvetica"_s, u"ms shell dlg"_s, u"'MS Shell Dlg 2'"_s}) {
        SCOPED_TRACE(generic.toStdString());
        EXPECT_FALSE(FamilyOf(fonts, generic).isEmpty());
    }
    // A family the page names first still wins over the generic one after it.
    EXPECT_EQ(FamilyOf(fonts, u"'DejaVu Serif', monospace"_s), u"DejaVu Serif"_s);
}

TEST(GenericFontFamilies, MonospaceIsMeasuredFixedPitch) {
    const TDocumentFontNames fonts = WindowsSettings();
    const QString mono = FamilyOf(fonts, u"monospace"_s);
    EXPECT_TRUE(QFontInfo(QFont(mono)).fixedPitch()) << mono.toStdString();
    EXPECT_EQ(Advance(fonts, u"monospace"_s, u"iiiiiiii"_s), Advance(fonts, u"monospace"_s, u"WWWWWWWW"_s));
    // The serif default is no fixed-pitch face: the same texts differ there.
    EXPECT_LT(Advance(fonts, u"serif"_s, u"iiiiiiii"_s), Advance(fonts, u"serif"_s, u"WWWWWWWW"_s));
}

TEST(GenericFontFamilies, SansSerifIsASansFamily) {
    const TDocumentFontNames fonts = WindowsSettings();
    // The deps script installs the DejaVu and Liberation families, whose names say what they are.
    const QString sans = FamilyOf(fonts, u"sans-serif"_s);
    EXPECT_TRUE(sans.contains(u"Sans"_s)) << sans.toStdString();
    EXPECT_FALSE(sans.contains(u"Serif"_s) || sans.contains(u"Mono"_s)) << sans.toStdString();
    EXPECT_FALSE(QFontInfo(QFont(sans)).fixedPitch()) << sans.toStdString();
    EXPECT_NE(FamilyOf(fonts, u"serif"_s), sans);
    EXPECT_NE(FamilyOf(fonts, u"sans-serif"_s), FamilyOf(fonts, u"monospace"_s));
}

// A name that is installed is kept as the settings give it.
TEST(GenericFontFamilies, AnInstalledSettingIsKept) {
    TDocumentFontNames::TGenericFonts generic;
    generic.SansSerif = u"DejaVu Serif"_s;
    const TDocumentFontNames fonts(QFontDatabase::families(), u"DejaVu Sans"_s, generic);
    EXPECT_EQ(FamilyOf(fonts, u"sans-serif"_s), u"DejaVu Serif"_s);
}

} // namespace
