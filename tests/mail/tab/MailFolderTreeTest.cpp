// The accounts and folders tree of the mail tab, built from the store's accounts and folders.
#include <gtest/gtest.h>

#include <QTreeWidgetItemIterator>

#include "MailTabFixtures.h"
#include "mail/tab/MailFolderTree.h"

namespace {

using K = TMailFolderTree::TKind;

// These tests build the folder tree from the fixture's flat lists and compare what it shows. A
// tree is flattened into rows of ID, kind, level and caption, so that one comparison covers order,
// nesting and naming. Others look up single nodes and check their place, the account they belong
// to and what stays selected after a rebuild.
struct TNode {
    int32_t Id;
    int32_t Kind;
    int32_t Level;
    QString Caption;
    bool operator==(const TNode&) const = default;
};

// GoogleTest finds this by the argument's type and prints a failed row as, say,
// ID/kind/level/caption instead of its raw bytes.
void PrintTo(const TNode& aNode, std::ostream* aOut) {
    *aOut << aNode.Id << '/' << aNode.Kind << '/' << aNode.Level << '/' << aNode.Caption.toStdString();
}

// The iterator visits a parent before its children and then its next sibling, so the level is
// enough to tell where each row hangs.
std::vector<TNode> Nodes(TMailFolderTree& aTree) {
    std::vector<TNode> nodes;
    for (QTreeWidgetItemIterator it(&aTree); *it != nullptr; ++it)
        nodes.push_back({TMailFolderTree::IdOf(*it), TMailFolderTree::KindOf(*it),
                         TMailFolderTree::LevelOf(*it), (*it)->text(0)});
    return nodes;
}

TEST(MailFolderTreeTest, AccountsShowTheirFoldersByKind) {
    TMailFolderTree tree;
    std::vector<TMailAccount> accounts = TabAccounts();
    accounts[1].Config.Address = QStringLiteral("me@example.org");
    ASSERT_TRUE(tree.Rebuild(accounts, TabFolders()));
    // The root folders 10 and 20 get no node; their children hang directly under the account.
    // Folder 30, whose parent 99 does not exist, and folder 31 of type 6 are left out. Type 1
    // shows as the inbox in the POP3 account (11) but as the remote folders in the IMAP account
    // (21).
    const std::vector<TNode> expected {
        {1, K::Account, 0, QStringLiteral("Home")},
        {11, K::Inbox, 1, QStringLiteral("Inbox")},
        {12, K::Sent, 1, QStringLiteral("Sent")},
        {13, K::Trash, 1, QStringLiteral("Trash")},
        {14, K::UserFolder, 2, QStringLiteral("Old")},
        {15, K::UserFolder, 1, QStringLiteral("Work")},
        {16, K::UserFolder, 2, QStringLiteral("Work")},
        {17, K::UserFolder, 1, QStringLiteral("Play")},
        {2, K::Account, 0, QStringLiteral("Work (me@example.org)")},
        {21, K::RemoteFolders, 1, QStringLiteral("Remote folders")},
        // A mailbox named INBOX in any case keeps its name and shows as the inbox.
        {22, K::Inbox, 2, QStringLiteral("inbox")},
        {23, K::UserFolder, 2, QStringLiteral("Lists")},
        {24, K::Trash, 1, QStringLiteral("Trash")},
    };
    EXPECT_EQ(Nodes(tree), expected);
}

TEST(MailFolderTreeTest, NodeTermsFollowKindAndPlace) {
    TMailFolderTree tree;
    ASSERT_TRUE(tree.Rebuild(TabAccounts(), TabFolders()));
    struct TCase {
        int32_t Id;
        bool Folder;
        bool User;
        bool InTrash;
        bool UnderRemote;
        int32_t Account;
    };
    // LiesUnder looks at the ancestors only: trash 13 does not lie under the trash and 21 not
    // under the remote folders, while 14 and 23 do.
    const TCase cases[] = {
        {11, true, false, false, false, 1}, {13, true, false, false, false, 1},
        {14, true, true, true, false, 1},   {16, true, true, false, false, 1},
        {21, true, false, false, false, 2}, {23, true, true, false, true, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        QTreeWidgetItem* node = tree.FindNode(c.Id, false);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(TMailFolderTree::IsFolderNode(node), c.Folder);
        EXPECT_EQ(TMailFolderTree::IsUserFolder(node), c.User);
        EXPECT_EQ(TMailFolderTree::LiesUnder(node, K::Trash), c.InTrash);
        EXPECT_EQ(TMailFolderTree::LiesUnder(node, K::RemoteFolders), c.UnderRemote);
        // The account is found from any depth: 16 lies two levels below account 1.
        tree.setCurrentItem(node);
        EXPECT_EQ(tree.SelectedAccountID(), c.Account);
    }
    // True looks among the accounts, whose IDs are numbered apart from those of the folders.
    QTreeWidgetItem* account = tree.FindNode(2, true);
    EXPECT_FALSE(TMailFolderTree::IsFolderNode(account));
}

TEST(MailFolderTreeTest, ARebuildKeepsTheAccountOfTheChosenFolder) {
    TMailFolderTree tree;
    ASSERT_TRUE(tree.Rebuild(TabAccounts(), TabFolders()));
    // With nothing chosen before, the first account is selected.
    EXPECT_EQ(tree.SelectedAccountID(), 1);
    // Folder 23 belongs to account 2, which is all that the rebuild has to remember.
    tree.setCurrentItem(tree.FindNode(23, false));
    ASSERT_TRUE(tree.Rebuild(TabAccounts(), TabFolders()));
    // The account's own node, not the folder chosen before.
    EXPECT_EQ(TMailFolderTree::IdOf(tree.SelectedNode()), 2);
    EXPECT_EQ(TMailFolderTree::KindOf(tree.SelectedNode()), K::Account);
    // With that account gone, the first one.
    ASSERT_TRUE(tree.Rebuild({TabAccounts()[0]}, TabFolders()));
    EXPECT_EQ(tree.SelectedAccountID(), 1);
    // Without accounts the rebuild reports false and leaves the tree empty, even though folders
    // were passed.
    EXPECT_FALSE(tree.Rebuild({}, TabFolders()));
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST(MailFolderTreeTest, AnAccountWithoutARootFolderHasNoFolders) {
    TMailFolderTree tree;
    std::vector<TEmailFolder> folders = TabFolders();
    // Folder 20 is the root of account 2. Without it 21 and 24 have no parent, and 22 and 23 go
    // with 21, but the account itself still shows.
    std::erase_if(folders, [](const TEmailFolder& aFolder) { return aFolder.id == 20; });
    ASSERT_TRUE(tree.Rebuild(TabAccounts(), folders));
    ASSERT_NE(tree.FindNode(2, true), nullptr);
    EXPECT_EQ(tree.FindNode(2, true)->childCount(), 0);
    EXPECT_EQ(tree.FindNode(21, false), nullptr);
}

// The brackets appear only when both parts are set; a single part stands alone.
TEST(MailFolderTreeTest, AccountCaptionsJoinNameAndAddress) {
    struct TCase {
        const char* Name;
        const char* Address;
        const char* Caption;
    };
    for (const TCase c :
         {TCase {"Ann", "", "Ann"}, TCase {"", "a@b.c", "a@b.c"}, TCase {"Ann", "a@b.c", "Ann (a@b.c)"}}) {
        TEmailConfig account;
        account.Name = QString::fromLatin1(c.Name);
        account.Address = QString::fromLatin1(c.Address);
        EXPECT_EQ(AccountCaption(account), QString::fromLatin1(c.Caption));
    }
}

} // namespace
