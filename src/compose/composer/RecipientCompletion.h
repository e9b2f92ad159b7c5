#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/base/MessageReceiver.h"
#include "storage/messages/ArticleInfo.h"

class TContactFolder;
class THubContacts;

// Every live contact of the tree as name and address pairs, one per address (the preferred one
// first), folder by folder; a contact without an address gives one pair without it.
[[nodiscard]] QList<TRecipientItem> ContactEntries(const TContactFolder& aRoot);

// What the completion list offers for the typed text: the text as typed first (choosing it keeps
// what the user wrote), then each distinct, non-empty address (aEditingEmail) or name of the
// contacts whose address (or name) contains the text, whatever its case, in the contacts' order.
// Empty when nothing was found.
[[nodiscard]] QStringList SuggestionRows(const QString& aTyped, const QList<TRecipientItem>& aContacts,
                                         bool aEditingEmail);

// The recipient cells' completion from the contacts store, on the GUI thread. The address book is
// read again for each search, so a contact created meanwhile is found; a search starts once at
// least MinChars characters are typed, and only the text still searched for gets an answer.
// Accepted rows get their missing names and addresses from the same contacts.
class TRecipientCompletion : public QObject {
    Q_OBJECT

public:
    static constexpr int MinChars = 3;

    // The hub's contacts as they are at each call; without them nothing is suggested or completed.
    using TContactsSource = std::function<const THubContacts*()>;
    explicit TRecipientCompletion(TContactsSource aContacts, QObject* aParent = nullptr);

    // Searches the addresses (aEditingEmail) or the names for the trimmed text; a shorter text
    // withdraws the suggestions (SuggestionsReady with none).
    void Search(const QString& aText, bool aEditingEmail);
    // Asks for the contacts, which RowsCompleted then hands over as complete rows.
    void Complete();

Q_SIGNALS:
    // For the text aTyped; empty rows: nothing to offer.
    void SuggestionsReady(const QString& aTyped, const QStringList& aRows);
    // The contacts as name and address pairs, to fill the rows' missing halves from.
    void RowsCompleted(const QList<TRecipientItem>& aContacts);

private:
    void LoadContacts();
    plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam);

    TContactsSource FContacts;
    plat::TMessageReceiver FWindow;
    QString FSearchText;
    bool FEditingEmail = false;
    bool FLoading = false;
    bool FCompleting = false;
};
