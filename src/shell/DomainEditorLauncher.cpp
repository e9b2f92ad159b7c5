#include "shell/DomainEditorLauncher.h"

#include "broker/DownloadManager.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

TDomainEditorLauncher::~TDomainEditorLauncher() {
    delete FDialog;
}

bool TDomainEditorLauncher::Execute(TDownloadManager* aDownloadManager, const QString& aCaption,
                                    QStringList& aDomains, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    FResultOk = false;
    try {
        delete FDialog;
        FDialog = new TDomainEditorFrm(aOwner);
        FDialog->AfterConstruction();
        FDialog->SetLauncher(this);
        FDialog->SetDownloadManagerObj(aDownloadManager);
        FDialog->setWindowTitle(aCaption);
        FDialog->AddDomains(aDomains);
        FDialog->exec();
        if (!FResultOk)
            return false;
        aDomains = FDialog->Domains();
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        delete FDialog;
        return false;
    }
}
