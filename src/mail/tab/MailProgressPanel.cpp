/*
 * Shows one download at a time as a title, a bar and a cancel button. Start ties the panel to an
 * account and shows it, SetPosition moves the bar, and Finish clears the account and hides the
 * panel. A click on the button only emits the signal, so the panel stays up until Finish is
 * called.
 */
#include "mail/tab/MailProgressPanel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "i18n/TranslationsEx.h"

namespace {

constexpr int32_t TextCancel = 186;

} // namespace

TMailProgressPanel::TMailProgressPanel(QWidget* aParent) : QFrame(aParent) {
    setObjectName(QStringLiteral("ProgressPnl"));
    setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(this);
    FTitle = new QLabel(this);
    FBar = new QProgressBar(this);
    FBar->setObjectName(QStringLiteral("ProgressBar"));
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(QStringLiteral("ProgressCancelBtn"));
    row->addWidget(FTitle);
    row->addWidget(FBar, 1);
    row->addWidget(FCancelBtn);
    // FAccountID is read at the click, so this one connection serves each later Start.
    connect(FCancelBtn, &QPushButton::clicked, this, [this] { Q_EMIT Cancelled(FAccountID); });
    UpdateTranslation();
    hide();
}

void TMailProgressPanel::Start(int32_t aAccountID, const QString& aTitle, int32_t aTotal) {
    FAccountID = aAccountID;
    FTitle->setText(aTitle);
    // At least 1, since Qt shows a range of 0 to 0 as a busy bar without a position.
    FBar->setRange(0, std::max(aTotal, 1));
    FBar->setValue(0);
    show();
}

bool TMailProgressPanel::SetPosition(int32_t aPosition) {
    // With a maximum of 10, a position of 12 sets the bar to 10 and returns true, and -3 sets it
    // to 0.
    FBar->setValue(std::clamp(aPosition, 0, FBar->maximum()));
    return aPosition >= FBar->maximum();
}

void TMailProgressPanel::Finish() {
    FAccountID = -1;
    FBar->setValue(0);
    hide();
}

void TMailProgressPanel::UpdateTranslation() {
    FCancelBtn->setText(GlobalTranslations().GetItem(TextCancel));
}
