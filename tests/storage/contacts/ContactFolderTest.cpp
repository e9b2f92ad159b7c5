/*
 * Checks the contact tree in memory, without a database or a thread. The tests build small trees
 * of folders and contacts, partly through a helper and partly by filling the public members, and
 * then ask the root about what lies below it. They cover the mapping from active to stored
 * positions, the state of freshly added nodes, the search for the largest id through nested
 * folders, and the copying of a whole tree.
 */
#include <gtest/gtest.h>

#include "storage/contacts/ContactFolder.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// A folder with contacts of the given ids, those in aDeleted marked deleted.
std::unique_ptr<TContactFolder> Folder(int32_t aID, const std::vector<int32_t>& aContacts,
                                       const std::vector<int32_t>& aDeleted = {}) {
    // AddContact appends, so back() is the contact just added and takes the deleted mark that
    // belongs to its id.
    auto folder = std::make_unique<TContactFolder>();
    folder->FID = aID;
    for (const int32_t id : aContacts) {
        EXPECT_TRUE(folder->AddContact(u"C"_s + QString::number(id), id, {}));
        folder->FContacts.back()->SetDeleted(std::find(aDeleted.begin(), aDeleted.end(), id) !=
                                             aDeleted.end());
    }
    return folder;
}

} // namespace

TEST(ContactFolder, ActiveContactsSkipDeletedOnes) {
    struct TCase {
        const char* Name;
        std::vector<int32_t> Contacts;
        std::vector<int32_t> Deleted;
        // SearchActiveContact of 0, 1, 2 and -1.
        std::vector<int32_t> Found;
        int32_t Active;
    };
    // With 1, 2, 3 stored and 1 deleted, active positions 0 and 1 lie at stored positions 1 and 2.
    // Position 2 is past the last active contact and gives -1, as a negative position does.
    const std::vector<TCase> cases = {
        {"all deleted", {1, 2}, {1, 2}, {-1, -1, -1, -1}, 0},
        {"the first deleted", {1, 2, 3}, {1}, {1, 2, -1, -1}, 2},
        {"none deleted", {1, 2, 3}, {}, {0, 1, 2, -1}, 3},
        {"empty", {}, {}, {-1, -1, -1, -1}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto folder = Folder(1, c.Contacts, c.Deleted);
        // Deleted contacts still count here; ActiveContactCount leaves them out.
        EXPECT_EQ(folder->ContactCount(), static_cast<int32_t>(c.Contacts.size()));
        EXPECT_EQ(folder->ActiveContactCount(), c.Active);
        const std::vector<int32_t> found = {folder->SearchActiveContact(0), folder->SearchActiveContact(1),
                                            folder->SearchActiveContact(2), folder->SearchActiveContact(-1)};
        EXPECT_EQ(found, c.Found);
    }
}

TEST(ContactFolder, NewContactsAndFoldersAreNewAndBelongHere) {
    TContactFolder root;
    root.FID = 5;
    ASSERT_TRUE(root.AddContact(u"Ann"_s, 9, {}));
    ASSERT_TRUE(root.AddContact(u"Bob"_s, 10, u"bob@x.org"_s));
    ASSERT_TRUE(root.AddFolder(u"Work"_s, 11));
    const TVCard& ann = *root.FContacts[0];
    // The empty address adds no EMAIL line, so the count equals the four lines of the text below.
    EXPECT_EQ(ann.PropertyCount(), 4);
    EXPECT_EQ(ann.AsString(), u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nEND:VCARD"_s);
    EXPECT_TRUE(ann.IsNew());
    EXPECT_EQ(ann.FParentFolderID, 5);
    EXPECT_EQ(root.FContacts[1]->PreferredEmail(), u"bob@x.org"_s);
    const TContactFolder& work = *root.FSubFolders[0];
    EXPECT_TRUE(work.IsNew());
    EXPECT_FALSE(work.IsOld());
    EXPECT_EQ(work.FParentFolderID, 5);
    EXPECT_EQ(work.FName, u"Work"_s);
    EXPECT_GT(work.FDate, 0);
}

TEST(ContactFolder, TheLargestIdIsFoundEverywhereBelow) {
    TContactFolder root;
    root.FID = 1;
    // The largest id, 12, belongs to a contact in a subfolder. A search through folder ids alone
    // would stop at 7.
    root.FSubFolders.push_back(Folder(7, {12}));
    root.FSubFolders.back()->FSubFolders.push_back(Folder(3, {}));
    struct TCase {
        int32_t Start;
        int32_t Max;
    };
    for (const TCase& c : std::vector<TCase> {{1073741823, 1073741823}, {0, 12}, {-1, 12}}) {
        // The argument is both input and result: a start above every id in the tree stays, while 0
        // and -1 rise to 12.
        int32_t max = c.Start;
        root.SearchMaxID(max);
        EXPECT_EQ(max, c.Max) << c.Start;
    }
}

TEST(ContactFolder, ACopyKeepsOrderAndDeletedNodes) {
    TContactFolder root;
    root.FID = 1;
    root.FName = u"Root"_s;
    root.FSubFolders.push_back(Folder(2, {20, 21}, {20}));
    root.FSubFolders.push_back(Folder(3, {}));
    // This folder is empty and deleted, yet the copy must hold it at the same position with its
    // mark.
    root.FSubFolders.back()->SetDeleted(true);
    ASSERT_TRUE(root.AddContact(u"Ann"_s, 30, {}));
    TContactFolder copy;
    root.CopyToFolder(copy);
    EXPECT_EQ(copy.FName, u"Root"_s);
    ASSERT_EQ(copy.SubFolderCount(), 2);
    EXPECT_EQ(copy.FSubFolders[0]->FID, 2);
    EXPECT_TRUE(copy.FSubFolders[1]->IsDeleted());
    ASSERT_EQ(copy.FSubFolders[0]->ContactCount(), 2);
    EXPECT_EQ(copy.FSubFolders[0]->FContacts[0]->FID, 20);
    EXPECT_TRUE(copy.FSubFolders[0]->FContacts[0]->IsDeleted());
    EXPECT_EQ(copy.FSubFolders[0]->FContacts[1]->FID, 21);
    EXPECT_EQ(copy.FContacts[0]->AsString(), root.FContacts[0]->AsString());
}
