/*
 * Reads the address book on request and turns it into suggestions for a typed text, complete rows
 * for the recipient grid, or both. Search and Complete only note what is wanted and start a read;
 * the answer arrives as a message in HandleMessage, which copies the contacts, flattens the tree
 * and emits the signals. One read can serve several requests, because the wanted text and the
 * completion flag are looked at only when it ends.
 */
#include "compose/composer/RecipientCompletion.h"

#include "broker/stores/HubContacts.h"
#include "compose/composer/ComposerLog.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/VCard.h"

namespace {

// Walks the tree depth first, a folder's own contacts before its subfolders. A deleted folder
// takes everything below it out as well.
void AddEntries(const TContactFolder& aFolder, QList<TRecipientItem>& aEntries) {
    if (aFolder.IsDeleted())
        return;
    for (const auto& card : aFolder.FContacts) {
        if (card == nullptr || card->IsDeleted())
            continue;
        const QString name = card->PreferredFullName().trimmed();
        const QString preferred = card->PreferredEmail().trimmed();
        QStringList addresses;
        if (!preferred.isEmpty())
            addresses.append(preferred);
        QString address;
        int32_t preference = 0;
        // Runs until GetEmailInfo finds no entry at i. The preferred address is already in the
        // list, so it is not added twice.
        for (int32_t i = 0; card->GetEmailInfo(i, address, preference); ++i)
            if (!address.trimmed().isEmpty() && !addresses.contains(address.trimmed()))
                addresses.append(address.trimmed());
        // One blank address keeps a contact without any in the result as a name alone.
        if (addresses.isEmpty())
            addresses.append(QString());
        for (const QString& each : addresses)
            aEntries.append({.FKind = TRecipientItem::KindTo, .FName = name, .FAddress = each});
    }
    for (const auto& folder : aFolder.FSubFolders)
        if (folder != nullptr)
            AddEntries(*folder, aEntries);
}

} // namespace

QList<TRecipientItem> ContactEntries(const TContactFolder& aRoot) {
    QList<TRecipientItem> entries;
    AddEntries(aRoot, entries);
    return entries;
}

QStringList SuggestionRows(const QString& aTyped, const QList<TRecipientItem>& aContacts,
                           bool aEditingEmail) {
    QStringList rows {aTyped};
    for (const TRecipientItem& contact : aContacts) {
        const QString& searched = aEditingEmail ? contact.FAddress : contact.FName;
        // A contact without an address offers nothing, even when names are searched, since
        // choosing it could not give a recipient.
        const QString offered = contact.FAddress.isEmpty() ? QString() : searched.trimmed();
        if (!offered.isEmpty() && offered.contains(aTyped, Qt::CaseInsensitive) && !rows.contains(offered))
            rows.append(offered);
    }
    // Only the typed text is left, so nothing was found. Typing "ann" with Anna, Joanna and Bob
    // gives "ann", "Anna", "Joanna"; typing "Anna" with only Anna gives nothing, as the match
    // equals the first row.
    if (rows.size() == 1)
        rows.clear();
    return rows;
}

TRecipientCompletion::TRecipientCompletion(TContactsSource aContacts, QObject* aParent)
    : QObject(aParent), FContacts(std::move(aContacts)),
      FWindow([this](plat::UINT aMsg, plat::WPARAM aWParam,
                     plat::LPARAM) { return HandleMessage(aMsg, aWParam); },
              this) {}

void TRecipientCompletion::Search(const QString& aText, bool aEditingEmail) {
    const QString text = aText.trimmed();
    FSearchText = text;
    FEditingEmail = aEditingEmail;
    // The length counts after trimming, so " ab " is too short. Clearing FSearchText also keeps a
    // read still under way from answering for the older text.
    if (text.size() < MinChars || FContacts() == nullptr) {
        FSearchText.clear();
        Q_EMIT SuggestionsReady(text, {});
        return;
    }
    LoadContacts();
}

void TRecipientCompletion::Complete() {
    // Stays set until a read succeeds, so a read already under way serves this request too.
    FCompleting = true;
    LoadContacts();
}

void TRecipientCompletion::LoadContacts() {
    const THubContacts* contacts = FContacts();
    // One read at a time: its answer serves the newest text.
    if (FLoading || contacts == nullptr)
        return;
    // False when the request was not accepted, so that the next search can try again.
    FLoading = contacts->Contacts_SelectAll(FWindow.Handle());
    if (!FLoading)
        qCWarning(lcComposer) << "the contacts could not be read";
}

plat::LRESULT TRecipientCompletion::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam) {
    const THubContacts* contacts = FContacts();
    if (aMsg != CDBM_SELECTED_ALL || !FLoading)
        return 0;
    // Reset before the signals, so that a slot may start another read.
    FLoading = false;
    TContactFolder root;
    // A failed read emits neither signal.
    if (aWParam == 0 || contacts == nullptr || !contacts->Contacts_CopyContacts(root))
        return 0;
    const QList<TRecipientItem> entries = ContactEntries(root);
    // This is the newest text, which may be longer than the one that started the read.
    if (!FSearchText.isEmpty()) {
        const QStringList rows = SuggestionRows(FSearchText, entries, FEditingEmail);
        qCDebug(lcComposer).noquote()
            << "suggested" << (rows.isEmpty() ? 0 : rows.size() - 1) << "contacts for" << FSearchText;
        Q_EMIT SuggestionsReady(FSearchText, rows);
    }
    if (FCompleting) {
        // Reset before the signal, so that a Complete called from a slot is not lost.
        FCompleting = false;
        Q_EMIT RowsCompleted(entries);
    }
    return 0;
}
