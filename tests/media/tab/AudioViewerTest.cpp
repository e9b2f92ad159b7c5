#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "media/player/AudioSample.h"
#include "media/player/AudioTap.h"
#include "media/player/WaveFormat.h"
#include "media/tab/AudioViewer.h"
#include "media/tab/AudioViewerType.h"

namespace {

TWavInfo Pcm(uint16_t aChannels, uint32_t aRate = 44100) {
    TWavInfo info;
    info.wFormatTag = WAVE_FORMAT_PCM;
    info.nChannels = aChannels;
    info.nSamplesPerSec = aRate;
    info.wBitsPerSample = 16;
    info.nBlockAlign = static_cast<uint16_t>(2 * aChannels);
    info.nAvgBytesPerSec = aRate * info.nBlockAlign;
    return info;
}

// aFrames frames from time 0; channel c of frame i is aValue(i, c).
template <typename TValue>
std::vector<TAudioSample> Frames(const TWavInfo& aInfo, const TWavInfoExt& aExt, int aFrames, TValue aValue) {
    std::vector<uint8_t> buffer;
    for (int i = 0; i < aFrames; ++i)
        for (int c = 0; c < aInfo.nChannels; ++c) {
            const auto v = static_cast<uint16_t>(static_cast<int16_t>(aValue(i, c)));
            buffer.push_back(static_cast<uint8_t>(v & 0xFF));
            buffer.push_back(static_cast<uint8_t>(v >> 8));
        }
    return TAudioSample::FramesOfBuffer(buffer, aInfo, aExt, 0.0);
}

bool IsBlack(QRgb aPixel) {
    return (aPixel & 0xFFFFFF) == 0;
}

TEST(AudioViewerTest, SilenceDrawsTheAmplitudeLineAcrossTheMiddle) {
    const TWavInfo info = Pcm(2);
    const auto frames = Frames(info, {}, 44100, [](int, int) { return 0; });
    TAudioViewer viewer;
    const QImage image = viewer.Draw(TAudioViewerType::avtAmplitudeLine, frames, 0.5, info, {}, 200, 100);
    // q = 25: silence lies at 2q.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            ASSERT_EQ(!IsBlack(image.pixel(x, y)), y == 50) << x << "," << y;
}

TEST(AudioViewerTest, AmplitudeBarsSitInSlotsCentredInThePanel) {
    const TWavInfo info = Pcm(1);
    // A square wave at full scale: every bar spans from y(1) = q to y(0) = 3q.
    const auto frames = Frames(info, {}, 44100, [](int i, int) { return i % 2 == 0 ? 32767 : -32767; });
    struct TCase {
        int Width;
        int FirstLeft, FirstRight, LastLeft, LastRight;
    };
    // Slots of trunc(W / 80) pixels with a gap of a tenth on each side, centred.
    for (const TCase& c : {TCase {800, 1, 7, 791, 797}, TCase {850, 26, 32, 816, 822}}) {
        SCOPED_TRACE(c.Width);
        TAudioViewer viewer;
        const QImage image =
            viewer.Draw(TAudioViewerType::avtAmplitudeBars, frames, 0.5, info, {}, c.Width, 100);
        const int y = 50;
        std::vector<int> lit;
        for (int x = 0; x < image.width(); ++x)
            if (!IsBlack(image.pixel(x, y)))
                lit.push_back(x);
        ASSERT_FALSE(lit.empty());
        EXPECT_EQ(lit.front(), c.FirstLeft);
        EXPECT_EQ(lit.back(), c.LastRight);
        EXPECT_TRUE(IsBlack(image.pixel(c.FirstRight + 1, y)));
        EXPECT_FALSE(IsBlack(image.pixel(c.FirstRight, y)));
        EXPECT_FALSE(IsBlack(image.pixel(c.LastLeft, y)));
        EXPECT_TRUE(IsBlack(image.pixel(c.LastLeft - 1, y)));
        // 80 bars, each a run of lit pixels.
        int runs = 0;
        for (size_t i = 0; i < lit.size(); ++i)
            runs += i == 0 || lit[i] != lit[i - 1] + 1 ? 1 : 0;
        EXPECT_EQ(runs, TAudioViewer::AmplitudeBars);
        // Bars reach from q to 3q.
        EXPECT_FALSE(IsBlack(image.pixel(c.FirstLeft + 3, 26)));
        EXPECT_TRUE(IsBlack(image.pixel(c.FirstLeft + 3, 20)));
    }
}

TEST(AudioViewerTest, TheSpectrumWindowAt44100HzGivesA4096PointTransform) {
    const TWavInfo info = Pcm(2);
    const auto frames =
        Frames(info, {}, 44100, [](int i, int) { return static_cast<int>(8000 * std::sin(i * 0.1)); });
    int64_t first = 0;
    int64_t last = 0;
    ASSERT_TRUE(TAudioViewer::FindSampleWindow(frames, 0.5, 2.0, 44100, first, last));
    EXPECT_LT(frames[static_cast<size_t>(last)].SampleTime(), 0.5);
    EXPECT_NEAR(static_cast<double>(last - first), 5292.0, 2.0);
    const auto n = static_cast<int64_t>(std::bit_floor(static_cast<uint64_t>(last - first)));
    EXPECT_EQ(n, 4096);
    EXPECT_EQ((n / 2) / TAudioViewer::SpectrumColumns, 51);
    // Before the first frame there is no window.
    EXPECT_FALSE(TAudioViewer::FindSampleWindow(frames, 0.0, 2.0, 44100, first, last));
    EXPECT_FALSE(TAudioViewer::FindSampleWindow({}, 0.5, 2.0, 44100, first, last));
}

TEST(AudioViewerTest, SpectrumBarsOfAToneAreNotBlankAndTheFirstFrameIsUnsmoothed) {
    const TWavInfo info = Pcm(2);
    const auto tone =
        Frames(info, {}, 44100, [](int i, int) { return static_cast<int>(12000 * std::sin(i * 0.3)); });
    for (const TAudioViewerType type : {TAudioViewerType::avtSpectrumLine, TAudioViewerType::avtSpectrumBars,
                                        TAudioViewerType::avtSpectrumLeds}) {
        SCOPED_TRACE(static_cast<int>(type));
        TAudioViewer viewer;
        const QImage image = viewer.Draw(type, tone, 0.5, info, {}, 400, 240);
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += IsBlack(image.pixel(x, y)) ? 0 : 1;
        EXPECT_GT(lit, 400);
    }
    // Smoothing moves 40 % of the way to the new value: the same sound again draws the same bars.
    TAudioViewer viewer;
    const QImage first = viewer.Draw(TAudioViewerType::avtSpectrumBars, tone, 0.5, info, {}, 400, 240);
    const QImage second = viewer.Draw(TAudioViewerType::avtSpectrumBars, tone, 0.5, info, {}, 400, 240);
    EXPECT_EQ(first, second);
}

// Tones twice the same, then others, noise of changing loudness (the bars and LEDs move a little in
// most columns) and silence.
std::vector<std::vector<TAudioSample>> ChangingSounds(const TWavInfo& aInfo) {
    std::vector<std::vector<TAudioSample>> sounds;
    for (const double step : {0.3, 0.3, 0.05, 1.1, 0.7}) {
        sounds.push_back(Frames(aInfo, {}, 44100, [step](int i, int) {
            return static_cast<int>(12000 * std::sin(i * step) + 3000 * std::sin(i * step * 7.3));
        }));
    }
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        sounds.push_back(Frames(aInfo, {}, 44100, [seed](int i, int) {
            const uint32_t noise = (static_cast<uint32_t>(i) * 1664525u + seed * 1013904223u) >> 16;
            return static_cast<int>((static_cast<int>(noise & 0xFFFF) - 32768) * (0.2 + 0.06 * seed) +
                                    6000 * std::sin(i * 0.01 * seed));
        }));
    }
    sounds.push_back(Frames(aInfo, {}, 44100, [](int, int) { return 0; }));
    return sounds;
}

// The views' rounded box: right and bottom edges excluded.
void Box(QPainter& aPainter, int aLeft, int aTop, int aRight, int aBottom, int aCorner) {
    aPainter.drawRoundedRect(QRect(QPoint(aLeft, aTop), QPoint(aRight - 2, aBottom - 2)), aCorner / 2.0,
                             aCorner / 2.0);
}

// The LEDs the viewer says it shows, drawn as the view defines them: lit rounded boxes from the
// bottom, the partly lit one in its dimmed colours.
QImage LedsAsDrawn(const TAudioViewer& aViewer, int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const int s = std::max(aWidth / TAudioViewer::SpectrumColumns, 1);
    const int h = std::max(aHeight / 60, 1);
    const int x0 = static_cast<int>(std::lround((aWidth - TAudioViewer::SpectrumColumns * s) / 2.0));
    const int bottom = aHeight - static_cast<int>(std::lround((aHeight - 60 * h) / 2.0));
    const int gx = s / 10;
    const int gy = h / 10;
    for (int i = 0; i < TAudioViewer::SpectrumColumns; ++i) {
        const auto [lit, level] = aViewer.ShownColumn(i);
        const int x = x0 + i * s;
        const QColor brush = TAudioViewer::SpectrumColor(static_cast<float>(i) / 39.0f);
        for (int k = 0; k <= lit && k < 60; ++k) {
            const double dim = k < lit ? 0.0 : level / 255.0;
            if (k == lit && level == 0)
                break;
            painter.setBrush(TAudioViewer::ScaleColorChannels(brush, dim));
            painter.setPen(TAudioViewer::ScaleColorChannels(TAudioViewer::DarkenColorStrongly(brush), dim));
            const int yb = bottom - k * h;
            Box(painter, x + gx, yb - h + gy + 1, x + s - gx - 1, yb - gy, h / 4);
        }
    }
    return image;
}

// The bars the viewer says it shows, drawn as the view defines them: a rounded box from its top
// down past the bottom edge, and its peak line.
QImage BarsAsDrawn(const TAudioViewer& aViewer, int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const int s = std::max(aWidth / TAudioViewer::SpectrumColumns, 1);
    const int r = s / 4;
    const int g = s / 10;
    const int x0 = static_cast<int>(std::lround((aWidth - TAudioViewer::SpectrumColumns * s) / 2.0));
    for (int i = 0; i < TAudioViewer::SpectrumColumns; ++i) {
        const auto [top, peak] = aViewer.ShownColumn(i);
        const int x = x0 + i * s;
        const QColor brush = TAudioViewer::SpectrumColor(static_cast<float>(i) / 39.0f);
        const QColor pen = TAudioViewer::DarkenColorStrongly(brush);
        painter.setBrush(brush);
        painter.setPen(pen);
        Box(painter, x + g, top, x + s - g - 1, aHeight + 2 * r, r);
        painter.setPen(TAudioViewer::DarkenColorSlightly(pen));
        painter.drawLine(x + 2 * g, peak, x + s - 2 * g - 2, peak);
    }
    return image;
}

struct TViewSize {
    TAudioViewerType Type;
    int Width, Height;
};

// Sizes that take each way of drawing: copied rows (1280 x 720, LEDs from 10 rows), LEDs of 2 to 9
// rows and small bars drawn with the painter, LEDs of one row.
const TViewSize ViewSizes[] = {
    {TAudioViewerType::avtSpectrumBars, 1280, 720}, {TAudioViewerType::avtSpectrumLeds, 1280, 720},
    {TAudioViewerType::avtSpectrumBars, 200, 120},  {TAudioViewerType::avtSpectrumLeds, 317, 90},
    {TAudioViewerType::avtSpectrumLeds, 640, 600},  {TAudioViewerType::avtSpectrumBars, 331, 257},
    {TAudioViewerType::avtSpectrumLeds, 400, 1000},
};

// Kept from frame to frame, the LEDs and bars are at every step what drawing the columns they
// show as rounded boxes (and peak lines) gives.
TEST(AudioViewerTest, KeptLedsAndBarsEqualTheirDrawingAsRoundedBoxesAndLines) {
    const TWavInfo info = Pcm(2);
    const auto sounds = ChangingSounds(info);
    for (const TViewSize& c : ViewSizes) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Type) << " " << c.Width << "x" << c.Height);
        TAudioViewer viewer;
        QImage frame;
        for (size_t k = 0; k < sounds.size(); ++k) {
            SCOPED_TRACE(k);
            static_cast<void>(viewer.Paint(frame, c.Type, sounds[k], 0.5, info, {}, c.Width, c.Height));
            if (k + 1 == sounds.size())
                break; // silence: no window, a black frame
            const QImage drawn = c.Type == TAudioViewerType::avtSpectrumLeds
                                     ? LedsAsDrawn(viewer, c.Width, c.Height)
                                     : BarsAsDrawn(viewer, c.Width, c.Height);
            ASSERT_EQ(frame, drawn);
        }
    }
}

// Every pixel that differs from the frame before lies in the region the viewer gives.
TEST(AudioViewerTest, TheChangedRegionHoldsEveryPixelThatChanged) {
    const TWavInfo info = Pcm(2);
    const auto sounds = ChangingSounds(info);
    for (const TViewSize& c : ViewSizes) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Type) << " " << c.Width << "x" << c.Height);
        TAudioViewer viewer;
        QImage frame;
        int changedPixels = 0;
        for (size_t k = 0; k < sounds.size(); ++k) {
            SCOPED_TRACE(k);
            const QImage before = frame.copy();
            const QRegion changed = viewer.Paint(frame, c.Type, sounds[k], 0.5, info, {}, c.Width, c.Height);
            if (before.size() != frame.size())
                continue;
            for (int y = 0; y < frame.height(); ++y) {
                const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
                const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
                for (int x = 0; x < frame.width(); ++x)
                    if (now[x] != was[x]) {
                        ++changedPixels;
                        ASSERT_TRUE(changed.contains(QPoint(x, y))) << x << "," << y;
                    }
            }
        }
        EXPECT_GT(changedPixels, 0);
    }
}

// Drawn into one kept frame, the spectrum bars and LEDs repaint only changed columns; the frame is
// at every step what a whole new drawing gives, and the same sound again changes nothing.
TEST(AudioViewerTest, AKeptFrameRepaintsOnlyChangedColumnsAndEqualsAWholeDrawing) {
    const TWavInfo info = Pcm(2);
    const auto sounds = ChangingSounds(info);
    struct TCase {
        TAudioViewerType Type;
        int Width, Height;
    };
    for (const TCase& c : {TCase {TAudioViewerType::avtSpectrumBars, 1280, 720},
                           TCase {TAudioViewerType::avtSpectrumLeds, 1280, 720},
                           TCase {TAudioViewerType::avtSpectrumBars, 200, 120},
                           TCase {TAudioViewerType::avtSpectrumLeds, 317, 90}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.Type) << " " << c.Width << "x" << c.Height);
        TAudioViewer kept;
        TAudioViewer whole;
        QImage frame;
        for (size_t k = 0; k < sounds.size(); ++k) {
            SCOPED_TRACE(k);
            const QRegion changed = kept.Paint(frame, c.Type, sounds[k], 0.5, info, {}, c.Width, c.Height);
            const QImage expected = whole.Draw(c.Type, sounds[k], 0.5, info, {}, c.Width, c.Height);
            ASSERT_EQ(frame, expected);
            const QRect all(0, 0, c.Width, c.Height);
            if (k == 0) {
                EXPECT_EQ(changed, QRegion(all));
            }
            if (k == 1) {
                EXPECT_TRUE(changed.isEmpty()) << "the same sound again";
            }
            if (k == 3) {
                EXPECT_FALSE(changed.isEmpty());
            }
        }
        // A frame changed by someone else is drawn whole again.
        frame.fill(Qt::white);
        const QRegion changed = kept.Paint(frame, c.Type, sounds[0], 0.5, info, {}, c.Width, c.Height);
        EXPECT_EQ(changed, QRegion(QRect(0, 0, c.Width, c.Height)));
        EXPECT_EQ(frame, whole.Draw(c.Type, sounds[0], 0.5, info, {}, c.Width, c.Height));
    }
}

// The partly lit LED comes from the column's lit picture: for every size of LED that has a gap and
// every brightness it has the pixels that drawing it in the dimmed colours gives.
TEST(AudioViewerTest, APartlyLitLedEqualsItsDrawingInTheDimmedColours) {
    const auto leds = [](const QColor& aBrush, const QColor& aPen, int aWidth, int aHeight, int aCount) {
        QImage image(aWidth, aCount * aHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setBrush(aBrush);
        painter.setPen(aPen);
        const int gx = aWidth / 10;
        const int gy = aHeight / 10;
        const double corner = (aHeight / 4) / 2.0;
        for (int k = 0, yb = aCount * aHeight; k < aCount; ++k, yb -= aHeight)
            painter.drawRoundedRect(
                QRect(QPoint(gx, yb - aHeight + gy + 1), QPoint(aWidth - gx - 3, yb - gy - 2)), corner,
                corner);
        return image;
    };
    for (const int height : {10, 12, 17, 24}) {
        for (const int column : {0, 13, 39}) {
            const QColor brush = TAudioViewer::SpectrumColor(static_cast<float>(column) / 39.0f);
            const QColor pen = TAudioViewer::DarkenColorStrongly(brush);
            const QImage lit = leds(brush, pen, 32, height, 5);
            for (const int level : {1, 77, 128, 254}) {
                SCOPED_TRACE(testing::Message() << height << " " << column << " " << level);
                const QColor dimmedBrush = TAudioViewer::ScaleColorChannels(brush, level / 255.0);
                const QColor dimmedPen = TAudioViewer::ScaleColorChannels(pen, level / 255.0);
                const QImage expected = leds(dimmedBrush, dimmedPen, 32, height, 1);
                EXPECT_EQ(TAudioViewer::DimmedLed(lit, 2, height, brush, pen, dimmedBrush, dimmedPen),
                          expected);
            }
        }
    }
}

TEST(AudioViewerTest, AFullScaleChannelLightsEveryLampWithoutAPartialOne) {
    const TWavInfo info = Pcm(2);
    // Left at full scale (its level reaches 1.0), right silent.
    const auto frames = Frames(info, {}, 44100, [](int, int c) { return c == 0 ? -32768 : 0; });
    TAudioViewer viewer;
    const QImage image = viewer.Draw(TAudioViewerType::avtChannels, frames, 0.5, info, {}, 200, 300);
    // Two columns of 100 pixels, 30 lamps of 10 pixels: lamp j's inside is rows 300 - 10 j - 9 to
    // 300 - 10 j - 2; green at the bottom, red at the top.
    const QColor bottom = image.pixelColor(50, 295);
    const QColor top = image.pixelColor(50, 5);
    EXPECT_EQ(bottom, QColor(0, 255, 0));
    EXPECT_EQ(top, QColor(255, 0, 0));
    // The silent channel's level is a hair above 0: at most its first lamp shows.
    for (int y = 0; y < 290; ++y)
        ASSERT_TRUE(IsBlack(image.pixel(150, y))) << y;
}

TEST(AudioViewerTest, AChannelMaskNamingUnknownSpeakersDrawsWithoutThem) {
    TWavInfo info = Pcm(3);
    info.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    TWavInfoExt ext;
    ext.Format = info;
    ext.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    // Front left, front right and a bit past every speaker a sample holds.
    ext.dwChannelMask = 0x3u | (1u << 20);
    const auto frames = Frames(info, ext, 44100, [](int, int) { return 32767; });
    TAudioViewer viewer;
    const QImage image = viewer.Draw(TAudioViewerType::avtChannels, frames, 0.5, info, ext, 300, 300);
    EXPECT_FALSE(IsBlack(image.pixel(50, 295)));
    for (int y = 0; y < 300; ++y)
        ASSERT_TRUE(IsBlack(image.pixel(250, y))) << y;
}

TEST(AudioViewerTest, ColoursFollowTheirTables) {
    struct TCase {
        float F;
        QColor Expected;
    };
    for (const TCase& c : {TCase {0.0f, QColor(255, 0, 0)}, TCase {0.5f, QColor(0, 255, 0)},
                           TCase {1.0f, QColor(0, 0, 255)}, TCase {0.25f, QColor(128, 128, 0)}}) {
        SCOPED_TRACE(c.F);
        EXPECT_EQ(TAudioViewer::SpectrumColor(c.F), c.Expected);
    }
    EXPECT_EQ(TAudioViewer::DarkenColorStrongly(QColor(0, 255, 0)), QColor(0, 140, 0));
    EXPECT_EQ(TAudioViewer::DarkenColorSlightly(QColor(0, 140, 0)), QColor(0, 126, 0));
    EXPECT_EQ(TAudioViewer::ScaleColorChannels(QColor(200, 100, 0), 0.5), QColor(100, 50, 0));
}

TEST(AudioViewerTest, StoredViewerNumbersMapBothWays) {
    struct TCase {
        int32_t Stored;
        TAudioViewerType Type;
    };
    const TCase cases[] = {{0, TAudioViewerType::avtNone},           {1, TAudioViewerType::avtAmplitudeLine},
                           {2, TAudioViewerType::avtSpectrumLine},   {3, TAudioViewerType::avtSpectrumBars},
                           {4, TAudioViewerType::avtChannels},       {5, TAudioViewerType::avtPassThrough},
                           {6, TAudioViewerType::avtAmplitudeSolid}, {7, TAudioViewerType::avtSpectrumLeds},
                           {8, TAudioViewerType::avtAmplitudeBars}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(AudioViewerOfSetting(c.Stored), c.Type);
        EXPECT_EQ(SettingOfAudioViewer(c.Type), c.Stored);
    }
    EXPECT_EQ(AudioViewerOfSetting(9), TAudioViewerType::avtAmplitudeLine);
    EXPECT_EQ(AudioViewerOfSetting(-1), TAudioViewerType::avtAmplitudeLine);
}

TEST(AudioTapTest, AViewWindowDropsOlderFramesAndKeepsLaterOnes) {
    const TWavInfo info = Pcm(2);
    auto frames = Frames(info, {}, 44100, [](int, int) { return 0; });
    TAudioTap tap;
    ASSERT_TRUE(tap.CopyFromSamples(frames));
    const std::vector<TAudioSample> window = tap.TakeViewWindow(0.5, 0.12, 50);
    ASSERT_FALSE(window.empty());
    EXPECT_LT(window.back().SampleTime(), 0.5);
    EXPECT_NEAR(window.front().SampleTime(), 0.5 - 0.12, 60.0 / 44100);
    const std::vector<TAudioSample> kept = tap.Samples();
    ASSERT_FALSE(kept.empty());
    // What was before the window is gone; what lies after the position waits for later views.
    EXPECT_DOUBLE_EQ(kept.front().SampleTime(), window.front().SampleTime());
    EXPECT_GT(kept.back().SampleTime(), 0.9);
    // Before any frame: nothing, and nothing dropped.
    EXPECT_TRUE(tap.TakeViewWindow(0.0, 0.12, 50).empty());
    EXPECT_EQ(tap.Samples().size(), kept.size());
}

// A window kept from take to take holds what a window taken afresh holds, as the position moves on,
// steps back a little, outruns frames the tap has dropped, and after the tap was cleared.
TEST(AudioTapTest, AKeptViewWindowHoldsWhatAFreshOneHolds) {
    const TWavInfo info = Pcm(1);
    const auto chunk = [&info](double aFrom, double aTo) {
        std::vector<uint8_t> buffer;
        const auto count = static_cast<int>(std::lround((aTo - aFrom) * 44100));
        const auto start = static_cast<int>(std::lround(aFrom * 44100));
        for (int i = 0; i < count; ++i) {
            const auto v = static_cast<uint16_t>(static_cast<int16_t>((start + i) % 30000));
            buffer.push_back(static_cast<uint8_t>(v & 0xFF));
            buffer.push_back(static_cast<uint8_t>(v >> 8));
        }
        return TAudioSample::FramesOfBuffer(buffer, info, {}, aFrom);
    };
    struct TStep {
        double FedFrom;
        double FedTo;
        double Position;
        bool ClearFirst;
    };
    std::vector<TStep> steps = {
        {0.0, 0.3, 0.2, false}, {0.3, 0.36, 0.26, false}, {0.36, 0.36, 0.25, false}, {0.36, 0.6, 0.5, false},
        {0.6, 3.0, 2.9, false}, {5.0, 5.3, 5.2, true},    {5.3, 5.4, 5.32, false},
    };
    // Many takes of one view tick each, so that the frames passed over are dropped at times.
    for (int tick = 0; tick < 40; ++tick) {
        const double at = 5.4 + 0.06 * tick;
        steps.push_back({at, at + 0.06, at - 0.02, false});
    }
    TAudioTap kept;
    TAudioTap fresh;
    TViewWindow window;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Position);
        if (step.ClearFirst)
            for (TAudioTap* tap : {&kept, &fresh}) {
                tap->ClearAudioData();
                // The sampler takes a buffer of the new start before its frames are kept.
                const uint8_t bytes[4] = {};
                std::vector<uint8_t> taken;
                TWavInfo format;
                TWavInfoExt formatExt;
                double time = 0.0;
                ASSERT_TRUE(tap->AddAudioBuffer(bytes, 4, step.FedFrom));
                ASSERT_TRUE(tap->CopySamplerBuffer(taken, format, time, formatExt));
            }
        if (step.FedTo > step.FedFrom) {
            auto forKept = chunk(step.FedFrom, step.FedTo);
            auto forFresh = forKept;
            ASSERT_TRUE(kept.CopyFromSamples(forKept));
            ASSERT_TRUE(fresh.CopyFromSamples(forFresh));
        }
        kept.TakeViewWindow(step.Position, 0.12, 50, window);
        const std::vector<TAudioSample> expected = fresh.TakeViewWindow(step.Position, 0.12, 50);
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(window.Frames().size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(window.Frames()[i].SampleTime(), expected[i].SampleTime()) << i;
            ASSERT_EQ(window.Frames()[i].Mixed(), expected[i].Mixed()) << i;
        }
        EXPECT_EQ(kept.Samples().size(), fresh.Samples().size());
    }
}

} // namespace
