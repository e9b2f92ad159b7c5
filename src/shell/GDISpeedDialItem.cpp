#include "shell/GDISpeedDialItem.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

TGDISpeedDialItem::TGDISpeedDialItem(plat::TCanvas* aDC) : TGDIRoundImageLabel(aDC) {}

QPolygonF TGDISpeedDialItem::PlusSign() const {
    const QRectF inner = InnerRect();
    const qreal u = std::min(inner.width(), inner.height()) / 7;
    const qreal x = inner.left() + (inner.width() - 3 * u) / 2;
    const qreal y = inner.top() + (inner.height() - 3 * u) / 2;
    return QPolygonF({{x, y + u},
                      {x + u, y + u},
                      {x + u, y},
                      {x + 2 * u, y},
                      {x + 2 * u, y + u},
                      {x + 3 * u, y + u},
                      {x + 3 * u, y + 2 * u},
                      {x + 2 * u, y + 2 * u},
                      {x + 2 * u, y + 3 * u},
                      {x + u, y + 3 * u},
                      {x + u, y + 2 * u},
                      {x, y + 2 * u}});
}

void TGDISpeedDialItem::PaintShape(QPainter& aPainter, bool aHighlight) {
    if (FHasInfo) {
        TGDIRoundImageLabel::PaintShape(aPainter, aHighlight);
        return;
    }
    PaintBackground(aPainter, aHighlight);
    QPainterPath sign;
    sign.addPolygon(PlusSign());
    sign.closeSubpath();
    FillAndOutline(aPainter, sign, TranslucentColor(FontColor()));
}
