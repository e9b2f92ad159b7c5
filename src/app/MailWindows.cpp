/*
 * Installs callbacks in the mail, composer and news panels through their static setters, so that
 * the panels can open windows they do not build themselves. The callbacks that need the hub keep
 * their own copy of aHub and call it when they run, not when they are installed. A hub that has
 * gone by then is seen as nullptr, and the action is skipped or answers false. The two composer
 * openers work from the panel they are handed and ask for no hub.
 */
#include "app/MailWindows.h"

#include <QWidget>

#include "broker/hub/DownloadManager.h"
#include "compose/composer/AddDictionaryFrm.h"
#include "compose/composer/ComposerTabKinds.h"
#include "compose/composer/EmailMsgEditorPanel.h"
#include "contacts/ContactsManagerLauncher.h"
#include "mail/dialogs/MailAccountDialogs.h"
#include "mail/tab/EmailPanel.h"
#include "news/NNTPPanel.h"

void ConnectMailWindows(std::function<TDownloadManager*()> aHub) {
    TEmailPanel::SetHooks({
        // The wizard stores the account it makes itself: every mail tab then loads its accounts again.
        .AccountWizard = [aHub](QWidget* aParent) -> std::optional<TMailAccount> {
            // The callback answers nullopt after a successful wizard as well as after a cancelled
            // one; a new account reaches the tabs through the reload alone.
            if (TDownloadManager* hub = aHub(); hub != nullptr && RunNewMailAccountWizard(*hub, aParent))
                TEmailPanel::ReloadAllAccounts();
            return std::nullopt;
        },
        .AccountSettings =
            [aHub](QWidget* aParent) {
                TDownloadManager* hub = aHub();
                return hub != nullptr && RunMailSettingsDialog(*hub, aParent);
            },
        .LanguageAdder =
            [aHub](QWidget* aParent) {
                TDownloadManager* hub = aHub();
                return hub != nullptr && ExecuteAddDictionaryDialog(aParent, *hub);
            },
        .ContactsOpener =
            [aHub](QWidget* aParent) {
                if (TDownloadManager* hub = aHub())
                    static_cast<void>(TContactsManagerLauncher(*hub).Execute(aParent));
            },
        .Composer =
            [](TEmailPanel& aPanel, const TMailAccount& aAccount, int32_t aAction, int32_t aMessageID) {
                static_cast<void>(OpenMailComposerTab(aPanel, aAccount.Config.ID, aAction, aMessageID));
            },
    });
    // The Sent, Draft and Template lists of open mail tabs show what a composer kept there.
    TEmailMsgEditorPanel::SetMailStoredHook([] { TEmailPanel::ReloadAllPanels(false); });
    TNNTPPanel::SetLanguageAdder([aHub](QWidget* aParent) {
        TDownloadManager* hub = aHub();
        return hub != nullptr && ExecuteAddDictionaryDialog(aParent, *hub);
    });
    TNNTPPanel::SetComposer([](TNNTPPanel& aPanel, const QString& aNewsgroupURI, int32_t aAction,
                               const TArticle* aArticle, int32_t aArticleID) {
        // The result goes back to the news panel here, whereas the mail composer's is dropped.
        return OpenNewsComposerTab(aPanel, aNewsgroupURI, aAction, aArticle, aArticleID);
    });
}
