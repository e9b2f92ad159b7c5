#include "shell/CertificateSelectorFrmViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/CertificateSelectorFrm.h"
#include "shell/ShellLog.h"

bool TCertificateSelectorFrmViewer::Execute(const QStringList& aNames, const QStringList& aIssuers,
                                            const QString& aHost, const QStringList& aValidities,
                                            QWidget* aParent) {
    try {
        TCertificateSelectorFrm dialog(aHost, aNames, aIssuers, aValidities, aParent);
        dialog.AfterConstruction();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        FSelectedIdx = dialog.SelectedIdx();
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}
