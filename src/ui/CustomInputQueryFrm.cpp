#include "ui/CustomInputQueryFrm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/CustomInputQueryFrmViewer.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int Padding = 15;

QFont WithPixelSize(QFont aFont, int aPixels, bool aBold) {
    aFont.setPixelSize(aPixels);
    aFont.setBold(aBold);
    return aFont;
}

} // namespace

TCustomInputQueryFrm::TCustomInputQueryFrm(TCustomInputQueryFrmViewer* aViewer, QWidget* aOwner)
    : TChildForm(aOwner, Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint),
      FViewer(aViewer) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Its name among the placements the program keeps.
    setObjectName(QStringLiteral("CustomInputQueryFrm"));
    setFixedSize(598, 202);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titlePnl = new QWidget(this);
    titlePnl->setFixedHeight(69);
    auto* titleLayout = new QVBoxLayout(titlePnl);
    titleLayout->setContentsMargins(Padding, Padding, Padding, Padding);
    FTitleLbl = new QLabel(titlePnl);
    FTitleLbl->setFont(WithPixelSize(font(), 12, true));
    FSubtitleLbl = new QLabel(titlePnl);
    FSubtitleLbl->setFont(WithPixelSize(font(), 12, false));
    titleLayout->addWidget(FTitleLbl);
    titleLayout->addStretch();
    titleLayout->addWidget(FSubtitleLbl);
    layout->addWidget(titlePnl);

    auto* questionPnl = new QWidget(this);
    questionPnl->setAutoFillBackground(true);
    QPalette white = questionPnl->palette();
    white.setColor(QPalette::Window, Qt::white);
    questionPnl->setPalette(white);
    auto* questionLayout = new QVBoxLayout(questionPnl);
    questionLayout->setContentsMargins(Padding, Padding, Padding, Padding);
    FQuestionLbl = new QLabel(questionPnl);
    FAnswerEdt = new QLineEdit(questionPnl);
    questionLayout->addWidget(FQuestionLbl);
    questionLayout->addStretch();
    questionLayout->addWidget(FAnswerEdt);
    layout->addWidget(questionPnl, 1);

    auto* buttonPnl = new QWidget(this);
    buttonPnl->setFixedHeight(54);
    auto* buttonLayout = new QHBoxLayout(buttonPnl);
    buttonLayout->setContentsMargins(Padding, Padding, Padding, Padding);
    FOKBtn = new QPushButton(DialogText(TextOk, "OK"), buttonPnl);
    FCancelBtn = new QPushButton(DialogText(TextCancel, "Cancel"), buttonPnl);
    FOKBtn->setFixedSize(90, 24);
    FCancelBtn->setFixedSize(90, 24);
    FOKBtn->setDefault(true);
    FOKBtn->setEnabled(false);
    buttonLayout->addStretch();
    buttonLayout->addWidget(FOKBtn);
    buttonLayout->addWidget(FCancelBtn);
    layout->addWidget(buttonPnl);

    connect(FAnswerEdt, &QLineEdit::textChanged, this,
            [this](const QString& aText) { FOKBtn->setEnabled(!aText.isEmpty()); });
    connect(FOKBtn, &QPushButton::clicked, this, [this] { accept(); });
    connect(FCancelBtn, &QPushButton::clicked, this, [this] { reject(); });
    FAnswerEdt->installEventFilter(this);
}

void TCustomInputQueryFrm::SetTitle(const QString& aValue) {
    FTitleLbl->setText(aValue);
}

void TCustomInputQueryFrm::SetSubTitle(const QString& aValue) {
    FSubtitleLbl->setText(aValue);
}

void TCustomInputQueryFrm::SetQuestion(const QString& aValue) {
    FQuestionLbl->setText(aValue);
}

QString TCustomInputQueryFrm::Answer() const {
    return FAnswerEdt->text();
}

void TCustomInputQueryFrm::SetAnswer(const QString& aValue) {
    FAnswerEdt->setText(aValue);
}

bool TCustomInputQueryFrm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // Enter and Escape in the answer go to the default and the cancel button, never into the text.
    if (aWatched == FAnswerEdt && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (FOKBtn->isEnabled())
                accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}

void TCustomInputQueryFrm::accept() {
    if (!FOKBtn->isEnabled() || FViewer == nullptr)
        return;
    FViewer->SetFormResult(true);
    FViewer->SetAnswer(FAnswerEdt->text());
    TChildForm::accept();
}

void TCustomInputQueryFrm::reject() {
    if (FViewer != nullptr)
        FViewer->SetFormResult(false);
    TChildForm::reject();
}
