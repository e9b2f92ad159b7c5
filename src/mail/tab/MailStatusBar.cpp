/*
 * Paints the background, then the progress bar, then the text, asking the Text and Progress
 * callbacks anew in paintEvent. No value is kept between paints, so a change shows only once the
 * widget is repainted.
 */
#include "mail/tab/MailStatusBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

namespace {

constexpr int BarHeight = 22;

} // namespace

TMailStatusBar::TMailStatusBar(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(BarHeight);
}

void TMailStatusBar::paintEvent(QPaintEvent* /*aEvent*/) {
    QPainter painter(this);
    const QRect panel = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(panel, palette().button());
    // An unset callback counts as no progress; calling an empty std::function would throw.
    const int32_t percent = Progress ? Progress() : -1;
    if (percent >= 0) {
        QStyleOptionProgressBar bar;
        bar.initFrom(this);
        // With a panel 400 wide the bar starts 300 from its left edge and is 99 wide.
        bar.rect = QRect(panel.left() + 3 * (panel.width() / 4), panel.top() + 1, panel.width() / 4 - 1,
                         panel.height() - 1);
        bar.minimum = 0;
        bar.maximum = 100;
        bar.progress = std::min(100, percent);
        style()->drawControl(QStyle::CE_ProgressBar, &bar, &painter, this);
    }
    const QString text = Text ? Text() : QString();
    if (!text.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text may use the whole width, so a long one is drawn over the bar.
        painter.drawText(panel.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine | Qt::AlignLeading,
                         text);
    }
}
