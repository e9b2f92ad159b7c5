/*
 * Runs the two mail account dialogs against the data stored in the hub. Both let the user work on
 * copies, apply the shared account rules, write the whole account list back and announce success
 * through TMailSettingsNotice. Cancelling and failing both return false, but a failure is also
 * logged and shown. The settings dialog handles signatures and mail options too, and it must write
 * changed signatures before the accounts, because new signatures get their ids from the store.
 */
#include "mail/dialogs/MailAccountDialogs.h"

#include <algorithm>
#include <vector>

#include <QMessageBox>

#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/HubContacts.h"
#include "broker/stores/HubMailNews.h"
#include "mail/dialogs/EmailConfigDlg.h"
#include "mail/dialogs/EmailConfigWizard.h"
#include "mail/dialogs/MailAccountRules.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "mail/dialogs/MailSettingsNotice.h"
#include "storage/messages/MailAccount.h"
#include "ui/DialogTexts.h"

namespace {

// One message serves failed reads and failed writes alike; the log tells them apart.
void ShowStoreFailure(QWidget* aParent) {
    QMessageBox::critical(aParent, DialogText(1018, "eMail configuration"),
                          DialogText(25, "Database integrity check failed!"));
}

// The lists are compared in order, so a changed length, a changed order or a new deleted mark
// counts as a difference and makes the settings dialog store the signatures.
bool SameSignatures(const std::vector<TSignatureInfo>& aLeft, const std::vector<TSignatureInfo>& aRight) {
    return std::ranges::equal(aLeft, aRight, [](const TSignatureInfo& aA, const TSignatureInfo& aB) {
        return aA.id == aB.id && aA.name == aB.name && aA.contents == aB.contents &&
               aA.deleted == aB.deleted && aA.modified == aB.modified;
    });
}

// Gathers the seven options the dialog edits. An option added here needs its line in
// StoreMailOptions too, or its edit would be lost.
TMailOptions StoredMailOptions(TDownloadManager& aHub) {
    const THubSettingValues values = aHub.Settings().Values();
    return {.PanelArrangement = values.EmailPanelArrangement,
            .DefaultFont = values.DefaultViewerFont,
            .ReplyOptions = values.EmailReplyOptions,
            .ForwardOptions = values.EmailForwardOptions,
            .AskOpenLink = values.AskOpenLink,
            .LoadExternalLinks = values.Config.LoadExternalLinks,
            .HQImageViewer = values.HQImageViewer};
}

// The setting keys do not always match the field names: PanelArrangement goes under
// EmailArrangement.
void StoreMailOptions(TDownloadManager& aHub, const TMailOptions& aOptions) {
    THubSettings& settings = aHub.Settings();
    static_cast<void>(settings.SetValue(u"EmailArrangement", TSettingValue(aOptions.PanelArrangement)));
    static_cast<void>(settings.SetValue(u"DefaultViewerFont", TSettingValue(aOptions.DefaultFont)));
    static_cast<void>(settings.SetValue(u"EmailReplyOptions", TSettingValue(aOptions.ReplyOptions)));
    static_cast<void>(settings.SetValue(u"EmailForwardOptions", TSettingValue(aOptions.ForwardOptions)));
    static_cast<void>(settings.SetValue(u"AskOpenLink", TSettingValue(aOptions.AskOpenLink)));
    static_cast<void>(settings.SetValue(u"LoadExternalLinks", TSettingValue(aOptions.LoadExternalLinks)));
    static_cast<void>(settings.SetValue(u"HQImageViewer", TSettingValue(aOptions.HQImageViewer)));
}

} // namespace

bool RunNewMailAccountWizard(TDownloadManager& aHub, QWidget* aParent) {
    TEmailConfigWizardViewer wizard;
    if (!wizard.Execute(&aHub, aParent))
        return false;
    // The list is read after the wizard has closed, so that accounts stored while it was open are
    // not overwritten by an older list.
    std::vector<TMailAccount> accounts;
    if (!aHub.MailNews().EMAIL_GetAccounts(accounts)) {
        qCWarning(lcMailDialogs) << "mail accounts: the stored accounts could not be read";
        ShowStoreFailure(aParent);
        return false;
    }
    // A new default account takes the flag from the others, so the whole list is written back and
    // not just the new entry.
    AppendAccount(accounts, wizard.Account);
    if (!aHub.MailNews().EMAIL_SetAccounts(accounts)) {
        qCWarning(lcMailDialogs) << "mail accounts: the new account could not be stored";
        ShowStoreFailure(aParent);
        return false;
    }
    qCInfo(lcMailDialogs) << "mail accounts: stored a new account; accounts now"
                          << LiveAccountCount(accounts);
    Q_EMIT TMailSettingsNotice::Global().Stored();
    return true;
}

bool RunMailSettingsDialog(TDownloadManager& aHub, QWidget* aParent) {
    std::vector<TMailAccount> accounts;
    std::vector<TSignatureInfo> signatures;
    if (!aHub.MailNews().EMAIL_GetAccounts(accounts) ||
        !aHub.Contacts().Signatures_GetSignatureInfoArray(signatures)) {
        qCWarning(lcMailDialogs) << "mail settings: the stored accounts or signatures could not be read";
        ShowStoreFailure(aParent);
        return false;
    }
    const TMailOptions options = StoredMailOptions(aHub);
    TEmailConfigDlg dialog(&aHub, aParent);
    dialog.AfterConstruction();
    dialog.SetData(accounts, signatures, options);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    std::vector<TMailAccount> edited = dialog.Accounts();
    bool stored = true;
    if (!SameSignatures(dialog.Signatures(), signatures)) {
        std::vector<TSignatureInfo> after;
        // Accounts may still name new signatures by the dialog's own ids below 1, and the rows
        // read back give the real ones. With ids 1 and 2 before and 1, 2 and 7 after, an account
        // holding -1 gets 7. If storing or reading back fails, the accounts are not written.
        stored = aHub.Contacts().Signatures_SetSignatureInfoArray(dialog.Signatures()) &&
                 aHub.Contacts().Signatures_GetSignatureInfoArray(after);
        if (stored)
            MapNewSignatureIDs(edited, dialog.Signatures(), signatures, after);
    }
    // The accounts wait for the signatures they name.
    stored = stored && aHub.MailNews().EMAIL_SetAccounts(edited);
    // The options are kept in the hub settings, apart from the accounts, and are written whether
    // or not those were stored.
    if (dialog.Options() != options)
        StoreMailOptions(aHub, dialog.Options());
    if (!stored) {
        qCWarning(lcMailDialogs) << "mail settings: the accounts or signatures could not be stored";
        ShowStoreFailure(aParent);
        return false;
    }
    qCInfo(lcMailDialogs) << "mail settings: stored; accounts now" << LiveAccountCount(edited);
    // Sent after the writes, so that a listener reading the accounts again finds the new ones.
    Q_EMIT TMailSettingsNotice::Global().Stored();
    return true;
}
