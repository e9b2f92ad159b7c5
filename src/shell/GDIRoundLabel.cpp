#include "shell/GDIRoundLabel.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// The tallest ascenders and deepest descenders of the usual scripts and signs.
const QString MeasureSample = QStringLiteral("WqpJj\u00F1@\u20AC?[{(|\\\u00AA#/");

constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextSingleLine;

} // namespace

TGDIRoundLabel::TGDIRoundLabel(plat::TCanvas* aDC) : TGDIRoundShape(aDC) {
    TGDIRoundLabel::UpdateTextHeight();
}

void TGDIRoundLabel::SetFontName(const QString& aValue) {
    if (aValue == FFontName)
        return;
    FFontName = aValue;
    UpdateTextHeight();
}

void TGDIRoundLabel::SetFontSize(float aValue) {
    if (aValue == FFontSize)
        return;
    FFontSize = aValue;
    UpdateTextHeight();
}

void TGDIRoundLabel::SetFontStyle(TFontStyles aValue) {
    if (aValue == FFontStyle)
        return;
    FFontStyle = aValue;
    UpdateTextHeight();
}

void TGDIRoundLabel::SetBkgColor(TColor aValue) {
    if (aValue == BkgColor())
        return;
    TGDIRoundShape::SetBkgColor(aValue);
    FFontColor = ContrastColor(aValue);
}

QFont TGDIRoundLabel::LabelFont(const QPaintDevice& aDevice) const {
    QFont font(FFontName);
    // Points are what a QFont can hold in fractions; on this device they come out as FontSize pixels.
    font.setPointSizeF(qreal(FFontSize) * 72.0 / aDevice.logicalDpiY());
    font.setBold(FFontStyle.testFlag(TFontStyle::fsBold));
    font.setItalic(FFontStyle.testFlag(TFontStyle::fsItalic));
    font.setUnderline(FFontStyle.testFlag(TFontStyle::fsUnderline));
    font.setStrikeOut(FFontStyle.testFlag(TFontStyle::fsStrikeOut));
    return font;
}

void TGDIRoundLabel::UpdateRects() {
    TGDIRoundShape::UpdateRects();
    UpdateTextHeight();
}

void TGDIRoundLabel::UpdateTextHeight() {
    // Measured on an image, as the caption is drawn on one.
    const QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(LabelFont(device), &device);
    const QRectF inner = InnerRect();
    const qreal guess = 2 * qreal(FFontSize);
    const QRectF line(inner.left(), inner.bottom() - guess - 1, inner.width(), guess);
    FTextHeight = float(metrics.boundingRect(line, CaptionFlags, MeasureSample).height());
    UpdateTextRect();
}

void TGDIRoundLabel::UpdateTextRect() {
    const QRectF inner = InnerRect();
    FTextRect =
        QRectF(inner.left(), inner.top() + inner.height() - FTextHeight - 1, inner.width(), FTextHeight);
}

void TGDIRoundLabel::PaintShape(QPainter& aPainter, bool aHighlight) {
    PaintBackground(aPainter, aHighlight);
    PaintCaption(aPainter);
}

void TGDIRoundLabel::PaintCaption(QPainter& aPainter) const {
    if (!FShowCaption || FCaption.isEmpty())
        return;
    const QFont font = LabelFont(*aPainter.device());
    const QString shown =
        QFontMetricsF(font, aPainter.device()).elidedText(FCaption, Qt::ElideRight, FTextRect.width());
    const plat::COLORREF rgb = plat::COLORREF(ColorToRGB(FFontColor));
    aPainter.setFont(font);
    aPainter.setPen(QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb)));
    aPainter.drawText(FTextRect, CaptionFlags, shown);
}
