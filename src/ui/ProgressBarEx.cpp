#include "ui/ProgressBarEx.h"

#include <algorithm>
#include <cstdint>

#include <QPainter>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TProgressBarEx::TProgressBarEx(QWidget* aParent) : QProgressBar(aParent) {
    // The bar's own text would be drawn twice and, in some styles, beside the bar.
    setTextVisible(false);
    setValue(minimum());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
}

void TProgressBarEx::SetShowPercent(bool aValue) {
    FShowPercent = aValue;
    update();
}

void TProgressBarEx::SetOnGetCaption(TOnGetCaptionEvent aHandler) {
    FOnGetCaption = std::move(aHandler);
    update();
}

QString TProgressBarEx::Caption() const {
    if (FOnGetCaption) {
        QString caption;
        FOnGetCaption(caption);
        return caption;
    }
    if (!FShowPercent)
        return QString();
    const int64_t range = int64_t(maximum()) - minimum();
    if (range < 1)
        return QStringLiteral("0%");
    // The share of the way from the minimum, not of the position alone. Qt marks a bar that has
    // not started with a value below the minimum.
    const int64_t done = std::clamp<int64_t>(int64_t(value()) - minimum(), 0, range);
    return QString::number(done * 100 / range) + QLatin1Char('%');
}

void TProgressBarEx::paintEvent(QPaintEvent* aEvent) {
    QProgressBar::paintEvent(aEvent);
    try {
        const QString caption = Caption();
        if (caption.isEmpty())
            return;
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}
