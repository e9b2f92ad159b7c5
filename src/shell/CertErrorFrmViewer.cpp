#include "shell/CertErrorFrmViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/CertErrorFrm.h"
#include "shell/ShellLog.h"

bool TCertErrorFrmViewer::Execute(const TCEFCertErrorInfo& aSrcInfo, QWidget* aParent) {
    try {
        TCertErrorFrm dialog(aSrcInfo, aParent);
        dialog.AfterConstruction();
        return dialog.exec() == QDialog::Accepted;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}
