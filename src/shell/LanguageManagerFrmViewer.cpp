/*
 * Runs the language manager modally and deletes it afterwards. The QPointer then turns null by
 * itself, so the destructor deletes only a dialog that still exists.
 */
#include "shell/LanguageManagerFrmViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

TLanguageManagerFrmViewer::~TLanguageManagerFrmViewer() {
    delete FDialog;
}

bool TLanguageManagerFrmViewer::Execute(THubAccess* aDownloadManager, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    FFormResult = false;
    FDialog = new TLanguageManagerFrm(aOwner);
    FDialog->AfterConstruction();
    FDialog->SetViewer(this);
    FDialog->SetDownloadManager(aDownloadManager);
    FDialog->exec();
    delete FDialog;
    return FFormResult;
}
