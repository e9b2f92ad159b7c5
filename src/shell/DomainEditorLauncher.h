#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "shell/DomainEditorFrm.h"

class QWidget;
class THubAccess;

// Runs the domain editor over a copy of a list of domains and gives the edited list back on OK.
class TDomainEditorLauncher {
public:
    TDomainEditorLauncher() = default;
    ~TDomainEditorLauncher();
    TDomainEditorLauncher(const TDomainEditorLauncher&) = delete;
    TDomainEditorLauncher& operator=(const TDomainEditorLauncher&) = delete;

    // Modal. False without a hub, or when the user cancelled (aDomains is then unchanged); on OK
    // aDomains becomes the edited list, in the editor's order.
    [[nodiscard]] bool Execute(THubAccess* aDownloadManager, const QString& aCaption, QStringList& aDomains,
                               QWidget* aOwner = nullptr);
    // The hub's cookie-block list (aBlocked) or cookie-allow list in the editor, captioned
    // "Blocked domains" or "Allowed domains"; on OK the edited list replaces the one in force and
    // is saved. True only then.
    static bool EditCookieDomains(THubAccess* aDownloadManager, bool aBlocked, QWidget* aOwner);

    // The dialog while it runs; it stays with the launcher until the launcher goes.
    [[nodiscard]] TDomainEditorFrm* Dialog() const { return FDialog; }
    // Written by the dialog's OK.
    void SetResultOk(bool aValue) { FResultOk = aValue; }

private:
    QPointer<TDomainEditorFrm> FDialog;
    bool FResultOk = false;
};
