/*
 * Two benchmarks walk one shared list of random primitives, each painting into its own image, and
 * main divides their CPU times. The list, the icon and the label are built on first use and then
 * kept, so the first pass that asks for them also pays for building them. Both loops switch over
 * the same kinds and must draw the same shapes: a kind added or changed on one side only would
 * make the ratio compare different work.
 */
#include <cstdio>
#include <random>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include "BenchSupport.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/FontSubstitutes.h"

// Paints a full-HD back buffer with 10,000 mixed primitives through the GDI-shaped canvas and, as the
// reference, the same primitives with QPainter directly, and prints the time ratio: the canvas layer
// (GDI's end-point rules, state objects, raster operations) should cost little.

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int PrimitiveCount = 10000;

// The random number 0 to 7 is cast straight to this type, so the values must stay contiguous from
// zero and the distribution's upper bound must follow their count.
enum class TKind { Line, StraightLine, Fill, Outline, Triangle, Text, Blit, Invert };

// Kind decides which fields count: the two line kinds use From and To, the others Rect, of which
// Text and Blit take just the top left corner.
struct TPrimitive {
    TKind Kind;
    QRect Rect;
    QPoint From;
    QPoint To;
    QRgb Color;
};

const std::vector<TPrimitive>& Primitives() {
    static const std::vector<TPrimitive> primitives = [] {
        // The fixed seed gives the same list on every run of one build, so timings can be compared
        // between runs.
        std::mt19937 random(19);
        std::uniform_int_distribution<int> kind(0, 7);
        std::uniform_int_distribution<int> x(0, Width - 1);
        std::uniform_int_distribution<int> y(0, Height - 1);
        // Positions lie inside the image but sizes are added to them, so a shape may run past the
        // right or bottom edge and be clipped: a left of 1900 with a width of 120 ends at 2020.
        std::uniform_int_distribution<int> size(2, 120);
        std::uniform_int_distribution<uint32_t> color(0, 0xFFFFFF);
        std::vector<TPrimitive> list;
        list.reserve(PrimitiveCount);
        for (int i = 0; i < PrimitiveCount; ++i) {
            TPrimitive primitive {TKind(kind(random)),
                                  QRect(x(random), y(random), size(random), size(random)),
                                  QPoint(x(random), y(random)), QPoint(), 0xFF000000 | color(random)};
            // A straight line keeps the y of its start and so is horizontal. The other kinds get
            // an end 2 to 120 pixels right and down: from (100, 50) with sizes 30 and 7 to (130,
            // 57).
            primitive.To = primitive.Kind == TKind::StraightLine
                               ? QPoint(x(random), primitive.From.y())
                               : primitive.From + QPoint(size(random), size(random));
            list.push_back(primitive);
        }
        return list;
    }();
    return primitives;
}

const QImage& Icon() {
    static const QImage icon = [] {
        QImage image(16, 16, QImage::Format_RGB32);
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column)
                image.setPixel(column, row, qRgb(row * 16, column * 16, 128));
        return image;
    }();
    return icon;
}

const QString& Label() {
    static const QString label = QStringLiteral("Corvalune");
    return label;
}

plat::COLORREF ToColorRef(QRgb aColor) {
    return plat::RGB(uint8_t(qRed(aColor)), uint8_t(qGreen(aColor)), uint8_t(qBlue(aColor)));
}

// The right and bottom edges are exclusive here, while QRect::right() is the last column inside.
// Left 10 and width 5 give right 15, where QRect::right() says 14.
plat::RECT ToRECT(const QRect& aRect) {
    return plat::RECT {aRect.left(), aRect.top(), aRect.left() + aRect.width(), aRect.top() + aRect.height()};
}

void BM_CanvasPrimitives(benchmark::State& aState) {
    QImage buffer(Width, Height, QImage::Format_RGB32);
    for (auto _ : aState) {
        // The canvas is made anew in each iteration, so its set-up and font selection are part of
        // the measured time, as the QPainter's construction is in the reference.
        plat::TCanvas canvas(buffer);
        // In GDI a negative height asks for the character height without internal leading; 12
        // matches the reference's setPixelSize(12).
        canvas.SelectFont({.Height = -12, .FaceName = QStringLiteral("Tahoma")});
        canvas.SetBkMode(plat::TRANSPARENT);
        for (const TPrimitive& primitive : Primitives()) {
            const plat::COLORREF color = ToColorRef(primitive.Color);
            const plat::RECT rect = ToRECT(primitive.Rect);
            switch (primitive.Kind) {
            case TKind::Line:
            case TKind::StraightLine:
                canvas.SelectPen({.Color = color});
                canvas.MoveTo(primitive.From.x(), primitive.From.y());
                canvas.LineTo(primitive.To.x(), primitive.To.y());
                break;
            case TKind::Fill:
                canvas.FillRect(rect, color);
                break;
            case TKind::Outline:
                canvas.SelectPen({.Color = color});
                // With a null brush only the border is drawn, the counterpart of Qt::NoBrush in
                // the reference.
                canvas.SelectBrush({.Null = true});
                canvas.Rectangle(rect);
                break;
            case TKind::Triangle: {
                const plat::POINT points[] = {{rect.left, rect.bottom},
                                              {rect.right, rect.bottom},
                                              {(rect.left + rect.right) / 2, rect.top}};
                canvas.SelectPen({.Color = color});
                canvas.SelectBrush({.Color = color});
                canvas.Polygon(points);
                break;
            }
            case TKind::Text:
                canvas.SetTextColor(color);
                (void)canvas.TextOut(rect.left, rect.top, Label());
                break;
            case TKind::Blit:
                (void)canvas.BitBlt(rect.left, rect.top, 16, 16, Icon(), 0, 0, plat::SRCCOPY);
                break;
            case TKind::Invert:
                canvas.InvertRect(rect);
                break;
            }
        }
        // Keeps the compiler from treating the painted pixels as unused.
        benchmark::DoNotOptimize(buffer.constBits());
    }
    aState.SetItemsProcessed(aState.iterations() * PrimitiveCount);
}
BENCHMARK(BM_CanvasPrimitives)->Unit(benchmark::kMillisecond);

void BM_QPainterPrimitives(benchmark::State& aState) {
    QImage buffer(Width, Height, QImage::Format_RGB32);
    // The font is built once outside the timed loop, with the family that the substitution gives
    // for Tahoma.
    QFont font(plat::SubstituteFontFamily(QStringLiteral("Tahoma")));
    font.setPixelSize(12);
    for (auto _ : aState) {
        QPainter painter(&buffer);
        painter.setFont(font);
        for (const TPrimitive& primitive : Primitives()) {
            const QColor color(primitive.Color);
            switch (primitive.Kind) {
            case TKind::Line:
            case TKind::StraightLine:
                painter.setPen(color);
                painter.drawLine(primitive.From, primitive.To);
                break;
            case TKind::Fill:
                painter.fillRect(primitive.Rect, color);
                break;
            case TKind::Outline:
                painter.setPen(color);
                painter.setBrush(Qt::NoBrush);
                // A one-pixel pen makes drawRect cover one column and row more than the given
                // size. Shrinking by one undoes this: left 10 and width 5 cover columns 10 to 14.
                painter.drawRect(primitive.Rect.adjusted(0, 0, -1, -1));
                break;
            case TKind::Triangle: {
                const QRect& r = primitive.Rect;
                // Adding one turns QRect's inclusive edges into the exclusive ones ToRECT gives,
                // so both sides get the same corners. Left 10 and width 5 put the base at x 10 to
                // 15 and the tip at (10 + 14 + 1) / 2 = 12.
                const QPolygon points({QPoint(r.left(), r.bottom() + 1),
                                       QPoint(r.right() + 1, r.bottom() + 1),
                                       QPoint((r.left() + r.right() + 1) / 2, r.top())});
                painter.setPen(color);
                painter.setBrush(color);
                painter.drawPolygon(points);
                break;
            }
            case TKind::Text:
                painter.setPen(color);
                // QPainter places text by its baseline, so the point is moved down by the font's
                // pixel size to bring the text below the rectangle's top.
                painter.drawText(primitive.Rect.topLeft() + QPoint(0, 12), Label());
                break;
            case TKind::Blit:
                painter.drawImage(primitive.Rect.topLeft(), Icon());
                break;
            case TKind::Invert:
                // This mode inverts what is already there and ignores the source, so the black has
                // no effect. SourceOver must be restored, or the following primitives would invert
                // too.
                painter.setCompositionMode(QPainter::RasterOp_NotDestination);
                painter.fillRect(primitive.Rect, Qt::black);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                break;
            }
        }
        benchmark::DoNotOptimize(buffer.constBits());
    }
    aState.SetItemsProcessed(aState.iterations() * PrimitiveCount);
}
BENCHMARK(BM_QPainterPrimitives)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. No display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        // The names must match the registered functions. Without a pair of times nothing is
        // printed; a ratio of 1.50 means the canvas took half as much time again.
        if (const auto times = aReporter.Times("BM_CanvasPrimitives", "BM_QPainterPrimitives"))
            std::printf("TCanvas / QPainter time ratio for %d primitives on %dx%d: %.2f\n", PrimitiveCount,
                        Width, Height, times->first / times->second);
    });
}
