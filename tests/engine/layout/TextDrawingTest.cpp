// Scratch bitmaps, measuring through the font kept between runs, and drawing text runs with their
// selection and decoration lines, checked pixel by pixel on offscreen images.
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QSemaphore>

#include "FakeFont.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/QtFontMeasurer.h"
#include "engine/layout/ScratchBitmap.h"
#include "engine/layout/DrawnText.h"
#include "engine/layout/TextDrawing.h"
#include "engine/layout/TextInfoList.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QRgb White = 0xFFFFFFFF;

TEST(ScratchBitmap, GrowsWithSlackAndOnlyWhenAsked) {
    TScratchBitmap bitmap(u"DejaVu Sans"_s, 10, 10);
    struct TStep {
        int32_t Width;
        int32_t Height;
        bool Forced;
        bool Changed;
        int32_t NewWidth;
        int32_t NewHeight;
    };
    const TStep steps[] = {
        {50, 50, false, true, 150, 150},  {120, 20, false, false, 150, 150}, {120, 20, true, true, 220, 120},
        {230, 10, false, true, 330, 120}, {10, 10, false, false, 330, 120},
    };
    for (const TStep& s : steps) {
        EXPECT_EQ(bitmap.SetSize(s.Width, s.Height, s.Forced), s.Changed) << s.Width << "x" << s.Height;
        EXPECT_EQ(bitmap.Width(), s.NewWidth);
        EXPECT_EQ(bitmap.Height(), s.NewHeight);
        EXPECT_EQ(bitmap.Image().width(), s.NewWidth);
        EXPECT_EQ(bitmap.ScanlineSize(), s.NewWidth * 4);
    }
    // A new image is white, and its surface has no font of a node selected.
    EXPECT_EQ(bitmap.Image().pixel(200, 100), White);
    EXPECT_FALSE(bitmap.Surface().CanvasStatus.Valid);
    EXPECT_EQ(bitmap.Surface().Font.pixelSize(), 104);
}

// Runs aStep while another thread holds the bitmap's mutex.
template <class TStepFn> void WhileHeldElsewhere(TScratchBitmapMutex& aBitmap, TStepFn aStep) {
    QSemaphore held;
    QSemaphore done;
    std::thread owner([&] {
        const std::lock_guard lock(aBitmap.Mutex());
        held.release();
        done.acquire();
    });
    held.acquire();
    aStep();
    done.release();
    owner.join();
}

TEST(ScratchBitmap, MutexBitmapClearsOnlyWhenItGetsTheMutex) {
    TScratchBitmapMutex bitmap(u"DejaVu Sans"_s, 20, 20);
    bitmap.Image().fill(Qt::black);
    // Held elsewhere for longer than the wait: nothing is cleared.
    WhileHeldElsewhere(bitmap, [&] { bitmap.ClearBitmap(); });
    EXPECT_NE(bitmap.Image().pixel(5, 5), White);
    bitmap.ClearBitmap();
    EXPECT_EQ(bitmap.Image().pixel(5, 5), White);
}

TEST(ScratchBitmap, MutexBitmapResizesUnderOneHoldOfTheMutex) {
    TScratchBitmapMutex bitmap(u"DejaVu Sans"_s, 10, 10, 50);
    bitmap.Image().fill(Qt::black);
    // Held elsewhere: the image the other side copies from is left as it is.
    WhileHeldElsewhere(bitmap, [&] { EXPECT_FALSE(bitmap.SetSize(40, 40, false)); });
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Image().width(), 10);
    EXPECT_NE(bitmap.Image().pixel(5, 5), White);

    struct TStep {
        int32_t Width;
        int32_t Height;
        bool Changed;
        int32_t NewWidth;
        int32_t NewHeight;
    };
    // Growing clears under the hold SetSize took (a second lock would time out and leave it
    // uncleared); only a side that is too small grows.
    const TStep steps[] = {{40, 40, true, 140, 140}, {120, 20, false, 140, 140}, {160, 60, true, 260, 140}};
    for (const TStep& s : steps) {
        bitmap.Image().fill(Qt::black);
        EXPECT_EQ(bitmap.SetSize(s.Width, s.Height, false), s.Changed) << s.Width << "x" << s.Height;
        EXPECT_EQ(bitmap.Image().size(), QSize(s.NewWidth, s.NewHeight));
        EXPECT_EQ(bitmap.Image().pixel(s.NewWidth - 1, s.NewHeight - 1), s.Changed ? White : qRgb(0, 0, 0));
    }
    // The mutex is free again afterwards.
    ASSERT_TRUE(bitmap.Mutex().try_lock());
    bitmap.Mutex().unlock();
}

TEST(QtFontMeasurer, SelectsAFontOnlyWhenTheRunsFontChanges) {
    TQtFontMeasurer measurer({u"DejaVu Sans"_s, u"DejaVu Sans Mono"_s}, u"DejaVu Sans"_s, 1.0f);
    TTextInfo sans;
    sans.FontNameIdx = 0;
    sans.FontSize_refr = 16;
    measurer.FillTextInfo({0, 16, false, false}, sans);
    TTextInfo mono;
    mono.FontNameIdx = 1;
    mono.FontSize_refr = 16;
    measurer.FillTextInfo({1, 16, false, false}, mono);

    const float ab = measurer.TextWidth(sans, 0, u"ab"_s);
    EXPECT_GT(ab, 0);
    EXPECT_FLOAT_EQ(measurer.TextWidth(sans, 0, u"ab"_s), ab);
    EXPECT_EQ(measurer.FontSelections(), 1);
    EXPECT_EQ(measurer.Measurements(), 2);
    // Letter spacing is part of every width and of the selected font.
    EXPECT_FLOAT_EQ(measurer.TextWidth(sans, 3, u"ab"_s), ab + 6);
    EXPECT_EQ(measurer.FontSelections(), 2);
    // Each character of the fixed-pitch face has the same advance.
    EXPECT_FLOAT_EQ(measurer.TextWidth(mono, 0, u"iiii"_s), measurer.TextWidth(mono, 0, u"mmmm"_s));
    EXPECT_EQ(measurer.FontSelections(), 3);
    EXPECT_FLOAT_EQ(measurer.TextWidth(mono, 0, QString()), 0);
    EXPECT_EQ(measurer.Measurements(), 5);
    // The average character width is the letters' average: one advance of the fixed-pitch face.
    EXPECT_NEAR(mono.AvgCharWidth, measurer.TextWidth(mono, 0, u"mmmmmmmmmm"_s) / 10, 0.2);
    EXPECT_GT(sans.SpaceWidth, 0);
}

// A run of full blocks in DejaVu Sans Mono at 16 pixels, black, at (10, 20) with its glyphs one row
// lower, on a white 200 × 100 image.
class TextDrawingTest : public ::testing::Test {
protected:
    TextDrawingTest() {
        Image.fill(White);
        Measuring.fill(White);
        TNodeLayout& box = Run.Layout();
        box.TextInfo = List.Find({0, 16, false, false}, Font);
        box.FinalCoords.left = 10;
        box.FinalCoords.top = 20;
        box.FinalCoords.baseline = 40;
        box.width = 120;
        box.height = 18;
        Run.FTextString = u"\u2588\u2588\u2588\u2588\u2588\u2588\u2588\u2588"_s;
        StyleInfoOf(Run).Computed.color.Value = 0; // black
    }
    [[nodiscard]] bool Dark(int aX, int aY) const { return qGray(Image.pixel(aX, aY)) < 128; }
    [[nodiscard]] bool AllWhite() const {
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x)
                if (Image.pixel(x, y) != White)
                    return false;
        return true;
    }

    QImage Image {200, 100, QImage::Format_ARGB32};
    QImage Measuring {10, 10, QImage::Format_ARGB32};
    TDrawSurface Canvas {Image};
    TDrawSurface MeasuringSurface {Measuring};
    TNodePainter Painter {Canvas, MeasuringSurface, {u"DejaVu Sans Mono"_s}, u"DejaVu Sans Mono"_s};
    TTextDrawing Drawing {Painter, 1.0f, 200, 100};
    TFakeFont Font;
    TTextInfoList List;
    TTextNode Run {nullptr, u"x"_s};
};

TEST_F(TextDrawingTest, SelectedCharactersAreInverted) {
    Run.FSelStart = 3;
    Run.FSelEnd = 5;
    ASSERT_TRUE(Drawing.Draw(Run));
    const int p2 = 10 + Painter.GetTextPrefixWidth(2, Run.FTextString);
    const int p5 = 10 + Painter.GetTextPrefixWidth(5, Run.FTextString);
    const int y = 30;              // inside the blocks' rows
    EXPECT_TRUE(Dark(p2 - 2, y));  // character 2: ink
    EXPECT_FALSE(Dark(p2 + 1, y)); // character 3: inverted ink
    EXPECT_FALSE(Dark(p5 - 2, y)); // character 5
    EXPECT_TRUE(Dark(p5 + 1, y));  // character 6: ink again
}

// A run of a justified line draws each space wider by its word spacing: the blocks after the
// space start that much further right, those before it stay.
TEST_F(TextDrawingTest, AJustifiedRunWidensItsSpaces) {
    Run.FTextString = u"\u2588\u2588 \u2588\u2588"_s;
    // The columns where ink starts along a row through the blocks.
    const auto inkStarts = [this] {
        std::vector<int> starts;
        for (int x = 1; x < Image.width(); ++x)
            if (Dark(x, 30) && !Dark(x - 1, 30))
                starts.push_back(x);
        return starts;
    };
    ASSERT_TRUE(Drawing.Draw(Run));
    const std::vector<int> plain = inkStarts();
    ASSERT_EQ(plain.size(), 2U);
    Image.fill(White);
    Run.FWordSpacing = 12;
    ASSERT_TRUE(Drawing.Draw(Run));
    const std::vector<int> justified = inkStarts();
    ASSERT_EQ(justified.size(), 2U);
    EXPECT_EQ(justified[0], plain[0]);
    EXPECT_NEAR(justified[1] - plain[1], 12, 1);
}

TEST_F(TextDrawingTest, RunsThatAreNotShownPaintNothing) {
    struct TCase {
        const char* Name;
        void (*Change)(TTextNode&);
    };
    const TCase cases[] = {
        {"transparent", [](TTextNode& r) { StyleInfoOf(r).Computed.color.Value = 0x20000000; }},
        {"hidden", [](TTextNode& r) { r.Style()->Co_IsVisible = false; }},
        {"white space only", [](TTextNode& r) { r.FIsSpace = true; }},
        {"right of the viewport", [](TTextNode& r) { r.Layout().FinalCoords.left = 200; }},
        {"above the viewport", [](TTextNode& r) { r.Layout().FinalCoords.top = -40; }},
    };
    for (const TCase& c : cases) {
        TTextNode run(nullptr, u"x"_s);
        run.Layout() = Run.LayoutValues();
        run.FTextString = Run.FTextString;
        run.FSelStart = 1;
        run.FSelEnd = 8;
        StyleInfoOf(run).Computed.color.Value = 0;
        c.Change(run);
        EXPECT_FALSE(Drawing.Draw(run)) << c.Name;
        EXPECT_TRUE(AllWhite()) << c.Name;
    }
}

TEST_F(TextDrawingTest, DecorationRowsAboveAndBelowTheBaseline) {
    constexpr int32_t Red = 0x0000FF; // 0x00BBGGRR
    Drawing.DrawTextDecoration(Run, 2, TTextDrawing::NoLine, Red, -2, 5);
    const QRgb red = qRgb(255, 0, 0);
    for (const int x : {10, 70, 129}) {
        EXPECT_EQ(Image.pixel(x, 42), red) << x; // underline: baseline + 2 and + 3
        EXPECT_EQ(Image.pixel(x, 43), red) << x;
        EXPECT_EQ(Image.pixel(x, 35), red) << x; // line-through: baseline - 5 and - 4
        EXPECT_EQ(Image.pixel(x, 36), red) << x;
    }
    for (const auto& [x, y] : {std::pair {10, 41}, {10, 44}, {9, 42}, {130, 42}, {10, 34}, {10, 37}})
        EXPECT_EQ(Image.pixel(x, y), White) << x << "," << y;
    // A hidden run or a transparent colour draws no line.
    Image.fill(White);
    StyleInfoOf(Run).Computed.visibility = 2;
    Drawing.DrawTextDecoration(Run, 1, 0, Red, 0, 0);
    EXPECT_TRUE(AllWhite());
    StyleInfoOf(Run).Computed.visibility = 1;
    Drawing.DrawTextDecoration(Run, 1, 0, 0x20000000, 0, 0);
    EXPECT_TRUE(AllWhite());
}

// The paint's record notes every row it drew of each line, with the line's kind and the run's text;
// rows that fall outside the viewport are drawn nowhere and not noted.
TEST_F(TextDrawingTest, TheRecordNotesTheDecorationRowsDrawnInTheViewport) {
    TDrawnText drawn;
    const TTextDrawing recording {Painter, 1.0f, 200, 100, {}, &drawn};
    recording.DrawTextDecoration(Run, 2, TTextDrawing::NoLine, 0, -2, 5);
    Run.Layout().FinalCoords.baseline = 98; // the underline's rows 100 and 101 lie below the image
    recording.DrawTextDecoration(Run, 2, TTextDrawing::NoLine, 0, -2, TTextDrawing::NoLine);
    using TKind = TDrawnText::TLineKind;
    QStringList rows;
    const std::vector<TDrawnText::TPaint> paints = drawn.Paints();
    ASSERT_EQ(paints.size(), 1U);
    for (const TDrawnText::TDecoration& line : paints[0].Decorations)
        rows << u"%1 %2-%3 %4 %5"_s
                    .arg(line.Kind == TKind::Underline     ? u"under"_s
                         : line.Kind == TKind::LineThrough ? u"through"_s
                                                           : u"over"_s)
                    .arg(line.Left)
                    .arg(line.Right)
                    .arg(line.Row)
                    .arg(line.Text == Run.FTextString ? u"run"_s : line.Text);
    EXPECT_EQ(rows.join(u"; "_s), u"through 10-129 35 run; through 10-129 36 run; under 10-129 42 run; "
                                  u"under 10-129 43 run"_s);
}

} // namespace
