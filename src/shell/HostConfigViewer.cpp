/*
 * Runs the hosts dialog modally and deletes it before returning, also when building or running it
 * throws.
 */
#include "shell/HostConfigViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/HostConfigFrm.h"
#include "shell/ShellLog.h"

THostConfigViewer::~THostConfigViewer() {
    delete FDialog;
}

bool THostConfigViewer::Execute(TWebLoginAccess* aDownloadManager, QWidget* aParent) {
    if (aDownloadManager == nullptr)
        return false;
    try {
        FDialog = new THostConfigFrm(aDownloadManager, aParent);
        FDialog->AfterConstruction();
        FDialog->exec();
        // The QPointer becomes null here, so the destructor's delete and the next call find
        // nothing left over.
        delete FDialog;
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        delete FDialog;
        return false;
    }
}
