#pragma once

#include <QByteArray>

#include "broker/logins/CertificateDetails.h"
#include "ui/ChildForm.h"

class QFormLayout;

// One certificate's details, read only: its name, subject, issuer, validity, serial number and
// SHA-256 fingerprint. User-interface thread.
class TCertificateViewFrm : public TChildForm {
    Q_OBJECT

public:
    TCertificateViewFrm(const TCertificateDetails& aDetails, QWidget* aParent = nullptr);

    [[nodiscard]] const TCertificateDetails& Details() const { return FDetails; }

private:
    TCertificateDetails FDetails;
};

// Shows the certificate of aDer modally and returns when it closes; false, showing nothing, when
// aDer is not a certificate.
bool ShowCertificateDialog(const QByteArray& aDer, QWidget* aParent);
