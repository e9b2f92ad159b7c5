#include "ui/DoubleInputBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/DialogTexts.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/UiLog.h"

namespace {

constexpr int EditWidth = 226;
constexpr int RowPadding = 10;
// The least room between a label and its edit; a longer label widens the dialog.
constexpr int LabelGap = 30;

QWidget* MakeRow(QWidget* aParent, QLabel*& aLabel, QLineEdit*& aEdit) {
    auto* row = new QWidget(aParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(RowPadding, RowPadding, RowPadding, RowPadding);
    aLabel = new QLabel(row);
    aEdit = new QLineEdit(row);
    aEdit->setFixedWidth(EditWidth);
    layout->addWidget(aLabel);
    layout->addSpacing(LabelGap);
    layout->addStretch();
    layout->addWidget(aEdit);
    return row;
}

} // namespace

TDoubleInputBox::TDoubleInputBox(TDoubleInputBoxViewer* aViewer, QWidget* aOwner)
    : TChildForm(aOwner, Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint),
      FViewer(aViewer) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Its name among the placements the program keeps.
    setObjectName(QStringLiteral("DoubleInputBox"));
    setWindowTitle(QStringLiteral("DoubleInputBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeRow(this, FLabel1, FEdit1));
    FPanel2 = MakeRow(this, FLabel2, FEdit2);
    layout->addWidget(FPanel2);
    auto* buttons = new QWidget(this);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(40, 5, 40, 6);
    FOkBtn = new QPushButton(DialogText(TextOk, "Ok"), buttons);
    FCancelBtn = new QPushButton(DialogText(TextCancel, "Cancel"), buttons);
    for (QPushButton* button : {FOkBtn, FCancelBtn}) {
        button->setFixedSize(102, 25);
        // Enter and Escape are handled below, never through a default button.
        button->setAutoDefault(false);
    }
    buttonLayout->addWidget(FOkBtn);
    buttonLayout->addStretch();
    buttonLayout->addWidget(FCancelBtn);
    buttons->setMinimumWidth(332);
    layout->addWidget(buttons);
    // A single border: the dialog takes the size its rows need, and shrinks with a hidden row.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FOkBtn, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FCancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(FEdit1, &QLineEdit::textEdited, this,
            [this] { FOkBtn->setEnabled(RunCheck(FOnCheckValue1, FEdit1)); });
    connect(FEdit2, &QLineEdit::textEdited, this,
            [this] { FOkBtn->setEnabled(RunCheck(FOnCheckValue2, FEdit2)); });
    FEdit1->installEventFilter(this);
    FEdit2->installEventFilter(this);
}

TDoubleInputBox::~TDoubleInputBox() = default;

bool TDoubleInputBox::RunCheck(const TOnCheckValueEvent& aCheck, QLineEdit* aEdit) {
    if (!aCheck)
        return true;
    bool result = false;
    aCheck(this, aEdit->text(), result);
    return result;
}

void TDoubleInputBox::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    const bool first = RunCheck(FOnCheckValue1, FEdit1);
    const bool second = RunCheck(FOnCheckValue2, FEdit2);
    FOkBtn->setEnabled(first && second);
}

bool TDoubleInputBox::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if ((aWatched == FEdit1 || aWatched == FEdit2) && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OkClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelClick();
            return true;
        }
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}

void TDoubleInputBox::OkClick() {
    if (!FOkBtn->isEnabled() || FViewer == nullptr)
        return;
    FViewer->SetFormResult(true);
    FViewer->SetResults(FEdit1->text(), FEdit2->text());
    if (CloseQuery())
        done(Accepted);
}

void TDoubleInputBox::CancelClick() {
    if (!FCancelBtn->isEnabled() || FViewer == nullptr)
        return;
    FViewer->SetFormResult(false);
    done(Rejected);
}

void TDoubleInputBox::reject() {
    CancelClick();
}

bool TDoubleInputBox::CloseQuery() {
    if (FViewer == nullptr)
        return false;
    if (!FViewer->FormResult())
        return true;
    const TDoubleInputBoxViewer::TRequest& request = FViewer->Request();
    if (FEdit1->text().size() > request.MinLength1 && FEdit2->text().size() > request.MinLength2)
        return true;
    if (!request.ErrorMsg.isEmpty())
        ShowErrorMessageBox(this, windowTitle(), request.ErrorMsg);
    return false;
}
