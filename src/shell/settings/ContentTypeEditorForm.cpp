/*
 * Edits the name and action of one content type in a small dialog. UpdateTranslation fills the
 * action list and SetInfo then puts in the entry to edit. OK checks the name and hands both values
 * to the launcher, and the dialog closes only when the launcher accepts them.
 */
#include "shell/settings/ContentTypeEditorForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/TranslationsEx.h"
#include "shell/settings/ContentTypeEditorFormLauncher.h"
#include "shell/settings/EnterEscapeFilter.h"
#include "shell/settings/HTTPConfigConversions.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// The position in this array is the action number: SetInfo selects by it and OkBtnClick passes it
// on, so the order must not change.
constexpr int32_t ActionTexts[TContentTypeEditorForm::ActionCount] = {588, 585, 586, 587};
constexpr int32_t TextNameIncorrect = 20;
constexpr int32_t TextNameExists = 21;

} // namespace

TContentTypeEditorForm::TContentTypeEditorForm(TContentTypeEditorFormLauncher& aLauncher, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FFormLauncher(aLauncher) {
    setObjectName(QStringLiteral("ContentTypeEditorForm"));
    NameLbl = new QLabel(this);
    NameEdt = new QLineEdit(this);
    ActionLbl = new QLabel(this);
    ActionCb = new QComboBox(this);
    OkBtn = new QPushButton(this);
    CancelBtn = new QPushButton(this);
    OkBtn->setDefault(true);
    auto* filter = new TEnterEscapeFilter(this);
    filter->Watch(NameEdt);

    auto* grid = new QGridLayout;
    grid->addWidget(NameLbl, 0, 0);
    grid->addWidget(NameEdt, 0, 1);
    grid->addWidget(ActionLbl, 1, 0);
    grid->addWidget(ActionCb, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(OkBtn, &QPushButton::clicked, this, &TContentTypeEditorForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TContentTypeEditorForm::UpdateTranslation() {
    setWindowTitle(Text(1016));
    NameLbl->setText(Text(104));
    ActionLbl->setText(Text(794));
    OkBtn->setText(Text(187));
    CancelBtn->setText(Text(186));
    // Refilling drops the selection and ends at item 0, so SetInfo has to come after this call;
    // before it, the list is empty and no action could be selected.
    ActionCb->clear();
    for (const int32_t text : ActionTexts)
        ActionCb->addItem(Text(text));
    ActionCb->setCurrentIndex(0);
}

void TContentTypeEditorForm::SetInfo(const QString& aName, int32_t aAction) {
    FOldName = aName;
    NameEdt->setText(aName);
    // An action outside the list leaves the combo without a selection (-1).
    ActionCb->setCurrentIndex(aAction >= 0 && aAction < ActionCb->count() ? aAction : -1);
}

bool TContentTypeEditorForm::NameChanged() const {
    return NameEdt->text() != FOldName;
}

void TContentTypeEditorForm::OkBtnClick() {
    if (!HTTPConfigConversions::ValidContentTypeName(NameEdt->text())) {
        ShowError(Text(TextNameIncorrect));
        return;
    }
    // A refusal by the launcher is shown as a name that already exists, and the dialog stays open
    // with the input kept.
    if (!FFormLauncher.SaveContentType(NameEdt->text(), ActionCb->currentIndex())) {
        ShowError(Text(TextNameExists));
        return;
    }
    // Set only after a successful save and before accept, so it is already true when the dialog
    // finishes.
    FSaveChanges = true;
    accept();
}

void TContentTypeEditorForm::ShowError(const QString& aText) {
    if (FBox)
        FBox(true, aText);
    else
        ShowErrorMsg(windowTitle(), aText);
}
