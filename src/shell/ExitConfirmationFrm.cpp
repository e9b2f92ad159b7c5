/*
 * Builds the fixed-size question and reports to the viewer, which holds the answer, rather than
 * through the dialog's result. The constructor makes the widgets without texts or icon;
 * AfterCreation adds them and so has to run before the form is shown. Yes and No store their
 * answer and then close the form through done, where the check box is written back.
 */
#include "shell/ExitConfirmationFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "i18n/TranslationsEx.h"
#include "shell/ExitConfirmationViewer.h"

namespace {

// Sizes in logical pixels.
constexpr int ClientWidth = 469;
constexpr int ClientHeight = 147;
constexpr int ButtonWidth = 150;
constexpr int ButtonHeight = 25;
constexpr int ImageSize = 32;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

TExitConfirmationFrm::TExitConfirmationFrm(TExitConfirmationViewer& aViewer, QWidget* aParent)
    : TChildForm(aParent), FViewer(aViewer) {
    setObjectName(QStringLiteral("ExitConfirmationFrm"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(ClientWidth, ClientHeight);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    FImage = new QLabel(this);
    FImage->setFixedSize(ImageSize, ImageSize);
    FImage->setAlignment(Qt::AlignTop);
    body->addWidget(FImage, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    FMessageLbl = new QLabel(this);
    FMessageLbl->setWordWrap(true);
    FDontAskAgainChk = new QCheckBox(this);
    // The stretch gives the message the spare height and keeps the check box below it.
    text->addWidget(FMessageLbl, 1);
    text->addWidget(FDontAskAgainChk);
    body->addLayout(text, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    FYesBtn = new QPushButton(this);
    FNoBtn = new QPushButton(this);
    for (QPushButton* button : {FYesBtn, FNoBtn})
        button->setFixedSize(ButtonWidth, ButtonHeight);
    buttons->addWidget(FYesBtn);
    // The stretch between the buttons pushes Yes to the left edge and No to the right.
    buttons->addStretch(1);
    buttons->addWidget(FNoBtn);
    layout->addLayout(buttons);
    connect(FYesBtn, &QPushButton::clicked, this, [this] {
        // Stored before closing, so the answer is in place when the viewer's exec returns. Escape
        // or the title bar's close button runs neither handler, which leaves the viewer's initial
        // false: No.
        FViewer.SetYesClicked(true);
        accept();
    });
    connect(FNoBtn, &QPushButton::clicked, this, [this] {
        FViewer.SetYesClicked(false);
        reject();
    });
}

void TExitConfirmationFrm::AfterCreation() {
    UpdateTranslation();
    FImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(ImageSize, ImageSize));
}

void TExitConfirmationFrm::UpdateTranslation() {
    setWindowTitle(Text(1492));
    // Two separate texts, joined with an empty line between them.
    FMessageLbl->setText(Text(1493) + QStringLiteral("\r\n\r\n") + Text(1626));
    FDontAskAgainChk->setText(Text(1793));
    FYesBtn->setText(Text(1794));
    FNoBtn->setText(Text(1795));
}

// accept and reject both end here, and QDialog turns Escape and a closed window into reject. The
// box has the opposite sense of the setting: ticked stores false, even when the answer was No.
void TExitConfirmationFrm::done(int aResult) {
    // Every way of closing the question keeps the "Don't ask again" choice.
    FViewer.SetAskCloseSeveralTabs(!FDontAskAgainChk->isChecked());
    TChildForm::done(aResult);
}
