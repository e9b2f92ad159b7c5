// The folder selector a page is bookmarked through, on a real bookmarks store.

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "shell/BookmarkFolderSelector.h"
#include "storage/Bookmark.h"
#include "support/SpinUntil.h"

namespace {

// Looks at the first column on every level of the tree, not just the top one. If several folders
// share the name, the first hit is returned. Null means no hit, so callers test the result before
// they use it.
QTreeWidgetItem* FindFolder(QTreeWidget* aTree, const QString& aName) {
    const QList<QTreeWidgetItem*> found = aTree->findItems(aName, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

TEST(BookmarkFolderSelectorTest, TheBookmarkGoesIntoAFolderMadeInTheSelector) {
    TStoreHub stores({.Bookmarks = 0, .History = 0});
    ASSERT_TRUE(stores.Ready());
    TBookmarkAccess& store = stores.Hub()->Bookmarks();
    TBookmark page;
    page.FName = QStringLiteral("A page");
    page.SetURI(QStringLiteral("https://selected.example/"));
    // Starts the page at the root, so the selector has a known folder to choose before any other
    // exists.
    page.FParentID = store.Bookmark_RootBookmarkID();
    TBookmarkFolderSelector selector(store, page);
    selector.AfterConstruction();
    ASSERT_TRUE(selector.RequestFolders());
    // A true result from RequestFolders() does not yet mean a filled tree. The current item is
    // read only once Filled() holds.
    ASSERT_TRUE(SpinUntil([&] { return selector.Filled(); }));
    ASSERT_NE(selector.Tree()->currentItem(), nullptr);
    EXPECT_EQ(TBookmarkFolderSelector::FolderIDOf(selector.Tree()->currentItem()), page.FParentID)
        << "the folder the bookmark was meant for is chosen at first";
    EXPECT_EQ(selector.NameEdit()->text(), QStringLiteral("A page"));
    EXPECT_TRUE(selector.OkButton()->isEnabled());

    selector.AddFolderNamed(QStringLiteral("Chosen"));
    // The new folder has to exist, be the current item and hang below another item. It is looked
    // up anew on each turn, so no item pointer is kept from one turn to the next.
    ASSERT_TRUE(SpinUntil([&] {
        const QTreeWidgetItem* chosen = FindFolder(selector.Tree(), QStringLiteral("Chosen"));
        return chosen != nullptr && selector.Tree()->currentItem() == chosen && chosen->parent() != nullptr;
    }));
    // The id is kept because the store is asked for the folder by id further down, without going
    // through the tree.
    const int32_t chosenID = TBookmarkFolderSelector::FolderIDOf(selector.Tree()->currentItem());
    ASSERT_GT(chosenID, 0);

    // A script address may not become a bookmark.
    selector.AddressEdit()->setText(QStringLiteral("javascript:alert(1)"));
    EXPECT_FALSE(selector.OkButton()->isEnabled());
    // Calling the insertion directly, past the disabled button, must be refused as well, so the
    // check does not rest on the button alone.
    EXPECT_FALSE(selector.InsertBookmark());
    selector.AddressEdit()->setText(QStringLiteral("https://selected.example/"));
    // The address is valid again and only the name is empty, so this insertion must succeed and
    // fill the name in by itself.
    selector.NameEdit()->setText(QString());
    ASSERT_TRUE(selector.InsertBookmark());
    EXPECT_EQ(selector.result(), QDialog::Accepted);

    std::unique_ptr<TCommonBookmark> folder;
    bool replaced = false;
    // Reads the folder back from the store, since the dialog's accepted result alone does not show
    // where the bookmark landed.
    ASSERT_TRUE(store.Bookmark_SelectParentBookmark(chosenID, folder, replaced));
    ASSERT_FALSE(replaced);
    ASSERT_EQ(folder->FChildren.Count(), 1);
    // The children are held as the common base type. The cast gives null for any other kind, and
    // the assertion stops the test before the fields are read.
    const auto* stored = dynamic_cast<const TBookmark*>(folder->FChildren.Items[0]);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->URI(), QStringLiteral("https://selected.example/"));
    EXPECT_EQ(stored->FName, QStringLiteral("https://selected.example/"))
        << "an emptied name takes the address";
}

// A folder moved under a folder made after it has an id below its parent's, and comes after its
// own contents in the store's order: it and its subfolder still show where they are.
TEST(BookmarkFolderSelectorTest, AFolderMovedUnderANewerFolderShowsWithItsSubfolder) {
    TStoreHub stores({.Bookmarks = 0, .History = 0});
    ASSERT_TRUE(stores.Ready());
    TBookmarkAccess& store = stores.Hub()->Bookmarks();
    // Hands the folder back only if the store took it, otherwise null. The callers read FID from
    // the returned object, so the insertion has to write the new id into the object it is given.
    const auto folder = [&](const QString& aName, int32_t aParent) {
        auto made = std::make_unique<TBookmark>();
        made->FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
        made->FName = aName;
        made->FParentID = aParent;
        return store.Bookmark_InsertBookmark(*made) ? std::move(made) : nullptr;
    };
    const int32_t rootID = store.Bookmark_RootBookmarkID();
    const std::unique_ptr<TBookmark> older = folder(QStringLiteral("Older"), rootID);
    ASSERT_NE(older, nullptr);
    const std::unique_ptr<TBookmark> newer = folder(QStringLiteral("Newer"), rootID);
    ASSERT_NE(newer, nullptr);
    const std::unique_ptr<TBookmark> inner = folder(QStringLiteral("Inner"), older->FID);
    ASSERT_NE(inner, nullptr);
    // The case depends on rising ids. With 5, 6 and 7 for Older, Newer and Inner, the move puts 5
    // under 6 while 7 stays under 5, so a parent no longer always has a lower id than its child.
    ASSERT_GT(older->FID, 0);
    ASSERT_GT(newer->FID, older->FID);
    ASSERT_GT(inner->FID, newer->FID);
    older->FParentID = newer->FID;
    ASSERT_TRUE(store.Bookmark_UpdateBookmark(older.get(), plat::HWND {}));
    // Waits until the store itself lists one child under Newer. A selector filled before that
    // could still show Older at its former place.
    ASSERT_TRUE(SpinUntil([&] {
        std::unique_ptr<TCommonBookmark> parent;
        bool replaced = false;
        return store.Bookmark_SelectParentBookmark(newer->FID, parent, replaced) && !replaced &&
               parent->FChildren.Count() == 1;
    }));

    TBookmark page;
    page.SetURI(QStringLiteral("https://inner.example/"));
    page.FParentID = rootID;
    TBookmarkFolderSelector selector(store, page);
    selector.AfterConstruction();
    ASSERT_TRUE(selector.RequestFolders());
    ASSERT_TRUE(SpinUntil([&] { return selector.Filled(); }));
    // From here the chain is followed upwards: Inner, then Older, then Newer. Each parent is
    // checked for null before its text is read.
    const QTreeWidgetItem* shownInner = FindFolder(selector.Tree(), QStringLiteral("Inner"));
    ASSERT_NE(shownInner, nullptr) << "the moved folder's subfolder shows";
    ASSERT_NE(shownInner->parent(), nullptr);
    EXPECT_EQ(shownInner->parent()->text(0), QStringLiteral("Older"));
    ASSERT_NE(shownInner->parent()->parent(), nullptr);
    EXPECT_EQ(shownInner->parent()->parent()->text(0), QStringLiteral("Newer"));
    EXPECT_EQ(TBookmarkFolderSelector::FolderIDOf(shownInner), inner->FID);
}

} // namespace
