/*
 * Builds the viewer, hands it its collaborators and runs it modally, returning the flag the
 * dialog's OK writes.
 */
#include "webtabs/CookieViewerLauncher.h"

#include "platform/base/SwallowedError.h"
#include "webtabs/WebTabsLog.h"

TCookieViewerLauncher::~TCookieViewerLauncher() {
    delete FDialog.data();
}

bool TCookieViewerLauncher::Execute(THubAccess* aDownloadManager, TCoreCookies* aCookies, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    FResultOk = false;
    FDialog = new TCookieViewer(aOwner);
    FDialog->AfterConstruction();
    FDialog->SetLauncher(this);
    FDialog->SetDownloadManager(aDownloadManager);
    FDialog->SetCookies(aCookies);
    FDialog->exec();
    // Deleting resets the QPointer, so Dialog() gives null afterwards and the destructor's delete
    // does nothing.
    delete FDialog.data();
    return FResultOk;
}
