/*
 * Shows a short notice that a timer moves in and out of the parent's top edge. ShowInfo sets the
 * texts, parks the box out of sight and starts the timer; Tick then derives each position from the
 * tick count until HideInfo stops it.
 */
#include "webtabs/CEFInfoPanel.h"

#include <QLabel>
#include <QPalette>

TCEFInfoPanel::TCEFInfoPanel(QWidget* aParent)
    : QWidget(aParent), FTitle(new QLabel(this)), FMessage(new QLabel(this)) {
    setFixedSize(PanelWidth, PanelHeight);
    setAutoFillBackground(true);
    QFont bold = FTitle->font();
    bold.setBold(true);
    FTitle->setFont(bold);
    FTitle->move(3, 6);
    FMessage->setWordWrap(true);
    FTimer.setInterval(TickMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
    hide();
}

void TCEFInfoPanel::ShowInfo(const QString& aTitle, const QString& aMessage, const QColor& aColour) {
    FTitle->setText(aTitle);
    FTitle->adjustSize();
    FMessage->setText(aMessage);
    FMessage->setGeometry(12, FTitle->y() + FTitle->height() + 3, PanelWidth - 15,
                          PanelHeight - (FTitle->y() + FTitle->height() + 3));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, aColour);
    setPalette(palette);
    // Starting again from 0 lets a notice replace one still on show: it slides in afresh.
    FTicks = 0;
    const int32_t left = parentWidget() != nullptr ? (parentWidget()->width() - PanelWidth) / 2 : 0;
    move(left, -PanelHeight);
    show();
    raise();
    FTimer.start();
}

void TCEFInfoPanel::HideInfo() {
    FTimer.stop();
    hide();
}

void TCEFInfoPanel::Tick() {
    ++FTicks;
    // The place follows from the tick, so the box ends exactly at the edge however high it is.
    int32_t top = 0;
    // With a height of 53, tick 15 gives -53 + 26 = -27, tick 30 gives 0, tick 85 gives -26 and
    // tick 100 gives -53.
    if (FTicks <= SlideTicks)
        top = -PanelHeight + PanelHeight * FTicks / SlideTicks;
    else if (FTicks > SlideTicks + StayTicks)
        top = -PanelHeight * (FTicks - SlideTicks - StayTicks) / SlideTicks;
    move(x(), top);
    // The tick check matters for a box lower than SlideTicks, whose first step rounds to 0 and
    // would otherwise hide it at once.
    if (top + PanelHeight <= 0 && FTicks > SlideTicks)
        HideInfo();
}

QString TCEFInfoPanel::Title() const {
    return FTitle->text();
}

QString TCEFInfoPanel::Message() const {
    return FMessage->text();
}
