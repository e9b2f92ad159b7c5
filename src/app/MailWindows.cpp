#include "app/MailWindows.h"

#include <QWidget>

#include "broker/hub/DownloadManager.h"
#include "compose/composer/ComposerTabKinds.h"
#include "mail/dialogs/MailAccountDialogs.h"
#include "mail/tab/EmailPanel.h"

namespace {

// The hub of the mail tab a dialog opens over.
TDownloadManager* HubOf(QWidget* aParent) {
    const auto* panel = dynamic_cast<const TEmailPanel*>(aParent);
    return panel != nullptr ? dynamic_cast<TDownloadManager*>(panel->DownloadManager()) : nullptr;
}

} // namespace

void ConnectMailWindows() {
    // The wizard stores the account it makes itself: every mail tab then loads its accounts again.
    TEmailPanel::SetAccountWizard([](QWidget* aParent) -> std::optional<TMailAccount> {
        if (TDownloadManager* hub = HubOf(aParent); hub != nullptr && RunNewMailAccountWizard(*hub, aParent))
            TEmailPanel::ReloadAllAccounts();
        return std::nullopt;
    });
    TEmailPanel::SetAccountSettings([](QWidget* aParent) {
        TDownloadManager* hub = HubOf(aParent);
        return hub != nullptr && RunMailSettingsDialog(*hub, aParent);
    });
    TEmailPanel::SetComposer([](TEmailPanel& aPanel, const TMailAccount& /*aAccount*/, int32_t aAction,
                                int32_t aMessageID) {
        static_cast<void>(OpenMailComposerTab(aPanel, aAction, aMessageID));
    });
}
