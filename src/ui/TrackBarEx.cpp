/*
 * Paints a slider part by part and offers each part to a handler, which draws it or leaves it to
 * the style. paintEvent walks the parts, ItemRect gives their areas, and ItemCustomDraw tells
 * whether the style still has to draw.
 */
#include "ui/TrackBarEx.h"

#include <QPainter>
#include <QStyleOptionSlider>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

QStyle::SubControl SubControlOf(TTrackBarEx::TTrackBarExItem aItem) {
    switch (aItem) {
    case TTrackBarEx::TTrackBarExItem::tbiTics:
        return QStyle::SC_SliderTickmarks;
    case TTrackBarEx::TTrackBarExItem::tbiThumb:
        return QStyle::SC_SliderHandle;
    default:
        return QStyle::SC_SliderGroove;
    }
}

} // namespace

TTrackBarEx::TTrackBarEx(Qt::Orientation aOrientation, QWidget* aParent) : QSlider(aOrientation, aParent) {}

void TTrackBarEx::SetOnCustomDraw(TTBCustomDrawEvent aHandler) {
    FOnCustomDraw = std::move(aHandler);
    update();
}

void TTrackBarEx::SetEraseBkg(bool aValue) {
    FEraseBkg = aValue;
    // With erasing off, Qt does not fill the background before paintEvent, so whatever is painted
    // has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent, !aValue);
    update();
}

QRect TTrackBarEx::ItemRect(TTrackBarExItem aItem) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    if (aItem == TTrackBarExItem::tbiTics)
        return rect();
    return style()->subControlRect(QStyle::CC_Slider, &option, SubControlOf(aItem), this);
}

bool TTrackBarEx::ItemCustomDraw(TTrackBarExItem aItem, QPainter& aPainter, const QRect& aRect,
                                 QStyle::State aState) {
    if (!FOnCustomDraw)
        return true;
    // Stays false unless the handler sets it, so a handler that ignores it suppresses the style's
    // drawing of that part.
    bool defaultDraw = false;
    FOnCustomDraw(this, aItem, aPainter, aRect, aState, defaultDraw);
    return defaultDraw;
}

void TTrackBarEx::paintEvent(QPaintEvent*) {
    try {
        QPainter painter(this);
        QStyleOptionSlider option;
        initStyleOption(&option);
        // Tick marks first, then the channel, then the thumb over it, as the common control draws.
        for (const TTrackBarExItem item :
             {TTrackBarExItem::tbiTics, TTrackBarExItem::tbiChannel, TTrackBarExItem::tbiThumb}) {
            if (item == TTrackBarExItem::tbiTics && tickPosition() == QSlider::NoTicks)
                continue;
            // Keeps the handler's pen, clip or transform changes out of the style's drawing and
            // the later parts.
            painter.save();
            const bool byStyle = ItemCustomDraw(item, painter, ItemRect(item), option.state);
            painter.restore();
            if (!byStyle)
                continue;
            QStyleOptionSlider part(option);
            part.subControls = SubControlOf(item);
            // Keeps the pressed or hover look on the active part: with the handle active, the
            // groove's pass gets 0.
            part.activeSubControls = option.activeSubControls & part.subControls;
            style()->drawComplexControl(QStyle::CC_Slider, &part, &painter, this);
        }
    } catch (...) {
        // An exception must not escape into Qt's event dispatch; the parts not yet drawn are
        // skipped.
        plat::LogSwallowedError(lcUi());
    }
}
