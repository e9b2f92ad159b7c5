/*
 * Builds small HTML pages around lists and checks the marker texts, widths, computed styles,
 * painted pixels and RTF prefixes that come out. The TPaintedPage constructor already lays the
 * page out, so numbering and styles can be read straight after it; only the pixel test has to call
 * Paint, and Relayout stands for a second layout of the same page. Elements are found by their id
 * attribute, and the marker data is read from the TListInfo record that hangs on the list item.
 * Most tests walk a table of cases and name the failing one in the message.
 */
#include <gtest/gtest.h>

#include "PaintedPage.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/elements/ListElements.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

// The doctype keeps these pages in standards mode; the loose-mode test below writes whole
// documents of its own instead.
QString Page(const QString& aBody) {
    return u"<!DOCTYPE html><html><body>"_s + aBody + u"</body></html>"_s;
}

// The result refers to the record the element holds, so it may be used only while the page lives.
const TListInfo& InfoOf(const TPaintedPage& aPage, const QString& aId) {
    const auto* info = dynamic_cast<const TListInfo*>(aPage.ById(aId).NodeInfo.get());
    // The pointer form of dynamic_cast gives null both for a missing record and for one of another
    // type, so either case ends the test with an exception instead of a null dereference.
    if (info == nullptr)
        throw std::runtime_error("no list record");
    return *info;
}

// The marker texts of the items a, b, c ... that the page has, in order.
QStringList Markers(const TPaintedPage& aPage, int aCount) {
    QStringList markers;
    // The id comes from the index: 0 gives a, 2 gives c. A page's ids must therefore run from a
    // without a gap.
    for (int i = 0; i < aCount; ++i)
        markers << InfoOf(aPage, QString(QChar(u'a' + i))).ItemString;
    return markers;
}

} // namespace

// Numbering: start and value attributes, the marker types, nesting and runs that number again.
TEST(ListsTest, ItemsAreNumberedByStartValueAndType) {
    struct TCase {
        const char* Name;
        QString Body;
        QStringList Expected;
    };
    // Roman 1994 splits into M, CM, XC and IV. Letters have no zero digit, so 26 is Z and 27,
    // being 1 * 26 + 1, is AA; 0 and -1 have no letter form at all. In the nested case c is 2,
    // because the inner list counting from 7 leaves the outer count alone.
    const TCase cases[] = {
        {"start, then a value that the next item follows",
         u"<ol start=5><li id=a>x<li id=b value=10>x<li id=c>x</ol>"_s,
         {u"5."_s, u"10."_s, u"11."_s}},
        {"a value below 1 keeps the running number, 2.6 rounds to 3",
         u"<ol><li id=a value=0>x<li id=b value=2.6>x<li id=c value=4px>x</ol>"_s,
         {u"1."_s, u"3."_s, u"4."_s}},
        {"upper roman", u"<ol type=I><li id=a value=1994>x<li id=b>x</ol>"_s, {u"MCMXCIV."_s, u"MCMXCV."_s}},
        {"lower roman from a start", u"<ol type=i start=4><li id=a>x<li id=b>x</ol>"_s, {u"iv."_s, u"v."_s}},
        {"upper alpha past Z", u"<ol type=A start=26><li id=a>x<li id=b>x</ol>"_s, {u"Z."_s, u"AA."_s}},
        {"lower alpha 27", u"<ol type=a><li id=a value=27>x</ol>"_s, {u"aa."_s}},
        {"alpha below 1 is written in decimal",
         u"<ol type=a start=-1><li id=a>x<li id=b>x<li id=c>x</ol>"_s,
         {u"-1."_s, u"0."_s, u"a."_s}},
        {"decimal with a leading zero",
         u"<ol style=\"list-style-type:decimal-leading-zero\" start=9><li id=a>x<li id=b>x</ol>"_s,
         {u"09."_s, u"10."_s}},
        {"an item's own type",
         u"<ol><li id=a>x<li id=b type=I>x<li id=c type=a>x</ol>"_s,
         {u"1."_s, u"II."_s, u"c."_s}},
        {"nested lists number apart",
         u"<ol><li id=a>x<ol start=7><li id=b>y</ol><li id=c>z</ol>"_s,
         {u"1."_s, u"7."_s, u"2."_s}},
        {"an empty or wrong start counts from 1",
         u"<ol start=\"\"><li id=a>x</ol><ol start=abc><li id=b>x</ol>"_s,
         {u"1."_s, u"1."_s}},
        {"unordered items have no text", u"<ul><li id=a>x<li id=b>x</ul>"_s, {QString(), QString()}},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(c.Body));
        // The number of expected texts also decides how many ids are read. QString compares null
        // and empty as equal, so the unordered case accepts either.
        EXPECT_EQ(Markers(page, static_cast<int>(c.Expected.size())), c.Expected) << c.Name;
    }
}

TEST(ListsTest, LowerGreekWritesTwoLettersPast24) {
    // The Greek numbering has 24 letters, so 25 is 1 * 24 + 1 and is written as alpha twice.
    TPaintedPage page(Page(u"<ol style=\"list-style-type:lower-greek\"><li id=a value=25>x</ol>"_s));
    EXPECT_EQ(InfoOf(page, u"a"_s).ItemString, u"\u03b1\u03b1."_s);
}

// The marker widths in fake-font pixels: bullets from the glyph height (ascent 12 here), texts by
// their 8-pixel glyphs, none as minus the average character width with no inside offset.
TEST(ListsTest, MarkerWidthsFollowTheType) {
    TPaintedPage page(Page(u"<ul><li id=a>x</ul><ol><li id=b value=12>x</ol>"
                           "<ul style=\"list-style-type:none;list-style-position:inside\"><li id=c>x</ul>"
                           "<ol style=\"list-style-position:inside\"><li id=d>x</ol>"_s));
    EXPECT_FLOAT_EQ(InfoOf(page, u"a"_s).IdxWidth, 7.0f);
    // The text is "12.", three glyphs of 8 pixels, so the full stop counts towards the width.
    EXPECT_FLOAT_EQ(InfoOf(page, u"b"_s).IdxWidth, 24.0f);
    const TListInfo& none = InfoOf(page, u"c"_s);
    EXPECT_FLOAT_EQ(none.IdxWidth, -page.ById(u"c"_s).LayoutValues().TextInfo->AvgCharWidth);
    EXPECT_FLOAT_EQ(none.x_offset, 0.0f);
    // An inside marker moves its item by its own width plus one average character: "1." is 2 * 8 =
    // 16. For none the same sum is minus one average plus one average, which agrees with the 0
    // above.
    EXPECT_FLOAT_EQ(InfoOf(page, u"d"_s).x_offset,
                    16.0f + page.ById(u"d"_s).LayoutValues().TextInfo->AvgCharWidth);
}

// Unordered lists nested in lists take circles, then squares; ordered ones keep their numbers.
TEST(ListsTest, NestedListsChangeTheirMarkers) {
    // u3 is the second unordered list on its path but the third list, and it expects a square, so
    // ordered lists count towards the depth as well.
    TPaintedPage page(Page(u"<ul id=u1><li>a<ul id=u2><li>b</ul></ul>"
                           "<ul><li><ol id=o1><li>c<ul id=u3><li>d</ul></ol></ul>"
                           "<ol><li><ol id=o2><li>e</ol></ol>"_s));
    const auto type = [&](const char* aId) {
        return StyleInfoOf(page.ById(QLatin1String(aId))).Computed.list_style_type;
    };
    EXPECT_EQ(type("u1"), ListMarkerCode::Disc);
    EXPECT_EQ(type("u2"), ListMarkerCode::Circle);
    EXPECT_EQ(type("u3"), ListMarkerCode::Square);
    EXPECT_EQ(type("o1"), ListMarkerCode::Decimal);
    EXPECT_EQ(type("o2"), ListMarkerCode::Decimal);
    // Lists inside lists lose their vertical margins.
    EXPECT_EQ(StyleInfoOf(page.ById(u"u2"_s)).Computed.margin_top.Value, 0.0f);
    // The outermost list keeps a margin, which shows that the zero above comes from nesting and
    // not from lists having no margin.
    EXPECT_GT(StyleInfoOf(page.ById(u"u1"_s)).Computed.margin_top.Value, 0.0f);
}

TEST(ListsTest, TypeAttributesMapCaseSensitively) {
    const std::pair<const char*, uint8_t> cases[] = {
        {"disc", ListMarkerCode::Disc},
        {"square", ListMarkerCode::Square},
        {"circle", ListMarkerCode::Circle},
        {"I", ListMarkerCode::UpperRoman},
        {"i", ListMarkerCode::LowerRoman},
        {"A", ListMarkerCode::UpperAlpha},
        {"a", ListMarkerCode::LowerAlpha},
        {"1", ListMarkerCode::Decimal},
        {"Disc", 0},
        {"2", 0},
        {"", 0},
    };
    for (const auto& [value, code] : cases)
        EXPECT_EQ(ListTypeOfAttribute(QLatin1String(value)), code) << value;
}

// A list laid out again numbers from its start again.
TEST(ListsTest, ARunNumbersFromTheStartAgain) {
    TPaintedPage page(Page(u"<ol start=3><li id=a>x<li id=b>x</ol>"_s));
    // The constructor has numbered the items once already; a count carried over from that run
    // would give 5 and 6 here.
    page.Relayout();
    EXPECT_EQ(Markers(page, 2), (QStringList {u"3."_s, u"4."_s}));
}

// Markers are painted left of their item in its colour: a bullet, a number, nothing for none.
TEST(ListsTest, MarkersArePaintedBesideTheirItems) {
    struct TCase {
        const char* Name;
        QString Body;
        bool Painted;
    };
    const TCase cases[] = {
        {"disc", u"<ul><li id=i style=\"color:#ff0000\">x</ul>"_s, true},
        {"square", u"<ul style=\"list-style-type:square\"><li id=i style=\"color:#ff0000\">x</ul>"_s, true},
        {"decimal", u"<ol><li id=i style=\"color:#ff0000\">x</ol>"_s, true},
        {"none", u"<ul style=\"list-style-type:none\"><li id=i style=\"color:#ff0000\">x</ul>"_s, false},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(c.Body));
        page.Paint();
        // The item's own text is red too, so only columns left of its border box are searched; a
        // marker is the only red thing expected there.
        const TIntRect item = TNodeBoxes::GetFinalBorderRect(page.ById(u"i"_s));
        int red = 0;
        for (int y = item.Top; y <= item.Bottom; ++y)
            for (int x = 0; x < item.Left; ++x) {
                const QRgb pixel = page.Image().pixel(x, y);
                // The limits leave room for smoothed edges: red covering 60% of a white pixel
                // gives about (255, 102, 102) and counts, while half cover gives about 128 for
                // green and blue and does not. White fails on green and blue.
                red += qRed(pixel) > 200 && qGreen(pixel) < 120 && qBlue(pixel) < 120 ? 1 : 0;
            }
        EXPECT_EQ(red > 0, c.Painted) << c.Name;
    }
}

// The RTF of list items: bullets from the Symbol font, and ordered lists keep their numbers, the
// first item starting the paragraph numbering at its own number.
TEST(ListsTest, RtfItemsKeepTheirBulletsAndNumbers) {
    struct TCase {
        const char* Name;
        TListItemRTF Item;
        QString Expected;
    };
    // Each later item is a copy of an earlier one with a few fields changed, so a field set on the
    // earlier one before the copy reaches the later ones as well.
    TListItemRTF bullet;
    bullet.SymbolFont = 2;
    TListItemRTF firstBullet = bullet;
    firstBullet.FirstItem = true;
    firstBullet.ParagraphPending = true;
    firstBullet.TextAlign = AlignCode::Center;
    TListItemRTF number;
    number.Numbered = true;
    number.Marker = u"4."_s;
    TListItemRTF firstNumber = number;
    firstNumber.FirstItem = true;
    // Start differs from the number in Marker on purpose of the check: \pnstart3 next to the text
    // "4." shows that the two fields are written independently.
    firstNumber.Start = 3;
    firstNumber.Type = ListMarkerCode::Decimal;
    TListItemRTF roman = firstNumber;
    roman.Marker = u"iii."_s;
    roman.Type = ListMarkerCode::LowerRoman;
    roman.TextAlign = AlignCode::Right;
    // Later items get only the \pntext group; first items add the \pn group and the indents, where
    // \fi-200 takes back \li200 so that the marker hangs left of the text. The closing space ends
    // the last control word, which would otherwise run into the item's text. ParagraphPending
    // gives the leading \pard, and the alignment gives \qc or \qr.
    const TCase cases[] = {
        {"a later bullet", bullet, u"{\\pntext\\f2\\'B7\\tab}"_s},
        {"the first bullet after a paragraph", firstBullet,
         u"\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200\\qc "_s},
        {"a later number", number, u"{\\pntext 4.\\tab}"_s},
        {"the first number", firstNumber,
         u"{\\pntext 4.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart3\\pndec{\\pntxta .}}\\fi-200\\li200 "_s},
        {"lower roman", roman,
         u"{\\pntext iii.\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart3\\pnlcrm{\\pntxta .}}\\fi-200\\li200\\qr "_s},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ListItemRTFPrefix(c.Item), c.Expected) << c.Name;
}

// A list-style image that arrived is the marker, and its width is the marker's.
TEST(ListsTest, AnArrivedMarkerImageGivesTheMarkerItsWidth) {
    QImage picture(10, 6, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The list record is handed this object's address below, so it is declared before the page and
    // destroyed after it.
    TFixedImage image(picture);
    TPaintedPage page(Page(u"<ol style=\"list-style-position:inside\"><li id=a>x</ol>"_s));
    auto& info = dynamic_cast<TListInfo&>(*page.ById(u"a"_s).NodeInfo);
    // The marker starts as the text "1.", 16 pixels wide, so a width of 10 afterwards can only
    // come from the picture.
    ASSERT_EQ(info.ItemString, u"1."_s);
    info.ImageElement = &image;
    // Widths are measured during layout, so the new image counts only after this. The reference
    // info is read again afterwards and relies on the layout keeping the same record.
    page.Relayout();
    EXPECT_FLOAT_EQ(info.IdxWidth, 10.0f);
    EXPECT_FLOAT_EQ(info.x_offset, 10.0f + page.ById(u"a"_s).LayoutValues().TextInfo->AvgCharWidth);
}

// In a loose-mode page an item outside any list has its marker inside; items and lists inside a
// list take its position, and a list inside an item has its markers outside.
TEST(ListsTest, LooseModePagesPlaceMarkersByWhatSurroundsThem) {
    struct TCase {
        const char* Name;
        QString Html;
        uint8_t Expected;
    };
    // The id t sits on the item in some cases and on the inner list in others. A lone loose item
    // is inside without any declared position, and the list within it still gets outside; a
    // position declared on an outer list does pass down through the item.
    const TCase cases[] = {
        {"a lone item, loose", u"<html><body><li id=t>x</body></html>"_s, ListPositionCode::Inside},
        {"a lone item, standards", u"<!DOCTYPE html><html><body><li id=t>x</body></html>"_s,
         ListPositionCode::Outside},
        {"an item of a list", u"<html><body><ul><li id=t>x</ul></body></html>"_s, ListPositionCode::Outside},
        {"an item of an inside list",
         u"<html><body><ul style=\"list-style-position:inside\"><li id=t>x</ul></body></html>"_s,
         ListPositionCode::Inside},
        {"a list in a lone item", u"<html><body><li>x<ol id=t><li>y</ol></body></html>"_s,
         ListPositionCode::Outside},
        {"a list in an item of an inside list",
         u"<html><body><ul style=\"list-style-position:inside\"><li>x<ul id=t><li>y</ul></ul></body></html>"_s,
         ListPositionCode::Inside},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(c.Html);
        EXPECT_EQ(StyleInfoOf(page.ById(u"t"_s)).Computed.list_style_position, c.Expected) << c.Name;
    }
}
