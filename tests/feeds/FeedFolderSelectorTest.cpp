/*
 * Tests the dialog that chooses a folder for a new feed, against a folder store held in memory.
 * The selector calls the store on a worker thread and takes the results back on the test's thread,
 * so each test makes a request, waits until the selector has settled and only then looks at the
 * tree and the store. The fixture fills the store before a selector exists and checks at the end
 * that no call came on the test's thread. Switches in the store make reads or changes fail, and a
 * gate holds an insertion so that the saving state can be observed.
 */
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "feeds/FeedFolderSelector.h"
#include "MessageBoxCloser.h"
#include "feeds/FeedFolderStore.h"
#include "storage/messages/FeedStoreRecords.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The feeds store's folder tree in memory: folders get rising ids as the store gives them; every
// call notes the thread it came on; the subscription's insertion may be held until the test lets
// it go, and any kind of call may be made to fail.
class TMemoryFeedFolders final : public TFeedFolderStore {
public:
    // The root has id 1 and FLastID starts there too, so the first folder added gets 2. The root's
    // own subscription gives GetAllFolders something to leave out.
    TMemoryFeedFolders() {
        FRoot.FID = 1;
        FRoot.FName = u"Feeds"_s;
        FRoot.FSubscriptions.push_back({.id = 9, .FolderID = 1, .name = u"Kept out"_s});
    }
    bool GetAllFolders(TFeedFolder& aRoot) override {
        Called();
        ++Reads;
        aRoot = FRoot;
        // Folders only, as the selector asks for them.
        aRoot.FSubscriptions.clear();
        // The tree is filled in even when the read is reported as failed, so the selector has to
        // go by the result and not by what it finds in aRoot.
        return !Broken;
    }
    bool AddFolder(const QString& aName, int32_t aParentID) override {
        Called();
        TFeedFolder* parent = Find(FRoot, aParentID);
        if (parent == nullptr || RefuseChanges)
            return false;
        // Adding may move the sibling folders in memory, so a pointer from Find holds only until
        // the next change; each call looks its parent up again. A refused call uses up no id.
        parent->FSubFolders.push_back({.FID = ++FLastID, .FParentFolderID = aParentID, .FName = aName});
        return true;
    }
    bool DeleteFolder(int32_t aID) override {
        Called();
        // The refusal is tested first, because Remove changes the tree as it searches. The root
        // cannot be deleted this way: Remove compares only the folders below the one it is given.
        return !RefuseChanges && Remove(FRoot, aID);
    }
    bool InsertSubscription(TFeedSubscription& aSubscription) override {
        Called();
        // Set before the gate, so a test can wait until the insertion has arrived and is being
        // held. It is not set back afterwards.
        Inserting = true;
        std::unique_lock lock(FGateLock);
        // The condition is checked before sleeping and after each wake-up, so an insertion that
        // arrives after Release passes straight through.
        FGate.wait(lock, [this] { return !FHeld; });
        if (RefuseChanges)
            return false;
        // The copy is kept before the new id is written, so Saved shows the record as it was
        // handed over, with id -1, while the caller's record gets 20.
        Saved.push_back(aSubscription);
        aSubscription.id = 20;
        return true;
    }
    // Holds insertions until Release.
    void Hold() {
        const std::lock_guard lock(FGateLock);
        FHeld = true;
    }
    void Release() {
        {
            // The flag changes under the lock the waiting insertion uses. Without it the change
            // could fall between that thread's check and its sleep, and the wake-up would be lost.
            const std::lock_guard lock(FGateLock);
            FHeld = false;
        }
        FGate.notify_all();
    }

    // The switches and counters are atomic because the test's thread and the worker both use them.
    // Saved is a plain vector, so tests read it only when no insertion is running.
    std::atomic<int> Reads = 0;
    std::atomic<int> OnTheTestsThread = 0;
    std::atomic<bool> Inserting = false;
    std::atomic<bool> Broken = false;
    std::atomic<bool> RefuseChanges = false;
    std::vector<TFeedSubscription> Saved;

private:
    void Called() {
        if (std::this_thread::get_id() == FTestThread)
            ++OnTheTestsThread;
    }
    // Searches depth first and returns a pointer into the tree itself, so that AddFolder can
    // append to the folder found.
    static TFeedFolder* Find(TFeedFolder& aFolder, int32_t aID) {
        if (aFolder.FID == aID)
            return &aFolder;
        for (TFeedFolder& sub : aFolder.FSubFolders)
            if (TFeedFolder* found = Find(sub, aID))
                return found;
        return nullptr;
    }
    // Erasing a folder takes everything below it along: removing News also removes World. The
    // function returns right after the erase, as the iterator is no longer valid, and any_of stops
    // at the first branch that reports a removal.
    static bool Remove(TFeedFolder& aFolder, int32_t aID) {
        auto& subs = aFolder.FSubFolders;
        for (auto it = subs.begin(); it != subs.end(); ++it)
            if (it->FID == aID) {
                subs.erase(it);
                return true;
            }
        return std::ranges::any_of(subs, [&](TFeedFolder& aSub) { return Remove(aSub, aID); });
    }

    // Taken when the store is constructed, which the fixture does on the thread that runs the test
    // and the dialog.
    const std::thread::id FTestThread = std::this_thread::get_id();
    TFeedFolder FRoot;
    int32_t FLastID = 1;
    std::mutex FGateLock;
    std::condition_variable FGate;
    bool FHeld = false;
};

// The id and folder of -1 mark a feed not stored yet. The selector fills in the folder; the id
// goes to the store as it is.
TFeedSubscription Offered(const QString& aName, const QString& aLink) {
    return {.id = -1, .FolderID = -1, .name = aName, .Link = aLink, .update = 30};
}

// Gives null when the name is absent or appears more than once, so folder names in these tests
// have to be unique. Without the recursive flag only top-level items would be searched.
QTreeWidgetItem* NodeNamed(const QTreeWidget& aTree, const QString& aName) {
    const QList<QTreeWidgetItem*> found = aTree.findItems(aName, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

// The tree as "name(parent name)" lines in display order.
QStringList Outline(const QTreeWidget& aTree) {
    QStringList lines;
    // The iterator accepts only a non-const tree; nothing is changed through it. The root has no
    // parent and comes out as "Feeds()".
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&aTree)); *it != nullptr; ++it)
        lines << (*it)->text(0) + u'(' + ((*it)->parent() != nullptr ? (*it)->parent()->text(0) : QString()) +
                     u')';
    return lines;
}

class FeedFolderSelectorTest : public ::testing::Test {
protected:
    // The folders get rising ids: News 2, World 3 inside it, and Blogs 4. These three calls come
    // on the test's thread and are counted, so the counter is set back to 0 afterwards.
    void SetUp() override {
        ASSERT_TRUE(Store.AddFolder(u"News"_s, 1));
        ASSERT_TRUE(Store.AddFolder(u"World"_s, 2));
        ASSERT_TRUE(Store.AddFolder(u"Blogs"_s, 1));
        Store.OnTheTestsThread = 0;
    }
    // Runs after the test's body, when its selector is already destroyed, so calls made while it
    // was closing down are counted as well.
    void TearDown() override {
        EXPECT_EQ(Store.OnTheTestsThread, 0) << "the store was called on the dialog's thread";
    }

    // Waits until the worker has answered the last request.
    [[nodiscard]] static bool Settled(const TFeedFolderSelector& aSelector) {
        return SpinUntil([&] { return !aSelector.Waiting(); });
    }
    // Settled alone would also be true after a failed read; this asks for a folder tree as well.
    [[nodiscard]] static bool LoadedIn(const TFeedFolderSelector& aSelector) {
        return SpinUntil([&] { return aSelector.Loaded() && !aSelector.Waiting(); });
    }

    // A member of the fixture, so it outlives the selectors, which are local to the tests and work
    // on it by reference.
    TMemoryFeedFolders Store;
};

TEST_F(FeedFolderSelectorTest, TheTreeShowsTheFoldersWithTheRootChosen) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    EXPECT_FALSE(selector.OkButton()->isEnabled()) << "nothing can be chosen before the folders are read";
    ASSERT_TRUE(LoadedIn(selector));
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
    // Set before the selector is made, since construction alone starts the reading of the folders.
    Store.Broken = true;
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(Settled(selector));
    EXPECT_EQ(Store.Reads, 1);
    EXPECT_FALSE(selector.Loaded());
    EXPECT_FALSE(selector.OkButton()->isEnabled());
    EXPECT_FALSE(selector.AddFolderButton()->isEnabled());
    // Called directly, past the disabled button: Subscribe itself has to refuse when there are no
    // folders.
    selector.Subscribe();
    EXPECT_TRUE(Store.Saved.empty());
}

TEST_F(FeedFolderSelectorTest, AnEmptyAddressWaitsForOneToBeTyped) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, {}));
    ASSERT_TRUE(LoadedIn(selector));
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
    // Declared after the selector, so a failure below lets the held insertion go before the
    // selector waits for its worker.
    const auto release = qScopeGuard([this] { Store.Release(); });
    ASSERT_TRUE(LoadedIn(selector));
    selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"World"_s));
    // A name of blanks only counts as empty, which is what makes the address its replacement
    // below.
    selector.NameEdit()->setText(u"  "_s);
    selector.show();
    // The gate is closed before the request; otherwise the insertion could finish before the
    // saving state is looked at.
    Store.Hold();
    selector.Subscribe();
    ASSERT_TRUE(SpinUntil([&] { return Store.Inserting.load(); }));
    EXPECT_TRUE(selector.Saving());
    EXPECT_FALSE(selector.OkButton()->isEnabled());
    selector.reject();
    EXPECT_FALSE(selector.close());
    EXPECT_TRUE(selector.isVisible());
    selector.Subscribe();

    Store.Release();
    ASSERT_TRUE(SpinUntil([&] { return !selector.isVisible(); }));
    EXPECT_FALSE(selector.Saving());
    EXPECT_EQ(selector.result(), QDialog::Accepted);
    // The window closing and the worker being done are waited for separately, so that Saved is
    // read only after both.
    ASSERT_TRUE(Settled(selector));
    ASSERT_EQ(Store.Saved.size(), 1U) << "a second OK while saving hands nothing over";
    // World is the second folder added in SetUp and so has id 3.
    EXPECT_EQ(Store.Saved.front().FolderID, 3);
    EXPECT_EQ(Store.Saved.front().id, -1);
    EXPECT_EQ(Store.Saved.front().update, 30U);
    EXPECT_EQ(Store.Saved.front().Link, u"http://127.0.0.1/feed.xml"_s);
    EXPECT_EQ(Store.Saved.front().name, u"http://127.0.0.1/feed.xml"_s) << "an empty name takes the address";
}

TEST_F(FeedFolderSelectorTest, ARefusedSubscriptionIsReportedAndClosesTheSelector) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(LoadedIn(selector));
    selector.show();
    Store.RefuseChanges = true;
    // In place before the request, so that it is there when the error box opens.
    const TMessageBoxCloser boxes;
    selector.Subscribe();
    ASSERT_TRUE(SpinUntil([&] { return !selector.isVisible(); }));
    EXPECT_EQ(boxes.Texts, QStringList {u"There was an error adding the feed subscription."_s});
    EXPECT_EQ(selector.result(), QDialog::Rejected);
    EXPECT_TRUE(Store.Saved.empty());
}

// A folder change the store refuses is reported; the tree stays as it was and usable.
TEST_F(FeedFolderSelectorTest, ARefusedFolderChangeKeepsTheTree) {
    const struct {
        const char* Change;
        std::function<void(TFeedFolderSelector&)> Make;
        QString Error;
    } cases[] = {
        {"add", [](TFeedFolderSelector& aSelector) { aSelector.AddFolderNamed(u"Friends"_s); },
         u"There was an error creating the folder."_s},
        {"remove", [](TFeedFolderSelector& aSelector) { aSelector.RemoveSelectedFolder(); },
         u"There was an error deleting the folder."_s},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Change);
        // Each round reads the same store again. The refused change of the round before left it
        // untouched, so the expected tree is the same.
        TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
        ASSERT_TRUE(LoadedIn(selector));
        selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"News"_s));
        Store.RefuseChanges = true;
        const TMessageBoxCloser boxes;
        item.Make(selector);
        ASSERT_TRUE(SpinUntil([&] { return !boxes.Texts.isEmpty(); }));
        EXPECT_EQ(boxes.Texts, QStringList {item.Error});
        EXPECT_FALSE(selector.Saving());
        EXPECT_EQ(Outline(*selector.Tree()),
                  (QStringList {u"Feeds()"_s, u"News(Feeds)"_s, u"World(News)"_s, u"Blogs(Feeds)"_s}));
        EXPECT_EQ(selector.Tree()->currentItem()->text(0), u"News"_s);
        EXPECT_TRUE(selector.OkButton()->isEnabled());
        EXPECT_TRUE(selector.RemoveFolderButton()->isEnabled());
        Store.RefuseChanges = false;
    }
}

TEST_F(FeedFolderSelectorTest, EnterInTheEditsConfirmsNothing) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(LoadedIn(selector));
    selector.show();
    for (QLineEdit* edit : {selector.NameEdit(), selector.AddressEdit()})
        for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // A key the edit does not use travels up to its dialog, where QDialog by default
            // presses the default button on Enter and rejects on Escape. Both edits have to keep
            // these keys from having that effect.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &press);
        }
    EXPECT_TRUE(Store.Saved.empty());
    EXPECT_TRUE(selector.isVisible());
}

TEST_F(FeedFolderSelectorTest, FoldersAddedAndRemovedShowAtOnce) {
    TFeedFolderSelector selector(Store, Offered(u"Page feed"_s, u"http://127.0.0.1/feed.xml"_s));
    ASSERT_TRUE(LoadedIn(selector));
    selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"Blogs"_s));
    selector.AddFolderNamed(u"  Friends "_s);
    EXPECT_FALSE(selector.AddFolderButton()->isEnabled()) << "one change at a time";
    ASSERT_TRUE(Settled(selector));
    ASSERT_NE(selector.Tree()->currentItem(), nullptr);
    EXPECT_EQ(selector.Tree()->currentItem()->text(0), u"Friends"_s) << "the new folder is chosen";
    EXPECT_EQ(selector.Tree()->currentItem()->parent()->text(0), u"Blogs"_s);
    // The store hands back only success or failure, so the new id 5 can reach the tree only by
    // reading the folders again.
    EXPECT_EQ(TFeedFolderSelector::FolderIDOf(selector.Tree()->currentItem()), 5);

    selector.AddFolderNamed(u"   "_s);
    EXPECT_FALSE(selector.Waiting()) << "a blank name adds nothing";
    EXPECT_EQ(Outline(*selector.Tree()).size(), 5);

    selector.Tree()->setCurrentItem(NodeNamed(*selector.Tree(), u"News"_s));
    selector.RemoveSelectedFolder();
    ASSERT_TRUE(Settled(selector));
    // World is gone together with its parent News, which leaves three of the five folders.
    EXPECT_EQ(Outline(*selector.Tree()),
              (QStringList {u"Feeds()"_s, u"Blogs(Feeds)"_s, u"Friends(Blogs)"_s}));
    EXPECT_EQ(selector.Tree()->currentItem()->text(0), u"Feeds"_s) << "the parent is chosen in its place";
    // Noted before the attempt on the root, to show that it does not even cause another read of
    // the folders.
    const int reads = Store.Reads;
    selector.RemoveSelectedFolder();
    EXPECT_FALSE(selector.Waiting()) << "the root stays";
    EXPECT_EQ(Store.Reads, reads);
    EXPECT_EQ(Outline(*selector.Tree()).size(), 3);
}

} // namespace
