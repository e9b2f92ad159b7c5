// Table layout checked against Chromium: small table pages (cells sized by boxes of fixed sizes, or
// by text in a font of fixed metrics) are laid out by the own engine and by Chromium's probe, and
// the border boxes of every element with an id must agree within a pixel. A page whose result the
// engine gives differently on purpose names the reason and its own boxes instead.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Turns a list of small HTML bodies into one test that lays each out twice and compares the
// resulting box lines. PageText() wraps a body into a whole page, TChromiumBoxes::Run() takes all
// pages in one call, and TBoxDump then lays them out one at a time. WithId() cuts both results
// down to the elements that carry an id. Page text, Chromium result and entry in Pages belong
// together by index alone, so the order of Pages has to be kept through all steps. Whether
// Intended is set decides which of two checks a page gets.
struct TTablePage {
    // Goes into the trace of a failure, so it should be unique in Pages: it is how a reader finds
    // the page that disagreed.
    const char* Name;
    // Only what stands inside the body element; PageText() adds the rest. The ids in it choose
    // what is checked. The page vertical-align, for example, gives ids to the three inner boxes
    // and none to the table or its cells, so their places within the cells are compared and the
    // cells themselves are not.
    const char16_t* Body;
    // Being set is what switches a page from the comparison with Chromium to the one with
    // OwnBoxes, and the text is printed when that one fails. Null, the default, means that
    // Chromium's result counts.
    const char* Intended = nullptr;
    // Has to be set together with Intended and is not read without it. The entries are the lines
    // of the own dump joined by "; ", each with tag, id, x, y, width and height. In fixed-colspan
    // the 200 pixels of cell a give its two columns 100 each, and with the spacing of 2 between
    // them the cell is 202 wide. Cell b starts at 10 + 202 + 2 = 214 and gets what is left of 300
    // after four spacings and those columns: 300 - 8 - 200 = 92.
    const char16_t* OwnBoxes = nullptr;
};

// Cells without padding unless a page says so, so that the pages test the table, not the
// user-agent padding of cells.
const TTablePage Pages[] = {
    // A negative indent moves the first line left out of the cell; it does not widen the cell.
    {"negative-text-indent",
     u"<table id=t><tr><td id=a style='text-indent:-20px'>aaa bbb</td><td id=b>cc</td></tr></table>"},
    // Text of a size whose glyphs are fractions of a pixel wide sizes its column exactly.
    {"fractional-text-widths",
     u"<table id=t style='font-size:13px'><tr><td id=a>abc defg</td><td id=b>h</td></tr><tr><td id=c>"
     u"ij</td><td id=d>klmno</td></tr></table>"},
    {"fixed-first-row",
     u"<table id=t style='table-layout:fixed;width:400px'><tr><td id=a style='width:100px'>"
     u"</td><td id=b></td></tr><tr><td id=c></td><td id=d style='width:300px'></td></tr></table>"},
    {"fixed-spacing-border",
     u"<table id=t style='table-layout:fixed;width:400px;border:3px solid;border-spacing:5px'><tr>"
     u"<td id=a style='width:50px;height:20px'></td><td id=b></td><td id=c></td></tr></table>"},
    {"fixed-colspan",
     u"<table id=t style='table-layout:fixed;width:300px'><tr><td id=a colspan=2 "
     u"style='width:200px;height:5px'></td><td id=b></td></tr><tr><td id=c></td><td id=d></td>"
     u"<td id=e></td></tr></table>",
     "a spanning first-row cell's border box is shared over its columns without the spacing between them",
     u"table#t 8 8 300 11; td#a 10 10 202 5; td#b 214 10 92 5; td#c 10 17 100 0; td#d 112 17 100 0; "
     u"td#e 214 17 92 0"},
    {"fixed-col-element", u"<table id=t style='table-layout:fixed;width:300px'><col style='width:60px'><tr>"
                          u"<td id=a style='height:4px'></td><td id=b></td></tr></table>"},
    {"auto-content", u"<table id=t><tr><td id=a><div style='width:120px;height:8px'></div></td><td id=b><div "
                     u"style='width:40px;height:16px'></div></td></tr></table>"},
    {"auto-nested-preferred",
     u"<table id=t><tr><td id=a><table id=n><tr><td id=b><div style='float:left;width:100px;height:8px'>"
     u"</div><div style='float:left;width:100px;height:8px'></div></td></tr></table></td></tr></table>"},
    {"auto-wider-table", u"<table id=t style='width:400px'><tr><td id=a><div style='width:120px;height:8px'>"
                         u"</div></td><td id=b><div style='width:40px;height:8px'></div></td></tr></table>"},
    {"auto-cell-widths", u"<table id=t style='width:300px'><tr><td id=a style='width:50px;height:10px'></td>"
                         u"<td id=b style='width:100px'></td></tr></table>"},
    {"percentage-cells", u"<table id=t style='width:400px;border-spacing:0'><tr><td id=a "
                         u"style='width:25%;height:5px'></td><td id=b style='width:75%'></td></tr></table>"},
    {"percentage-table",
     u"<table id=t style='width:50%'><tr><td id=a><div style='width:30px;height:6px'></div>"
     u"</td><td id=b><div style='width:90px;height:6px'></div></td></tr></table>"},
    {"rowspan-grows-rows",
     u"<table id=t style='width:300px'><tr><td id=a style='width:50px;height:10px'></td><td id=b></td></tr>"
     u"<tr><td id=c rowspan=2 style='height:60px'></td><td id=d></td></tr><tr><td id=e></td></tr></table>",
     "a spanning cell grows empty rows equally, not only the last",
     u"table#t 8 8 300 76; td#a 10 10 50 10; td#b 62 10 244 10; td#c 10 22 50 60; td#d 62 22 244 29; "
     u"td#e 62 53 244 29"},
    // The boxes that place the background images of rows and row groups.
    {"row-and-group-boxes",
     u"<table id=t style='border-spacing:4px;border:2px solid'><tbody id=g><tr id=r1><td id=a "
     u"style='width:20px;height:8px'></td><td id=b style='width:30px'></td></tr><tr id=r2><td id=c "
     u"colspan=2 style='height:6px'></td></tr></tbody></table>"},
    {"table-height", u"<table id=t style='height:100px;border-spacing:0'><tr id=r1><td id=a "
                     u"style='width:50px'></td></tr><tr id=r2><td id=b></td></tr></table>"},
    {"row-height-and-content", u"<table id=t style='width:300px'><tr id=r style='height:40px'><td id=a>"
                               u"<div style='height:60px'></div></td></tr></table>"},
    {"vertical-align",
     u"<table style='border-spacing:0'><tr><td style='height:40px;vertical-align:top'><div "
     u"id=x style='width:20px;height:10px'></div></td><td style='vertical-align:middle'><div "
     u"id=y style='width:20px;height:10px'></div></td><td style='vertical-align:bottom'><div "
     u"id=z style='width:20px;height:10px'></div></td></tr></table>"},
    {"caption-top", u"<table id=t style='width:200px'><caption id=c style='height:20px'></caption><tr><td "
                    u"id=a style='height:30px'></td></tr></table>"},
    {"caption-bottom",
     u"<table id=t style='width:200px'><caption id=c style='height:20px;caption-side:bottom'>"
     u"</caption><tr><td id=a style='height:30px'></td></tr></table><div id=n style='height:5px'></div>"},
    {"centred", u"<table id=t style='width:200px;margin:0 auto'><tr><td id=a style='height:5px'></td></tr>"
                u"</table>"},
    {"cell-padding", u"<table id=t><tr><td id=a style='padding:4px 6px'><div style='width:30px;height:10px'>"
                     u"</div></td></tr></table>"},
    {"table-padding-border", u"<table id=t style='padding:5px;border:2px solid;width:200px'><tr><td id=a "
                             u"style='height:10px'></td></tr></table>"},
    {"head-foot-order",
     u"<table id=t style='border-spacing:0'><tfoot id=f><tr><td "
     u"style='width:10px;height:5px'></td></tr></tfoot>"
     u"<tbody id=b><tr><td style='height:7px'></td></tr></tbody><thead id=h><tr><td style='height:3px'></td>"
     u"</tr></thead></table>"},
    {"nested-table", u"<table id=t><tr><td id=a><table id=n style='width:100px'><tr><td id=i "
                     u"style='height:12px'></td></tr></table></td></tr></table>"},
    {"float-table", u"<table id=t style='float:right'><tr><td id=a><div style='width:120px;height:8px'></div>"
                    u"</td></tr></table><div id=n style='height:4px'></div>"},
    {"table-beside-float",
     u"<div id=f style='float:left;width:300px;height:10px'></div><table id=t><tr><td id=a>"
     u"<div style='width:200px;height:8px'></div></td></tr></table>"},
    {"float-table-beside-float", u"<div id=f style='float:left;width:300px;height:10px'></div><table id=t "
                                 u"style='float:left'><tr><td id=a>"
                                 u"<div style='width:200px;height:8px'></div></td></tr></table>"},
    {"float-table-below-float", u"<div id=f style='float:left;width:600px;height:10px'></div><table id=t "
                                u"style='float:left'><tr><td id=a>"
                                u"<div style='width:300px;height:8px'></div></td></tr></table>"},
    {"table-in-float",
     u"<div id=f style='float:left'><table id=t><tr><td id=a><div style='width:150px;height:8px'>"
     u"</div></td><td id=b><div style='width:50px;height:8px'></div></td></tr></table></div>"},
    // Boxes on a cell's line: the cell is as high as the line box around them.
    {"inline-block-alone",
     u"<table id=t><tr><td id=a><span id=i style='display:inline-block;width:100px;height:8px'></span>"
     u"</td></tr></table>"},
    {"inline-block-after-text",
     u"<table id=t><tr><td id=a>xx<span id=i style='display:inline-block;width:100px;height:8px'></span>"
     u"</td></tr></table>"},
    {"inline-block-of-text",
     u"<table id=t><tr><td id=a><span id=i style='display:inline-block'>abc</span></td></tr></table>"},
    {"inline-block-middle",
     u"<table id=t><tr><td id=a style='height:40px'><span id=i style='display:inline-block;width:100px;"
     u"height:8px'></span></td></tr></table>"},
    {"inline-block-bottom", u"<table id=t><tr><td id=a style='height:40px;vertical-align:bottom'><span id=i "
                            u"style='display:inline-block;width:100px;height:8px'></span></td></tr></table>"},
    {"inline-block-top", u"<table id=t><tr><td id=a style='height:40px;vertical-align:top'><span id=i "
                         u"style='display:inline-block;width:100px;height:8px'></span></td></tr></table>"},
    {"text-block-middle", u"<table id=t><tr><td id=a style='height:50px'><div id=d>ab cd</div></td>"
                          u"<td id=b>ef</td></tr></table>"},
    // What real pages do with tables.
    {"percent-in-auto",
     u"<table id=t><tr><td id=a style='width:30%'><div style='width:20px;height:8px'></div></td><td id=b>"
     u"<div style='width:140px;height:8px'></div></td></tr></table>"},
    {"percent-text-in-auto",
     u"<table id=t><tr><td id=a style='width:25%'>aa</td><td id=b>bbb ccc dddd</td></tr></table>"},
    {"percent-text-rounded",
     u"<table id=t><tr><td id=a style='width:25%'>aa</td><td id=b>bbb ccc ddd</td></tr></table>",
     "the width that percentages give an automatic table is rounded to a whole pixel, so the other "
     "column gets 87.75 of the 88 its text needs and the text wraps",
     u"table#t 8 8 123 40; td#a 10 10 29.25 36; td#b 41.25 10 87.75 36"},
    {"colspan-fixed-widths",
     u"<table id=t><tr><td id=a colspan=2 style='width:300px;height:5px'></td></tr><tr><td id=b "
     u"style='width:50px;height:5px'></td><td id=c style='width:100px'></td></tr></table>"},
    {"colspan-wider-than-columns",
     u"<table id=t><tr><td id=a colspan=2><div style='width:200px;height:5px'></div></td></tr><tr>"
     u"<td id=b><div style='width:30px;height:5px'></div></td><td id=c><div style='width:60px;height:5px'>"
     u"</div></td></tr></table>"},
    {"long-word", u"<table id=t style='width:50px'><tr><td id=a>abcdefghijkl</td><td id=b>ab cd</td></tr>"
                  u"</table>"},
    {"wide-box-in-narrow-table",
     u"<table id=t style='width:100px'><tr><td id=a><div style='width:200px;height:8px'></div></td>"
     u"<td id=b style='height:8px'></td></tr></table>"},
    {"caption-margins",
     u"<table id=t style='width:200px'><caption id=c style='margin:10px 20px;height:20px'></caption><tr>"
     u"<td id=a style='height:10px'></td></tr></table>"},
    {"empty-cells",
     u"<table id=t style='width:300px'><tr><td id=a style='height:10px'></td><td id=b></td><td id=c>x</td>"
     u"</tr><tr><td id=d></td><td id=e></td><td id=f></td></tr></table>"},
    {"border-collapse",
     u"<table id=t style='border-collapse:collapse;border:2px solid'><tr><td id=a style='border:1px solid;"
     u"width:50px;height:10px'></td><td id=b style='border:1px solid;width:30px'></td></tr></table>",
     "collapsing borders drops the spacing between cells, but every cell and the table keep their own "
     "borders; Chromium shares one border between neighbours",
     u"table#t 8 8 88 16; td#a 10 10 52 12; td#b 62 10 32 12"},
    {"nested-percent",
     u"<table id=t style='width:400px'><tr><td id=a><table id=n style='width:50%'><tr><td id=b "
     u"style='height:6px'></td></tr></table></td></tr></table>"},
    {"nested-full-width",
     u"<table id=t style='width:300px'><tr><td id=a><table id=n style='width:100%'><tr><td id=b>ab</td>"
     u"<td id=c>cd</td></tr></table></td></tr></table>"},
    {"text-columns", u"<table id=t><tr><td id=a>aaa bbb</td><td id=b>c</td></tr><tr><td id=c>dd</td>"
                     u"<td id=d>eeee ffff</td></tr></table>"},
    {"html-attributes",
     u"<table id=t width=300 cellpadding=4 cellspacing=0 border=1><tr><td id=a>ab</td><td id=b width=100>"
     u"cd</td></tr></table>"},
    {"nowrap-attribute", u"<table id=t width=100><tr><td id=a nowrap>aa bb cc dd</td><td id=b>ee ff</td></tr>"
                         u"</table>"},
    {"rowspan-text", u"<table id=t><tr><td id=a rowspan=2>aa<br>bb<br>cc</td><td id=b>dd</td></tr><tr>"
                     u"<td id=c>ee</td></tr></table>"},
    {"full-width-menu", u"<table id=t width=100%><tr><td id=a>home</td><td id=b>news</td><td id=c>about us"
                        u"</td></tr></table>"},
    {"centred-cell-content",
     u"<table id=t><tr><td id=a align=center style='width:100px'><span id=s style='display:inline-block;"
     u"width:20px;height:5px'></span></td></tr></table>"},
    {"inline-box-wider-than-table",
     u"<table id=t style='width:100px'><tr><td id=a>ab <span id=s style='display:inline-block;width:150px;"
     u"height:10px'></span></td></tr></table>"},
    {"caption-wider-than-the-columns",
     u"<table id=t><caption id=c><div style='width:200px;height:5px'></div></caption><tr><td "
     u"id=a>ab</td></tr>"
     u"</table>"},
    {"table-too-wide-beside-a-float",
     u"<div id=f style='float:left;width:300px;height:10px'></div><table id=t><tr><td id=a>"
     u"<div style='width:600px;height:8px'></div></td></tr></table>"},
    {"colspan-text-wider-than-columns", u"<table id=t><tr><td id=a colspan=2>aaaa bbbb cccc dddd eeee ffff "
                                        u"gggg hhhh</td></tr><tr><td id=b>x</td>"
                                        u"<td id=c>y</td></tr></table>"},
    {"colspan-text-in-a-wide-table", u"<table id=t style='width:500px'><tr><td id=a colspan=2>aaaa bbbb cccc "
                                     u"dddd eeee ffff gggg hhhh iiii</td>"
                                     u"</tr><tr><td id=b>xx</td><td id=c>yyyy yyyy</td></tr></table>"},
    {"inline-table",
     u"<table id=t><tr><td id=a><table id=i style='display:inline-table'><tr><td>ab</td></tr></table>"
     u"</td></tr></table>",
     "an inline table's baseline is its bottom margin edge, as for an inline-block without lines; "
     "Chromium takes its first row's",
     u"table#t 8 8 24 31; td#a 10 10 20 27; table#i 10 10 20 22"},
};

// Both layouts get their page from here, so that they cannot drift apart in markup or base styles.
// The font face is the one part that differs: Chromium's page carries it, while the own engine is
// given an empty string.
QString PageText(const TTablePage& aPage, const QString& aFontFace) {
    // The doctype keeps Chromium in standards mode; quirks mode has its own rules for tables and
    // would give other sizes. The body keeps its default margin of 8, which is why tables in
    // OwnBoxes start at 8 8 and their first cell, after a spacing of 2, at 10 10. The padding rule
    // takes away the default cell padding, yet a style attribute still wins over it, as the page
    // cell-padding needs. Changing the font size here changes the expected numbers of the pages
    // with text, such as percent-text-rounded.
    return u"<!DOCTYPE html><html><head><title>t</title><style>"_s + aFontFace +
           u"*{font:16px F} td,th{padding:0}</style></head><body>"_s + QString::fromUtf16(aPage.Body) +
           u"</body></html>"_s;
}

// Boxes without an id are dropped because the pages check named elements only, and the two dumps
// need not list the same unnamed ones. The order of the lines is kept, and the exact comparison
// with OwnBoxes depends on it.
QStringList WithId(const QStringList& aLines) {
    QStringList lines;
    // An id shows as tag#id, as in td#a, so the mark alone tells such a line from the others.
    for (const QString& line : aLines)
        if (line.contains(u'#'))
            lines << line;
    return lines;
}

// Everything up to the loop is a condition for all pages and uses ASSERT, which ends the test at
// once. Inside the loop EXPECT is used, so that one run reports every page that disagrees and not
// just the first.
TEST(TableOracleTest, TableLayoutAgreesWithChromium) {
    // Without the font Chromium would fall back to another one, and widths of text would differ
    // for reasons that have nothing to do with tables. An empty result therefore ends the test,
    // with the path of the font file as the message.
    const QString fontFace = TChromiumBoxes::FakeFontFace();
    ASSERT_FALSE(fontFace.isEmpty()) << TestPath(FAKE_FONT_FILE).toStdString();
    // Working folder for the probe, removed with its content when the test ends, also when an
    // ASSERT leaves early. It is declared out here so that it outlives the call of Run().
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList texts;
    // All texts are collected first so that a single call of Run() serves them all, instead of one
    // for each page.
    for (const TTablePage& page : Pages)
        texts << PageText(page, fontFace);
    QList<QStringList> chromium;
    QString error;
    // Fills chromium and, on failure, error; the message is read only after the call has failed.
    // The loop below counts on one list of lines for each text, in the same order, since it takes
    // chromium[i] for Pages[i].
    ASSERT_TRUE(TChromiumBoxes::Run(texts, folder.path(), chromium, error)) << error.toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TTablePage& page = Pages[i];
        // Lasts until the end of this turn of the loop, so each failure below, in either branch,
        // is reported with the name of its page.
        SCOPED_TRACE(page.Name);
        const TBoxDump dump(PageText(page, QString()), 800, 600, 0, true);
        const QStringList own = WithId(dump.Lines());
        const QStringList other = WithId(chromium[i]);
        // A deliberate difference is compared as exact text, without the tolerance of a pixel. In
        // percent-text-rounded cell b needs 88 for its text at 75%, so the columns would need 88 /
        // 0.75 = 117.33; rounded to 117 they give 29.25 and 87.75, and with three spacings of 2
        // the table is 123 wide. A tolerance would hide such quarters of a pixel.
        if (page.Intended != nullptr) {
            EXPECT_EQ(own.join(u"; "_s).toStdString(), QString::fromUtf16(page.OwnBoxes).toStdString())
                << page.Intended;
            // Chromium's boxes are known to differ here, so the comparison below would fail and is
            // passed over.
            continue;
        }
        // Prints both lists in full on failure, in the format of OwnBoxes, so that the differing
        // box can be found by reading them side by side.
        EXPECT_TRUE(TChromiumBoxes::Agree(own, other)) << "own:      " << own.join(u"; "_s).toStdString()
                                                       << "\nchromium: " << other.join(u"; "_s).toStdString();
    }
}

} // namespace
