/*
 * Shows one announcement and lets the fade object decide what happens next. The first show places
 * the window and starts the fade; from then on each timeout hands the stored value to the fade,
 * and Apply carries out the action it returns by setting the opacity and then rearming the timer
 * or closing. Closing also frees the form, so it has to be created with new and not be used
 * afterwards.
 */
#include "shell/AnnouncerForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TAnnouncerForm::TAnnouncerForm(const QString& aTitle, const QString& aMsgText, uint32_t aColor, int32_t aSlot,
                               uint32_t aID)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FShowPosition(aSlot), FID(aID) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    // Red sits in the lowest byte: 0x000000FF gives red 255, green 0 and blue 0.
    const QColor background(static_cast<int>(aColor & 0xFF), static_cast<int>((aColor >> 8) & 0xFF),
                            static_cast<int>((aColor >> 16) & 0xFF));
    const QColor text = DarkText(aColor) ? Qt::black : Qt::white;
    QPalette colors = palette();
    colors.setColor(QPalette::Window, background);
    colors.setColor(QPalette::WindowText, text);
    setPalette(colors);
    setAutoFillBackground(true);
    // The program's visual style sheet would paint over the palette, and the colour tells what the
    // announcement says (a threat in red, a safe page in green): the form's own sheet comes first.
    setObjectName(QStringLiteral("AnnouncerForm"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AnnouncerForm{background-color:%1;} #AnnouncerForm QLabel{color:%2;"
                                 "background:transparent;}")
                      .arg(background.name(), text.name()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Gap, 2 * Gap, Gap, Gap);
    layout->setSpacing(Gap);
    FTitleLbl = new QLabel(aTitle, this);
    // Plain text keeps markup in a title or message from being interpreted; it shows as typed.
    FTitleLbl->setTextFormat(Qt::PlainText);
    QFont bold = FTitleLbl->font();
    bold.setBold(true);
    FTitleLbl->setFont(bold);
    FMessageLbl = new QLabel(aMsgText, this);
    FMessageLbl->setTextFormat(Qt::PlainText);
    FMessageLbl->setWordWrap(true);
    FMessageLbl->setContentsMargins(3 * Gap, 0, 0, 0);
    layout->addWidget(FTitleLbl);
    layout->addWidget(FMessageLbl);
    setFixedWidth(Width);
    adjustSize();
    // Set before the first show, so that the window appears with the opacity of the fade and not
    // fully opaque.
    setWindowOpacity(FFade.Alpha() / 255.0);

    // The value is read when the timer fires, so it is the one Apply stored last.
    connect(&FTimer, &QTimer::timeout, this, [this] { TimerMessage(FTimerValue); });
}

bool TAnnouncerForm::DarkText(uint32_t aColor) {
    const uint32_t sum = (aColor & 0xFF) + ((aColor >> 8) & 0xFF) + ((aColor >> 16) & 0xFF);
    // The division drops the remainder: a sum of 380 gives 126 and white text, 381 gives 127 and
    // black. Pure red gives 85, so white.
    return sum / 3 > 126;
}

QString TAnnouncerForm::Title() const {
    return FTitleLbl->text();
}

QString TAnnouncerForm::MsgText() const {
    return FMessageLbl->text();
}

QPoint TAnnouncerForm::PlacedAt() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
    // QRect::right() is the last column inside the area, hence the + 1: on a work area 1920 wide
    // starting at 0, x is 1919 + 1 - 300 - 3 = 1617. The slots are spaced by this form's own
    // height: at height 60, slot 2 lies 3 + 63 * 2 = 129 below the top.
    return {area.right() + 1 - width() - Gap, area.top() + Gap + (Gap + height()) * FShowPosition};
}

void TAnnouncerForm::showEvent(QShowEvent* aEvent) {
    QWidget::showEvent(aEvent);
    move(PlacedAt());
    // A later show only moves the window; the fade is not started twice.
    if (FFade.State() == TAnnouncerFade::TState::NotStarted)
        Apply(FFade.Start());
}

void TAnnouncerForm::TimerMessage(uint32_t aValue) {
    // A timeout that arrives while the form is hidden does not advance the fade.
    if (!isVisible())
        return;
    Apply(FFade.Step(aValue));
}

void TAnnouncerForm::Apply(const TAnnouncerFade::TTimerAction& aAction) {
    using K = TAnnouncerFade::TTimerAction::TKind;
    // The opacity follows the fade for every action, even when there is nothing else to do.
    setWindowOpacity(FFade.Alpha() / 255.0);
    switch (aAction.Kind) {
    case K::None:
        return;
    case K::Pulse:
    case K::Ticking:
        FTimerValue = aAction.Value;
        // A Pulse fires once, Ticking repeats until a later action changes the timer; start() on a
        // running timer restarts it with the new interval.
        FTimer.setSingleShot(aAction.Kind == K::Pulse);
        FTimer.start(static_cast<int>(aAction.IntervalMs));
        return;
    case K::Close:
        FTimer.stop();
        close();
        return;
    }
}
