#include "ui/ProgressPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/base/SwallowedError.h"
#include "ui/DialogTexts.h"
#include "ui/ProgressBarEx.h"
#include "ui/UiLog.h"

namespace {

constexpr int32_t TextCanceling = 1851;
// The gap between the children and around them.
constexpr int Margin = 3;

} // namespace

TProgressPanel::TProgressPanel(QWidget* aParent) : TWinControlEx(aParent) {
    QFont panelFont(QStringLiteral("Tahoma"));
    panelFont.setPointSize(8);
    setFont(panelFont);
}

void TProgressPanel::AfterCreation() {
    CreateComponents();
}

void TProgressPanel::CreateComponents() {
    if (FProgressPanel != nullptr)
        return;
    FProgressPanel = new QWidget(this);
    FProgressPanel->setGeometry(rect());
    FProgressPanel->setFocusPolicy(Qt::NoFocus);
    // The panel itself erases nothing; its client area shows the panel's colour.
    FProgressPanel->setAutoFillBackground(true);
    FProgressBar = new TProgressBarEx(FProgressPanel);
    FProgressBar->setRange(0, 100);
    FProgressBar->setValue(0);
    FProgressBar->setFocusPolicy(Qt::NoFocus);
    FProgressBar->SetShowPercent(true);
    FProgressBar->setFont(font());
    FCancelBtn = new QPushButton(DialogText(TextCancel, "Cancel"), FProgressPanel);
    FCancelBtn->setFocusPolicy(Qt::NoFocus);
    QObject::connect(FCancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
    FTitleLbl = new QLabel(FProgressPanel);
    FProgressPanel->installEventFilter(this);
    LayoutChildren();
}

void TProgressPanel::LayoutChildren() {
    if (FProgressPanel == nullptr || FProgressBar == nullptr || FCancelBtn == nullptr || FTitleLbl == nullptr)
        return;
    const int width = FProgressPanel->width();
    const int height = FProgressPanel->height();
    const QRect title(Margin, Margin, width - 2 * Margin, (height - 3 * Margin) / 2);
    FTitleLbl->setGeometry(title);
    const QRect bar(Margin, title.y() + title.height() + Margin, (width - 3 * Margin) / 5 * 4,
                    title.height());
    FProgressBar->setGeometry(bar);
    const int buttonLeft = bar.x() + bar.width() + Margin;
    FCancelBtn->setGeometry(buttonLeft, bar.y(), width - buttonLeft - Margin, bar.height());
}

void TProgressPanel::resizeEvent(QResizeEvent* aEvent) {
    TWinControlEx::resizeEvent(aEvent);
    if (FProgressPanel != nullptr)
        FProgressPanel->setGeometry(rect());
}

bool TProgressPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FProgressPanel && aEvent->type() == QEvent::Resize)
        LayoutChildren();
    return TWinControlEx::eventFilter(aWatched, aEvent);
}

int TProgressPanel::Position() const {
    return FProgressBar != nullptr ? FProgressBar->value() : 0;
}

void TProgressPanel::SetPosition(int aValue) {
    if (FProgressBar == nullptr)
        return;
    FProgressBar->setValue(aValue);
    QFont barFont = FProgressBar->font();
    barFont.setFamily(font().family());
    barFont.setPointSizeF(font().pointSizeF());
    FProgressBar->setFont(barFont);
    FProgressBar->update();
}

int TProgressPanel::MaxPosition() const {
    return FProgressBar != nullptr ? FProgressBar->maximum() : 0;
}

void TProgressPanel::SetMaxPosition(int aValue) {
    if (FProgressBar != nullptr)
        FProgressBar->setMaximum(aValue);
}

QString TProgressPanel::Title() const {
    return FTitleLbl != nullptr ? FTitleLbl->text() : QString();
}

void TProgressPanel::SetTitle(const QString& aValue) {
    if (FTitleLbl != nullptr)
        FTitleLbl->setText(aValue);
}

void TProgressPanel::Show(bool aCentered) {
    if (aCentered && parentWidget() != nullptr) {
        const QWidget* parent = parentWidget();
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    }
    setVisible(true);
    setEnabled(true);
    raise();
}

void TProgressPanel::Hide() {
    setEnabled(false);
    setVisible(false);
    lower();
}

void TProgressPanel::CancelClick() {
    FCancelBtn->setText(DialogText(TextCanceling, "Canceling"));
    FCancelBtn->setEnabled(false);
    if (FOnCancelClick)
        FOnCancelClick(this);
}
