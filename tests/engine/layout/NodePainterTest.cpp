// The node's drawing steps on an offscreen image: font selection per run, clipped text, the
// inspector's highlight and outlines, checked pixel by pixel.
#include <gtest/gtest.h>

#include <limits>

#include <QImage>

#include "CascadeFixture.h"
#include "FakeFont.h"
#include "engine/css/UsedStyleCalculator.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/QtFontMeasurer.h"
#include "engine/layout/TextInfoList.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;

// An element whose children are clipped to a fixed rectangle.
class TClippingRoot final : public TElement {
public:
    TClippingRoot() : TElement(nullptr, u"div"_s, HtmlTag::DIV) {}
    [[nodiscard]] TIntRect GetChildrenClipRect() const override { return Clip; }
    TIntRect Clip;
};

class NodePainterTest : public CascadeFixture {
protected:
    NodePainterTest() {
        Image.fill(White);
        Measuring.fill(White);
    }
    // A styled node with its font (DejaVu Sans at 16 device pixels) and the border box
    // 20..39 × 30..49.
    TElement& Prepared(const QString& aStyle = {}) {
        Style(u"<span id=s style='"_s + aStyle + u"'>x</span><span id=t style='"_s + aStyle +
              u"'>y</span>"_s);
        for (const QString& id : {u"s"_s, u"t"_s}) {
            TElement& node = ById(id);
            TUsedStyleCalculator(Doc).Us_CopyStyle(node);
            TLineMetrics::GetTextNodeMetrics(node, List, Font, false);
            node.Layout().FinalCoords.left = 20;
            node.Layout().FinalCoords.top = 30;
            StyleInfoOf(node).Actual.width = 20;
            StyleInfoOf(node).Actual.height = 20;
        }
        return ById(u"s"_s);
    }
    TNodePainter Painter(TDrawingClip aPass = {}) {
        return TNodePainter(Canvas, MeasuringSurface, {u"DejaVu Sans"_s}, u"DejaVu Sans"_s, aPass);
    }
    [[nodiscard]] QRgb At(int aX, int aY) const { return Image.pixel(aX, aY); }
    // Whether any pixel of the column (row) between the two ends is not white.
    [[nodiscard]] bool InkInColumn(int aX, int aFrom, int aTo) const {
        for (int y = aFrom; y <= aTo; ++y)
            if (At(aX, y) != White)
                return true;
        return false;
    }

    QImage Image {100, 100, QImage::Format_ARGB32};
    QImage Measuring {10, 10, QImage::Format_ARGB32};
    TDrawSurface Canvas {Image};
    TDrawSurface MeasuringSurface {Measuring};
    TUsedStyleDocument Doc;
    TTextInfoList List;
    TFakeFont Font;
    TClippingRoot Root;
};

TEST_F(NodePainterTest, HighlightInvertsTheBorderBoxInsideADottedRedFrame) {
    Painter().DrawHighlight(Prepared());
    // Inverted: the whole border box, edges included.
    for (const auto& [x, y] : {std::pair {20, 30}, {39, 49}, {30, 40}, {39, 30}})
        EXPECT_EQ(At(x, y), Black) << x << "," << y;
    // The frame, 3 wide, 17..42 × 27..52, in squares of 3 with gaps of 3.
    for (const auto& [x, y] : {std::pair {17, 27}, {19, 29}, {23, 27}, {17, 33}, {42, 52}, {40, 33}})
        EXPECT_EQ(At(x, y), Red) << x << "," << y;
    for (const auto& [x, y] : {std::pair {20, 27}, {22, 28}, {17, 30}, {16, 27}, {43, 40}, {30, 53}})
        EXPECT_EQ(At(x, y), White) << x << "," << y;
}

TEST_F(NodePainterTest, HighlightOfANodeOutsideItsClipInvertsNothing) {
    TElement& node = Prepared();
    node.Layout().FRootNode = &Root;
    node.SetStatusFlags(NodeStatus::ISCLIPPED, true);
    Root.Clip = {60, 60, 90, 90};
    Painter().DrawHighlight(node);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(At(x, y), White) << x << "," << y;
    // Clipped to its left half, only that half is inverted and framed.
    Root.Clip = {0, 0, 29, 99};
    Painter().DrawHighlight(node);
    EXPECT_EQ(At(29, 40), Black);
    EXPECT_EQ(At(30, 40), White);
    EXPECT_EQ(At(17, 27), Red);
    EXPECT_EQ(At(41, 27), White); // the frame's right part lies outside the clip
}

TEST_F(NodePainterTest, TextClipsToOneSharedColumn) {
    TElement& node = Prepared();
    const TIntRect rect {10, 10, 80, 40};
    const QString text = u"\u2588\u2588\u2588\u2588"_s; // full blocks: ink from the left edge on
    // A clip that does not touch the rectangle: nothing is drawn.
    EXPECT_FALSE(Painter().TextOutClipped(node, text, rect, {81, 0, 99, 99}, true));
    EXPECT_EQ(Canvas.FontSelections, 0);
    // One column shared with the rectangle: drawn, and only there.
    EXPECT_TRUE(Painter().TextOutClipped(node, text, rect, {0, 0, 12, 99}, true));
    EXPECT_TRUE(InkInColumn(12, 10, 40));
    for (int x = 13; x < 100; ++x)
        ASSERT_FALSE(InkInColumn(x, 0, 99)) << x;
    // Unclipped the whole run shows.
    EXPECT_TRUE(Painter().TextOutClipped(node, text, rect, {}, false));
    EXPECT_TRUE(InkInColumn(30, 10, 40));
}

TEST_F(NodePainterTest, ARunOfEqualStyleSelectsItsFontOnce) {
    TElement& first = Prepared(u"color:blue"_s);
    TElement& second = ById(u"t"_s);
    TNodePainter painter = Painter();
    EXPECT_TRUE(painter.TextOutClipped(first, u"a"_s, {0, 0, 50, 20}, {}, false));
    EXPECT_TRUE(painter.TextOutClipped(second, u"b"_s, {10, 0, 50, 20}, {}, false));
    QSize size;
    painter.MeasureText(second, u"ab"_s, size);
    EXPECT_EQ(Canvas.FontSelections, 1);
    EXPECT_EQ(MeasuringSurface.FontSelections, 1); // the measuring image keeps a cache of its own
    EXPECT_GT(size.width(), 0);
    painter.MeasureText(second, QString(), size);
    EXPECT_EQ(size, QSize(0, 0));
    // Another colour, another letter spacing: selected again.
    StyleInfoOf(second).Computed.color.Value = 0x0000FF;
    EXPECT_TRUE(painter.TextOutClipped(second, u"b"_s, {10, 0, 50, 20}, {}, false));
    EXPECT_EQ(Canvas.FontSelections, 2);
    StyleInfoOf(second).Actual.letter_spacing = 1;
    EXPECT_TRUE(painter.TextOutClipped(second, u"b"_s, {10, 0, 50, 20}, {}, false));
    EXPECT_EQ(Canvas.FontSelections, 3);
    EXPECT_GT(painter.GetTextPrefixWidth(2, u"ab"_s), painter.GetTextPrefixWidth(1, u"ab"_s));
    EXPECT_EQ(painter.GetTextPrefixWidth(3, u"ab"_s), 0);
    // Without a font nothing is selected.
    second.Layout().TextInfo = nullptr;
    EXPECT_FALSE(painter.ChangeCanvasFont(second, Canvas));
    EXPECT_EQ(Canvas.FontSelections, 3);
}

TEST_F(NodePainterTest, OutlineSurroundsTheRectangleByItsWidth) {
    TElement& node = Prepared(u"outline:2px solid red"_s);
    StyleInfoOf(node).Actual.outline_width = 2;
    Painter().DrawOutline(node, {20, 30, 39, 49}, {}, false);
    EXPECT_EQ(At(18, 28), Red);
    EXPECT_EQ(At(19, 29), Red);
    EXPECT_EQ(At(41, 51), Red);
    EXPECT_EQ(At(20, 30), White);
    EXPECT_EQ(At(17, 28), White);
    // Inverting sides do not meet twice at a corner: every ring pixel is inverted once.
    Image.fill(White);
    StyleInfoOf(node).Computed.outline_color.Value = ColorCode::Invert;
    Painter().DrawOutline(node, {20, 30, 39, 49}, {}, false);
    for (const auto& [x, y] : {std::pair {18, 28}, {41, 28}, {18, 51}, {41, 51}, {30, 29}, {19, 40}})
        EXPECT_EQ(At(x, y), Black) << x << "," << y;
    EXPECT_EQ(At(30, 40), White);
}

} // namespace

namespace {

TEST(QtFontMeasurer, MeasuresRealFontsAndCapsRunawaySizes) {
    TQtFontMeasurer measurer({u"DejaVu Sans"_s}, u"DejaVu Sans"_s, 1.5f);
    TTextInfo small;
    measurer.FillTextInfo({0, 16, false, false}, small);
    EXPECT_EQ(small.FontSize_modf, 24);
    EXPECT_GT(small.Ascent, 0);
    EXPECT_GT(small.Descent, 0);
    EXPECT_FLOAT_EQ(small.Height, small.Ascent + small.Descent);
    EXPECT_FLOAT_EQ(small.ExternalLeading, small.UpperExternalLeading + small.LowerExternalLeading);
    EXPECT_GT(small.SpaceWidth, 0);
    // Nested relative sizes can reach any size; the font made stops at the cap, in any font slot.
    TTextInfo huge;
    measurer.FillTextInfo({7, 2000000000, true, true}, huge);
    EXPECT_EQ(huge.FontSize_modf, std::numeric_limits<int32_t>::max());
    EXPECT_LE(huge.Height, static_cast<float>(MaxFontPixels) * 2 / 1.5f);
    EXPECT_GT(huge.Height, small.Height);
}

} // namespace
