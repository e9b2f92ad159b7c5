#include "webtabs/CookieViewerLauncher.h"

#include "platform/base/SwallowedError.h"
#include "webtabs/WebTabsLog.h"

TCookieViewerLauncher::~TCookieViewerLauncher() {
    delete FDialog.data();
}

bool TCookieViewerLauncher::Execute(TDownloadManager* aDownloadManager, TCoreCookies* aCookies,
                                    QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    FResultOk = false;
    try {
        FDialog = new TCookieViewer(aOwner);
        FDialog->AfterConstruction();
        FDialog->SetLauncher(this);
        FDialog->SetDownloadManager(aDownloadManager);
        FDialog->SetCookies(aCookies);
        FDialog->exec();
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        FResultOk = false;
    }
    delete FDialog.data();
    return FResultOk;
}
