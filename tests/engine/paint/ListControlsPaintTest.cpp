// The painting of the list and text controls and of field sets, on pages laid out with the fake
// font (8 px a character, rows of 18 px) and painted with a real one.
#include <functional>

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "ControlPageFixture.h"
#include "PaintedPage.h"
#include "engine/elements/ControlLook.h"
#include "engine/elements/FieldsetElements.h"
#include "engine/elements/TextAreaElement.h"
#include "engine/layout/LayoutPipeline.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/TextDrawing.h"
#include "engine/paint/BoxPainter.h"

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Track = 0xF0F0F0; // a scroll bar's track
constexpr uint32_t ActiveRow = 0xCCE8FF;
constexpr uint32_t InactiveRow = 0xD9D9D9;

class ListControlsPaintTest : public ControlPageFixture {
protected:
    const QImage& Paint() {
        FImage = QImage(400, 300, QImage::Format_RGB32);
        FImage.fill(Qt::white);
        TPaintView view;
        view.ViewPortWidth = FImage.width();
        view.ViewPortHeight = FImage.height();
        TDrawSurface canvas(FImage);
        QImage measuring(1, 1, QImage::Format_ARGB32);
        TDrawSurface measuringSurface(measuring);
        TNodePainter painter(canvas, measuringSurface, {u"DejaVu Sans Mono"_s}, u"DejaVu Sans Mono"_s, {});
        const TTextDrawing text(painter, 1.0F, FImage.width(), FImage.height(), {});
        TBoxPainter boxes(painter, text, view);
        boxes.PaintDocument(*Document->HTMLNode(), Pipeline().StackingLists());
        const QString folder = qEnvironmentVariable("CORVALUNE_SCREENSHOTS");
        if (!folder.isEmpty() && QDir().mkpath(folder))
            FImage.save(QDir(folder).filePath(
                QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                u".png"_s));
        return FImage;
    }
    [[nodiscard]] uint32_t Rgb(int aX, int aY) const { return FImage.pixel(aX, aY) & 0xFFFFFFu; }
    [[nodiscard]] int Count(const TIntRect& aRect, const std::function<bool(uint32_t)>& aTest) const {
        int count = 0;
        for (int y = aRect.Top; y <= aRect.Bottom; ++y)
            for (int x = aRect.Left; x <= aRect.Right; ++x)
                count += aTest(Rgb(x, y)) ? 1 : 0;
        return count;
    }
    [[nodiscard]] int CountRgb(const TIntRect& aRect, uint32_t aRgb) const {
        return Count(aRect, [aRgb](uint32_t aPixel) { return aPixel == aRgb; });
    }
    // Pixels dark enough to be text.
    [[nodiscard]] int Ink(const TIntRect& aRect) const {
        return Count(aRect, [](uint32_t aPixel) { return qGray(static_cast<QRgb>(aPixel)) < 128; });
    }
    // The leftmost column of aRect with ink; -1 for none.
    [[nodiscard]] int FirstInkColumn(const TIntRect& aRect) const {
        for (int x = aRect.Left; x <= aRect.Right; ++x)
            if (Ink({x, aRect.Top, x, aRect.Bottom}) > 0)
                return x;
        return -1;
    }
    [[nodiscard]] TIntRect Content(const QString& aId) const {
        return TNodeBoxes::GetFinalContentsRect(ById(aId));
    }

    QImage FImage;
};

// A drop-down shows the chosen option's label left of its button, and nothing where it has no
// label to show; the button carries the arrow.
TEST_F(ListControlsPaintTest, DropDownShowsItsLabelBesideTheButton) {
    const struct {
        const char* Name;
        const char16_t* Html;
        bool Label;
    } cases[] = {
        {"the selected option", u"<select id=s><option>a<option selected>WWWW</select>", true},
        {"the first option when none is selected", u"<select id=s><option>WWWW<option>b</select>", true},
        {"no options: no text", u"<select id=s style='width:80px'></select>", false},
        {"an empty label: no text", u"<select id=s style='width:80px'><option></select>", false},
        {"a transparent colour hides the text",
         u"<select id=s style='color:transparent'><option>WWWW</select>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(QString::fromUtf16(c.Html));
        Paint();
        const TIntRect content = Content(u"s"_s);
        const TIntRect band {content.Left, content.Top, content.Right - 17, content.Bottom};
        EXPECT_EQ(Ink(band) > 10, c.Label);
        const TIntRect button {content.Right - 15, content.Top, content.Right, content.Bottom};
        EXPECT_GT(CountRgb(button, ControlLook::ThemedButtonRgb), 20);
        EXPECT_GT(CountRgb(button, 0x404040), 3) << "the arrow";
    }
}

// A list box paints its rows from its scroll position, the selected ones on a highlight that is
// stronger while the list has the focus, an option in a group indented; its scroll bar stands at
// the right of its padding box, and the rows stop short of it.
TEST_F(ListControlsPaintTest, ListBoxRowsHighlightAndScrollBar) {
    Lay(u"<select id=s size=3 style='width:120px'><option>a<option selected>b"
        "<optgroup label=g><option>WW</optgroup><option>d</select>"_s);
    auto& s = As<TSELECT_Element>(u"s"_s);
    Paint();
    const TIntRect content = Content(u"s"_s);
    const TIntRect row1 {content.Left, content.Top + 18, content.Right - 17, content.Top + 35};
    EXPECT_GT(CountRgb(row1, InactiveRow), 100);
    const TIntRect bar {content.Right - 14, content.Top, content.Right, content.Bottom};
    EXPECT_GT(CountRgb(bar, Track), 20) << "the vertical bar";
    EXPECT_EQ(CountRgb({content.Right - 15, content.Top, content.Right, content.Bottom}, InactiveRow), 0)
        << "no row paints over the bar";

    s.SetFocused(true);
    Paint();
    EXPECT_GT(CountRgb(row1, ActiveRow), 100);

    // Scrolled to its last row, the list shows rows 2 to 4: the group, its option and "d".
    s.ScrollRowIntoView(4);
    Paint();
    EXPECT_EQ(CountRgb({content.Left, content.Top, content.Right - 17, content.Bottom}, ActiveRow), 0);
    const int groupText = FirstInkColumn({content.Left, content.Top, content.Right - 17, content.Top + 17});
    const int optionText =
        FirstInkColumn({content.Left, content.Top + 18, content.Right - 17, content.Top + 35});
    ASSERT_GE(groupText, 0);
    ASSERT_GE(optionText, 0);
    EXPECT_GE(optionText - groupText, 18) << "an option in a group is indented by 20";
}

// A text area paints its rows where the text-align puts them, the selection inverted, the caret;
// its scroll bars show when the rows are taller, or (not wrapping) wider, than its box.
TEST_F(ListControlsPaintTest, TextAreaRowsAlignmentSelectionAndBars) {
    const struct {
        const char* Name;
        const char16_t* Align;
        int MinLeft; // the first ink of row 0, from the content's left
        int MaxLeft;
    } cases[] = {
        {"left", u"left", 0, 4},
        {"centred: (160 - 16) / 2", u"center", 68, 76},
        {"right: 160 - 16", u"right", 140, 148},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Lay(u"<textarea id=t style='width:160px;height:54px;text-align:"_s + QString::fromUtf16(c.Align) +
            u"'>WW</textarea>"_s);
        Paint();
        const TIntRect content = Content(u"t"_s);
        const int first = FirstInkColumn({content.Left, content.Top, content.Right, content.Top + 17});
        ASSERT_GE(first, 0);
        EXPECT_GE(first - content.Left, c.MinLeft);
        EXPECT_LE(first - content.Left, c.MaxLeft);
    }

    Lay(u"<textarea id=t style='width:160px;height:54px'>WW\nWW</textarea>"_s);
    auto& t = As<TTEXTAREA_Element>(u"t"_s);
    const QImage plain = Paint().copy();
    const TIntRect content = Content(u"t"_s);
    const auto changed = [&](const TIntRect& aRect) {
        int count = 0;
        for (int y = aRect.Top; y <= aRect.Bottom; ++y)
            for (int x = aRect.Left; x <= aRect.Right; ++x)
                count += plain.pixel(x, y) != FImage.pixel(x, y) ? 1 : 0;
        return count;
    };
    // The caret after the second row's text.
    t.SetFocused(true);
    t.Editor().SetCaretPos(5);
    Paint();
    EXPECT_GT(changed({content.Left + 14, content.Top + 18, content.Left + 40, content.Top + 35}), 10);
    EXPECT_EQ(changed({content.Left, content.Top, content.Right, content.Top + 17}), 0);
    // The whole text selected: both rows inverted.
    t.SelectAllText();
    Paint();
    EXPECT_GT(changed({content.Left, content.Top, content.Left + 12, content.Top + 17}), 60);
    EXPECT_GT(changed({content.Left, content.Top + 18, content.Left + 12, content.Top + 35}), 60);

    // Five rows in a box of three: the vertical bar; a long row that does not wrap: the horizontal one.
    Lay(u"<textarea id=t style='width:160px;height:54px'>1\n2\n3\n4\n5</textarea>"
        "<textarea id=u wrap=off style='width:160px;height:54px'>"_s +
        QString(40, u'W') + u"</textarea>"_s);
    Paint();
    const TIntRect vert = Content(u"t"_s);
    EXPECT_GT(CountRgb({vert.Right - 14, vert.Top, vert.Right, vert.Bottom}, Track), 20);
    const TIntRect horz = Content(u"u"_s);
    EXPECT_GT(CountRgb({horz.Left, horz.Bottom - 14, horz.Right, horz.Bottom}, Track), 20);
    EXPECT_FALSE(As<TTEXTAREA_Element>(u"u"_s).ShowsVertBar());
}

// The legend gap: a fieldset's top border runs through the legend's middle and breaks from one
// pixel left of the legend's margin box to one pixel right of it; without a legend it is whole.
// The page's text flows in lines here, so that a legend of text is a line tall.
TEST(FieldsetPaintTest, TopBorderBreaksUnderTheLegend) {
    const struct {
        const char* Name;
        const char16_t* Legend;
    } cases[] = {
        {"no legend", u""},
        {"at the left", u"<legend id=l style='width:40px'>Hi</legend>"},
        {"align right", u"<legend id=l align=right style='width:40px'>Hi</legend>"},
        {"with margins", u"<legend id=l style='width:40px;margin:0 6px'>Hi</legend>"},
    };
    const auto page = [](const QString& aFieldset) {
        return u"<!DOCTYPE html><html><body style='margin:8px'>"_s + aFieldset + u"</body></html>"_s;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPaintedPage painted(page(u"<fieldset id=f style='width:300px;border:2px solid #ff0000'>"_s +
                                  QString::fromUtf16(c.Legend) +
                                  u"<div style='height:20px'></div></fieldset>"_s),
                             400, 120);
        painted.Paint();
        const auto& f = dynamic_cast<const TFIELDSET_Element&>(painted.ById(u"f"_s));
        const TIntRect border = f.BorderRect();
        const TLegendGap gap = f.LegendGap();
        for (int y = border.Top; y <= border.Top + 1; ++y)
            for (int x = border.Left; x <= border.Right; ++x) {
                const bool inGap = gap.Left != TLegendGap::NoGap && x >= gap.Left && x <= gap.Right;
                if (inGap)
                    ASSERT_NE(painted.Rgb(x, y), Red) << x << "," << y;
                else
                    ASSERT_EQ(painted.Rgb(x, y), Red) << x << "," << y;
            }
        // The other sides are whole.
        EXPECT_EQ(
            painted.Count(QRect(QPoint(border.Left, border.Bottom - 1), QPoint(border.Right, border.Bottom)),
                          Red),
            2 * (border.Right - border.Left + 1));
        EXPECT_EQ(painted.Count(
                      QRect(QPoint(border.Left, border.Top), QPoint(border.Left + 1, border.Bottom)), Red),
                  2 * (border.Bottom - border.Top + 1));
        if (gap.Left != TLegendGap::NoGap) {
            // The legend is a line tall, and the border passes through its middle.
            const TIntRect legend = TNodeBoxes::GetFinalBorderRect(painted.ById(u"l"_s));
            EXPECT_EQ(legend.Bottom - legend.Top + 1, 18);
            EXPECT_EQ(border.Top, legend.Top + 9);
        }
    }
    // The default border: a whole groove in greys, its top row one colour from end to end.
    TPaintedPage painted(
        page(u"<fieldset id=f style='width:300px'><div style='height:20px'></div></fieldset>"_s), 400, 120);
    painted.Paint();
    const TIntRect border = dynamic_cast<const TFIELDSET_Element&>(painted.ById(u"f"_s)).BorderRect();
    const uint32_t top = painted.Rgb(border.Left + 2, border.Top);
    EXPECT_NE(top, White);
    EXPECT_EQ(
        painted.Count(QRect(QPoint(border.Left + 2, border.Top), QPoint(border.Right - 2, border.Top)), top),
        border.Right - border.Left - 3);
}

// The outline around a fieldset breaks under the legend as its top border does.
TEST(FieldsetPaintTest, TheOutlineBreaksUnderTheLegendToo) {
    constexpr uint32_t Blue = 0x0000FF;
    TPaintedPage painted(
        u"<!DOCTYPE html><html><body style='margin:8px'><fieldset id=f style='width:300px;"
        "border:2px solid #ff0000;outline:3px solid #0000ff'><legend style='width:40px'>Hi</legend>"
        "<div style='height:20px'></div></fieldset></body></html>"_s,
        400, 120);
    painted.Paint();
    const auto& f = dynamic_cast<const TFIELDSET_Element&>(painted.ById(u"f"_s));
    const TIntRect border = f.BorderRect();
    const TLegendGap gap = f.LegendGap();
    ASSERT_NE(gap.Left, TLegendGap::NoGap);
    for (int x = border.Left - 3; x <= border.Right + 3; ++x) {
        if (x >= gap.Left && x <= gap.Right)
            ASSERT_NE(painted.Rgb(x, border.Top - 2), Blue) << x;
        else
            ASSERT_EQ(painted.Rgb(x, border.Top - 2), Blue) << x;
    }
    // The outline's other sides are whole.
    EXPECT_EQ(painted.Count(
                  QRect(QPoint(border.Left - 3, border.Top), QPoint(border.Left - 1, border.Bottom)), Blue),
              3 * (border.Bottom - border.Top + 1));
    EXPECT_EQ(
        painted.Count(QRect(QPoint(border.Left, border.Bottom + 1), QPoint(border.Right, border.Bottom + 3)),
                      Blue),
        3 * (border.Right - border.Left + 1));
}

// A page-given width narrower than a fieldset's content is raised to the content's estimated
// minimum width: a 10 px fieldset holds its long word (18 characters of 8 px).
TEST(FieldsetPaintTest, AWidthIsNeverBelowTheContentsMinimum) {
    TPaintedPage painted(u"<!DOCTYPE html><html><body style='margin:8px'><fieldset id=f style='width:10px'>"
                         "Supercalifragilist</fieldset><div id=d style='width:10px'>Supercalifragilist</div>"
                         "</body></html>"_s,
                         400, 120);
    const TIntRect fieldset = TNodeBoxes::GetFinalContentsRect(painted.ById(u"f"_s));
    EXPECT_EQ(fieldset.Right - fieldset.Left + 1, 18 * 8);
    const TIntRect block = TNodeBoxes::GetFinalContentsRect(painted.ById(u"d"_s));
    EXPECT_EQ(block.Right - block.Left + 1, 10) << "a plain block keeps the page's width";
}

// A drop-down stands on the line at its text band's baseline, one below that of the band's line:
// border and padding, the band's offset in the content box less 2, the upper leading (1) and the
// ascent (12) of the fake font, and 1.
TEST(SelectLayoutTest, ADropDownSitsOnTheLineAtItsText) {
    const struct {
        const char* Name;
        const char* Select;
        int Baseline; // from the border-box top
    } cases[] = {
        {"30 high: 3 + (24 - 2 - 18) / 2 + 13 + 1", "<select id=c style='height:30px'><option>a</select>",
         19},
        {"size 1 has no vertical padding: 2 + (26 - 2 - 18) / 2 + 13 + 1",
         "<select id=c size=1 style='height:30px'><option>a</select>", 19},
        {"40 high: 3 + (34 - 2 - 18) / 2 + 13 + 1", "<select id=c style='height:40px'><option>a</select>",
         24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBoxDump boxes(u"<!DOCTYPE html><html><body style='margin:0'><div style='font:16px Arial'>"
                       "<span id=t>ab</span>"_s +
                           QString::fromLatin1(c.Select) + u"</div></body></html>"_s,
                       400, 200, 0, true);
        const QStringList control = boxes.Line(u"c"_s).split(u' ');
        const QStringList text = boxes.Line(u"t"_s).split(u' ');
        ASSERT_EQ(control.size(), 5);
        ASSERT_EQ(text.size(), 5);
        // The span's baseline: its top, the upper leading and the ascent.
        EXPECT_EQ(text[2].toFloat() + 13, control[2].toFloat() + static_cast<float>(c.Baseline));
    }
}

} // namespace
