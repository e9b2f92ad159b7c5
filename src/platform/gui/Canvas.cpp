/*
 * Draws on a QImage by GDI's rules, using a QPainter. The selected pen, brush, font, colours, clip
 * and modes live in FState, and drawing methods read them when they are called. Clip and font are
 * also mirrored in the painter, so a change to either must go through ApplyClip or ApplyFont.
 * One-pixel lines and outlines are built by DrawPenLine and FillWithPen; the blits meet in
 * CopyImage. Without a usable image the painter stays inactive: drawing does nothing, while text
 * can still be measured.
 */
#include "platform/gui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPolygon>
#include <QString>

#include "platform/gui/CanvasSysColors.h"
#include "platform/gui/FontSubstitutes.h"

namespace plat {

namespace {

// What a context uses when nothing else is selected: the dialog face at 8 points on 96 dpi.
constexpr int32_t DefaultCharacterHeight = 11;

QColor ToQColor(COLORREF aColor) {
    return QColor(GetRValue(aColor), GetGValue(aColor), GetBValue(aColor));
}

// RECT leaves out its right and bottom edge while QRect::right() is the last pixel inside, so the
// conversion goes by width and height.
QRect ToQRect(const RECT& aRect) {
    return QRect(aRect.left, aRect.top, aRect.Width(), aRect.Height());
}

// Left plus width gives back the exclusive edge: a QRect at 0 that is 10 wide gets right 10, where
// QRect::right() would say 9.
RECT ToRECT(const QRect& aRect) {
    return RECT {aRect.left(), aRect.top(), aRect.left() + aRect.width(), aRect.top() + aRect.height()};
}

// The pixels of a one-pixel line from aFrom up to, but not including, aTo, in drawing order.
std::vector<QPoint> LinePixels(POINT aFrom, POINT aTo) {
    std::vector<QPoint> pixels;
    const int32_t dx = std::abs(aTo.x - aFrom.x);
    const int32_t dy = std::abs(aTo.y - aFrom.y);
    const int32_t sx = aFrom.x < aTo.x ? 1 : -1;
    const int32_t sy = aFrom.y < aTo.y ? 1 : -1;
    // Every step advances along the longer axis, so the longer distance is the number of pixels.
    pixels.reserve(size_t(std::max(dx, dy)));
    int32_t x = aFrom.x;
    int32_t y = aFrom.y;
    // The error term decides when the shorter axis steps. From (0,0) to (4,2) it starts at 2 and
    // the pixels are (0,0), (1,0), (2,1) and (3,1).
    int32_t error = dx - dy;
    // The test comes before the append, which keeps the end point out; equal points give no
    // pixels.
    while (x != aTo.x || y != aTo.y) {
        pixels.emplace_back(x, y);
        const int32_t twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
    return pixels;
}

// A dotted or dashed pen's pixels: whether the n-th pixel of a line is drawn.
bool PatternPixelOn(int32_t aStyle, size_t aIndex) {
    switch (aStyle) {
    case PS_DOT:
        return aIndex % 2 == 0;
    case PS_DASH:
        // Six pixels on, then two off: 0 to 5 are drawn, 6 and 7 are not.
        return aIndex % 8 < 6;
    default:
        return true;
    }
}

} // namespace

TCanvas::TCanvas(QImage& aImage) : FImage(aImage) {
    // Painting cannot begin on a null image; the drawing methods test isActive and return early.
    if (!FImage.isNull())
        FPainter.begin(&FImage);
    if (FPainter.isActive()) {
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    // Called even without a painter, because the measuring methods need FFont.
    ApplyFont();
}

TCanvas::~TCanvas() {
    if (FPainter.isActive())
        FPainter.end();
}

uint8_t* TCanvas::BottomUpScanLine(int32_t aRow) {
    if (FImage.isNull() || aRow < 0 || aRow >= FImage.height())
        return nullptr;
    return FImage.scanLine(FImage.height() - 1 - aRow);
}

// Only recorded here; the painter gets its pen when something is drawn. The previous pen is
// returned so that the caller can select it again.
TCanvas::TPenSpec TCanvas::SelectPen(const TPenSpec& aPen) {
    return std::exchange(FState.Pen, aPen);
}

TCanvas::TBrushSpec TCanvas::SelectBrush(const TBrushSpec& aBrush) {
    return std::exchange(FState.Brush, aBrush);
}

TFontSpec TCanvas::SelectFont(const TFontSpec& aFont) {
    TFontSpec previous = std::exchange(FState.FontSpec, aFont);
    // The font is built at once, not at the next drawing, since GetTextExtent and GetTextMetrics
    // read FFont directly.
    ApplyFont();
    return previous;
}

COLORREF TCanvas::SetTextColor(COLORREF aColor) {
    return std::exchange(FState.TextColor, aColor);
}

COLORREF TCanvas::SetBkColor(COLORREF aColor) {
    return std::exchange(FState.BkColor, aColor);
}

int32_t TCanvas::SetBkMode(int32_t aMode) {
    return std::exchange(FState.BkMode, aMode);
}

int32_t TCanvas::SetROP2(int32_t aMode) {
    return std::exchange(FState.Rop2, aMode);
}

int32_t TCanvas::SetStretchBltMode(int32_t aMode) {
    return std::exchange(FState.StretchMode, aMode);
}

int32_t TCanvas::SetTextCharacterExtra(int32_t aExtra) {
    const int32_t previous = std::exchange(FState.CharacterExtra, aExtra);
    // The extra spacing is part of the QFont, so the font has to be built anew.
    ApplyFont();
    return previous;
}

int32_t TCanvas::SaveDC() {
    FSaved.push_back(FState);
    // The new depth, 1 for the first save, is also the number RestoreDC takes to return to this
    // state.
    return int32_t(FSaved.size());
}

bool TCanvas::RestoreDC(int32_t aSaved) {
    const int32_t depth = int32_t(FSaved.size());
    // A negative number counts back from the latest save: at depth 3, -1 means level 3 and -3
    // means level 1. Zero gives depth plus one and is refused below.
    const int32_t target = aSaved < 0 ? depth + aSaved + 1 : aSaved;
    if (target < 1 || target > depth)
        return false;
    FState = FSaved[size_t(target - 1)];
    // The restored level goes together with those saved after it, so it cannot be restored twice.
    FSaved.resize(size_t(target - 1));
    // Assigning FState did not reach the painter, which still has the old clip and font.
    ApplyClip();
    ApplyFont();
    return true;
}

void TCanvas::SelectClipRect(const RECT* aRect) {
    // An empty region can mean that nothing is visible, so a flag of its own says whether there is
    // a clip at all.
    FState.Clipped = aRect != nullptr;
    FState.Clip = aRect != nullptr ? QRegion(ToQRect(*aRect)) : QRegion();
    ApplyClip();
}

void TCanvas::SelectClipRegion(const QRegion* aRegion) {
    FState.Clipped = aRegion != nullptr;
    FState.Clip = aRegion != nullptr ? *aRegion : QRegion();
    ApplyClip();
}

void TCanvas::IntersectClipRect(const RECT& aRect) {
    const QRegion rect(ToQRect(aRect));
    // Without a clip everything is visible, so the rectangle itself is the intersection.
    FState.Clip = FState.Clipped ? FState.Clip.intersected(rect) : rect;
    FState.Clipped = true;
    ApplyClip();
}

void TCanvas::ExcludeClipRect(const RECT& aRect) {
    // Without a clip there is no region to cut from, so the whole image stands in, in logical
    // pixels: 200 image pixels at ratio 2 are 100 here.
    const QRegion whole(QRect(QPoint(0, 0), FImage.deviceIndependentSize().toSize()));
    FState.Clip = (FState.Clipped ? FState.Clip : whole).subtracted(QRegion(ToQRect(aRect)));
    FState.Clipped = true;
    ApplyClip();
}

RECT TCanvas::GetClipBox() const {
    const QRect whole(QPoint(0, 0), FImage.deviceIndependentSize().toSize());
    // The clip may reach beyond the image, hence the intersection. For a clip with holes this is
    // still the one rectangle around it.
    return ToRECT(FState.Clipped ? FState.Clip.boundingRect().intersected(whole) : whole);
}

// Brings the painter in line with FState. It must follow a change of the clip fields, and DrawText
// calls it to undo its temporary clip.
void TCanvas::ApplyClip() {
    if (!FPainter.isActive())
        return;
    if (FState.Clipped)
        FPainter.setClipRegion(FState.Clip);
    else
        FPainter.setClipping(false);
}

// Builds FFont from the font specification and the character spacing. Drawing and measuring share
// this one font, which keeps measured widths in line with drawn text.
void TCanvas::ApplyFont() {
    const QString face =
        FState.FontSpec.FaceName.isEmpty() ? QStringLiteral("MS Shell Dlg") : FState.FontSpec.FaceName;
    QFont font(SubstituteFontFamily(face));
    int32_t pixels = DefaultCharacterHeight;
    // A negative height is the character size itself, so -11 gives 11 pixels; zero keeps the
    // default.
    if (FState.FontSpec.Height < 0) {
        pixels = -FState.FontSpec.Height;
    } else if (FState.FontSpec.Height > 0) {
        // A cell height asks for the size whose ascent plus descent is that height.
        QFont probe(font);
        // Measured at a large size so that rounding hardly matters. If ascent plus descent come to
        // 1200 at 1000 pixels, a cell height of 24 gives a size of 20.
        probe.setPixelSize(1000);
        const QFontMetricsF metrics(probe);
        const qreal cell = metrics.ascent() + metrics.descent();
        pixels = cell > 0 ? std::max(1, int32_t(std::lround(FState.FontSpec.Height * 1000.0 / cell))) : 1;
    }
    font.setPixelSize(std::max(1, pixels));
    // A weight of zero or less means normal, 400; the clamp keeps others within the 1 to 1000 that
    // QFont allows.
    font.setWeight(
        QFont::Weight(std::clamp(FState.FontSpec.Weight > 0 ? FState.FontSpec.Weight : 400, 1, 1000)));
    font.setItalic(FState.FontSpec.Italic);
    font.setUnderline(FState.FontSpec.Underline);
    font.setStrikeOut(FState.FontSpec.StrikeOut);
    font.setLetterSpacing(QFont::AbsoluteSpacing, FState.CharacterExtra);
    // Without kerning a character's advance does not depend on its neighbour.
    font.setKerning(false);
    FFont = font;
    if (FPainter.isActive())
        FPainter.setFont(FFont);
}

// The mode stays set after a drawing, so a method sets the one it needs and does not rely on what
// the last one left.
void TCanvas::SetMode(QPainter::CompositionMode aMode) {
    if (FPainter.compositionMode() != aMode)
        FPainter.setCompositionMode(aMode);
}

// Translates a GDI raster code into a composition mode. On false aMode is not written, and the
// callers give up before drawing.
bool TCanvas::ModeOfRop(uint32_t aRop, QPainter::CompositionMode& aMode) const {
    switch (aRop) {
    case SRCCOPY:
        // Source and not SourceOver: the pixels replace the target, alpha included, and are not
        // blended with it.
        aMode = QPainter::CompositionMode_Source;
        return true;
    case SRCPAINT:
        aMode = QPainter::RasterOp_SourceOrDestination;
        return true;
    case SRCAND:
        aMode = QPainter::RasterOp_SourceAndDestination;
        return true;
    case SRCINVERT:
        aMode = QPainter::RasterOp_SourceXorDestination;
        return true;
    case NOTSRCCOPY:
        aMode = QPainter::RasterOp_NotSource;
        return true;
    default:
        return false;
    }
}

QColor TCanvas::PenColor() const {
    return ToQColor(FState.Pen.Color);
}

// Fills a span by the selected drawing mode. Callers must have made sure that the painter is
// active and the pen is not PS_NULL.
void TCanvas::FillWithPen(const QRect& aRect) {
    switch (FState.Rop2) {
    case R2_NOT:
        SetMode(QPainter::RasterOp_NotDestination);
        // Inverting the target ignores the source colour, so black is just a filler.
        FPainter.fillRect(aRect, Qt::black);
        break;
    case R2_XORPEN:
        SetMode(QPainter::RasterOp_SourceXorDestination);
        FPainter.fillRect(aRect, PenColor());
        break;
    default:
        SetMode(QPainter::CompositionMode_SourceOver);
        FPainter.fillRect(aRect, PenColor());
        break;
    }
}

// Takes one of three ways: wide pens use the painter's own line, solid horizontal or vertical
// lines are filled as a span, and slanted or patterned lines are set pixel by pixel.
void TCanvas::DrawPenLine(POINT aFrom, POINT aTo) {
    if (!FPainter.isActive() || FState.Pen.Style == PS_NULL)
        return;
    // GDI has dotted and dashed pens at width one only, so a wider pen is drawn solid whatever its
    // style.
    if (FState.Pen.Width > 1) {
        QPen pen(PenColor(), FState.Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        FPainter.setPen(pen);
        SetMode(FState.Rop2 == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                         : QPainter::CompositionMode_SourceOver);
        FPainter.drawLine(QPoint(aFrom.x, aFrom.y), QPoint(aTo.x, aTo.y));
        return;
    }
    if (FState.Pen.Style == PS_SOLID && (aFrom.x == aTo.x || aFrom.y == aTo.y)) {
        // Straight lines are spans: the end point is left out, in either direction.
        if (aFrom.x == aTo.x && aFrom.y == aTo.y)
            return;
        QRect span;
        if (aFrom.y == aTo.y) {
            // Drawn leftwards from 10 to 5, the line covers 6 to 10: the start is in, the end is
            // out, so the span begins one past the end. The vertical case below works the same
            // way.
            const int32_t left = aFrom.x < aTo.x ? aFrom.x : aTo.x + 1;
            span = QRect(left, aFrom.y, std::abs(aTo.x - aFrom.x), 1);
        } else {
            const int32_t top = aFrom.y < aTo.y ? aFrom.y : aTo.y + 1;
            span = QRect(aFrom.x, top, 1, std::abs(aTo.y - aFrom.y));
        }
        FillWithPen(span);
        return;
    }
    std::vector<QPoint> pixels = LinePixels(aFrom, aTo);
    if (FState.Pen.Style != PS_SOLID) {
        std::vector<QPoint> shown;
        shown.reserve(pixels.size());
        // The pattern counts from the start of this line, so it begins afresh with every segment
        // of a longer figure.
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (PatternPixelOn(FState.Pen.Style, i))
                shown.push_back(pixels[i]);
        }
        pixels.swap(shown);
    }
    QPen pen(FState.Rop2 == R2_NOT ? QColor(Qt::black) : PenColor(), 1);
    FPainter.setPen(pen);
    SetMode(FState.Rop2 == R2_NOT      ? QPainter::RasterOp_NotDestination
            : FState.Rop2 == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                       : QPainter::CompositionMode_SourceOver);
    // LinePixels gives no pixel twice, so a line drawn again with an XOR or NOT mode restores what
    // was there.
    FPainter.drawPoints(pixels.data(), int(pixels.size()));
}

void TCanvas::MoveTo(int32_t aX, int32_t aY) {
    FState.Position = POINT {aX, aY};
}

void TCanvas::LineTo(int32_t aX, int32_t aY) {
    DrawPenLine(FState.Position, POINT {aX, aY});
    // The position moves even when a null pen draws nothing.
    FState.Position = POINT {aX, aY};
}

void TCanvas::Polyline(std::span<const POINT> aPoints) {
    // With a one-pixel pen a segment leaves out its end, which the next one draws as its start, so
    // joints are not hit twice and the last point stays out. The current position is neither used
    // nor moved.
    for (size_t i = 1; i < aPoints.size(); ++i)
        DrawPenLine(aPoints[i - 1], aPoints[i]);
}

// Fills and outlines in one call, and the painter closes the shape, so the first point need not be
// repeated.
void TCanvas::Polygon(std::span<const POINT> aPoints) {
    if (!FPainter.isActive() || aPoints.size() < 2)
        return;
    QPolygon polygon;
    polygon.reserve(qsizetype(aPoints.size()));
    for (const POINT& point : aPoints)
        polygon.append(QPoint(point.x, point.y));
    SetMode(QPainter::CompositionMode_SourceOver);
    if (FState.Pen.Style == PS_NULL)
        FPainter.setPen(Qt::NoPen);
    else
        FPainter.setPen(QPen(PenColor(), std::max(1, FState.Pen.Width)));
    if (FState.Brush.Null)
        FPainter.setBrush(Qt::NoBrush);
    else
        FPainter.setBrush(ToQColor(FState.Brush.Color));
    FPainter.drawPolygon(polygon, Qt::OddEvenFill);
    // The painter keeps its brush between calls; cleared here, it cannot fill a later shape by
    // accident.
    FPainter.setBrush(Qt::NoBrush);
}

void TCanvas::Rectangle(const RECT& aRect) {
    if (!FPainter.isActive() || aRect.IsEmpty())
        return;
    const bool outlined = FState.Pen.Style != PS_NULL;
    // The filling stays inside the outline. For a rectangle of 10 by 5 at 0,0 it covers 8 by 3
    // from 1,1 with a pen, and 9 by 4 from 0,0 without.
    if (!FState.Brush.Null) {
        // Without a pen GDI fills one pixel less at the right and bottom.
        const QRect inner = outlined
                                ? QRect(aRect.left + 1, aRect.top + 1, aRect.Width() - 2, aRect.Height() - 2)
                                : QRect(aRect.left, aRect.top, aRect.Width() - 1, aRect.Height() - 1);
        if (!inner.isEmpty()) {
            SetMode(QPainter::CompositionMode_SourceOver);
            FPainter.fillRect(inner, ToQColor(FState.Brush.Color));
        }
    }
    if (!outlined)
        return;
    // The last column and row inside the rectangle, where the outline runs.
    const int32_t right = aRect.right - 1;
    const int32_t bottom = aRect.bottom - 1;
    // The outline is made of spans that do not overlap: the sides leave out the corners, and the
    // tests below drop a span that would fall on another in a rectangle one pixel wide or high.
    // Otherwise XOR and NOT would undo themselves there.
    if (FState.Pen.Style == PS_SOLID && FState.Pen.Width <= 1) {
        FillWithPen(QRect(aRect.left, aRect.top, aRect.Width(), 1));
        if (bottom > aRect.top)
            FillWithPen(QRect(aRect.left, bottom, aRect.Width(), 1));
        if (bottom - aRect.top > 1) {
            FillWithPen(QRect(aRect.left, aRect.top + 1, 1, aRect.Height() - 2));
            if (right > aRect.left)
                FillWithPen(QRect(right, aRect.top + 1, 1, aRect.Height() - 2));
        }
        return;
    }
    const POINT corners[] = {
        {aRect.left, aRect.top}, {right, aRect.top}, {right, bottom}, {aRect.left, bottom}};
    // Other pens go from corner to corner, and the modulo closes the figure. A one-pixel side
    // leaves its last corner to the next side.
    for (size_t i = 0; i < 4; ++i)
        DrawPenLine(corners[i], corners[(i + 1) % 4]);
}

void TCanvas::SetPixel(int32_t aX, int32_t aY, COLORREF aColor) {
    if (!FPainter.isActive())
        return;
    SetMode(QPainter::CompositionMode_SourceOver);
    // A square of one logical pixel, so at ratio 2 it covers two by two image pixels.
    FPainter.fillRect(QRect(aX, aY, 1, 1), ToQColor(aColor));
}

COLORREF TCanvas::GetPixel(int32_t aX, int32_t aY) const {
    // Image pixels are read directly here, without the painter's scaling: at ratio 2 the logical
    // point (3,4) is read at (6,8).
    const qreal ratio = FImage.devicePixelRatio();
    const QPoint at(int(std::floor(aX * ratio)), int(std::floor(aY * ratio)));
    // Outside the image the answer is 0xFFFFFFFF, which no RGB value can equal because its top
    // byte is 0.
    if (FImage.isNull() || !FImage.valid(at))
        return 0xFFFFFFFF;
    const QRgb pixel = FImage.pixel(at);
    return RGB(uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel)));
}

void TCanvas::FillRect(const RECT& aRect, COLORREF aColor) {
    if (!FPainter.isActive() || aRect.IsEmpty())
        return;
    SetMode(QPainter::CompositionMode_SourceOver);
    FPainter.fillRect(ToQRect(aRect), ToQColor(aColor));
}

bool TCanvas::PatBlt(int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight, uint32_t aRop) {
    if (!FPainter.isActive())
        return false;
    // A negative width or height reaches left or up from the given point, so the corners are put
    // in order first.
    const QRect rect = QRect(aX, aY, aWidth, aHeight).normalized();
    switch (aRop) {
    case PATCOPY:
        // A null brush paints nothing, but the call still succeeds.
        if (!FState.Brush.Null) {
            SetMode(QPainter::CompositionMode_SourceOver);
            FPainter.fillRect(rect, ToQColor(FState.Brush.Color));
        }
        return true;
    case PATINVERT:
        if (!FState.Brush.Null) {
            SetMode(QPainter::RasterOp_SourceXorDestination);
            FPainter.fillRect(rect, ToQColor(FState.Brush.Color));
        }
        return true;
    case DSTINVERT:
        SetMode(QPainter::RasterOp_NotDestination);
        FPainter.fillRect(rect, Qt::black);
        return true;
    case BLACKNESS:
    case WHITENESS:
        SetMode(QPainter::CompositionMode_SourceOver);
        FPainter.fillRect(rect, aRop == BLACKNESS ? Qt::black : Qt::white);
        return true;
    default:
        return false;
    }
}

// A second call on the same rectangle restores the pixels.
void TCanvas::InvertRect(const RECT& aRect) {
    if (!aRect.IsEmpty())
        static_cast<void>(PatBlt(aRect.left, aRect.top, aRect.Width(), aRect.Height(), DSTINVERT));
}

void TCanvas::DrawFocusRect(const RECT& aRect) {
    if (!FPainter.isActive() || aRect.IsEmpty())
        return;
    const int32_t right = aRect.right - 1;
    const int32_t bottom = aRect.bottom - 1;
    std::vector<QPoint> dots;
    const auto add = [&dots](int32_t aX, int32_t aY) {
        // Parity is taken from the canvas coordinates and not from the rectangle's corner, so the
        // dots of neighbouring rectangles fall on one common grid.
        if (((aX + aY) & 1) == 0)
            dots.emplace_back(aX, aY);
    };
    // Each pixel of the outline once, so that a second call inverts exactly the same pixels back.
    for (int32_t x = aRect.left; x <= right; ++x) {
        add(x, aRect.top);
        // A rectangle one pixel high has its top and bottom in the same row; drawn twice, the dots
        // would invert back.
        if (bottom != aRect.top)
            add(x, bottom);
    }
    // The corners were handled by the rows above, so the columns start one below the top and stop
    // before the bottom.
    for (int32_t y = aRect.top + 1; y < bottom; ++y) {
        add(aRect.left, y);
        if (right != aRect.left)
            add(right, y);
    }
    FPainter.setPen(QPen(Qt::black, 1));
    SetMode(QPainter::RasterOp_NotDestination);
    FPainter.drawPoints(dots.data(), int(dots.size()));
}

// With aVertical the colour changes from top to bottom, otherwise from left to right. Across 10
// pixels from 0 the blend runs from 0.5 to 9.5, which gives the outer pixels exactly aFrom and
// aTo.
void TCanvas::GradientFill(const RECT& aRect, COLORREF aFrom, COLORREF aTo, bool aVertical) {
    if (!FPainter.isActive() || aRect.IsEmpty())
        return;
    const QRect rect = ToQRect(aRect);
    // The end colours sit on the centres of the first and last pixel, as GDI's vertex colours do.
    QLinearGradient gradient(aVertical ? QPointF(0, rect.top() + 0.5) : QPointF(rect.left() + 0.5, 0),
                             aVertical ? QPointF(0, rect.bottom() + 0.5) : QPointF(rect.right() + 0.5, 0));
    gradient.setColorAt(0, ToQColor(aFrom));
    gradient.setColorAt(1, ToQColor(aTo));
    SetMode(QPainter::CompositionMode_SourceOver);
    FPainter.fillRect(rect, gradient);
}

bool TCanvas::TextOut(int32_t aX, int32_t aY, const QString& aText) {
    if (!FPainter.isActive())
        return false;
    if (aText.isEmpty())
        return true;
    const QFontMetrics metrics(FFont);
    SetMode(QPainter::CompositionMode_SourceOver);
    // An opaque background fills the text's cell first, as wide as its advance and as high as the
    // font.
    if (FState.BkMode == OPAQUE)
        FPainter.fillRect(QRect(aX, aY, metrics.horizontalAdvance(aText), metrics.height()),
                          ToQColor(FState.BkColor));
    FPainter.setPen(ToQColor(FState.TextColor));
    // The caller gives the top of the cell while the painter wants the baseline: at 20 with an
    // ascent of 9 the text is drawn at 29.
    FPainter.drawText(QPoint(aX, aY + metrics.ascent()), aText);
    return true;
}

// Turns the DT_ flags into Qt's and then measures or draws. With DT_CALCRECT it changes aRect and
// draws nothing, so it works without a painter; otherwise aRect stays as it was. The result is the
// height of the text, and 0 means that it could not be drawn.
int32_t TCanvas::DrawText(const QString& aText, RECT& aRect, uint32_t aFormat) {
    const bool single = (aFormat & DT_SINGLELINE) != 0;
    int flags = (aFormat & DT_CENTER) != 0  ? Qt::AlignHCenter
                : (aFormat & DT_RIGHT) != 0 ? Qt::AlignRight
                                            : Qt::AlignLeft;
    // GDI centres and bottom-aligns single lines only.
    if (single && (aFormat & DT_VCENTER) != 0)
        flags |= Qt::AlignVCenter;
    else if (single && (aFormat & DT_BOTTOM) != 0)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (single)
        flags |= Qt::TextSingleLine;
    else if ((aFormat & DT_WORDBREAK) != 0)
        flags |= Qt::TextWordWrap;
    // Unless DT_NOPREFIX is set, an ampersand underlines the next character and is not shown
    // itself.
    flags |= (aFormat & DT_NOPREFIX) != 0 ? 0 : Qt::TextShowMnemonic;

    const QFontMetrics metrics(FFont);
    QString text = aText;
    // Shortened to the width aRect has on entry, before any measuring, so DT_CALCRECT returns the
    // size of the shortened text.
    if ((aFormat & DT_END_ELLIPSIS) != 0)
        text = metrics.elidedText(aText, Qt::ElideRight, std::max(0, aRect.Width()),
                                  (aFormat & DT_NOPREFIX) != 0 ? 0 : int(Qt::TextShowMnemonic));
    const QRect box = ToQRect(aRect);
    if ((aFormat & DT_CALCRECT) != 0 && single) {
        // One line measures as GetTextExtent does; a prefix character takes no room.
        QString shown = text;
        // A doubled ampersand stands for a real one. It is parked as a control character while the
        // single ones are removed: "A&&B &C" measures as "A&B C".
        if ((aFormat & DT_NOPREFIX) == 0)
            shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        aRect.right = aRect.left + metrics.horizontalAdvance(shown);
        aRect.bottom = aRect.top + metrics.height();
        return metrics.height();
    }
    if ((aFormat & DT_CALCRECT) != 0) {
        // Text wraps at the width given; without wrapping 1 << 20 serves as no limit, as it does
        // for the height.
        const QRect limit(box.left(), box.top(),
                          (flags & Qt::TextWordWrap) != 0 ? std::max(1, box.width()) : 1 << 20, 1 << 20);
        // Only the size is wanted, so the alignment flags are taken out and the text is laid out
        // from the top left.
        const QRect needed = metrics.boundingRect(
            limit, flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), text);
        aRect.right = aRect.left + needed.width();
        aRect.bottom = aRect.top + needed.height();
        return needed.height();
    }
    if (!FPainter.isActive())
        return 0;
    const QRect used = metrics.boundingRect(box, flags, text);
    SetMode(QPainter::CompositionMode_SourceOver);
    const bool clip = (aFormat & DT_NOCLIP) == 0;
    if (clip) {
        // The box narrows the selected clip for this call alone: FState.Clip is left as it is,
        // which is what lets ApplyClip put it back afterwards.
        const QRegion region = FState.Clipped ? FState.Clip.intersected(box) : QRegion(box);
        FPainter.setClipRegion(region);
    }
    if (FState.BkMode == OPAQUE)
        FPainter.fillRect(used, ToQColor(FState.BkColor));
    FPainter.setPen(ToQColor(FState.TextColor));
    FPainter.drawText(box, flags, text);
    if (clip)
        ApplyClip();
    // At least 1, so that drawn text is not mistaken for the failure value 0.
    return std::max(1, used.height());
}

SIZE TCanvas::GetTextExtent(const QString& aText) const {
    const QFontMetrics metrics(FFont);
    // Measured with the font and the advance that TextOut uses, so the extent equals the
    // background it fills. The height is the font's, even for an empty text.
    return SIZE {metrics.horizontalAdvance(aText), metrics.height()};
}

TEXTMETRIC TCanvas::GetTextMetrics() const {
    const QFontMetrics metrics(FFont);
    return TEXTMETRIC {metrics.height(), metrics.ascent(), metrics.descent(), metrics.averageCharWidth(),
                       metrics.maxWidth()};
}

// The common end of the blits. Both rectangles are in logical pixels, each by the ratio of its own
// image, and empty ones fail.
bool TCanvas::CopyImage(const QRect& aTarget, const QImage& aSource, const QRect& aSourceRect,
                        QPainter::CompositionMode aMode) {
    if (!FPainter.isActive() || aSource.isNull() || aTarget.isEmpty() || aSourceRect.isEmpty())
        return false;
    // Smoothing is for HALFTONE copies that change size; a copy of equal size keeps its pixels
    // exact.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform,
                           FState.StretchMode == HALFTONE && aTarget.size() != aSourceRect.size());
    SetMode(aMode);
    // Source rectangles are in the source's logical pixels, like every other coordinate here.
    const qreal ratio = aSource.devicePixelRatio();
    const QRectF source(aSourceRect.x() * ratio, aSourceRect.y() * ratio, aSourceRect.width() * ratio,
                        aSourceRect.height() * ratio);
    const QSize targetPixels = (QSizeF(aTarget.size()) * FImage.devicePixelRatio()).toSize();
    // Both sides are compared in real pixels: 40 logical pixels at ratio 2 are 80, so a source of
    // 64 is enlarged, not shrunk.
    const bool shrinking = targetPixels.width() < source.width() || targetPixels.height() < source.height();
    if (FState.StretchMode == HALFTONE && shrinking) {
        // Halftone shrinking averages the source pixels that fall into each target pixel, which a
        // sampling transform would not.
        QImage part = aSource.copy(source.toRect())
                          .scaled(targetPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The scaled part has the target's real pixel count; with the same ratio it covers
        // aTarget's logical size when drawn at its corner.
        part.setDevicePixelRatio(FImage.devicePixelRatio());
        FPainter.drawImage(aTarget.topLeft(), part);
    } else if (aSource.constBits() == FImage.constBits()) {
        // Copying within the image: read the source before it is overwritten.
        const QImage part = aSource.copy(source.toRect());
        FPainter.drawImage(QRectF(aTarget), part, QRectF(part.rect()));
    } else {
        FPainter.drawImage(QRectF(aTarget), aSource, source);
    }
    // Back to the setting of the constructor, which the other drawing methods expect.
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return true;
}

bool TCanvas::BitBlt(int32_t aX, int32_t aY, int32_t aWidth, int32_t aHeight, const QImage& aSource,
                     int32_t aSourceX, int32_t aSourceY, uint32_t aRop) {
    QPainter::CompositionMode mode {};
    // An unsupported raster code fails before anything is drawn.
    if (!ModeOfRop(aRop, mode))
        return false;
    return CopyImage(QRect(aX, aY, aWidth, aHeight), aSource, QRect(aSourceX, aSourceY, aWidth, aHeight),
                     mode);
}

bool TCanvas::StretchBlt(const RECT& aTarget, const QImage& aSource, const RECT& aSourceRect, uint32_t aRop) {
    QPainter::CompositionMode mode {};
    if (!ModeOfRop(aRop, mode))
        return false;
    return CopyImage(ToQRect(aTarget), aSource, ToQRect(aSourceRect), mode);
}

// Copies all but one colour: matching pixels are made transparent in a private copy, which is then
// blended over the target, so the source itself stays unchanged.
bool TCanvas::TransparentBlt(const RECT& aTarget, const QImage& aSource, const RECT& aSourceRect,
                             COLORREF aTransparent) {
    if (aSource.isNull() || aSourceRect.IsEmpty())
        return false;
    const qreal ratio = aSource.devicePixelRatio();
    const QRect sourceRect = ToQRect(aSourceRect);
    QImage part = aSource
                      .copy(QRect(int(sourceRect.x() * ratio), int(sourceRect.y() * ratio),
                                  int(sourceRect.width() * ratio), int(sourceRect.height() * ratio)))
                      .convertToFormat(QImage::Format_ARGB32);
    // COLORREF has red in its lowest byte and QRgb has blue there, so the colour is rebuilt. Alpha
    // is masked off here and in the loop, which leaves the match to colour alone.
    const QRgb leftOut =
        qRgb(GetRValue(aTransparent), GetGValue(aTransparent), GetBValue(aTransparent)) & 0xFFFFFF;
    for (int y = 0; y < part.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == leftOut)
                row[x] = 0;
        }
    }
    part.setDevicePixelRatio(ratio);
    // The copy starts at the source rectangle's corner, so it is read from 0,0 and no longer from
    // the original position.
    return CopyImage(ToQRect(aTarget), part, QRect(QPoint(0, 0), sourceRect.size()),
                     QPainter::CompositionMode_SourceOver);
}

bool TCanvas::AlphaBlend(const RECT& aTarget, const QImage& aSource, const RECT& aSourceRect,
                         const BLENDFUNCTION& aBlend) {
    if (aSource.isNull() || aBlend.BlendOp != AC_SRC_OVER)
        return false;
    // GDI reads the source's bytes as they are: premultiplied with AC_SRC_ALPHA, opaque without.
    const QImage::Format wanted =
        (aBlend.AlphaFormat & AC_SRC_ALPHA) != 0 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage view;
    const QImage::Format format = aSource.format();
    // These formats share one 32-bit layout, so the same memory can be viewed under the wanted
    // format without a copy. CopyImage also still sees by its address when the source is the
    // canvas's own image. Other formats have to be converted.
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied)
        view = QImage(aSource.constBits(), aSource.width(), aSource.height(), aSource.bytesPerLine(), wanted);
    else
        view = aSource.convertToFormat(wanted);
    // An image made from raw memory starts at ratio 1, so the source's ratio is set again.
    view.setDevicePixelRatio(aSource.devicePixelRatio());
    if (!FPainter.isActive())
        return false;
    // The constant alpha multiplies the pixels' own alpha: 255 leaves it alone and 51 gives one
    // fifth.
    FPainter.setOpacity(aBlend.SourceConstantAlpha / 255.0);
    const bool drawn =
        CopyImage(ToQRect(aTarget), view, ToQRect(aSourceRect), QPainter::CompositionMode_SourceOver);
    // Reset whether or not the copy succeeded, since the painter would go on drawing later output
    // translucent.
    FPainter.setOpacity(1.0);
    return drawn;
}

// A frame one pixel thick. The light or dark top left lines stop one pixel short, so the top right
// and bottom left corners take aBottomRight; nested calls on shrunken rectangles give the thicker
// 3D borders.
void TCanvas::DrawEdges(const QRect& aRect, COLORREF aTopLeft, COLORREF aBottomRight) {
    if (aRect.width() < 1 || aRect.height() < 1)
        return;
    SetMode(QPainter::CompositionMode_SourceOver);
    const QColor topLeft = ToQColor(aTopLeft);
    const QColor bottomRight = ToQColor(aBottomRight);
    FPainter.fillRect(QRect(aRect.left(), aRect.top(), aRect.width() - 1, 1), topLeft);
    FPainter.fillRect(QRect(aRect.left(), aRect.top(), 1, aRect.height() - 1), topLeft);
    FPainter.fillRect(QRect(aRect.left(), aRect.bottom(), aRect.width(), 1), bottomRight);
    FPainter.fillRect(QRect(aRect.right(), aRect.top(), 1, aRect.height()), bottomRight);
}

void TCanvas::DrawArrow(const QRect& aRect, uint32_t aDirection, COLORREF aColor) {
    const int32_t side = std::min(aRect.width(), aRect.height());
    // A quarter of the shorter side: with 16 it is 4, so a downward arrow has a base 9 pixels
    // wide, 2 above the centre, and its tip 3 below.
    const int32_t half = std::max(1, side / 4);
    const QPoint centre = aRect.center();
    QPolygon triangle;
    switch (aDirection) {
    case DFCS_SCROLLUP:
        triangle << QPoint(centre.x() - half, centre.y() + half / 2)
                 << QPoint(centre.x() + half, centre.y() + half / 2)
                 << QPoint(centre.x(), centre.y() - half / 2 - 1);
        break;
    case DFCS_SCROLLLEFT:
        triangle << QPoint(centre.x() + half / 2, centre.y() - half)
                 << QPoint(centre.x() + half / 2, centre.y() + half)
                 << QPoint(centre.x() - half / 2 - 1, centre.y());
        break;
    case DFCS_SCROLLRIGHT:
        triangle << QPoint(centre.x() - half / 2, centre.y() - half)
                 << QPoint(centre.x() - half / 2, centre.y() + half)
                 << QPoint(centre.x() + half / 2 + 1, centre.y());
        break;
    default:
        triangle << QPoint(centre.x() - half, centre.y() - half / 2)
                 << QPoint(centre.x() + half, centre.y() - half / 2)
                 << QPoint(centre.x(), centre.y() + half / 2 + 1);
        break;
    }
    SetMode(QPainter::CompositionMode_SourceOver);
    FPainter.setPen(QPen(ToQColor(aColor), 1));
    FPainter.setBrush(ToQColor(aColor));
    FPainter.drawPolygon(triangle);
    FPainter.setBrush(Qt::NoBrush);
}

void TCanvas::DrawCheckBox(const QRect& aRect, uint32_t aState) {
    const int32_t side = std::min(aRect.width(), aRect.height());
    // The box is the largest square that fits, centred in the rectangle.
    const QRect box(aRect.left() + (aRect.width() - side) / 2, aRect.top() + (aRect.height() - side) / 2,
                    side, side);
    const bool grey = (aState & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    SetMode(QPainter::CompositionMode_SourceOver);
    // The two-pixel border is left out, as the two frames below cover it.
    FPainter.fillRect(box.adjusted(2, 2, -2, -2), ToQColor(GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW)));
    DrawEdges(box, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawEdges(box.adjusted(1, 1, -1, -1), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    // Below 7 pixels nothing remains inside the margin of 3 on each side.
    if ((aState & DFCS_CHECKED) == 0 || side < 7)
        return;
    // A tick three pixels thick: down to the lowest point, then up to the right.
    const QRect inner = box.adjusted(3, 3, -3, -3);
    const QColor mark =
        ToQColor(GetSysColor((aState & DFCS_INACTIVE) != 0 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    // The lowest point lies a third across. In a box of 13 the inner part is 7 wide, so the stroke
    // goes 2 pixels right and down, then 4 right and up.
    const int32_t low = inner.left() + inner.width() / 3;
    FPainter.setPen(QPen(mark, 1));
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t top = inner.top() + inner.height() / 3 + i;
        FPainter.drawLine(QPoint(inner.left(), top), QPoint(low, top + (low - inner.left())));
        FPainter.drawLine(QPoint(low, top + (low - inner.left())),
                          QPoint(inner.right(), top + (low - inner.left()) - (inner.right() - low)));
    }
}

void TCanvas::DrawRadioButton(const QRect& aRect, uint32_t aState) {
    const int32_t side = std::min(aRect.width(), aRect.height());
    const QRect box(aRect.left() + (aRect.width() - side) / 2, aRect.top() + (aRect.height() - side) / 2,
                    side, side);
    const bool grey = (aState & (DFCS_INACTIVE | DFCS_PUSHED)) != 0;
    SetMode(QPainter::CompositionMode_SourceOver);
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(ToQColor(GetSysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW)));
    FPainter.drawEllipse(box.adjusted(1, 1, -1, -1));
    FPainter.setBrush(Qt::NoBrush);
    // Upper left half in shadow, lower right in light, as a sunken ring.
    const QRect outer = box.adjusted(0, 0, -1, -1);
    const QRect inner = box.adjusted(1, 1, -2, -2);
    FPainter.setPen(QPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)), 1));
    // Angles count in sixteenths of a degree, anticlockwise from the right. From 45 over 180
    // degrees the arc passes the upper left; the one from 225 completes the ring.
    FPainter.drawArc(outer, 45 * 16, 180 * 16);
    FPainter.setPen(QPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)), 1));
    FPainter.drawArc(outer, 225 * 16, 180 * 16);
    FPainter.setPen(QPen(ToQColor(GetSysColor(COLOR_3DDKSHADOW)), 1));
    FPainter.drawArc(inner, 45 * 16, 180 * 16);
    FPainter.setPen(QPen(ToQColor(GetSysColor(COLOR_3DLIGHT)), 1));
    FPainter.drawArc(inner, 225 * 16, 180 * 16);
    if ((aState & DFCS_CHECKED) == 0)
        return;
    // A third of the box, at least 2 pixels: a box of 13 gets a dot of 4.
    const int32_t dot = std::max(2, side / 3);
    const QColor mark =
        ToQColor(GetSysColor((aState & DFCS_INACTIVE) != 0 ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(mark);
    FPainter.drawEllipse(QRect(box.center().x() - dot / 2, box.center().y() - dot / 2, dot, dot));
    FPainter.setBrush(Qt::NoBrush);
}

void TCanvas::DrawSizeGrip(const QRect& aRect) {
    const int32_t side = std::min(aRect.width(), aRect.height());
    const QPoint corner = aRect.bottomRight();
    SetMode(QPainter::CompositionMode_SourceOver);
    // Diagonals repeat every 4 pixels from the bottom right corner: one light at offset 1, two in
    // shadow at 2 and 3, and a gap at 4.
    for (int32_t offset = 1; offset < side; offset += 4) {
        FPainter.setPen(QPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)), 1));
        FPainter.drawLine(QPoint(corner.x() - offset, corner.y()), QPoint(corner.x(), corner.y() - offset));
        FPainter.setPen(QPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)), 1));
        // The second test keeps the shadow lines within the square.
        for (int32_t shade = 1; shade <= 2 && offset + shade < side; ++shade)
            FPainter.drawLine(QPoint(corner.x() - offset - shade, corner.y()),
                              QPoint(corner.x(), corner.y() - offset - shade));
    }
}

// The low byte of aState names the control and the higher bits are flags such as pushed or
// inactive. The result is false, with nothing drawn, for a control that is not handled here.
bool TCanvas::DrawFrameControl(const RECT& aRect, uint32_t aType, uint32_t aState) {
    if (!FPainter.isActive() || aRect.IsEmpty())
        return false;
    const QRect rect = ToQRect(aRect);
    const uint32_t kind = aState & 0xFF;
    const bool pushed = (aState & DFCS_PUSHED) != 0;
    const bool inactive = (aState & DFCS_INACTIVE) != 0;
    const auto drawButton = [&] {
        SetMode(QPainter::CompositionMode_SourceOver);
        FPainter.fillRect(rect, ToQColor(GetSysColor(COLOR_BTNFACE)));
        // A pushed button gets two dark frames in place of the light and shadow edges that make it
        // look raised.
        if (pushed) {
            DrawEdges(rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DDKSHADOW));
            DrawEdges(rect.adjusted(1, 1, -1, -1), GetSysColor(COLOR_BTNSHADOW),
                      GetSysColor(COLOR_BTNSHADOW));
        } else {
            DrawEdges(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
            DrawEdges(rect.adjusted(1, 1, -1, -1), GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
    };
    if (aType == DFC_BUTTON) {
        switch (kind & 0x1F) {
        case DFCS_BUTTONPUSH:
            drawButton();
            return true;
        case DFCS_BUTTONRADIO:
            DrawRadioButton(rect, aState);
            return true;
        case DFCS_BUTTONCHECK:
        case 0x08: // three-state check box
            DrawCheckBox(rect, aState);
            return true;
        default:
            return false;
        }
    }
    if (aType != DFC_SCROLL)
        return false;
    switch (kind) {
    case DFCS_SCROLLUP:
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLLEFT:
    case DFCS_SCROLLRIGHT:
    case DFCS_SCROLLCOMBOBOX: {
        drawButton();
        // The arrow moves one pixel right and down with a pushed button.
        const QRect glyph = pushed ? rect.translated(1, 1) : rect;
        // A combo box button shows the plain down arrow.
        DrawArrow(glyph, kind == DFCS_SCROLLCOMBOBOX ? DFCS_SCROLLDOWN : kind,
                  GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        return true;
    }
    case DFCS_SCROLLSIZEGRIP:
        // A transparent grip keeps what is already drawn beneath its lines.
        if ((aState & DFCS_TRANSPARENT) == 0) {
            SetMode(QPainter::CompositionMode_SourceOver);
            FPainter.fillRect(rect, ToQColor(GetSysColor(COLOR_BTNFACE)));
        }
        DrawSizeGrip(rect);
        return true;
    default:
        return false;
    }
}

} // namespace plat
