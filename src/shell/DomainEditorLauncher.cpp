/*
 * Lets the user edit a host list in a modal dialog and passes the result on only after OK. For the
 * cookie lists the data goes from the hub into a local copy, through the dialog and back to the
 * hub, and a step that fails ends the chain. OK arrives as a flag on the launcher, read once the
 * modal loop has ended.
 */
#include "shell/DomainEditorLauncher.h"

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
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

bool TDomainEditorLauncher::Execute(THubAccess* aDownloadManager, const QString& aCaption,
                                    QStringList& aDomains, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    // Cleared for each run, or an OK from an earlier run of the same launcher would count for this
    // one.
    FResultOk = false;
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
}

bool TDomainEditorLauncher::EditCookieDomains(THubAccess* aDownloadManager, bool aBlocked, QWidget* aOwner) {
    QStringList domains;
    if (aDownloadManager == nullptr ||
        !(aBlocked ? aDownloadManager->HostLists().CopyCookieBlockHostsToList(domains)
                   : aDownloadManager->HostLists().CopyCookieAllowHostsToList(domains)))
        return false;
    TDomainEditorLauncher launcher;
    const QString caption =
        GlobalTranslations().GetItem(aBlocked ? TextBlockedDomains : TextAllowedDomains);
    if (!launcher.Execute(aDownloadManager, caption, domains, aOwner))
        return false;
    // Saving runs only after the hub took the list, so false can also follow an OK.
    if (aBlocked)
        return aDownloadManager->HostLists().CopyCookieBlockHostsFromList(domains) &&
               aDownloadManager->HostLists().SaveCookieBlockHosts();
    return aDownloadManager->HostLists().CopyCookieAllowHostsFromList(domains) &&
           aDownloadManager->HostLists().SaveCookieAllowHosts();
}
