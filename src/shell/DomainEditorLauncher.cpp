#include "shell/DomainEditorLauncher.h"

#include "broker/DownloadManager.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

namespace {

constexpr int32_t TextBlockedDomains = 1874;
constexpr int32_t TextAllowedDomains = 1875;

} // namespace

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

bool TDomainEditorLauncher::EditCookieDomains(TDownloadManager* aDownloadManager, bool aBlocked,
                                              QWidget* aOwner) {
    try {
        QStringList domains;
        if (aDownloadManager == nullptr ||
            !(aBlocked ? aDownloadManager->CopyCookieBlockHostsToList(domains)
                       : aDownloadManager->CopyCookieAllowHostsToList(domains)))
            return false;
        TDomainEditorLauncher launcher;
        const QString caption =
            GlobalTranslations().GetItem(aBlocked ? TextBlockedDomains : TextAllowedDomains);
        if (!launcher.Execute(aDownloadManager, caption, domains, aOwner))
            return false;
        if (aBlocked)
            return aDownloadManager->CopyCookieBlockHostsFromList(domains) &&
                   aDownloadManager->SaveCookieBlockHosts();
        return aDownloadManager->CopyCookieAllowHostsFromList(domains) &&
               aDownloadManager->SaveCookieAllowHosts();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}
