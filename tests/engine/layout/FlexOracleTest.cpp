// Flexible boxes checked against Chromium: small pages of flex containers (rows and columns, their
// reversed forms, growing and shrinking within minimum and maximum sizes, justify-content, auto
// margins, align-items and align-self with stretching, wrapping into lines with align-content,
// order, gaps, inline-flex and nested containers) are laid out by the own engine in its fake font
// and by Chromium in a font of the same metrics, and the border boxes of every element with an id
// must agree within a pixel.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"
#include "FakeFont.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Name is shown when the page fails, so it should say what the page tests. Body is the markup
// between the body tags, and the elements in it that are to be compared need an id.
struct TFlexPage {
    const char* Name;
    const char16_t* Body;
};

// The sheet every page shares: items of a fixed height unless they say otherwise.
constexpr const char16_t* Sheet = u".i{height:20px}";

// Expected boxes are not written down; Chromium supplies them, so a new page is just a new entry.
// Some pages by their numbers: in "grow-from-content-basis" the bases 40, 20 and 30 leave 210 of
// 300, shared 1 : 3 into 52.5 and 157.5, giving widths of 92.5, 177.5 and 30. In
// "shrink-in-proportion-to-basis" the items are 100 too wide and shrink by weights of 200, 300 and
// 100, to 166.67, 50 and 83.33. In "order" the row reads c, b, a, d, as equal orders keep their
// source order.
const TFlexPage Pages[] = {
    {"row-of-fixed-items",
     u"<div id=f style='display:flex;width:300px'><div id=a class=i style='width:50px'></div><div id=b "
     u"class=i style='width:60px;height:30px'></div><div id=c class=i style='width:70px'></div></div>"},
    {"row-of-text-items",
     u"<div id=f style='display:flex;width:300px'><div id=a>aaa</div><div id=b>bb bbbb</div><div "
     u"id=c style='padding:0 5px;margin-left:3px;border:2px solid'>c</div></div>"},
    {"grow-from-zero-basis",
     u"<div id=f style='display:flex;width:300px'><div id=a class=i style='flex:1'></div><div id=b class=i "
     u"style='flex:2'></div></div>"},
    {"grow-from-content-basis",
     u"<div id=f style='display:flex;width:300px'><div id=a class=i style='flex:1 1 auto;width:40px'></div>"
     u"<div id=b class=i style='flex-grow:3;flex-basis:20px'></div><div id=c class=i style='width:30px'>"
     u"</div></div>"},
    {"grow-clamped-by-max-width",
     u"<div id=f style='display:flex;width:300px'><div id=a class=i style='flex:1;max-width:50px'></div><div "
     u"id=b class=i style='flex:1'></div><div id=c class=i style='flex:2'></div></div>"},
    {"shrink-in-proportion-to-basis",
     u"<div id=f style='display:flex;width:300px'><div id=a class=i style='width:200px'></div><div id=b "
     u"class=i style='width:100px;flex-shrink:3'></div><div id=c class=i style='width:100px'></div></div>"},
    {"shrink-clamped-by-min-width",
     u"<div id=f style='display:flex;width:200px'><div id=a class=i style='width:200px;min-width:150px'>"
     u"</div><div id=b class=i style='width:200px'></div></div>"},
    {"shrink-stops-at-the-longest-word",
     u"<div id=f style='display:flex;width:100px'><div id=a>aaaaaaaa bb</div><div id=b>cccccccc "
     u"dd</div></div>"},
    {"python-manual-body-and-sidebar",
     u"<div id=f style='display:flex'><div id=a style='float:left;width:100%'><div id=b "
     u"style='margin-left:230px;height:40px'></div></div><div id=s style='width:230px;height:60px'>"
     u"</div></div>"},
    // The manual's sidebar follows the body and is pulled back over the body's margin by a margin
    // of -100 %: the items' outer widths leave room, and nothing shrinks.
    {"sidebar-pulled-back-by-a-negative-margin",
     u"<div id=f style='display:flex'><div id=a style='float:left;width:100%'><div id=b "
     u"style='margin-left:230px;height:40px'><p id=p>aa bb</p></div></div><div id=s style='float:none;"
     u"width:230px;margin-left:-100%;height:60px;position:sticky;top:0'>ss</div></div>"},
    {"blocks-inside-items",
     u"<div id=f style='display:flex;width:300px;padding:5px'><div id=a style='width:100px;padding:3px'><div "
     u"id=a1 style='height:10px;margin:4px'></div><p id=a2>aa</p></div><div id=b style='flex:1'><div id=b1 "
     u"style='height:10px;margin-left:20px'></div></div></div>"},
    {"justify-content",
     u"<div id=e style='display:flex;width:200px;justify-content:flex-end'><div id=e1 class=i "
     u"style='width:40px'></div><div id=e2 class=i style='width:40px'></div></div>"
     u"<div id=c style='display:flex;width:200px;justify-content:center'><div id=c1 class=i "
     u"style='width:40px'></div><div id=c2 class=i style='width:40px'></div></div>"
     u"<div id=b style='display:flex;width:200px;justify-content:space-between'><div id=b1 class=i "
     u"style='width:40px'></div><div id=b2 class=i style='width:40px'></div><div id=b3 class=i "
     u"style='width:40px'></div></div>"
     u"<div id=a style='display:flex;width:200px;justify-content:space-around'><div id=a1 class=i "
     u"style='width:40px'></div><div id=a2 class=i style='width:40px'></div></div>"
     u"<div id=v style='display:flex;width:200px;justify-content:space-evenly'><div id=v1 class=i "
     u"style='width:40px'></div><div id=v2 class=i style='width:40px'></div></div>"},
    {"auto-margins",
     u"<div id=f style='display:flex;width:300px;height:100px'><div id=a class=i style='width:40px'></div>"
     u"<div id=b class=i style='width:40px;margin-left:auto'></div><div id=c style='width:40px;height:40px;"
     u"margin:auto'></div></div>"},
    {"align-items-and-self",
     u"<div id=f style='display:flex;width:300px;height:80px;align-items:center'><div id=a "
     u"style='width:40px;height:20px'></div><div id=b style='width:40px;height:20px;align-self:flex-end'>"
     u"</div><div id=c style='width:40px;align-self:stretch'></div><div id=d style='width:40px;height:20px;"
     u"align-self:flex-start'></div></div>"},
    {"stretch-to-the-tallest-item",
     u"<div id=f style='display:flex;width:300px;align-items:stretch'><div id=a style='width:40px'></div>"
     u"<div id=b style='width:40px;height:50px;margin:5px 0'></div><div id=c style='width:40px;"
     u"max-height:30px'></div><div id=d style='width:40px;padding:4px'>aa</div></div>"},
    {"column-stacks-without-collapsing-margins",
     u"<div id=f style='display:flex;flex-direction:column;width:200px'><div id=a class=i "
     u"style='margin:10px 0'></div><div id=b class=i style='margin:10px 0'></div><div id=c>aa "
     u"bb</div></div>"},
    {"column-grows-and-justifies",
     u"<div id=f style='display:flex;flex-direction:column;width:200px;height:200px'><div id=a class=i>"
     u"</div><div id=b style='flex:1'></div><div id=c class=i></div></div><div id=g "
     u"style='display:flex;flex-direction:column;height:100px;justify-content:center'><div id=g1 "
     u"class=i></div><div id=g2 class=i></div></div>"},
    {"column-aligns-across",
     u"<div id=f style='display:flex;flex-direction:column;width:200px;align-items:center'><div "
     u"id=a>aaa</div><div id=b style='align-self:flex-end'>bb</div><div id=c style='align-self:stretch'>c"
     u"</div></div>"},
    {"reversed-row-and-column",
     u"<div id=r style='display:flex;flex-direction:row-reverse;width:200px'><div id=r1 class=i "
     u"style='width:40px'></div><div id=r2 class=i style='width:50px'></div></div><div id=c "
     u"style='display:flex;flex-direction:column-reverse;height:100px'><div id=c1 class=i></div><div "
     u"id=c2 style='height:30px'></div></div>"},
    {"order",
     u"<div id=f style='display:flex;width:300px'><div id=a class=i style='width:40px;order:2'></div><div "
     u"id=b class=i style='width:40px'></div><div id=c class=i style='width:40px;order:-1'></div><div id=d "
     u"class=i style='width:40px;order:2'></div></div>"},
    {"wrap-into-lines",
     u"<div id=f style='display:flex;flex-wrap:wrap;width:250px'><div id=a class=i style='width:100px'>"
     u"</div><div id=b style='width:100px;height:30px'></div><div id=c class=i style='width:100px'></div>"
     u"<div id=d class=i style='width:100px;flex-grow:1'></div><div id=e class=i style='width:60px'></div>"
     u"</div>"},
    {"wrap-with-gaps",
     u"<div id=f style='display:flex;flex-flow:row wrap;width:250px;gap:10px 20px'><div id=a class=i "
     u"style='width:100px'></div><div id=b class=i style='width:100px'></div><div id=c class=i "
     u"style='width:100px'></div></div><div id=g style='display:flex;column-gap:15px;width:250px'><div "
     u"id=g1 class=i style='flex:1'></div><div id=g2 class=i style='flex:1'></div></div>"},
    {"wrap-reverse",
     u"<div id=f style='display:flex;flex-wrap:wrap-reverse;width:250px;align-items:flex-start'><div id=a "
     u"class=i style='width:100px'></div><div id=b style='width:100px;height:30px'></div><div id=c class=i "
     u"style='width:100px'></div></div>"},
    {"align-content",
     u"<div id=s style='display:flex;flex-wrap:wrap;width:250px;height:200px;align-content:space-between'>"
     u"<div id=s1 class=i style='width:100px'></div><div id=s2 class=i style='width:100px'></div><div "
     u"id=s3 class=i style='width:100px'></div></div><div id=c style='display:flex;flex-wrap:wrap;"
     u"width:250px;height:100px;align-content:center'><div id=c1 class=i style='width:200px'></div><div "
     u"id=c2 class=i style='width:200px'></div></div><div id=t style='display:flex;flex-wrap:wrap;"
     u"width:250px;height:100px'><div id=t1 style='width:200px'></div><div id=t2 class=i "
     u"style='width:200px'></div></div>"},
    {"container-edges",
     u"<div id=f style='display:flex;width:300px;padding:10px 20px;border:3px solid;margin:7px'><div id=a "
     u"class=i style='flex:1;margin:4px;padding:2px;border:1px solid'></div><div id=b class=i "
     u"style='width:50px'></div></div><div id=n>aa</div>"},
    {"inline-flex-shrinks-to-its-items",
     u"<div id=d><span id=f style='display:inline-flex;vertical-align:top'><span id=a class=i "
     u"style='width:30px'></span><span id=b style='width:40px;height:10px'></span></span></div>"},
    {"nested-containers",
     u"<div id=f style='display:flex;width:300px'><div id=a style='display:flex;flex-direction:column;"
     u"flex:1'><div id=a1 class=i></div><div id=a2 class=i style='width:30px'></div></div><div id=b "
     u"style='width:100px;height:60px'></div></div>"},
};

// Builds the same page for both sides, apart from aFontFace: Chromium needs the rule that loads
// the font F, while the own engine is handed a font object and gets an empty string. Whatever else
// is changed here reaches both sides, which keeps the comparison fair.
QString PageText(const TFlexPage& aPage, const QString& aFontFace) {
    // The doctype keeps Chromium out of quirks mode, where some sizes are worked out differently.
    // The default margins of body and p are not reset, so the engine's own defaults are compared
    // too: a wrong body margin would shift every box of a page.
    return u"<!DOCTYPE html><html><head><title>t</title><style>"_s + aFontFace + u"*{font:16px F} "_s +
           QString::fromUtf16(Sheet) + u"</style></head><body>"_s + QString::fromUtf16(aPage.Body) +
           u"</body></html>"_s;
}

// A box line has the form "tag#id x y width height", and the # appears only when the element has
// an id. So "div#a 8 8 50 20" is kept, while the line of html or body, which have no id here, is
// dropped.
QStringList WithId(const QStringList& aLines) {
    QStringList lines;
    for (const QString& line : aLines)
        if (line.contains(u'#'))
            lines << line;
    // The lines keep the order they came in, so both sides can be filtered separately and still be
    // set against each other.
    return lines;
}

// All pages go to Chromium in one run, then the own engine lays them out one by one and each pair
// of box lists is compared. What the comparison needs, the font, the folder and Chromium's answer,
// is asserted and ends the test when it fails; a page that disagrees is only recorded, so the
// others are still checked.
TEST(FlexOracleTest, FlexContainersAgreeWithChromium) {
    // Fetched once and put into the text of each page for Chromium.
    const QString fontFace = TChromiumBoxes::FakeFontFace();
    // Without the rule Chromium would fall back to another font, and the pages sized by their text
    // would differ for no fault of the layout. The message gives the path where the font file is
    // expected.
    ASSERT_FALSE(fontFace.isEmpty()) << TestPath(FAKE_FONT_FILE).toStdString();
    // Working folder for the Chromium run; it is removed with its contents when the test ends, so
    // nothing that Run puts there can be looked at afterwards.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList texts;
    // Filled in the order of Pages, so one index finds a page, its text and Chromium's boxes in
    // the three lists.
    for (const TFlexPage& page : Pages)
        texts << PageText(page, fontFace);
    QList<QStringList> chromium;
    QString error;
    // Has to be an ASSERT: after a failed run chromium may hold no entry for a page, and the loop
    // below reads chromium[i] without checking.
    ASSERT_TRUE(TChromiumBoxes::Run(texts, folder.path(), chromium, error)) << error.toStdString();
    // Counts by index, not by element, because it needs the name, the markup and Chromium's lines
    // of the same page.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(Pages[i].Name);
        // A new font for each page, declared before the dump that gets a pointer to it, so that it
        // outlives the dump. The pages use 16 px throughout, where the scale is 1: a character is
        // 8 wide, so "aaa" takes 24.
        TFakeFont font(true); // the font file's metrics at every size
        // Laid out from the same body and sheet as Chromium's page, with an empty font face since
        // &font does the measuring.
        const TBoxDump dump(PageText(Pages[i], QString()), 800, 600, 0, true, nullptr, &font);
        const QStringList own = WithId(dump.Lines());
        // Filtered in the same way as the own lines; if just one side kept its html and body
        // lines, the lists would not match even with equal boxes.
        const QStringList other = WithId(chromium[i]);
        // The boxes need not be equal to the last digit: shares such as 166.67 may be rounded
        // differently by the two engines. On failure both lists are printed in full, one above the
        // other, so the item that moved can be found by its id.
        EXPECT_TRUE(TChromiumBoxes::Agree(own, other)) << "own:      " << own.join(u"; "_s).toStdString()
                                                       << "\nchromium: " << other.join(u"; "_s).toStdString();
    }
}

} // namespace
