/*
 * Draws the seek bar and turns a released left click into a position between 0 and FMax.
 * SetPosition and the mouse handler both write FPosition, but only the click calls
 * OnProgressChange, so progress set by the player does not come back to it as a seek.
 */
#include "media/tab/SimpleProgressBar.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "core/text/DateUtils.h"

namespace {

constexpr int PaddingY = 3;
const QColor BkgColor(0xFF, 0xFF, 0xFF);
const QColor LineColor(0x80, 0x80, 0x80);
const QColor InnerColor(0xE0, 0xE0, 0xE0);
const QColor EndColor(0xB2, 0xB2, 0xB2);

} // namespace

TSimpleProgressBar::TSimpleProgressBar(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("ProgressBar"));
    setMinimumHeight(16);
}

void TSimpleProgressBar::SetPosition(int32_t aValue) {
    const int32_t value = std::clamp(aValue, 0, FMax);
    if (value == FPosition)
        return;
    FPosition = value;
    update();
}

void TSimpleProgressBar::SetSeconds(int32_t aSeconds, int32_t aTotalSeconds) {
    FSeconds = aSeconds;
    FTotalSeconds = aTotalSeconds;
}

// The result is not limited to 0..aMax: on a bar 200 wide with a maximum of 1000, x = 50 gives 250
// and x = 220 gives 1100. The caller clamps it.
int32_t TSimpleProgressBar::PositionAt(int aX, int aWidth, int32_t aMax) {
    if (aWidth <= 0)
        return 0;
    return static_cast<int32_t>(std::lround(static_cast<double>(aX) * aMax / aWidth));
}

QString TSimpleProgressBar::InfoText(int32_t aSeconds, int32_t aTotalSeconds) {
    if (aSeconds <= 0)
        return {};
    return SecondsToDurationText(aSeconds) + QStringLiteral(" / ") + SecondsToDurationText(aTotalSeconds);
}

void TSimpleProgressBar::paintEvent(QPaintEvent* /*aEvent*/) {
    QPainter painter(this);
    painter.fillRect(rect(), BkgColor);
    // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height, hence
    // the extra 1 at the right and bottom. For a widget of 100 x 16 the outline covers columns 0
    // to 99 and rows 3 to 12, and the inner part columns 1 to 98 and rows 4 to 11.
    QRect track = rect().adjusted(0, PaddingY, -1, -PaddingY - 1);
    painter.setPen(LineColor);
    painter.drawRect(track);
    track.adjust(1, 1, 0, 0);
    painter.fillRect(track, InnerColor);
    const int filled = static_cast<int>(std::lround(static_cast<double>(FPosition) * track.width() / FMax));
    if (filled >= 2) {
        const QRect part(track.left(), track.top(), std::min(filled, track.width()), track.height());
        QLinearGradient gradient(part.topLeft(), part.bottomLeft());
        gradient.setColorAt(0.0, InnerColor);
        gradient.setColorAt(0.4, EndColor);
        gradient.setColorAt(0.6, EndColor);
        gradient.setColorAt(1.0, InnerColor);
        painter.fillRect(part, gradient);
    }
    const QString text = InfoText(FSeconds, FTotalSeconds);
    if (!text.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(9);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(track, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void TSimpleProgressBar::mouseReleaseEvent(QMouseEvent* aEvent) {
    QWidget::mouseReleaseEvent(aEvent);
    if (!FCanSeek || !isEnabled() || aEvent->button() != Qt::LeftButton ||
        aEvent->modifiers() != Qt::NoModifier || aEvent->buttons() != Qt::NoButton || FTotalSeconds < 1)
        return;
    // A button released outside the bar still reports to it, so the place can lie beyond either
    // end. FPosition is set before the callback, which also runs when the position stays the same.
    FPosition = std::clamp(PositionAt(qRound(aEvent->position().x()), width(), FMax), 0, FMax);
    update();
    if (OnProgressChange)
        OnProgressChange(FPosition);
}
