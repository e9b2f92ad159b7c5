#include "shell/CertificateViewFrm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "ui/DialogTexts.h"

namespace {

void AddRow(QFormLayout* aForm, const QString& aLabel, const QString& aValue) {
    auto* value = new QLabel(aValue);
    // The names come from the certificate: never markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    aForm->addRow(aLabel, value);
}

QString DateText(const QDateTime& aValue) {
    return QLocale().toString(aValue.toLocalTime(), QLocale::LongFormat);
}

} // namespace

TCertificateViewFrm::TCertificateViewFrm(const TCertificateDetails& aDetails, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FDetails(aDetails) {
    setObjectName(QStringLiteral("CertificateViewFrm"));
    setWindowTitle(aDetails.SimpleName);
    auto* form = new QFormLayout(this);
    AddRow(form, QStringLiteral("Subject"), aDetails.Subject);
    AddRow(form, QStringLiteral("Issuer"), aDetails.Issuer);
    AddRow(form, QStringLiteral("Valid from"), DateText(aDetails.ValidFrom));
    AddRow(form, QStringLiteral("Valid to"), DateText(aDetails.ValidTo));
    AddRow(form, QStringLiteral("Serial number"), aDetails.SerialNumber);
    AddRow(form, QStringLiteral("SHA-256 fingerprint"), aDetails.SHA256Fingerprint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(DialogText(TextOk, "Ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    form->addRow(buttons);
}

bool ShowCertificateDialog(const QByteArray& aDer, QWidget* aParent) {
    TCertificateDetails details;
    if (!ReadCertificateDetails(aDer, details))
        return false;
    TCertificateViewFrm view(details, aParent);
    view.AfterConstruction();
    view.exec();
    return true;
}
