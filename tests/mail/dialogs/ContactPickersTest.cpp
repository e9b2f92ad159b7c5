// The contact pickers over a contact tree of 1,000 cards in nested folders: which address a
// contact is picked with, what a folder adds, and what each dialog hands back.
#include <climits>
#include <memory>

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include "mail/dialogs/ContactPicking.h"
#include "mail/dialogs/ContactSelectorForm.h"
#include "mail/dialogs/SelectContactDlg.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/VCard.h"

using namespace Qt::StringLiterals;

namespace {

// Builds a contact tree in memory from vCard text and runs the picking functions and both dialogs
// on it, with no hub or store. Tree counts the contacts that can be picked while it builds them,
// and the tests compare the results with that count. The dialogs take ownership of the tree, so
// each test builds its own. Card i has the id 1000 + i and the name Person i, and i % 4 gives its
// folder, so expected rows and ids can be worked out from i.
constexpr int CardCount = 1000;

// aLines holds whole vCard lines, each ending in CRLF, and may be empty. A parse failure is
// reported with EXPECT, as ASSERT cannot be used in a function that returns a value, so the card
// is returned even then.
std::unique_ptr<TVCard> Card(int32_t aID, const QString& aLines) {
    auto card = std::make_unique<TVCard>();
    EXPECT_TRUE(card->LoadFromString(u"BEGIN:VCARD\r\nVERSION:4.0\r\n"_s + aLines + u"END:VCARD\r\n"_s));
    card->FID = aID;
    return card;
}

std::unique_ptr<TContactFolder> Folder(int32_t aID, const QString& aName) {
    auto folder = std::make_unique<TContactFolder>();
    folder->FID = aID;
    folder->FName = aName;
    return folder;
}

// Root (id 1) holding folders "Work" (2) with "Team" (3) inside, and "Home" (4). The 1,000 cards
// are spread over the four folders; every tenth has no address and every 25th no name.
std::unique_ptr<TContactFolder> Tree(int& aAddressable) {
    auto root = Folder(1, u"Contacts"_s);
    root->FSubFolders.push_back(Folder(2, u"Work"_s));
    root->FSubFolders.front()->FSubFolders.push_back(Folder(3, u"Team"_s));
    root->FSubFolders.push_back(Folder(4, u"Home"_s));
    // Ordered by i % 4: root, Work, Team, Home. The pointers stay valid because the folders live
    // on the heap and all of them exist before the first card is added.
    TContactFolder* folders[] = {root.get(), root->FSubFolders[0].get(),
                                 root->FSubFolders[0]->FSubFolders[0].get(), root->FSubFolders[1].get()};
    aAddressable = 0;
    for (int i = 0; i < CardCount; ++i) {
        // The two gaps overlap at multiples of 50. Card 0 has neither name nor address, while card
        // 25 has an address but no name.
        const bool named = i % 25 != 0;
        const bool addressed = i % 10 != 0;
        QString lines = named ? u"FN:Person %1\r\n"_s.arg(i) : QString();
        if (addressed)
            lines += u"EMAIL:person%1@example.test\r\n"_s.arg(i);
        // Counts contacts with both a name and an address: 1,000 less 100 without address and 40
        // without name, plus the 20 counted twice, gives 880.
        aAddressable += named && addressed ? 1 : 0;
        folders[i % 4]->FContacts.push_back(Card(1000 + i, lines));
    }
    return root;
}

TEST(ContactPicking, AContactIsPickedWithItsMostPreferredAddress) {
    const struct {
        const char* Name;
        const char16_t* Lines;
        bool Picked;
        const char16_t* Address;
    } cases[] = {
        {"preferences 50, 10 and 10: the first 10",
         u"FN:Jane\r\nEMAIL;PREF=50:a@x.test\r\nEMAIL;PREF=10:b@x.test\r\nEMAIL;PREF=10:c@x.test\r\n", true,
         u"b@x.test"},
        {"no preferences: the first", u"FN:Jane\r\nEMAIL:a@x.test\r\nEMAIL:b@x.test\r\n", true, u"a@x.test"},
        {"a preferred one after others", u"FN:Jane\r\nEMAIL:a@x.test\r\nEMAIL;PREF=1:b@x.test\r\n", true,
         u"b@x.test"},
        {"no full name", u"EMAIL:a@x.test\r\n", false, u""},
        {"no address", u"FN:Jane\r\n", false, u""},
    };
    // In a vCard a lower PREF is preferred, so 10 beats 50. Equal values keep the order of the
    // lines, and an address without PREF comes after one that has it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto card = Card(1, QString::fromUtf16(c.Lines));
        QString name;
        QString address;
        EXPECT_EQ(ContactAddress(*card, name, address), c.Picked);
        // The address is compared only for a picked contact; what the call leaves in it otherwise
        // is not part of the test.
        if (c.Picked)
            EXPECT_EQ(address, QString::fromUtf16(c.Address));
    }
}

TEST(ContactPicking, AFolderGivesEveryContactBelowItWithANameAndAnAddress) {
    int addressable = 0;
    const auto root = Tree(addressable);
    QStringList names;
    QStringList addresses;
    CollectFolderAddresses(*root, names, addresses);
    EXPECT_EQ(names.size(), addressable);
    // Names and addresses are parallel lists, matched by index, so they must have the same length
    // before entries are compared.
    ASSERT_EQ(addresses.size(), names.size());
    // The sub-folders first (Work with Team inside it, then Home), then the root's own contacts.
    EXPECT_EQ(names.front(), u"Person 2"_s) << "Team's first contacts come first";
    EXPECT_EQ(addresses.front(), u"person2@example.test"_s);
    // The root holds the multiples of 4, and the last one, 996, has both a name and an address.
    EXPECT_EQ(names.back(), u"Person 996"_s);
    // Work brings in Team as well, which makes 440 of the 880 contacts; the root's own and Home's
    // are left out.
    const TContactFolder* work = FindContactFolder(*root, 2);
    ASSERT_NE(work, nullptr);
    QStringList workNames;
    QStringList workAddresses;
    CollectFolderAddresses(*work, workNames, workAddresses);
    EXPECT_LT(workNames.size(), names.size());
    EXPECT_EQ(FindContactFolder(*root, 99), nullptr);
    // Card 999 is in Home (999 % 4 is 3), so the search has to go below the root to find id 1999.
    ASSERT_NE(FindContact(*root, 1999), nullptr);
    EXPECT_EQ(FindContact(*root, 1999)->PreferredFullName(), u"Person 999"_s);
}

// Looks only at direct children and returns the first whose first column matches, or null if none
// does.
QTreeWidgetItem* Child(QTreeWidgetItem* aParent, const QString& aText) {
    for (int i = 0; i < aParent->childCount(); ++i)
        if (aParent->child(i)->text(0) == aText)
            return aParent->child(i);
    return nullptr;
}

TEST(ContactSelectorForm, TheRootAddsEveryAddressableContactAndRowsComeAndGo) {
    int addressable = 0;
    TContactSelectorForm picker(nullptr);
    EXPECT_FALSE(picker.OkBtn()->isEnabled());
    picker.SetContacts(Tree(addressable));
    EXPECT_TRUE(picker.OkBtn()->isEnabled());
    QTreeWidgetItem* root = picker.FoldersTV()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    // AddSelected works on the current item of the tree: a folder here, an address row and a
    // contact row further down.
    picker.FoldersTV()->setCurrentItem(root);
    ASSERT_TRUE(picker.AddSelected());
    EXPECT_EQ(picker.Names().size(), addressable);
    EXPECT_EQ(picker.SelectionLbx()->count(), addressable);
    EXPECT_EQ(picker.SelectionLbx()->item(0)->text(), u"Person 2 <person2@example.test>"_s);

    // The same address twice gives two rows; removing one leaves the other.
    QTreeWidgetItem* person = Child(root, u"Person 4"_s);
    ASSERT_NE(person, nullptr);
    // Person 4 is a direct child of the root (4 % 4 is 0). It is added once through its address
    // row and once through the contact itself, which has just that one address.
    picker.FoldersTV()->setCurrentItem(person->child(0));
    ASSERT_TRUE(picker.AddSelected());
    picker.FoldersTV()->setCurrentItem(person);
    ASSERT_TRUE(picker.AddSelected());
    const qsizetype count = picker.Names().size();
    EXPECT_EQ(picker.Emails().at(count - 1), u"person4@example.test"_s);
    EXPECT_EQ(picker.Emails().at(count - 2), u"person4@example.test"_s);
    // Rows of the list match the indexes of Names and Emails. With 880 + 2 entries this is row
    // 881, and its twin in row 880 must remain.
    picker.SelectionLbx()->setCurrentRow(static_cast<int>(count - 1));
    picker.RemoveSelected();
    EXPECT_EQ(picker.Names().size(), count - 1);
    EXPECT_EQ(picker.Emails().back(), u"person4@example.test"_s);

    // A contact without a name adds nothing, not even through its address.
    QTreeWidgetItem* nameless = nullptr;
    // Asking for children skips contacts such as card 0, which have no address either and so no
    // address row to select below.
    for (QTreeWidgetItemIterator node(picker.FoldersTV()); *node != nullptr && nameless == nullptr; ++node)
        if ((*node)->text(0).isEmpty() && (*node)->childCount() > 0)
            nameless = *node;
    ASSERT_NE(nameless, nullptr);
    picker.FoldersTV()->setCurrentItem(nameless->child(0));
    EXPECT_FALSE(picker.AddSelected());
    picker.FoldersTV()->setCurrentItem(nameless);
    EXPECT_FALSE(picker.AddSelected());
}

TEST(ContactSelectorForm, TheHeaderTypeFollowsTheChoice) {
    TContactSelectorForm picker(nullptr);
    // To comes last because it is already the default; choosing it first would not show that the
    // button has an effect.
    const struct {
        int Button;
        int32_t Type;
    } cases[] = {{TContactSelectorForm::HeaderCc, 2},
                 {TContactSelectorForm::HeaderBcc, 3},
                 {TContactSelectorForm::HeaderTo, 1}};
    EXPECT_EQ(picker.HeaderType(), 1);
    for (const auto& c : cases) {
        picker.ItemTypeRgr()->button(c.Button)->setChecked(true);
        EXPECT_EQ(picker.HeaderType(), c.Type);
    }
    // A failed load closes the picker without a result.
    picker.SetContacts(nullptr);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    TContactSelectorLauncher launcher;
    EXPECT_TRUE(launcher.Names.isEmpty());
    // 0 is none of the three header types 1 to 3, so an unused launcher does not look like a
    // choice of To.
    EXPECT_EQ(launcher.HeaderType, 0);
}

TEST(SelectContactDlg, AContactOfTheChosenFolderIsChosenByItsVCard) {
    int addressable = 0;
    TSelectContactDlg dialog(nullptr);
    EXPECT_FALSE(dialog.OkBtn()->isEnabled());
    dialog.SetContacts(Tree(addressable));
    EXPECT_TRUE(dialog.OkBtn()->isEnabled());
    // The root is chosen first: its 250 contacts.
    EXPECT_EQ(dialog.ContactsLb()->topLevelItemCount(), CardCount / 4);
    // Sub-folders come before contacts in the tree, so the root's child 0 is Work and child 1 is
    // Home.
    QTreeWidgetItem* home = dialog.FoldersTV()->topLevelItem(0)->child(1);
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->text(0), u"Home"_s);
    dialog.FoldersTV()->setCurrentItem(home);
    // The list shows every contact directly in the folder, including those without a name or
    // address, which the other picker would not add.
    ASSERT_EQ(dialog.ContactsLb()->topLevelItemCount(), CardCount / 4);
    // Home holds cards 3, 7, 11 and so on in that order, so row 1 is card 7 with id 1007.
    dialog.ContactsLb()->setCurrentItem(dialog.ContactsLb()->topLevelItem(1));
    EXPECT_EQ(dialog.SelectedVCardID(), 1007);
    EXPECT_EQ(dialog.ContactName(1007), u"Person 7"_s);
    EXPECT_EQ(dialog.ContactsLb()->topLevelItem(1)->text(1), u"person7@example.test"_s);
    // No row chosen: no contact.
    dialog.ContactsLb()->clearSelection();
    EXPECT_EQ(dialog.SelectedVCardID(), TSelectContactDlg::NoContact);
    dialog.SetContacts(nullptr);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
