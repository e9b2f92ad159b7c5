#include "ftp/telnet/TelnetConnectDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/DialogTexts.h"

TTelnetConnectDialog::TTelnetConnectDialog(QWidget* aParent)
    : QDialog(aParent), FAddress(new QLineEdit(this)), FPort(new QSpinBox(this)) {
    setObjectName(QStringLiteral("TelnetConnectDialog"));
    setWindowTitle(DialogText(1015, "Connect to telnet server"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    FAddress->setObjectName(QStringLiteral("AddressEdt"));
    FPort->setObjectName(QStringLiteral("PortEdt"));
    FPort->setRange(1, 65535);
    FPort->setValue(23);
    auto* form = new QFormLayout;
    form->addRow(DialogText(388, "Address"), FAddress);
    form->addRow(DialogText(793, "Port"), FPort);
    auto* buttons = new QDialogButtonBox(this);
    FOk = buttons->addButton(DialogText(187, "Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(DialogText(186, "Cancel"), QDialogButtonBox::RejectRole);
    FOk->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FAddress, &QLineEdit::textChanged, this,
            [this](const QString& aText) { FOk->setEnabled(!aText.trimmed().isEmpty()); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(363, 121)));
}

TTelnetServerInfo TTelnetConnectDialog::Server() const {
    return {.Address = FAddress->text().trimmed(), .Port = FPort->value()};
}

void TTelnetConnectDialog::accept() {
    // Enter in the address reaches here too: without an address the dialog stays.
    if (FAddress->text().trimmed().isEmpty())
        return;
    FPort->interpretText();
    QDialog::accept();
}

bool TTelnetConnectDialog::Ask(QWidget* aParent, TTelnetServerInfo& aServer) {
    TTelnetConnectDialog dialog(aParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aServer = dialog.Server();
    return true;
}
