#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "HubWithFTPStore.h"
#include "ftp/tab/FTPBookmarkManager.h"
#include "storage/FTPBookmark.h"
#include "support/ServerBookmarkFileJob.h"
#include "support/SpinUntil.h"

namespace {

// aNode's child named aName; nullptr when none is.
const QTreeWidgetItem* Child(const QTreeWidgetItem* aNode, const QString& aName) {
    for (int i = 0; i < aNode->childCount(); ++i)
        if (aNode->child(i)->text(0) == aName)
            return aNode->child(i);
    return nullptr;
}

QByteArray Read(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A site arranged in the manager is saved with its password; exported, it leaves the password out,
// and each import of the file lands in a folder of its own.
TEST(FTPBookmarkManagerTest, SavesTheArrangedTreeAndMovesItThroughXBELWithoutPasswords) {
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("sites.xbel"));
    {
        TFTPBookmarkManager manager(*hub.Hub);
        ASSERT_TRUE(manager.RequestBookmarks());
        ASSERT_TRUE(SpinUntil([&] { return manager.Loaded(); }));
        auto mineBookmark = std::make_unique<TFTPBookmark>();
        mineBookmark->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        mineBookmark->FName = QStringLiteral("Mine");
        QTreeWidgetItem* mine = manager.AddNode(manager.RootNode(), std::move(mineBookmark));
        auto site = std::make_unique<TFTPBookmark>();
        site->FName = QStringLiteral("Home site");
        site->FHost = QStringLiteral("ftp.home.example");
        site->FUsername = QStringLiteral("me");
        site->FPassword = QStringLiteral("secret");
        site->Proxy.Password = QStringLiteral("proxy-secret");
        site->FPort = 2121;
        site->FInitDir = QStringLiteral("/pub");
        manager.AddNode(mine, std::move(site));
        ASSERT_TRUE(RunServerBookmarkFileJob(manager, false, file));
        manager.SaveBookmarks();
        ASSERT_TRUE(SpinUntil([&] { return manager.result() == QDialog::Accepted; }));
    }
    const QByteArray exported = Read(file);
    EXPECT_TRUE(exported.contains("ftp.home.example"));
    EXPECT_FALSE(exported.contains("secret")) << exported.constData();

    TFTPBookmarkManager again(*hub.Hub);
    ASSERT_TRUE(again.RequestBookmarks());
    ASSERT_TRUE(SpinUntil([&] { return again.Loaded(); }));
    const QTreeWidgetItem* mine = Child(again.RootNode(), QStringLiteral("Mine"));
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->childCount(), 1);
    const TFTPBookmark* saved = again.BookmarkOf(mine->child(0));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->FPassword, QStringLiteral("secret"));
    EXPECT_EQ(saved->Proxy.Password, QStringLiteral("proxy-secret"));
    EXPECT_EQ(saved->FPort, 2121);

    const int before = again.RootNode()->childCount();
    for (int import = 1; import <= 2; ++import) {
        SCOPED_TRACE(import);
        ASSERT_TRUE(RunServerBookmarkFileJob(again, true, file));
        ASSERT_EQ(again.RootNode()->childCount(), before + import);
        const QTreeWidgetItem* imported = again.RootNode()->child(before + import - 1);
        EXPECT_EQ(imported->text(0), QStringLiteral("Imported XBEL bookmarks"));
        const QTreeWidgetItem* importedMine = Child(imported, QStringLiteral("Mine"));
        ASSERT_NE(importedMine, nullptr);
        ASSERT_EQ(importedMine->childCount(), 1);
        const TFTPBookmark* back = again.BookmarkOf(importedMine->child(0));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->FHost, QStringLiteral("ftp.home.example"));
        EXPECT_EQ(back->FUsername, QStringLiteral("me"));
        EXPECT_EQ(back->FInitDir, QStringLiteral("/pub"));
        EXPECT_EQ(back->FPort, 2121);
        EXPECT_TRUE(back->FPassword.isEmpty());
        EXPECT_TRUE(back->Proxy.Password.isEmpty());
    }
    EXPECT_FALSE(RunServerBookmarkFileJob(again, true, folder.filePath(QStringLiteral("missing.xbel"))));
}

QStringList ChildNames(const QTreeWidgetItem* aNode) {
    QStringList names;
    for (int i = 0; i < aNode->childCount(); ++i)
        names.append(aNode->child(i)->text(0));
    return names;
}

// Up and down move a node among its siblings, never past either end, and the order is saved.
TEST(FTPBookmarkManagerTest, MovesNodesAmongTheirSiblingsAndSavesTheOrder) {
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    {
        TFTPBookmarkManager manager(*hub.Hub);
        ASSERT_TRUE(manager.RequestBookmarks());
        ASSERT_TRUE(SpinUntil([&] { return manager.Loaded(); }));
        auto mineBookmark = std::make_unique<TFTPBookmark>();
        mineBookmark->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        mineBookmark->FName = QStringLiteral("Mine");
        QTreeWidgetItem* mine = manager.AddNode(manager.RootNode(), std::move(mineBookmark));
        for (const char* name : {"A", "B", "C"}) {
            auto site = std::make_unique<TFTPBookmark>();
            site->FName = QString::fromLatin1(name);
            site->FHost = QStringLiteral("ftp.example.org");
            manager.AddNode(mine, std::move(site));
        }
        const struct {
            const char* Node;
            int Step;
            const char* Order;
        } moves[] = {
            {"B", -1, "B,A,C"}, {"B", -1, "B,A,C"}, // the first stays first
            {"C", 1, "B,A,C"},                      // the last stays last
            {"B", 1, "A,B,C"},  {"A", 1, "B,A,C"},  {"A", 1, "B,C,A"},
        };
        for (const auto& move : moves) {
            SCOPED_TRACE(testing::Message() << move.Node << " by " << move.Step);
            manager.MoveNode(const_cast<QTreeWidgetItem*>(Child(mine, QString::fromLatin1(move.Node))),
                             move.Step);
            EXPECT_EQ(ChildNames(mine).join(u','), QString::fromLatin1(move.Order));
        }
        // The root never moves.
        manager.MoveNode(manager.RootNode(), 1);
        EXPECT_EQ(manager.Tree()->topLevelItem(0), manager.RootNode());
        manager.SaveBookmarks();
        ASSERT_TRUE(SpinUntil([&] { return manager.result() == QDialog::Accepted; }));
    }
    TFTPBookmarkManager again(*hub.Hub);
    ASSERT_TRUE(again.RequestBookmarks());
    ASSERT_TRUE(SpinUntil([&] { return again.Loaded(); }));
    const QTreeWidgetItem* mine = Child(again.RootNode(), QStringLiteral("Mine"));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(ChildNames(mine).join(u','), QStringLiteral("B,C,A"));
}

} // namespace
