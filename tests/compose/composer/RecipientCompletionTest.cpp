/*
 * Checks how recipients are suggested and filled in from the contacts. ContactEntries turns a
 * folder into pairs of name and address, SuggestionRows picks those that match the typed text, and
 * FillMissingHalves puts completed pairs into the rows the user is editing. The last test asks
 * TRecipientCompletion itself, without a contacts store, and records what it signals.
 */
#include <memory>

#include <gtest/gtest.h>

#include "compose/composer/RecipientCompletion.h"
#include "compose/composer/RecipientRows.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/VCard.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

struct TSuggestionCase {
    const char* Name;
    QString Typed;
    // Chooses the half that is searched and offered: addresses when true, names when false.
    bool EditingEmail;
    QStringList Expected;
};

// Takes the address before the name, against the order of the fields. Both are strings, so swapped
// arguments would still compile.
TRecipientItem Row(int32_t aKind, const QString& aAddress, const QString& aName) {
    return {.FKind = aKind, .FName = aName, .FAddress = aAddress};
}

// The typed text always leads, so choosing the first row keeps it; matches are found anywhere in
// the value whatever its case; contacts without an address, repeats and the typed text itself are
// not offered again.
TEST(RecipientCompletionTest, TheListOffersTheTypedTextFirstThenEachMatchOnce) {
    constexpr int32_t to = TRecipientItem::KindTo;
    // Two contacts share the name Ann Lee to produce a repeat, "Joanna" has the match in the
    // middle, and Dana has no address.
    const QList<TRecipientItem> contacts = {Row(to, u"ann@example.test"_s, u"Ann Lee"_s),
                                            Row(to, u"ann.lee@example.test"_s, u"Ann Lee"_s),
                                            Row(to, u"jo@example.test"_s, u"Joanna"_s),
                                            Row(to, {}, u"Dana"_s), Row(to, u"bob@example.test"_s, u"Bob"_s)};
    // "ANN" over the names finds Ann Lee twice and Joanna once, which gives the typed text and two
    // rows. When no contact is left to offer, the list is empty and the typed text is not returned
    // alone, as for "zzz".
    const TSuggestionCase cases[] = {
        {"addresses", u"ann"_s, true, {u"ann"_s, u"ann@example.test"_s, u"ann.lee@example.test"_s}},
        {"names, inside and in another case", u"ANN"_s, false, {u"ANN"_s, u"Ann Lee"_s, u"Joanna"_s}},
        {"an address's domain",
         u"example"_s,
         true,
         {u"example"_s, u"ann@example.test"_s, u"ann.lee@example.test"_s, u"jo@example.test"_s,
          u"bob@example.test"_s}},
        {"nothing found", u"zzz"_s, true, {}},
        {"only a contact without an address", u"dan"_s, false, {}},
        {"the typed text itself", u"bob@example.test"_s, true, {}},
    };
    for (const TSuggestionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SuggestionRows(c.Typed, contacts, c.EditingEmail), c.Expected);
    }
}

// Folder by folder, the preferred address first, deleted contacts and folders left out.
TEST(RecipientCompletionTest, TheAddressBookGivesOnePairPerLiveAddress) {
    TContactFolder root;
    auto card = [](const QString& aText) {
        auto result = std::make_unique<TVCard>();
        // The lambda returns a value, so a fatal assertion is not possible; a card that fails to
        // load is recorded and still returned.
        EXPECT_TRUE(result->LoadFromString(aText));
        return result;
    };
    // The preferred address is the second one in the card, so the expected order differs from the
    // order of the text.
    root.FContacts.push_back(
        card(u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Lee\r\nEMAIL:ann.lee@example.test\r\n"
             "EMAIL;PREF=1:ann@example.test\r\nEND:VCARD\r\n"_s));
    root.FContacts.push_back(
        card(u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Gone\r\nEMAIL:gone@example.test\r\nEND:VCARD\r\n"_s));
    // The contact stays in the folder and is only marked, so ContactEntries has to leave it out
    // itself.
    root.FContacts.back()->SetDeleted(true);
    auto folder = std::make_unique<TContactFolder>();
    folder->FContacts.push_back(card(u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Dana\r\nEND:VCARD\r\n"_s));
    root.FSubFolders.push_back(std::move(folder));
    constexpr int32_t to = TRecipientItem::KindTo;
    // A card with two addresses gives two pairs with the same name. Dana gives one pair with an
    // empty address, the kind of entry SuggestionRows passes over.
    const QList<TRecipientItem> expected = {Row(to, u"ann@example.test"_s, u"Ann Lee"_s),
                                            Row(to, u"ann.lee@example.test"_s, u"Ann Lee"_s),
                                            Row(to, {}, u"Dana"_s)};
    EXPECT_EQ(ContactEntries(root), expected);
}

QString RowsText(const TRecipientRows& aRows) {
    QStringList parts;
    for (const TRecipientItem& row : aRows.Rows())
        parts.append(u"%1:%2:%3"_s.arg(row.FKind).arg(row.FAddress, row.FName));
    return parts.join(u'|');
}

struct TFillCase {
    const char* Name;
    // Rows is what the user has when the answer arrives, Completed is the answer itself.
    QList<TRecipientItem> Rows;
    QList<TRecipientItem> Completed;
    bool Changed;
    QString Expected;
};

// The store's answer comes late: whatever the user typed meanwhile stays, and only empty halves of
// rows that still match are filled.
TEST(RecipientCompletionTest, CompletedRowsFillOnlyEmptyHalvesOfRowsThatStillMatch) {
    constexpr int32_t to = TRecipientItem::KindTo;
    constexpr int32_t cc = TRecipientItem::KindCc;
    const TFillCase cases[] = {
        {"a name for an address",
         {Row(to, u"ann@example.test"_s, {})},
         {Row(to, u"ann@example.test"_s, u"Ann Lee"_s)},
         true,
         u"1:ann@example.test:Ann Lee|1::"_s},
        {"an address for a name, kind kept",
         {Row(cc, {}, u"Ann Lee"_s)},
         {Row(to, u"ann@example.test"_s, u"Ann Lee"_s)},
         true,
         u"2:ann@example.test:Ann Lee|1::"_s},
        {"addresses match whatever their case",
         {Row(to, u"Ann@Example.test"_s, {})},
         {Row(to, u"ann@example.test"_s, u"Ann Lee"_s)},
         true,
         u"1:Ann@Example.test:Ann Lee|1::"_s},
        {"a name typed meanwhile stays",
         {Row(to, u"ann@example.test"_s, u"Annie"_s)},
         {Row(to, u"ann@example.test"_s, u"Ann Lee"_s)},
         false,
         u"1:ann@example.test:Annie|1::"_s},
        {"an address changed meanwhile finds no match",
         {Row(to, u"bob@example.test"_s, {})},
         {Row(to, u"ann@example.test"_s, u"Ann Lee"_s)},
         false,
         u"1:bob@example.test:|1::"_s},
        {"rows the store could not complete change nothing",
         {Row(to, u"ann@example.test"_s, {})},
         {Row(to, u"ann@example.test"_s, {})},
         false,
         u"1:ann@example.test:|1::"_s},
        {"rows removed meanwhile are not brought back",
         {},
         {Row(to, u"ann@example.test"_s, u"Ann Lee"_s)},
         false,
         u"1::"_s},
    };
    for (const TFillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecipientRows rows;
        rows.Add(c.Rows);
        // True only when a half was really filled; an answer that matches but adds nothing gives
        // false.
        EXPECT_EQ(rows.FillMissingHalves(c.Completed), c.Changed);
        EXPECT_EQ(RowsText(rows), c.Expected);
    }
}

// Without the contacts store nothing is asked, and a short text withdraws what was offered.
TEST(RecipientCompletionTest, TextsUnderThreeCharactersWithdrawTheSuggestions) {
    // The function that should supply the store returns null, so no lookup can take place.
    TRecipientCompletion completion([] { return nullptr; });
    QStringList seen;
    QObject::connect(&completion, &TRecipientCompletion::SuggestionsReady,
                     [&](const QString& aTyped, const QStringList& aRows) {
                         seen.append(aTyped + u'=' + QString::number(aRows.size()));
                     });
    completion.Search(u" an "_s, true);
    completion.Search(u"ann"_s, true);
    // " an " is trimmed to two characters and gives an empty list. "ann" is long enough, but
    // without a store it is empty too. No event loop runs in between, so both signals come during
    // Search itself.
    EXPECT_EQ(seen, QStringList({u"an=0"_s, u"ann=0"_s}));
}

} // namespace
