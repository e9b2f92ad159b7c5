/*
 * Builds a form of four inputs, runs it modally and copies their values out only after a confirmed
 * run. The inputs are checked once the box has closed, not while it is open.
 */
#include "shell/AddLanguageDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "ui/DialogTexts.h"

TAddLanguageDlg::TAddLanguageDlg(const QStringList& aLanguageNames, QWidget* aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("AddLanguageDlg"));
    setWindowTitle(DialogText(1185, "Add"));
    auto* form = new QFormLayout(this);
    FSourceCbx = new QComboBox(this);
    FSourceCbx->addItems(aLanguageNames);
    FNameEdt = new QLineEdit(this);
    FCodeSpn = new QSpinBox(this);
    // A Windows language identifier keeps 10 bits for the primary language and 6 for the
    // sub-language, hence the upper limits 1023 here and 63 below.
    FCodeSpn->setRange(0, 0x3FF);
    FSubCodeSpn = new QSpinBox(this);
    FSubCodeSpn->setRange(0, 0x3F);
    form->addRow(QStringLiteral("Copy of"), FSourceCbx);
    form->addRow(DialogText(104, "Name"), FNameEdt);
    form->addRow(QStringLiteral("Language code"), FCodeSpn);
    form->addRow(QStringLiteral("Sub-language code"), FSubCodeSpn);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(DialogText(TextOk, "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(DialogText(TextCancel, "Cancel"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TAddLanguageDlg::Execute(TNewLanguage& aResult) {
    // OK closes the box even when the name is blank, so a name of spaces only ends here like a
    // cancel and aResult stays untouched. The index is below 0 when there was no language to
    // choose.
    if (exec() != QDialog::Accepted || FNameEdt->text().trimmed().isEmpty() || FSourceCbx->currentIndex() < 0)
        return false;
    aResult = {.SourceIndex = FSourceCbx->currentIndex(),
               .Name = FNameEdt->text().trimmed(),
               .Code = FCodeSpn->value(),
               .SubCode = FSubCodeSpn->value()};
    return true;
}
