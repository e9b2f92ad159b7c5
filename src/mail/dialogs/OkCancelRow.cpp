#include "mail/dialogs/OkCancelRow.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/DialogTexts.h"

TOkCancelRow AddOkCancelRow(QDialog& aDialog, QBoxLayout& aLayout, std::function<bool()> aMayAccept) {
    auto* buttons = new QDialogButtonBox(&aDialog);
    TOkCancelRow row;
    row.Ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    row.Ok->setObjectName(QStringLiteral("OkBtn"));
    row.Ok->setDefault(true);
    row.Cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    row.Cancel->setObjectName(QStringLiteral("CancelBtn"));
    aLayout.addWidget(buttons);
    QPushButton* ok = row.Ok;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &aDialog,
                     [&aDialog, ok, mayAccept = std::move(aMayAccept)] {
                         if (ok->isEnabled() && (!mayAccept || mayAccept()))
                             aDialog.accept();
                     });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &aDialog, &QDialog::reject);
    TranslateOkCancel(row.Ok, row.Cancel);
    return row;
}

void TranslateOkCancel(QPushButton* aOk, QPushButton* aCancel) {
    aOk->setText(DialogText(TextOk, "Ok"));
    aCancel->setText(DialogText(TextCancel, "Cancel"));
}
