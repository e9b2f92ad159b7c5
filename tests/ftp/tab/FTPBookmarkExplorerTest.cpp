#include <memory>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "HubWithFTPStore.h"
#include "ftp/tab/FTPBookmarkExplorer.h"
#include "ftp/tab/FTPConnectFrm.h"
#include "storage/FTPBookmark.h"
#include "support/SpinUntil.h"

namespace {

std::unique_ptr<TBookmarkExplorer> NewExplorer(TDownloadManager& aHub) {
    return std::make_unique<TBookmarkExplorer>(std::make_unique<TFTPBookmarkExplorerSource>(aHub));
}

// The row showing aName; nullptr when none does.
QListWidgetItem* RowNamed(const QListWidget* aList, const QString& aName) {
    for (int i = 0; i < aList->count(); ++i)
        if (aList->item(i)->text() == aName)
            return aList->item(i);
    return nullptr;
}

// Loads the folder on show again until aName shows: the store writes new rows on its own thread.
bool ShowsRow(TBookmarkExplorer& aExplorer, const QString& aName) {
    return SpinUntil([&] {
        if (RowNamed(aExplorer.List(), aName) != nullptr)
            return true;
        if (!aExplorer.Waiting())
            aExplorer.Refresh();
        return false;
    });
}

// Runs aAnswer on the modal dialog of type TDialog once it shows.
template <typename TDialog, typename TAnswer> void AnswerDialog(TAnswer aAnswer) {
    QTimer::singleShot(0, [aAnswer] {
        SpinUntil([] { return qobject_cast<TDialog*>(QApplication::activeModalWidget()) != nullptr; });
        if (auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget()))
            aAnswer(*dialog);
    });
}

std::unique_ptr<TFTPBookmark> Site(const QString& aName, int32_t aParentID) {
    auto made = std::make_unique<TFTPBookmark>();
    TFTPBookmark& site = *made;
    site.FName = aName;
    site.FHost = QStringLiteral("ftp.example.org");
    site.FPort = 2121;
    site.FUsername = QStringLiteral("tester");
    site.FPassword = QStringLiteral("secret");
    site.FInitDir = QStringLiteral("/pub");
    site.FUseTLS = 1;
    site.Proxy.Host = QStringLiteral("proxy.example.org");
    site.Proxy.Password = QStringLiteral("proxy secret");
    site.FParentID = aParentID;
    return made;
}

// A site saved in the store comes back from the explorer with every setting, passwords included,
// from the root and from inside a folder.
TEST(FTPBookmarkExplorerTest, HandsSavedSitesOverWithEverySetting) {
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    const int32_t root = hub.Hub->FTPBookmark_RootBookmarkID();
    TFTPBookmark folder;
    folder.FName = QStringLiteral("Work");
    folder.FHost = QStringLiteral("folder");
    folder.FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
    folder.FParentID = root;
    hub.Hub->FTPBookmark_Insert(&folder);
    const std::unique_ptr<TFTPBookmark> site = Site(QStringLiteral("Mirror"), root);
    const TFTPBookmark& atRoot = *site;
    hub.Hub->FTPBookmark_Insert(&atRoot);

    const auto explorer = NewExplorer(*hub.Hub);
    std::vector<std::unique_ptr<TFTPBookmark>> clicked;
    explorer->OnItemClick = [&](const TCommonBookmark& aBookmark) {
        clicked.push_back(std::make_unique<TFTPBookmark>());
        clicked.back()->CopyBookmark(&aBookmark);
    };
    explorer->AfterCreation();
    ASSERT_TRUE(ShowsRow(*explorer, QStringLiteral("Mirror")));
    EXPECT_EQ(explorer->List()->item(0)->text(), QStringLiteral("Add this server to bookmarks"));
    ASSERT_NE(RowNamed(explorer->List(), QStringLiteral("[Work]")), nullptr);

    explorer->ActivateRow(RowNamed(explorer->List(), QStringLiteral("Mirror")));
    ASSERT_EQ(clicked.size(), 1u);
    const TFTPBookmark& got = *clicked.front();
    EXPECT_EQ(got.FHost, atRoot.FHost);
    EXPECT_EQ(got.FPort, 2121);
    EXPECT_EQ(got.FUsername, atRoot.FUsername);
    EXPECT_EQ(got.FPassword, atRoot.FPassword);
    EXPECT_EQ(got.FInitDir, atRoot.FInitDir);
    EXPECT_EQ(got.FUseTLS, 1);
    EXPECT_EQ(got.Proxy.Host, atRoot.Proxy.Host);
    EXPECT_EQ(got.Proxy.Password, atRoot.Proxy.Password);

    // An empty folder opens; once it holds a site, the way up comes first, then the site.
    explorer->ActivateRow(RowNamed(explorer->List(), QStringLiteral("[Work]")));
    ASSERT_TRUE(SpinUntil([&] { return !explorer->Waiting() && explorer->DisplayedFolder()->FID != root; }));
    const int32_t work = explorer->DisplayedFolder()->FID;
    // Empty: only the add row and the way up.
    EXPECT_EQ(explorer->List()->count(), 2);
    const std::unique_ptr<TFTPBookmark> inside = Site(QStringLiteral("Inside"), work);
    hub.Hub->FTPBookmark_Insert(inside.get());
    ASSERT_TRUE(ShowsRow(*explorer, QStringLiteral("Inside")));
    EXPECT_EQ(explorer->List()->item(1)->text(), QStringLiteral(".."));
    explorer->ActivateRow(RowNamed(explorer->List(), QStringLiteral("Inside")));
    ASSERT_EQ(clicked.size(), 2u);
    EXPECT_EQ(clicked.back()->FParentID, work);
    EXPECT_EQ(clicked.back()->FPassword, inside->FPassword);
}

// Editing a site goes through the connect dialog with its name row and reaches the store; a folder
// takes a new name, and a blank one changes nothing.
TEST(FTPBookmarkExplorerTest, EditsSitesInTheConnectDialogAndRenamesFolders) {
    THubWithFTPStore hub;
    ASSERT_TRUE(hub.Started);
    const int32_t root = hub.Hub->FTPBookmark_RootBookmarkID();
    const std::unique_ptr<TFTPBookmark> site = Site(QStringLiteral("Mirror"), root);
    hub.Hub->FTPBookmark_Insert(site.get());
    TFTPBookmark folder;
    folder.FName = QStringLiteral("Work");
    folder.FHost = QStringLiteral("folder");
    folder.FBookmarkType = TCommonBookmark::BOOKMARK_FOLDER;
    folder.FParentID = root;
    hub.Hub->FTPBookmark_Insert(&folder);
    const auto explorer = NewExplorer(*hub.Hub);
    explorer->AfterCreation();
    ASSERT_TRUE(ShowsRow(*explorer, QStringLiteral("[Work]")));
    ASSERT_TRUE(ShowsRow(*explorer, QStringLiteral("Mirror")));

    QString shownHost;
    bool nameShown = false;
    AnswerDialog<TFTPConnectFrm>([&](TFTPConnectFrm& aDialog) {
        shownHost = aDialog.HostEdt()->text();
        nameShown = aDialog.NameEdt()->isVisibleTo(&aDialog);
        aDialog.NameEdt()->setText(QStringLiteral("Renamed mirror"));
        aDialog.OkBtn()->click();
    });
    explorer->EditRow(RowNamed(explorer->List(), QStringLiteral("Mirror")));
    EXPECT_EQ(shownHost, site->FHost);
    EXPECT_TRUE(nameShown);
    ASSERT_TRUE(ShowsRow(*explorer, QStringLiteral("Renamed mirror")));
    EXPECT_EQ(RowNamed(explorer->List(), QStringLiteral("Mirror")), nullptr);

    // A blank name is refused before anything reaches the store.
    TFTPBookmark copy;
    copy.CopyBookmark(explorer->BookmarkOf(RowNamed(explorer->List(), QStringLiteral("[Work]"))));
    for (const char* typed : {"", "   "}) {
        SCOPED_TRACE(typed);
        AnswerDialog<QInputDialog>([typed](QInputDialog& aDialog) {
            aDialog.setTextValue(QString::fromLatin1(typed));
            aDialog.accept();
        });
        EXPECT_FALSE(EditBookmarkFolderName(copy, nullptr));
        EXPECT_EQ(copy.FName, QStringLiteral("Work"));
    }
    AnswerDialog<QInputDialog>([](QInputDialog& aDialog) {
        aDialog.setTextValue(QStringLiteral(" Projects "));
        aDialog.accept();
    });
    explorer->EditRow(RowNamed(explorer->List(), QStringLiteral("[Work]")));
    ASSERT_TRUE(ShowsRow(*explorer, QStringLiteral("[Projects]")));
}

} // namespace
