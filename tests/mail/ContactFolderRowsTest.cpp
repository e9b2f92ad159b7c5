/*
 * Follows contacts from a folder through TContactFolderRows into the list on screen. The folder
 * gets three cards: one with two addresses, a deleted one, and one with a photo but no address.
 * Load turns the folder into rows and ShowIn hands them to the list. The test then checks the
 * rows, the list's count and a hint read back from the list.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QListView>

#include "mail/lists/ContactFolderRows.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/VCard.h"

namespace {

// Each line in aLines must end with CR LF, the last one too, because "END:VCARD" is appended
// directly. EXPECT is used since ASSERT cannot stand in a function that returns a value.
std::unique_ptr<TVCard> Card(const QString& aLines) {
    auto card = std::make_unique<TVCard>();
    EXPECT_TRUE(card->LoadFromString(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + aLines +
                                     QStringLiteral("END:VCARD")));
    return card;
}

TEST(ContactFolderRowsTest, TheListShowsTheFoldersContactsByNameAndPreferredAddress) {
    TContactFolder folder;
    // The preferred address comes second, so simply taking the first one would fail the test.
    folder.FContacts.push_back(Card(QStringLiteral("FN:Ann Smith\r\nEMAIL:ann@home.example\r\n"
                                                   "EMAIL;TYPE=INTERNET;TYPE=PREF:ann@work.example\r\n")));
    auto gone = Card(QStringLiteral("FN:Gone Person\r\nEMAIL:gone@example.org\r\n"));
    // The deleted card stays in the folder between the two others but must give no row, which
    // makes Bob the second row.
    gone->SetDeleted(true);
    folder.FContacts.push_back(std::move(gone));
    auto bob = Card(QStringLiteral("FN:Bob\r\n"));
    QImage photo(4, 4, QImage::Format_RGB32);
    photo.fill(Qt::green);
    bob->SetPreferredPhotoBitmap(photo);
    folder.FContacts.push_back(std::move(bob));

    TContactFolderRows rows;
    rows.Load(folder);
    TContactEnumerator list;
    list.AfterCreation();
    list.resize(300, 200);
    rows.ShowIn(list);

    // Stops the test on a wrong count, before the rows are read by index.
    ASSERT_EQ(list.ListCount(), 2);
    const std::vector<TContactRow>& shown = rows.Rows();
    EXPECT_EQ(shown[0].Name, QStringLiteral("Ann Smith"));
    EXPECT_EQ(shown[0].Address, QStringLiteral("ann@work.example"));
    EXPECT_EQ(shown[1].Name, QStringLiteral("Bob"));
    EXPECT_TRUE(shown[1].Address.isEmpty());
    EXPECT_EQ(shown[1].Photo.size(), QSize(4, 4));
    const QListView* view = list.List();
    EXPECT_EQ(list.HintAt(view->visualRect(view->model()->index(0, 0)).center()),
              QStringLiteral("Name : Ann Smith\r\neMail : ann@work.example"));
}

} // namespace
