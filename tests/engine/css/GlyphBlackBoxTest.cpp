/*
 * Asks GetGlyphBlackBox for the ink boxes of single characters in fonts of a known pixel size, and
 * checks their bounds, their growth with the font and the zero box of characters without ink.
 */
#include "engine/css/GlyphBlackBox.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

QFont PixelFont(const QString& aFamily, int aPixels) {
    QFont font(aFamily);
    // A pixel size makes the em exact whatever the screen's resolution, so bounds such as 16 hold.
    font.setPixelSize(aPixels);
    return font;
}

TEST(GlyphBlackBoxTest, InkOfACapitalIsWithinItsEmAndGrowsWithTheFont) {
    const TGlyphBlackBox small = GetGlyphBlackBox(PixelFont(u"DejaVu Sans"_qs, 16), u'W');
    const TGlyphBlackBox large = GetGlyphBlackBox(PixelFont(u"DejaVu Sans"_qs, 64), u'W');
    // A capital's ink is most of its em high but never taller than the em.
    EXPECT_GT(small.Height, 8);
    EXPECT_LE(small.Height, 16);
    EXPECT_GT(small.Width, 8);
    // 64 is four times 16, so one pixel of rounding in the small box becomes four here.
    EXPECT_NEAR(large.Height, small.Height * 4, 4);
    EXPECT_NEAR(large.Width, small.Width * 4, 4);
}

TEST(GlyphBlackBoxTest, NoInkGivesAnEmptyBox) {
    const QFont font = PixelFont(u"DejaVu Sans"_qs, 16);
    for (const QChar c : {QChar(u' '), QChar(u'\t'), QChar(0xE000) /* private use: no glyph */}) {
        const TGlyphBlackBox box = GetGlyphBlackBox(font, c);
        EXPECT_EQ(box.Width, 0) << int(c.unicode());
        EXPECT_EQ(box.Height, 0) << int(c.unicode());
    }
}

TEST(GlyphBlackBoxTest, ALowerCaseLetterWithoutAscenderIsShorterThanACapital) {
    const QFont font = PixelFont(u"Liberation Serif"_qs, 32);
    EXPECT_LT(GetGlyphBlackBox(font, u'x').Height, GetGlyphBlackBox(font, u'X').Height);
}

} // namespace
