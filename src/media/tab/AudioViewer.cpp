/*
 * Draws the stretch of sound just before the playback position as amplitude curves, spectrum
 * columns or channel meters. Paint picks the samples with FindSampleWindow, runs the painter for
 * the type and returns the region that changed. For the spectrum views Spectrum must run first, as
 * their painters read the transform's results from FFastFourier. Bars and LEDs keep the last
 * picture of each column in FShownColumns and repaint the rows that differ, which holds only while
 * the frame is the one Paint left behind; the other views are drawn whole each time.
 */
#include "media/tab/AudioViewer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include <QPainter>

#include "media/player/AudioSample.h"

namespace {

// Halves away from zero, on single precision as the views' geometry is defined.
int Round(double aValue) {
    // The narrowing to float can move a value onto a half: 2.4999999999 becomes 2.5f and rounds to
    // 3.
    return static_cast<int>(std::lround(static_cast<float>(aValue)));
}

const QColor Lime(0, 255, 0);

// The y of a sample value on the amplitude scale: silence (0.5) in the middle at 2q.
int AmplitudeY(int aQ, double aValue) {
    // The scale fills the middle half of the frame: with a height of 100, aQ is 25, and the values
    // 0, 0.5 and 1 land on rows 75, 50 and 25.
    return 3 * aQ - Round(2.0 * aQ * aValue);
}

// aCorner is the full width of a corner, hence the halved radii. The pen draws one pixel beyond
// the rectangle on the right and at the bottom, so with aRight - 2 the last painted column is
// aRight - 1.
void RoundedBox(QPainter& aPainter, int aLeft, int aTop, int aRight, int aBottom, int aCorner) {
    // Right and bottom edges excluded, as the bars are defined.
    aPainter.drawRoundedRect(QRect(QPoint(aLeft, aTop), QPoint(aRight - 2, aBottom - 2)), aCorner / 2.0,
                             aCorner / 2.0);
}

// The rows [aFrom, aTo) of a column of the frame, inside the frame; empty when none are.
QRect ColumnRows(int aX, int aWidth, int aFrom, int aTo, int aHeight) {
    const int from = std::clamp(aFrom, 0, aHeight);
    const int to = std::clamp(aTo, 0, aHeight);
    return to > from ? QRect(aX, from, aWidth, to - from) : QRect();
}

// Draws a column's picture again inside aRows only: cleared, then aDraw clipped to them, which
// gives the same pixels there as drawing the whole column.
template <typename TDraw> void RedrawRows(QPainter& aPainter, const QRect& aRows, TDraw aDraw) {
    aPainter.setClipRect(aRows);
    aPainter.fillRect(aRows, Qt::black);
    aDraw();
}

constexpr QRgb Black = 0xFF000000;

// Row aY of the frame aBits (aStride bytes a row) from column aX on.
QRgb* FrameRow(uchar* aBits, qsizetype aStride, int aX, int aY) {
    return reinterpret_cast<QRgb*>(aBits + aY * aStride) + aX;
}

// Row ranges [first, second) that lie closer than this are redrawn as one: a few rows more to copy
// cost less than another rectangle to merge and paint.
constexpr int JoinedRows = 24;

// The rectangles of column aX (aWidth wide) holding the row ranges aRanges, near ones joined.
template <size_t N>
void JoinRows(std::array<std::pair<int, int>, N> aRanges, size_t aCount, int aX, int aWidth, int aHeight,
              std::vector<QRect>& aRects) {
    // Sorted by first row, the ranges can be joined in one pass. With rows 9 to 20 and 40 to 50,
    // 40 is not above 20 + 24, so one rectangle from 9 to 50 results.
    std::sort(aRanges.begin(), aRanges.begin() + static_cast<std::ptrdiff_t>(aCount));
    for (size_t i = 0; i < aCount;) {
        int from = aRanges[i].first;
        int to = aRanges[i].second;
        for (++i; i < aCount && aRanges[i].first <= to + JoinedRows; ++i)
            to = std::max(to, aRanges[i].second);
        if (const QRect rows = ColumnRows(aX, aWidth, from, to, aHeight); !rows.isEmpty())
            aRects.push_back(rows);
    }
}

// The changed region is given in bands of this many rows: columns whose changes share a band make
// one rectangle there, so that the region stays a few dozen rectangles to merge and to paint, at
// the price of some unchanged rows painted again from the frame.
constexpr int BandRows = 32;

// A region holding aRects, widened to whole bands of a frame aHeight rows high. Built band by band
// in the form a region keeps (bands top to bottom, rectangles left to right, none touching), which
// costs far less than merging the rectangles one by one.
QRegion BandedRegion(const std::vector<QRect>& aRects, int aHeight) {
    if (aRects.empty())
        return {};
    const int bands = (aHeight + BandRows - 1) / BandRows;
    std::vector<std::vector<std::pair<int, int>>> spans(static_cast<size_t>(bands));
    for (const QRect& rect : aRects)
        for (int band = std::max(rect.top(), 0) / BandRows;
             band <= std::min(rect.bottom(), aHeight - 1) / BandRows; ++band)
            spans[static_cast<size_t>(band)].emplace_back(rect.left(), rect.right());
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> previous;
    size_t previousStart = 0;
    for (int band = 0; band < bands; ++band) {
        auto& row = spans[static_cast<size_t>(band)];
        std::sort(row.begin(), row.end());
        std::vector<std::pair<int, int>> merged;
        for (const auto& span : row) {
            // The right ends are inclusive, so spans 0 to 9 and 10 to 19 touch and must become
            // one, as setRects expects no touching rectangles in a band.
            if (!merged.empty() && span.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }
        const int top = band * BandRows;
        const int bottom = std::min(top + BandRows, aHeight) - 1;
        // A band like the one above it only makes that one taller.
        if (!merged.empty() && merged == previous && rects.size() > previousStart &&
            rects.back().bottom() == top - 1) {
            // previousStart is where the last band's rectangles begin in rects; the whole row of
            // them has to grow together to keep the band equal in height.
            for (size_t i = previousStart; i < rects.size(); ++i)
                rects[i].setBottom(bottom);
            continue;
        }
        previousStart = rects.size();
        for (const auto& [left, right] : merged)
            rects.emplace_back(QPoint(left, top), QPoint(right, bottom));
        previous = std::move(merged);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

double TAudioViewer::WindowUnits(TAudioViewerType aType) {
    // FindSampleWindow counts 60 ms to a unit, so the channel meters look at 60 ms and the other
    // views at 120 ms.
    return aType == TAudioViewerType::avtChannels ? 1.0 : 2.0;
}

// Gives the window as inclusive indexes: aLast is the newest sample strictly before aPosition,
// aFirst the oldest one within the span before it. The samples must be in order of time, since
// both scans stop at the first match. False when no sample precedes aPosition or the window has
// fewer than two samples.
bool TAudioViewer::FindSampleWindow(std::span<const TAudioSample> aSamples, double aPosition, double aUnits,
                                    uint32_t aSamplesPerSec, int64_t& aFirst, int64_t& aLast) {
    const auto n = static_cast<int64_t>(aSamples.size());
    if (n == 0)
        return false;
    int64_t last = n - 1;
    while (last >= 0 && aSamples[static_cast<size_t>(last)].SampleTime() >= aPosition)
        --last;
    if (last < 0)
        return false;
    const double span = aUnits * 60.0 / 1000.0;
    const double ts = aSamples[static_cast<size_t>(last)].SampleTime() - span;
    const int64_t e = last - Round(span * aSamplesPerSec);
    int64_t first = -1;
    // Starts 50 samples later than the estimate, which leaves room for times that do not quite
    // match the rate, and walks back to the first sample before ts; the window begins right after
    // it.
    for (int64_t j = std::min(n - 1, e + 50); j >= 0; --j)
        if (!(aSamples[static_cast<size_t>(j)].SampleTime() >= ts)) {
            first = j + 1;
            break;
        }
    // No sample older than ts was met, as when the buffer begins inside the span: the estimate
    // serves, raised to 0 if it is negative.
    if (first < 0)
        first = std::max<int64_t>(e, 0);
    aFirst = first;
    aLast = last;
    return first < last;
}

QImage TAudioViewer::Draw(TAudioViewerType aType, std::span<const TAudioSample> aSamples, double aPosition,
                          const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt, int aWidth, int aHeight) {
    QImage image;
    // A null image cannot have the size Paint wants, so it is created and drawn whole. The call
    // still advances the spectrum history and replaces FFrameKey, so the next Paint of another
    // frame is a full one too.
    static_cast<void>(Paint(image, aType, aSamples, aPosition, aWavInfo, aWavInfoExt, aWidth, aHeight));
    return image;
}

QRegion TAudioViewer::Paint(QImage& aFrame, TAudioViewerType aType, std::span<const TAudioSample> aSamples,
                            double aPosition, const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt,
                            int aWidth, int aHeight) {
    const QSize size(std::max(aWidth, 1), std::max(aHeight, 1));
    const bool incremental =
        aType == TAudioViewerType::avtSpectrumBars || aType == TAudioViewerType::avtSpectrumLeds;
    // The columns drawn last are still in the frame only when nothing else touched it since.
    const bool kept =
        incremental && aFrame.size() == size && aFrame.cacheKey() == FFrameKey && aType == FShownType;
    QRegion changed;
    if (aFrame.size() != size)
        aFrame = QImage(size, QImage::Format_RGB32);
    // A frame that is new, foreign or last used for another view matches nothing in FShownColumns:
    // both are cleared together, or columns taken as unchanged would be skipped and stay black.
    if (!kept) {
        aFrame.fill(Qt::black);
        Forget();
        changed = QRect(QPoint(0, 0), size);
    }
    FShownType = aType;
    int64_t first = 0;
    int64_t last = 0;
    int64_t n = 0;
    const bool window =
        aType != TAudioViewerType::avtNone && aType != TAudioViewerType::avtPassThrough &&
        FindSampleWindow(aSamples, aPosition, WindowUnits(aType), aWavInfo.nSamplesPerSec, first, last);
    if (!window) {
        // Nothing to draw: a frame kept from before goes black.
        if (kept) {
            aFrame.fill(Qt::black);
            Forget();
            changed = QRect(QPoint(0, 0), size);
        }
    } else {
        switch (aType) {
        case TAudioViewerType::avtAmplitudeLine:
            PaintAmplitudeLine(aFrame, aSamples, first, last);
            break;
        case TAudioViewerType::avtAmplitudeSolid:
            PaintAmplitudeSolid(aFrame, aSamples, first, last);
            break;
        case TAudioViewerType::avtAmplitudeBars:
            PaintAmplitudeBars(aFrame, aSamples, first, last);
            break;
        case TAudioViewerType::avtSpectrumLine:
            if (Spectrum(aSamples, first, last, n))
                PaintSpectrumLine(aFrame, n);
            break;
        case TAudioViewerType::avtSpectrumBars:
            // Spectrum sets n for the painter. When it answers false the painter is skipped, and a
            // kept frame stays as it was with an empty region.
            if (Spectrum(aSamples, first, last, n))
                PaintSpectrumBars(aFrame, n, FChangedRows);
            break;
        case TAudioViewerType::avtSpectrumLeds:
            if (Spectrum(aSamples, first, last, n))
                PaintSpectrumLeds(aFrame, n, FChangedRows);
            break;
        case TAudioViewerType::avtChannels:
            PaintChannels(aFrame, aSamples, first, last, aWavInfo, aWavInfoExt);
            break;
        default:
            break;
        }
    }
    // A frame drawn whole has changed whole already.
    if (kept && !FChangedRows.empty())
        changed = BandedRegion(FChangedRows, size.height());
    // Cleared after a full redraw too, or its rows would turn up in the next frame's region.
    FChangedRows.clear();
    // Taken last, because painting into the image changes its key.
    FFrameKey = aFrame.cacheKey();
    return changed;
}

// Resets what the columns show, not the smoothing history in FPrevColumns, which
// ResetSpectrumHistory clears.
void TAudioViewer::Forget() {
    FShownColumns.fill(TColumnPicture {});
}

// Builds one fully lit picture for each column, from which the painters copy rows. The pictures
// depend on frame size and view type alone; switching between bars and LEDs rebuilds them.
void TAudioViewer::MakeColumnSprites(TAudioViewerType aType, int aWidth, int aHeight) {
    if (FSpriteSize == QSize(aWidth, aHeight) && FSpriteType == aType)
        return;
    FSpriteSize = QSize(aWidth, aHeight);
    FSpriteType = aType;
    // Has to be the same formula as in the painters, which copy s pixels from each picture row.
    const int s = std::max(aWidth / SpectrumColumns, 1);
    for (int i = 0; i < SpectrumColumns; ++i) {
        const QColor brush = SpectrumColor(static_cast<float>(i) / 39.0f);
        QImage& sprite = FColumnSprites[static_cast<size_t>(i)];
        if (aType == TAudioViewerType::avtSpectrumBars) {
            const int r = s / 4;
            const int g = s / 10;
            // The extra 2 * r rows hold the bottom corners. A bar's top is at row 0 or lower, so
            // the copied rows end before them.
            sprite = QImage(s, aHeight + 2 * r, QImage::Format_RGB32);
            sprite.fill(Qt::black);
            QPainter painter(&sprite);
            painter.setBrush(brush);
            painter.setPen(DarkenColorStrongly(brush));
            RoundedBox(painter, g, 0, s - g - 1, aHeight + 2 * r, r);
        } else {
            const int h = std::max(aHeight / 60, 1);
            const int gx = s / 10;
            const int gy = h / 10;
            const int c = h / 4;
            sprite = QImage(s, 60 * h, QImage::Format_RGB32);
            sprite.fill(Qt::black);
            {
                QPainter painter(&sprite);
                painter.setBrush(brush);
                painter.setPen(DarkenColorStrongly(brush));
                for (int k = 0, yb = 60 * h; k < 60; ++k, yb -= h)
                    RoundedBox(painter, gx, yb - h + gy + 1, s - gx - 1, yb - gy, c);
            }
            // LEDs of one column differ only in place, so the shape of the lowest stands for each
            // of them when the partly lit one is painted.
            FLedShapes[static_cast<size_t>(i)] =
                LedShape(sprite, 0, h, brush.rgb(), DarkenColorStrongly(brush).rgb());
        }
    }
}

void TAudioViewer::ResetSpectrumHistory() {
    for (auto& row : FPrevColumns)
        row.fill(0.0);
    // Lets the next spectrum take its values as they are; blending with the zeros just written
    // would make the columns creep up.
    FFirstFFTValues = true;
}

// Runs from red at 0 over green at 0.5 to blue at 1, for aF from 0 to 1. At 0.25 e is 0.5, and red
// and green both get 127.5, rounded to 128.
QColor TAudioViewer::SpectrumColor(float aF) {
    if (aF < 0.5f) {
        const float e = 2.0f * aF;
        return {Round((1.0f - e) * 255.0f), Round(e * 255.0f), 0};
    }
    const float e = 2.0f * (aF - 0.5f);
    return {0, Round((1.0f - e) * 255.0f), Round(e * 255.0f)};
}

// Sorts the pixels of one LED into fill, outline and black by exact colour, alpha included, so
// aLit must be painted without smoothed edges: a blended pixel would count as black. LEDs count
// from the bottom; in a picture 600 rows high with aHeight 10, LED 0 begins at row 590.
std::vector<uint8_t> TAudioViewer::LedShape(const QImage& aLit, int aLed, int aHeight, QRgb aBrush,
                                            QRgb aPen) {
    const int width = aLit.width();
    std::vector<uint8_t> shape(static_cast<size_t>(width) * static_cast<size_t>(std::max(aHeight, 0)),
                               LedBlack);
    const int top = aLit.height() - (aLed + 1) * aHeight;
    for (int y = 0; y < aHeight; ++y) {
        if (top + y < 0 || top + y >= aLit.height())
            continue;
        const auto* row = reinterpret_cast<const QRgb*>(aLit.constScanLine(top + y));
        uint8_t* out = shape.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = row[x] == aBrush ? LedFill : row[x] == aPen ? LedOutline : LedBlack;
    }
    return shape;
}

namespace {

// A row of a LED in the colours aColours (black, fill, outline) from its row of shape.
void PaintLedRow(const uint8_t* aShape, int aWidth, const std::array<QRgb, 3>& aColours, QRgb* aOut) {
    for (int x = 0; x < aWidth; ++x)
        aOut[x] = aColours[aShape[x]];
}

} // namespace

QImage TAudioViewer::DimmedLed(const QImage& aLit, int aLed, int aHeight, const QColor& aBrush,
                               const QColor& aPen, const QColor& aDimmedBrush, const QColor& aDimmedPen) {
    const std::vector<uint8_t> shape = LedShape(aLit, aLed, aHeight, aBrush.rgb(), aPen.rgb());
    QImage led(aLit.width(), aHeight, QImage::Format_RGB32);
    const std::array<QRgb, 3> colours {Black, aDimmedBrush.rgb(), aDimmedPen.rgb()};
    for (int y = 0; y < aHeight; ++y)
        PaintLedRow(shape.data() + static_cast<ptrdiff_t>(y) * led.width(), led.width(), colours,
                    reinterpret_cast<QRgb*>(led.scanLine(y)));
    return led;
}

QColor TAudioViewer::DarkenColorStrongly(const QColor& aColor) {
    // Takes off 45 percent: 255 loses 114.75, rounded to 115, and becomes 140.
    const auto darken = [](int c) { return std::max(c - Round(0.45 * c), 0); };
    return {darken(aColor.red()), darken(aColor.green()), darken(aColor.blue())};
}

QColor TAudioViewer::DarkenColorSlightly(const QColor& aColor) {
    const auto darken = [](int c) { return std::max(c - Round(c / 10.0), 0); };
    return {darken(aColor.red()), darken(aColor.green()), darken(aColor.blue())};
}

QColor TAudioViewer::ScaleColorChannels(const QColor& aColor, double aFraction) {
    const auto scale = [aFraction](int c) { return std::clamp(c - Round(c * aFraction), 0, 255); };
    return {scale(aColor.red()), scale(aColor.green()), scale(aColor.blue())};
}

void TAudioViewer::PaintAmplitudeLine(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast) {
    QPainter painter(&aImage);
    painter.setPen(Lime);
    const int w = aImage.width();
    const int q = Round(aImage.height() / 4.0);
    const float step = static_cast<float>(aLast - aFirst + 1) / static_cast<float>(w);
    QPoint previous;
    for (int x = 0; x < w; ++x) {
        // step is in samples for each pixel; when the frame is wider than the window, neighbouring
        // pixels repeat a sample. The limit to aLast guards against the product rounding up in
        // float.
        const int64_t k = std::min<int64_t>(aFirst + static_cast<int64_t>(x * step), aLast);
        const QPoint point(x, AmplitudeY(q, aS[static_cast<size_t>(k)].Mixed()));
        if (x > 0)
            painter.drawLine(previous, point);
        previous = point;
    }
}

void TAudioViewer::PaintAmplitudeSolid(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast) {
    QPainter painter(&aImage);
    painter.setPen(Lime);
    const int w = aImage.width();
    const int q = Round(aImage.height() / 4.0);
    const float step = static_cast<float>(aLast - aFirst + 1) / static_cast<float>(w);
    for (int x = 0; x < w; ++x) {
        const int64_t k = std::min<int64_t>(aFirst + static_cast<int64_t>(x * step), aLast);
        painter.drawLine(x, 2 * q, x, AmplitudeY(q, aS[static_cast<size_t>(k)].Mixed()));
    }
}

void TAudioViewer::PaintAmplitudeBars(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast) {
    QPainter painter(&aImage);
    const int w = aImage.width();
    const int q = Round(aImage.height() / 4.0);
    const int s = std::max(w / AmplitudeBars, 1);
    const int r = s / 4;
    // Shares the pixels left over by the division between both sides. In a frame narrower than the
    // number of bars it is negative, and the outer bars fall outside.
    const int x0 = Round((w - AmplitudeBars * s) / 2.0);
    const int g = s / 10;
    // The remainder of the division, at the window's end, is not shown. With fewer samples than
    // bars m is 0, lo stays 1 and hi stays 0, and the test of lo <= hi drops the bar.
    const int64_t m = (aLast - aFirst + 1) / AmplitudeBars;
    painter.setBrush(Lime);
    painter.setPen(DarkenColorStrongly(Lime));
    for (int b = 0; b < AmplitudeBars; ++b) {
        const int x = x0 + b * s;
        double lo = 1.0;
        double hi = 0.0;
        for (int64_t k = aFirst + b * m; k < aFirst + b * m + m; ++k) {
            lo = std::min<double>(lo, aS[static_cast<size_t>(k)].Mixed());
            hi = std::max<double>(hi, aS[static_cast<size_t>(k)].Mixed());
        }
        // A block wholly on one side of silence is stretched to it, so the bar stands on the
        // middle line: 0.6 to 0.8 becomes 0.5 to 0.8.
        if (lo > 0.5 && hi > 0.5)
            lo = 0.5;
        if (lo < 0.5 && hi < 0.5)
            hi = 0.5;
        if (lo <= hi)
            RoundedBox(painter, x + g, AmplitudeY(q, hi), x + s - g - 1, AmplitudeY(q, lo), r);
    }
}

// Runs the transform over the largest power of two that fits in aLast - aFirst samples, counted
// from aFirst: a difference of 5292 gives 4096, and the newest samples beyond that are not used.
// The results stay in FFastFourier for the painters.
bool TAudioViewer::Spectrum(TSamples aS, int64_t aFirst, int64_t aLast, int64_t& aN) {
    const int64_t length = aLast - aFirst;
    aN = length > 0 ? static_cast<int64_t>(std::bit_floor(static_cast<uint64_t>(length))) : 0;
    if (aN < 2)
        return false;
    if (FFastFourier.NumSamples() != static_cast<uint32_t>(aN))
        FFastFourier.SetNumSamples(static_cast<uint32_t>(aN));
    for (int64_t i = 0; i < aN; ++i)
        FFastFourier.SetInBuffer(i, {aS[static_cast<size_t>(aFirst + i)].Mixed(), 0.0});
    FFastFourier.RealFFT();
    FFastFourier.CalcDbSamples();
    return true;
}

void TAudioViewer::PaintSpectrumLine(QImage& aImage, int64_t aN) {
    QPainter painter(&aImage);
    painter.setPen(Lime);
    const int w = aImage.width();
    const int h = aImage.height();
    const double mn = FFastFourier.MinDbSample();
    double range = FFastFourier.MaxDbSample() - mn;
    if (range == 0.0)
        range = 0.0001;
    // Bins for each pixel, without bin 0, the constant part. With aN 4096 and a width of 800, 2047
    // / 800 is about 2.56, so pixel 0 averages bins 1 and 2.
    const double c = static_cast<double>((aN - 1) / 2) / w;
    QPoint previous;
    for (int x = 0; x < w; ++x) {
        const auto a = static_cast<int64_t>(x * c) + 1;
        const auto b = static_cast<int64_t>((x + 1) * c) + 1;
        double u = 0.0;
        if (b - a > 0) {
            for (int64_t i = a; i < b; ++i)
                u += FFastFourier.GetDbSample(i);
            u /= static_cast<double>(b - a);
        } else
            u = FFastFourier.GetDbSample(a);
        const QPoint point(x, std::max(Round(h - h * (u - mn) / range), 0));
        if (x > 0)
            painter.drawLine(previous, point);
        previous = point;
    }
}

// Averages the column's share of the lower half of the bins, scales it by the spectrum's own range
// and smooths it over time. Each call pushes a value into the history, so it must be called
// exactly once for each column and frame.
double TAudioViewer::SpectrumColumn(int aColumn, int64_t aN) {
    // Bins left over by the division belong to no column, and column 0 starts at 1 to leave out
    // the constant part.
    const int64_t bins = (aN / 2) / SpectrumColumns;
    const int64_t from = aColumn == 0 ? 1 : aColumn * bins;
    const int64_t to = aColumn * bins + bins - 1;
    double sum = 0.0;
    for (int64_t i = from; i <= to; ++i)
        sum += FFastFourier.GetDbSample(i);
    const int64_t count = std::max<int64_t>(to - from + 1, 1);
    const double mn = FFastFourier.MinDbSample();
    double range = FFastFourier.MaxDbSample() - mn;
    if (range <= 0.0001)
        range = 0.0001;
    const double w = (sum / static_cast<double>(count) - mn) / range;
    auto& row = FPrevColumns[static_cast<size_t>(aColumn)];
    // Four tenths of the way to the new value: from 0.5 towards 1.0 gives 0.3 + 0.4 = 0.7.
    // FFirstFFTValues is cleared by the painters after their last column, so that the first
    // spectrum is taken unblended in each.
    const double z = FFirstFFTValues ? w : 0.6 * row[9] + 0.4 * w;
    std::rotate(row.begin(), row.begin() + 1, row.end());
    row[9] = z;
    return z;
}

void TAudioViewer::PaintSpectrumBars(QImage& aImage, int64_t aN, std::vector<QRect>& aChanged) {
    const int w = aImage.width();
    const int h = aImage.height();
    const int s = std::max(w / SpectrumColumns, 1);
    const int r = s / 4;
    const int x0 = Round((w - SpectrumColumns * s) / 2.0);
    const int g = s / 10;
    // A bar's bottom corners lie below the frame once they are two pixels or more: every bar is then
    // the top of one picture of its column, and its rows are copied from there.
    const bool sprites = r >= 2;
    std::optional<QPainter> painter;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    if (sprites) {
        MakeColumnSprites(TAudioViewerType::avtSpectrumBars, w, h);
        bits = aImage.bits();
        stride = aImage.bytesPerLine();
    } else {
        painter.emplace(&aImage);
    }
    for (int i = 0; i < SpectrumColumns; ++i) {
        const int x = x0 + i * s;
        // Called before the test for an unchanged picture, because the history must move on in
        // either case.
        const double z = SpectrumColumn(i, aN);
        const auto& row = FPrevColumns[static_cast<size_t>(i)];
        // The peak is the highest value still in the history, z included, so it falls once that
        // value has been pushed out. With h 200, z 0.25 and p 0.5 the bar starts at row 150 and
        // the line lies on row 99.
        const double p = *std::max_element(row.begin(), row.end());
        const int top = std::max(Round(h - h * z), 0);
        const int py = Round(h - h * std::max(p, 0.0)) - 1;
        TColumnPicture& shown = FShownColumns[static_cast<size_t>(i)];
        if (shown == TColumnPicture {top, py})
            continue;
        const TColumnPicture before = shown;
        shown = {top, py};
        const QColor brush = SpectrumColor(static_cast<float>(i) / 39.0f);
        const QColor pen = DarkenColorStrongly(brush);
        const QColor line = DarkenColorSlightly(pen);
        // Only the rows between the two tops with the rounded corners below them, and the rows of
        // both peak lines, can differ.
        std::array<std::pair<int, int>, 3> ranges {};
        size_t count = 0;
        if (before.A < 0) {
            ranges[count++] = {0, h};
        } else {
            // Going from top 150 to 140 with r 5 covers rows 139 to 157: below that both bars look
            // alike.
            if (before.A != top)
                ranges[count++] = {std::min(before.A, top) - 1, std::max(before.A, top) + r + 3};
            if (before.B != py) {
                ranges[count++] = {before.B - 1, before.B + 2};
                ranges[count++] = {py - 1, py + 2};
            }
        }
        const size_t first = aChanged.size();
        JoinRows(ranges, count, x, s, h, aChanged);
        for (size_t k = first; k < aChanged.size(); ++k) {
            const QRect& rows = aChanged[k];
            if (!sprites) {
                RedrawRows(*painter, rows, [&] {
                    painter->setBrush(brush);
                    painter->setPen(pen);
                    RoundedBox(*painter, x + g, top, x + s - g - 1, h + 2 * r, r);
                    painter->setPen(line);
                    painter->drawLine(x + 2 * g, py, x + s - 2 * g - 2, py);
                });
                continue;
            }
            const QImage& sprite = FColumnSprites[static_cast<size_t>(i)];
            for (int y = rows.top(); y <= rows.bottom(); ++y) {
                QRgb* out = FrameRow(bits, stride, x, y);
                // The picture slides with the bar: at top 150, row 155 of the frame shows row 5 of
                // the picture.
                if (y >= top)
                    std::memcpy(out, sprite.constScanLine(y - top), static_cast<size_t>(s) * sizeof(QRgb));
                else
                    std::fill_n(out, s, Black);
                if (y == py)
                    std::fill(out + 2 * g, out + s - 2 * g - 1, line.rgb());
            }
        }
    }
    if (painter)
        painter->setClipping(false);
    FFirstFFTValues = false;
}

void TAudioViewer::PaintSpectrumLeds(QImage& aImage, int64_t aN, std::vector<QRect>& aChanged) {
    const int w = aImage.width();
    const int hgt = aImage.height();
    const int s = std::max(w / SpectrumColumns, 1);
    // Whole rows for each of 60 LEDs: a height of 500 gives h 8, 480 rows used and a margin y0 of
    // 10.
    const int h = std::max(hgt / 60, 1);
    const int x0 = Round((w - SpectrumColumns * s) / 2.0);
    const int y0 = Round((hgt - 60 * h) / 2.0);
    const int gx = s / 10;
    const int gy = h / 10;
    const int c = h / 4;
    // LEDs of one pixel overlap their neighbours: only taller ones come from the column's picture.
    const bool sprites = h >= 2;
    // With a gap between them each LED stays inside its own rows: the frame's rows are then copied
    // from the column's picture, the partly lit one's from its shape in the dimmed colours.
    const bool separate = sprites && gy >= 1;
    if (sprites)
        MakeColumnSprites(TAudioViewerType::avtSpectrumLeds, w, hgt);
    std::optional<QPainter> painter;
    uchar* bits = nullptr;
    qsizetype stride = 0;
    if (separate) {
        bits = aImage.bits();
        stride = aImage.bytesPerLine();
    } else {
        painter.emplace(&aImage);
    }
    const int bottom = hgt - y0;
    for (int i = 0; i < SpectrumColumns; ++i) {
        const int x = x0 + i * s;
        const double z = SpectrumColumn(i, aN);
        // A z of 0.51 gives p 30.6: 30 LEDs lit and a level of 153 for the next. At 60 there is no
        // LED left to light partly.
        const double p = std::clamp(60.0 * z, 0.0, 60.0);
        const int n = static_cast<int>(p);
        const double fraction = p - n;
        // The partly lit LED shows in 255 steps of brightness.
        const int level = fraction > 0.0 && n < 60 ? std::max(Round(fraction * 255.0), 1) : 0;
        // Here A is the count of lit LEDs and B the level, while the bars store rows, which is why
        // Paint forgets the columns when the type changes.
        TColumnPicture& shown = FShownColumns[static_cast<size_t>(i)];
        if (shown == TColumnPicture {n, level})
            continue;
        const TColumnPicture before = shown;
        shown = {n, level};
        const QColor brush = SpectrumColor(static_cast<float>(i) / 39.0f);
        const QColor dimmedBrush = ScaleColorChannels(brush, level / 255.0);
        const QColor dimmedPen = ScaleColorChannels(DarkenColorStrongly(brush), level / 255.0);
        // Only the LEDs from the lower to the higher of the two lit counts can differ, the partly
        // lit one above them included; two rows more on each side hold what a flat LED overdraws.
        const int low = before.A < 0 ? 0 : std::min(before.A, n);
        const int high = before.A < 0 ? 60 : std::max(before.A, n) + 1;
        // From 30 to 33 lit LEDs with h 10 and bottom 600, low is 30 and high 34, which gives rows
        // 258 to 301. ColumnRows cuts off what passes the frame's edge.
        const QRect rows = ColumnRows(x, s, bottom - high * h - 2, bottom - low * h + 2, hgt);
        if (rows.isEmpty())
            continue;
        aChanged.push_back(rows);
        if (separate) {
            const QImage& sprite = FColumnSprites[static_cast<size_t>(i)];
            const std::vector<uint8_t>& shape = FLedShapes[static_cast<size_t>(i)];
            const std::array<QRgb, 3> dimmed {Black, dimmedBrush.rgb(), dimmedPen.rgb()};
            const int litTop = bottom - n * h;
            const int partTop = litTop - (level > 0 ? h : 0);
            for (int y = rows.top(); y <= rows.bottom(); ++y) {
                QRgb* out = FrameRow(bits, stride, x, y);
                // The picture is aligned at the bottom, its row 0 on bottom - 60 * h, so a lit LED
                // is copied from its own place.
                if (y >= litTop && y < bottom)
                    std::memcpy(out, sprite.constScanLine(y - (bottom - 60 * h)),
                                static_cast<size_t>(s) * sizeof(QRgb));
                else if (y >= partTop && y < litTop)
                    PaintLedRow(shape.data() + static_cast<ptrdiff_t>(y - partTop) * s, s, dimmed, out);
                else
                    std::fill_n(out, s, Black);
            }
            continue;
        }
        RedrawRows(*painter, rows, [&] {
            if (sprites && n > 0) {
                painter->drawImage(QPoint(x, bottom - n * h), FColumnSprites[static_cast<size_t>(i)],
                                   QRect(0, (60 - n) * h, s, n * h));
            } else if (n > 0) {
                painter->setBrush(brush);
                painter->setPen(DarkenColorStrongly(brush));
                for (int k = 0, yb = bottom; k < n; ++k, yb -= h)
                    RoundedBox(*painter, x + gx, yb - h + gy + 1, x + s - gx - 1, yb - gy, c);
            }
            if (level > 0) {
                const int yb = bottom - n * h;
                painter->setBrush(dimmedBrush);
                painter->setPen(dimmedPen);
                RoundedBox(*painter, x + gx, yb - h + gy + 1, x + s - gx - 1, yb - gy, c);
            }
        });
    }
    if (painter)
        painter->setClipping(false);
    FFirstFFTValues = false;
}

void TAudioViewer::PaintChannels(QImage& aImage, TSamples aS, int64_t aFirst, int64_t aLast,
                                 const TWavInfo& aWavInfo, const TWavInfoExt& aWavInfoExt) {
    uint32_t mask = 0;
    int m = 0;
    if (aWavInfo.wFormatTag == WAVE_FORMAT_PCM) {
        m = aWavInfo.nChannels;
        // Plain PCM carries no speaker mask: one channel is taken as front centre, otherwise front
        // left and right.
        mask = m == 1 ? 0x4u : 0x3u;
    } else if (aWavInfo.wFormatTag == WAVE_FORMAT_EXTENSIBLE &&
               aWavInfoExt.SubFormat == KSDATAFORMAT_SUBTYPE_PCM) {
        mask = aWavInfoExt.dwChannelMask;
        // Six speakers in the mask but two channels give 2, so no meter is drawn for a channel
        // without data.
        m = std::min(std::popcount(mask), static_cast<int>(aWavInfo.nChannels));
    }
    // Another format leaves mask at 0 and the frame black. m must be above 0 for the division
    // below.
    if (mask == 0 || m <= 0 || aLast - aFirst + 1 <= 0)
        return;
    QPainter painter(&aImage);
    const int w = aImage.width();
    const int hgt = aImage.height();
    const int s = std::max(w / m, 1);
    const int h = std::max(hgt / 30, 1);
    const int x0 = Round((w - m * s) / 2.0);
    const int y0 = Round((hgt - 30 * h) / 2.0);
    const int gx = s / 10;
    const int gy = h / 10;
    const int c = h / 4;
    for (int k = 0; k < m; ++k) {
        const int speaker = TAudioSample::ChannelIdx(mask, m, k);
        // A place the mask does not name, or one past the speakers a sample holds, has no level.
        if (speaker < 0 || speaker >= TAudioSample::SpeakerCount)
            continue;
        double level = 0.0;
        // The swing from silence counts in both directions and is doubled to reach 1: a sample of
        // 0.25 gives 0.5, which is 15 of 30 lamps. aLast is included.
        for (int64_t j = aFirst; j <= aLast; ++j)
            level = std::max(level, std::fabs(aS[static_cast<size_t>(j)].Channel(speaker) - 0.5) * 2.0);
        const double p = std::clamp(30.0 * level, 0.0, 30.0);
        const int n = static_cast<int>(p);
        const double fraction = p - n;
        const int x = x0 + k * s;
        int yb = hgt - y0;
        const auto lamp = [](int aJ) {
            const float f = static_cast<float>(aJ) / 29.0f;
            return QColor(Round(255.0f * f), Round(255.0f * (1.0f - f)), 0);
        };
        for (int j = 0; j < n; ++j, yb -= h) {
            painter.setBrush(lamp(j));
            painter.setPen(DarkenColorStrongly(lamp(j)));
            RoundedBox(painter, x + gx, yb - h + gy + 1, x + s - gx - 1, yb - gy, c);
        }
        // The loop has left yb at the bottom edge of the next lamp, where the partly lit one goes.
        if (fraction > 0.0 && n < 30) {
            const QColor dimmed = ScaleColorChannels(lamp(n), fraction);
            painter.setBrush(dimmed);
            painter.setPen(DarkenColorStrongly(dimmed));
            RoundedBox(painter, x + gx, yb - h + gy + 1, x + s - gx - 1, yb - gy, c);
        }
    }
}
