#include "shell/LanguageManagerFrmViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

TLanguageManagerFrmViewer::~TLanguageManagerFrmViewer() {
    delete FDialog;
}

bool TLanguageManagerFrmViewer::Execute(TDownloadManager* aDownloadManager, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    FFormResult = false;
    try {
        FDialog = new TLanguageManagerFrm(aOwner);
        FDialog->AfterConstruction();
        FDialog->SetViewer(this);
        FDialog->SetDownloadManager(aDownloadManager);
        FDialog->exec();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        FFormResult = false;
    }
    delete FDialog;
    return FFormResult;
}
