#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "feeds/FeedFolderSelector.h"
#include "feeds/FeedFolderStore.h"
#include "platform/base/Messages.h"
#include "storage/messages/FeedStoreMessages.h"
#include "storage/messages/FeedStoreRecords.h"

using namespace Qt::StringLiterals;

namespace {

// The feeds store's folder tree in memory: folders get rising ids as the store gives them, and the
// subscription handed over waits for the test to answer it.
class TMemoryFeedFolders final : public TFeedFolderStore {
public:
    TMemoryFeedFolders() {
        FRoot.FID = 1;
        FRoot.FName = u"Feeds"_s;
        FRoot.FSubscriptions.push_back({.id = 9, .FolderID = 1, .name = u"Kept out"_s});
    }
    bool GetAllFolders(TFeedFolder& aRoot) override {
        ++Reads;
        aRoot = FRoot;
        // Folders only, as the selector asks for them.
        aRoot.FSubscriptions.clear();
        return !Broken;
    }
    bool AddFolder(const QString& aName, int32_t aParentID) override {
        TFeedFolder* parent = Find(FRoot, aParentID);
        if (parent == nullptr)
            return false;
        parent->FSubFolders.push_back({.FID = ++FLastID, .FParentFolderID = aParentID, .FName = aName});
        return true;
    }
    bool DeleteFolder(int32_t aID) override { return Remove(FRoot, aID); }
    bool SaveSubscription(plat::HWND aHandle, const TFeedSubscription& aSubscription) override {
        Handle = aHandle;
        Saved.push_back(aSubscription);
        return true;
    }
    void Answer(bool aSaved) const {
        ASSERT_TRUE(plat::PostMessage(Handle, FEEDSDB_SUBSCRIPTION_SAVED, aSaved ? 1 : 0, 0));
        QCoreApplication::processEvents();
    }

    int Reads = 0;
    bool Broken = false;
    plat::HWND Handle = 0;
    std::vector<TFeedSubscription> Saved;

private:
    static TFeedFolder* Find(TFeedFolder& aFolder, int32_t aID) {
        if (aFolder.FID == aID)
            return &aFolder;
        for (TFeedFolder& sub : aFolder.FSubFolders)
            if (TFeedFolder* found = Find(sub, aID))
                return found;
        return nullptr;
    }
    static bool Remove(TFeedFolder& aFolder, int32_t aID) {
        auto& subs = aFolder.FSubFolders;
        for (auto it = subs.begin(); it != subs.end(); ++it)
            if (it->FID == aID) {
                subs.erase(it);
                return true;
            }
        return std::ranges::any_of(subs, [&](TFeedFolder& aSub) { return Remove(aSub, aID); });
    }

    TFeedFolder FRoot;
    int32_t FLastID = 1;
};

TFeedSubscription Offered(const QString& aName, const QString& aLink) {
    return {.id = -1, .FolderID = -1, .name = aName, .Link = aLink, .update = 30};
}

QTreeWidgetItem* NodeNamed(const QTreeWidget& aTree, const QString& aName) {
    const QList<QTreeWidgetItem*> found = aTree.findItems(aName, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

// The tree as "name(parent name)" lines in display order.
QStringList Outline(const QTreeWidget& aTree) {
    QStringList lines;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&aTree)); *it != nullptr; ++it)
        lines << (*it)->text(0) + u'(' + ((*it)->parent() != nullptr ? (*it)->parent()->text(0) : QString()) +
                     u')';
    return lines;
}

class FeedFolderSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Store.AddFolder(u"News"_s, 1));
        ASSERT_TRUE(Store.AddFolder(u"World"_s, 2));
        ASSERT_TRUE(Store.AddFolder(u"Blogs"_s, 1));
    }

    TMemoryFeedFolders Store;
};

TEST_F(FeedFolderSelectorTest, TheTreeShowsTheFoldersWithTheRootChosen) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    EXPECT_FALSE(selector.OkButton()->isEnabled()) << "nothing can be chosen before the folders are read";
    ASSERT_TRUE(selector.LoadFolders());
    EXPECT_EQ(Outline(*selector.Tree()),
              (QStringList {u"Feeds()"_s, u"News(Feeds)"_s, u"World(News)"_s, u"Blogs(Feeds)"_s}));
    ASSERT_NE(selector.Tree()->currentItem(), nullptr);
    EXPECT_EQ(selector.Tree()->currentItem()->text(0), u"Feeds"_s);
    EXPECT_EQ(TFeedFolderSelector::FolderIDOf(selector.Tree()->currentItem()), 1);
    EXPECT_EQ(selector.NameEdit()->text(), u"Page feed"_s);
    EXPECT_EQ(selector.AddressEdit()->text(), u"http://127.0.0.1/feed.xml"_s);

    // What each button offers, by the folder chosen.
    const struct {
        QString Folder;
        bool Remove;
    } cases[] = {{u"Feeds"_s, false}, {u"News"_s, true}, {u"World"_s, true}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Folder.toStdString());
        selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), item.Folder));
        EXPECT_TRUE(selector.OkButton()->isEnabled());
        EXPECT_TRUE(selector.AddFolderButton()->isEnabled());
        EXPECT_EQ(selector.RemoveFolderButton()->isEnabled(), item.Remove);
    }
}

TEST_F(FeedFolderSelectorTest, AStoreWithoutFoldersLeavesNothingToChoose) {
    Store.Broken = true;
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    EXPECT_FALSE(selector.LoadFolders());
    EXPECT_FALSE(selector.Loaded());
    EXPECT_FALSE(selector.OkButton()->isEnabled());
    EXPECT_FALSE(selector.AddFolderButton()->isEnabled());
    selector.Subscribe();
    EXPECT_TRUE(Store.Saved.empty());
}

TEST_F(FeedFolderSelectorTest, AnEmptyAddressWaitsForOneToBeTyped) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, {}));
    ASSERT_TRUE(selector.LoadFolders());
    EXPECT_FALSE(selector.OkButton()->isEnabled());
    selector.Subscribe();
    EXPECT_TRUE(Store.Saved.empty());
    selector.AddressEdit()->setText(u"  https://127.0.0.1/atom.xml "_s);
    EXPECT_TRUE(selector.OkButton()->isEnabled());
}

// The folder chosen holds the subscription; the selector stays open, refusing to close, until the
// store has answered.
TEST_F(FeedFolderSelectorTest, TheChosenFolderHoldsTheSubscription) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(selector.LoadFolders());
    selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"World"_s));
    selector.NameEdit()->setText(u"  "_s);
    selector.show();
    selector.Subscribe();
    ASSERT_EQ(Store.Saved.size(), 1U);
    EXPECT_EQ(Store.Saved.front().FolderID, 3);
    EXPECT_EQ(Store.Saved.front().id, -1);
    EXPECT_EQ(Store.Saved.front().update, 30U);
    EXPECT_EQ(Store.Saved.front().Link, u"http://127.0.0.1/feed.xml"_s);
    EXPECT_EQ(Store.Saved.front().name, u"http://127.0.0.1/feed.xml"_s) << "an empty name takes the address";
    EXPECT_TRUE(selector.Saving());
    EXPECT_FALSE(selector.OkButton()->isEnabled());
    selector.reject();
    EXPECT_FALSE(selector.close());
    EXPECT_TRUE(selector.isVisible());
    selector.Subscribe();
    EXPECT_EQ(Store.Saved.size(), 1U) << "a second OK while saving hands nothing over";

    Store.Answer(true);
    EXPECT_FALSE(selector.Saving());
    EXPECT_FALSE(selector.isVisible());
    EXPECT_EQ(selector.result(), QDialog::Accepted);
}

TEST_F(FeedFolderSelectorTest, EnterInTheEditsConfirmsNothing) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(selector.LoadFolders());
    selector.show();
    for (QLineEdit* edit : {selector.NameEdit(), selector.AddressEdit()})
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &press);
        }
    EXPECT_TRUE(Store.Saved.empty());
    EXPECT_TRUE(selector.isVisible());
}

TEST_F(FeedFolderSelectorTest, FoldersAddedAndRemovedShowAtOnce) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(selector.LoadFolders());
    selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"Blogs"_s));
    selector.AddFolderNamed(u"  Friends "_s);
    ASSERT_NE(selector.Tree()->currentItem(), nullptr);
    EXPECT_EQ(selector.Tree()->currentItem()->text(0), u"Friends"_s) << "the new folder is chosen";
    EXPECT_EQ(selector.Tree()->currentItem()->parent()->text(0), u"Blogs"_s);
    EXPECT_EQ(TFeedFolderSelector::FolderIDOf(selector.Tree()->currentItem()), 5);

    selector.AddFolderNamed(u"   "_s);
    EXPECT_EQ(Outline(*selector.Tree()).size(), 5) << "a blank name adds nothing";

    selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"News"_s));
    selector.RemoveSelectedFolder();
    EXPECT_EQ(Outline(*selector.Tree()),
              (QStringList {u"Feeds()"_s, u"Blogs(Feeds)"_s, u"Friends(Blogs)"_s}));
    EXPECT_EQ(selector.Tree()->currentItem()->text(0), u"Feeds"_s) << "the parent is chosen in its place";
    const int reads = Store.Reads;
    selector.RemoveSelectedFolder();
    EXPECT_EQ(Store.Reads, reads) << "the root stays";
    EXPECT_EQ(Outline(*selector.Tree()).size(), 3);
}

} // namespace
