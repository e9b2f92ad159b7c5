// Scratch bitmaps, measuring through the font kept between runs, and drawing text runs with their
// selection and decoration lines, checked pixel by pixel on offscreen images.
#include <thread>

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSemaphore>

#include "engine/dom/TextInfo.h"
#include "engine/layout/QtFontMeasurer.h"
#include "engine/layout/ScratchBitmap.h"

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

TEST(ScratchBitmap, MutexBitmapClearsOnlyWhenItGetsTheMutex) {
    TScratchBitmapMutex bitmap(u"DejaVu Sans"_s, 20, 20);
    bitmap.Image().fill(Qt::black);
    {
        // Held elsewhere for longer than the wait: nothing is cleared.
        QSemaphore held;
        QSemaphore done;
        std::thread owner([&] {
            QMutexLocker lock(&bitmap.Mutex());
            held.release();
            done.acquire();
        });
        held.acquire();
        bitmap.ClearBitmap();
        done.release();
        owner.join();
    }
    EXPECT_NE(bitmap.Image().pixel(5, 5), White);
    bitmap.ClearBitmap();
    EXPECT_EQ(bitmap.Image().pixel(5, 5), White);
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
}

} // namespace
