/*
 * Tests the remote and local folder explorers, the check on which files may be opened, and the
 * transfer queue's texts and cancelling. The remote explorer has no server behind it: its Request
 * signal is recorded, and the tests play the server by calling ResultAvailable with an ID. The
 * local one works on temporary folders from a thread of its own, so an action is followed by a
 * wait for the Idle status before the disk or the list is looked at. Buttons and texts are looked
 * up by number in the global translations, which the tests share.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <QMenu>

#include <gtest/gtest.h>

#include "ftp/TransferQueueView.h"
#include "ftp/explorer/FileEnumerator.h"
#include "ftp/explorer/LocalDirectoryExplorer.h"
#include "ftp/explorer/RemoteDirectoryExplorer.h"
#include "i18n/TranslationsEx.h"
#include "support/SpinUntil.h"

namespace {

// True only when the file opened and took the whole content. The file is closed as the function
// returns, so the caller finds it complete on disk.
bool Write(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size();
}

std::unique_ptr<TFileInfoNode> Entry(const char* aName, bool aFolder, int64_t aSize = 0) {
    auto entry = std::make_unique<TFileInfoNode>();
    entry->Name = QString::fromUtf8(aName);
    entry->Attr = aFolder ? TFileInfoNode::Folder : TFileInfoNode::PlainFile;
    entry->Size = aSize;
    return entry;
}

// Searches the whole tree and returns the first hit, so a test should look for a name that occurs
// once. The tree owns the item; the pointer is not to be kept across a new listing.
QTreeWidgetItem* TreeItem(QTreeWidget* aTree, const QString& aName) {
    const QList<QTreeWidgetItem*> found = aTree->findItems(aName, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Needs at least one row, because the first becomes the current one.
void SelectRows(TFileEnumerator* aList, const QList<int>& aRows) {
    aList->selectionModel()->clear();
    for (const int row : aRows)
        aList->selectionModel()->select(aList->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The current row is set last and with NoUpdate, which leaves the selection just made as it
    // is. Clearing had dropped the current row as well.
    aList->selectionModel()->setCurrentIndex(aList->model()->index(aRows.first(), 0),
                                             QItemSelectionModel::NoUpdate);
}

// The remote explorer with its requests recorded.
class RemoteExplorer : public ::testing::Test {
protected:
    void SetUp() override {
        // Connected before AfterCreation, so that a request made during set-up would be recorded
        // too.
        QObject::connect(&Explorer, &TRemoteDirectoryExplorer::Request, &Explorer,
                         [this](uint32_t aID, const QString& aPath, bool) {
                             Requests.append({aID, aPath});
                         });
        Explorer.AfterCreation();
    }
    // Connects and answers the root's listing with pub/, b.txt and a.txt.
    void ConnectWithRoot() {
        // The steps follow a real session: name the server, connect, choose the root, ask for its
        // listing. The answer then carries 0, the ID under which the root was requested; another
        // ID would be ignored.
        Explorer.SetServer(QStringLiteral("test (localhost)"));
        Explorer.SetConnected(true);
        Explorer.SelectRootNode();
        Explorer.ClickFolders();
        TFileInfoNodes entries;
        entries.push_back(Entry("pub", true));
        entries.push_back(Entry("b.txt", false, 20));
        entries.push_back(Entry("a.txt", false, 10));
        Explorer.ResultAvailable(0, true, entries);
    }
    // Finds a button by its hint in the language now set, and gives null if none has it. After a
    // language change a button is found again only once its hint has been updated.
    [[nodiscard]] QToolButton* Button(int32_t aHint) const {
        for (QToolButton* button : Explorer.findChildren<QToolButton*>())
            if (button->toolTip() == GlobalTranslations().GetItem(aHint))
                return button;
        return nullptr;
    }

    TRemoteDirectoryExplorer Explorer;
    // ID and path of the requests in the order they were made; the signal's third argument is
    // dropped.
    QList<std::pair<uint32_t, QString>> Requests;
};

TEST_F(RemoteExplorer, BeforeAConnectionOnlyConnectAndItsNeighboursWork) {
    EXPECT_TRUE(Button(1138)->isEnabled());
    EXPECT_TRUE(Button(118)->isEnabled());
    EXPECT_TRUE(Button(1155)->isEnabled());
    // The number is printed on failure, since the loop would otherwise not tell which button was
    // enabled.
    for (const int32_t hint : {1186, 1156, 1157, 1162, 1187, 1188})
        EXPECT_FALSE(Button(hint)->isEnabled()) << hint;
    EXPECT_EQ(Explorer.RootInfoNodeName(), GlobalTranslations().GetItem(125));
}

TEST_F(RemoteExplorer, RootListingFillsTreeAndList) {
    ConnectWithRoot();
    // Choosing the root and clicking the folders button together make one request, not two.
    ASSERT_EQ(Requests.size(), 1);
    EXPECT_EQ(Requests[0], std::make_pair(0U, QStringLiteral("/")));
    EXPECT_EQ(Explorer.Status(), TDirectoryExplorer::Idle);
    ASSERT_NE(TreeItem(Explorer.FolderTree(), QStringLiteral("pub")), nullptr);
    TFileEnumerator* list = Explorer.FileList();
    // Three entries were sent but the list has two rows: pub is a folder and goes to the tree. The
    // files are sorted by name, although b.txt was delivered before a.txt.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("a.txt"));
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), TFileListModel::SizeText(20));
    // Sorting by size downwards puts b.txt first.
    list->ToggleHeaderOrder(1);
    // The first call sorts by size upwards, a.txt with 10 before b.txt with 20; this second one on
    // the same column turns the order round.
    list->ToggleHeaderOrder(1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("b.txt"));

    // The selection is made in the sorted view and comes back in the order shown, so b.txt is
    // first and the 10 bytes of a.txt second.
    SelectRows(list, {0, 1});
    TSelectedFileInfoArray items;
    ASSERT_TRUE(Explorer.GetSelectedFileInfoArray(items));
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].Name, QStringLiteral("b.txt"));
    EXPECT_EQ(items[0].SrcPath, QStringLiteral("/")) << "no doubled separator at the root";
    EXPECT_EQ(items[1].Size, 10);
}

TEST_F(RemoteExplorer, AnswerForAFolderLeftMeanwhileIsIgnored) {
    ConnectWithRoot();
    QTreeWidgetItem* pub = TreeItem(Explorer.FolderTree(), QStringLiteral("pub"));
    // Making a folder current is enough to request it; no button is clicked.
    Explorer.FolderTree()->setCurrentItem(pub);
    ASSERT_EQ(Requests.size(), 2);
    EXPECT_EQ(Requests[1].second, QStringLiteral("/pub"));
    EXPECT_EQ(Explorer.Status(), TDirectoryExplorer::Waiting);
    // The tree is locked while an answer is awaited, so no second folder can be chosen there
    // meanwhile.
    EXPECT_FALSE(Explorer.FolderTree()->isEnabled());
    TFileInfoNodes stale;
    stale.push_back(Entry("stale.txt", false));
    // An ID 100 above the pending one stands for a late answer to some other folder. It must
    // neither fill the list nor end the waiting, which the matching answer below does.
    Explorer.ResultAvailable(Requests[1].first + 100, true, stale);
    EXPECT_EQ(Explorer.Status(), TDirectoryExplorer::Waiting);
    TFileInfoNodes inner;
    inner.push_back(Entry("linux", true));
    // The size does not fit in 32 bits: cut to them, 5000000000 would become 705032704.
    inner.push_back(Entry("x.iso", false, 5000000000LL));
    Explorer.ResultAvailable(Requests[1].first, true, inner);
    EXPECT_EQ(Explorer.Status(), TDirectoryExplorer::Idle);
    EXPECT_EQ(Explorer.FileList()->model()->rowCount(), 1);
    Explorer.FileList()->setCurrentIndex(Explorer.FileList()->model()->index(0, 0));
    EXPECT_EQ(Explorer.SelectedFileSize(), 5000000000LL);
    EXPECT_EQ(Explorer.SelectedFilePath(), QStringLiteral("/pub/x.iso"));
}

TEST_F(RemoteExplorer, BusyTabKeepsManagementButtonsWaiting) {
    ConnectWithRoot();
    EXPECT_TRUE(Button(1186)->isEnabled());
    EXPECT_TRUE(Button(1156)->isEnabled());
    // A busy tab disables the two management buttons but leaves the tree and button 1138 usable,
    // unlike the wait for a listing, which locks the tree.
    Explorer.SetBusyParent(true);
    EXPECT_FALSE(Button(1186)->isEnabled());
    EXPECT_FALSE(Button(1156)->isEnabled());
    EXPECT_TRUE(Button(1138)->isEnabled());
    EXPECT_TRUE(Explorer.FolderTree()->isEnabled());
    // Disconnecting also takes back the busy state set above and empties the tree, so a new
    // connection starts clean.
    Explorer.SetConnected(false);
    EXPECT_FALSE(Explorer.Connected());
    EXPECT_FALSE(Explorer.BusyParent());
    EXPECT_EQ(Explorer.FolderTree()->topLevelItemCount(), 0);
}

TEST_F(RemoteExplorer, TextsFollowTheLanguage) {
    const QString englishHint = Button(1186)->toolTip();
    GlobalTranslations().DefaultFrenchValues();
    const QString frenchHint = GlobalTranslations().GetItem(1186);
    const QString frenchCaption = GlobalTranslations().GetItem(122);
    Explorer.UpdateTranslation();
    // Button searches by the French hint here, so null means that the hint was not updated. The
    // null check has to come first.
    const bool changed = Button(1186) != nullptr && Button(1186)->toolTip() == frenchHint;
    const QString caption = Explorer.FileList()->model()->headerData(0, Qt::Horizontal).toString();
    // English is restored before the first check. The translations are global and a failing ASSERT
    // leaves the test at once, so checking earlier could leave French set for the tests that
    // follow.
    GlobalTranslations().DefaultEnglishValues();
    ASSERT_NE(englishHint, frenchHint);
    EXPECT_TRUE(changed);
    EXPECT_EQ(caption, frenchCaption);
}

TEST_F(RemoteExplorer, MenuItemsKeepTheirOwnTextsThroughLanguageChanges) {
    const auto shown = [&] {
        QStringList texts;
        for (const QMenu* menu : Explorer.findChildren<QMenu*>())
            for (const QAction* action : menu->actions())
                texts.append(action->text());
        // Sorted on both sides, so the order in which the menus are found does not matter, while a
        // missing, doubled or foreign text still does.
        texts.sort();
        return texts;
    };
    QStringList expected;
    for (const int32_t text : {465, 466, 467, 468, 469, 470})
        expected.append(GlobalTranslations().GetItem(text));
    expected.sort();
    // Repeated because an update that looks up texts from what an earlier update left behind could
    // pass once and go wrong the next time.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Explorer.UpdateTranslation();
        EXPECT_EQ(shown(), expected);
    }
}

TEST_F(RemoteExplorer, ResetDirectoriesRequestsTheRootAgain) {
    ConnectWithRoot();
    Explorer.ResetDirectories();
    // One request came from connecting and the second from the reset, again with the root's ID 0.
    ASSERT_EQ(Requests.size(), 2);
    EXPECT_EQ(Requests.back(), std::make_pair(0U, QStringLiteral("/")));
}

TEST(DirectoryExplorer, PathNodesOfAStartFolder) {
    TRemoteDirectoryExplorer explorer;
    explorer.AfterCreation();
    EXPECT_EQ(explorer.AddPathInfoNode(QString()), TFileInfoNode::NoID);
    // Two nodes are made, pub as 1 and linux as 2; the slash at the end adds no nameless third. An
    // empty path makes none and gives NoID.
    const uint32_t linux = explorer.AddPathInfoNode(QStringLiteral("/pub/linux/"));
    EXPECT_EQ(linux, 2U);
    // The nodes exist apart from the tree at first. The tree is filled from them before one can be
    // selected in it.
    explorer.FillTreeWithFileInfo();
    explorer.SelectFolder(linux);
    EXPECT_EQ(explorer.SelectedFolderPath(), QStringLiteral("/pub/linux"));
}

// The local explorer with the questions answered by the test and the boxes recorded.
class TTestLocalExplorer : public TLocalDirectoryExplorer {
public:
    using TLocalDirectoryExplorer::TLocalDirectoryExplorer;
    // Given to whatever name question comes next and kept until changed, so a test sets it before
    // the click. Yes-or-no questions are answered with yes, which lets deletions go ahead.
    QString Answer;
    int ExistingNameBoxes = 0;
    QStringList Errors;
    using TDirectoryExplorer::FAddFolderBtn;
    using TDirectoryExplorer::FDeleteFileBtn;
    using TDirectoryExplorer::FDeleteFolderBtn;
    using TDirectoryExplorer::FRenameFileBtn;

protected:
    QString AskName(int32_t, int32_t, const QString&) override { return Answer; }
    bool AskYesNo(int32_t, int32_t) override { return true; }
    void ShowExistingName() override { ++ExistingNameBoxes; }
    void ShowError(int32_t aText, const QString& aDetail) override {
        // Stored as text number, space, detail. Tests compare the start with the space included,
        // so "181 " does not match a longer number.
        Errors.append(QString::number(aText) + u' ' + aDetail);
    }
};

class LocalExplorer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(Work.path()).mkdir(QStringLiteral("start")));
        Start = Work.filePath(QStringLiteral("start"));
        ASSERT_TRUE(Write(Start + QStringLiteral("/a.txt"), "a"));
        ASSERT_TRUE(Write(Start + QStringLiteral("/b.txt"), "b"));
        ASSERT_TRUE(QDir(Start).mkdir(QStringLiteral("sub")));
        // The trash lies in a temporary folder as well, so the deletions in these tests leave the
        // user's own trash alone.
        Explorer = std::make_unique<TTestLocalExplorer>(nullptr,
                                                        TTrash(TrashHome.filePath(QStringLiteral("Trash"))));
        Explorer->SetStartFolder(Start);
        Explorer->AfterCreation();
        // AfterCreation must have settled before the click asks for the listing; the second wait
        // is for that listing. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(SpinUntil([&] { return Explorer->Status() == TDirectoryExplorer::Idle; }));
        Explorer->ClickFolders();
        ASSERT_TRUE(Idle());
    }
    [[nodiscard]] bool Idle() const {
        // False means the wait ran out, so the result has to be asserted; going on would look at a
        // half-finished action.
        return SpinUntil([&] { return Explorer->Status() == TDirectoryExplorer::Idle; });
    }
    // Names in the order shown, so comparing with a list checks the sorting too.
    [[nodiscard]] QStringList Rows() const {
        QStringList names;
        for (int row = 0; row < Explorer->FileList()->model()->rowCount(); ++row)
            names.append(Explorer->FileList()->model()->index(row, 0).data().toString());
        return names;
    }
    void FocusFile(const QString& aName) {
        const int row = static_cast<int>(Rows().indexOf(aName));
        // An unknown name gives -1. ASSERT leaves just this helper, so the calling test is marked
        // as failed but continues.
        ASSERT_GE(row, 0);
        SelectRows(Explorer->FileList(), {row});
    }

    QTemporaryDir Work;
    QTemporaryDir TrashHome;
    QString Start;
    // Declared last and so destroyed first, before the temporary folders are removed from under
    // it.
    std::unique_ptr<TTestLocalExplorer> Explorer;
};

TEST_F(LocalExplorer, StartFolderIsListed) {
    EXPECT_EQ(Explorer->SelectedFolderPath(), Start);
    EXPECT_EQ(Rows(), (QStringList {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_NE(TreeItem(Explorer->FolderTree(), QStringLiteral("sub")), nullptr);
}

TEST_F(LocalExplorer, ListingTheParentKeepsOneEntryOfTheStartFolder) {
    QTreeWidgetItem* start = Explorer->FolderTree()->currentItem();
    ASSERT_NE(start, nullptr);
    // The start folder entered the tree by its path, before its parent was ever listed. The
    // parent's listing names it once more, and the two must become one item.
    Explorer->FolderTree()->setCurrentItem(start->parent());
    ASSERT_TRUE(Idle());
    const QList<QTreeWidgetItem*> found =
        Explorer->FolderTree()->findItems(QStringLiteral("start"), Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1);
}

TEST_F(LocalExplorer, FolderAndFileActionsReachTheDisk) {
    Explorer->Answer = QStringLiteral("made");
    // The click asks for a name, gets Answer, makes the folder on disk and updates the tree; the
    // wait covers this.
    Explorer->FAddFolderBtn->click();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(QFileInfo(Start + QStringLiteral("/made")).isDir());
    EXPECT_NE(TreeItem(Explorer->FolderTree(), QStringLiteral("made")), nullptr);

    FocusFile(QStringLiteral("a.txt"));
    Explorer->Answer = QStringLiteral("B.TXT");
    // b.txt is in the list, so B.TXT is refused without touching the disk. That happens within the
    // click, which is why no wait follows.
    Explorer->FRenameFileBtn->click();
    EXPECT_EQ(Explorer->ExistingNameBoxes, 1) << "a name in use, letter case aside, is refused at once";
    Explorer->Answer = QStringLiteral("c.txt");
    Explorer->FRenameFileBtn->click();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(QFile::exists(Start + QStringLiteral("/c.txt")));
    EXPECT_EQ(Rows(), (QStringList {QStringLiteral("b.txt"), QStringLiteral("c.txt")}));

    FocusFile(QStringLiteral("b.txt"));
    Explorer->FDeleteFileBtn->click();
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(QFile::exists(Start + QStringLiteral("/b.txt")));
    // The trash keeps the file itself under files and a record with the ending .trashinfo under
    // info, as the desktop trash standard lays down. Both must be there.
    EXPECT_TRUE(QFile::exists(TrashHome.filePath(QStringLiteral("Trash/files/b.txt"))));
    EXPECT_TRUE(QFile::exists(TrashHome.filePath(QStringLiteral("Trash/info/b.txt.trashinfo"))));
    EXPECT_EQ(Rows(), QStringList {QStringLiteral("c.txt")});
    EXPECT_TRUE(Explorer->Errors.isEmpty()) << Explorer->Errors.join(u'\n').toStdString();
}

TEST_F(LocalExplorer, RenameOntoAFileMadeMeanwhileReplacesNothing) {
    // Written after the listing, so the list does not know late.txt and the check for names in use
    // lets it through. The refusal has to come from the renaming on disk.
    ASSERT_TRUE(Write(Start + QStringLiteral("/late.txt"), "late"));
    FocusFile(QStringLiteral("a.txt"));
    Explorer->Answer = QStringLiteral("late.txt");
    Explorer->FRenameFileBtn->click();
    ASSERT_TRUE(Idle());
    ASSERT_EQ(Explorer->Errors.size(), 1);
    EXPECT_TRUE(Explorer->Errors[0].startsWith(QStringLiteral("181 ")));
    QFile late(Start + QStringLiteral("/late.txt"));
    ASSERT_TRUE(late.open(QIODevice::ReadOnly));
    // The content shows that late.txt was not overwritten, and the last check that a.txt did not
    // get lost on the way.
    EXPECT_EQ(late.readAll(), "late");
    EXPECT_TRUE(QFile::exists(Start + QStringLiteral("/a.txt")));
}

TEST_F(LocalExplorer, DeletionThatFailsInPartSaysSo) {
    SelectRows(Explorer->FileList(), {0, 1});
    // a.txt goes behind the list's back: its deletion fails, b.txt's succeeds.
    ASSERT_TRUE(QFile::remove(Start + QStringLiteral("/a.txt")));
    Explorer->FDeleteFileBtn->click();
    ASSERT_TRUE(Idle());
    // Two files were to be deleted and one failed: that makes one message, which names the file
    // left over, and the other file still reaches the trash.
    ASSERT_EQ(Explorer->Errors.size(), 1);
    EXPECT_TRUE(Explorer->Errors[0].startsWith(QStringLiteral("179 "))) << Explorer->Errors[0].toStdString();
    EXPECT_TRUE(Explorer->Errors[0].contains(QStringLiteral("a.txt")));
    EXPECT_TRUE(QFile::exists(TrashHome.filePath(QStringLiteral("Trash/files/b.txt"))));
    EXPECT_TRUE(Rows().isEmpty()) << "the folder is read again";
}

TEST_F(LocalExplorer, DeletedFolderGoesToTheTrash) {
    QTreeWidgetItem* sub = TreeItem(Explorer->FolderTree(), QStringLiteral("sub"));
    ASSERT_NE(sub, nullptr);
    // The button deletes the current folder, so sub is selected first. Selecting it starts a
    // listing, which must end before the click.
    Explorer->FolderTree()->setCurrentItem(sub);
    ASSERT_TRUE(Idle());
    Explorer->FDeleteFolderBtn->click();
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(QFileInfo::exists(Start + QStringLiteral("/sub")));
    EXPECT_TRUE(QFileInfo(TrashHome.filePath(QStringLiteral("Trash/files/sub"))).isDir());
    EXPECT_EQ(TreeItem(Explorer->FolderTree(), QStringLiteral("sub")), nullptr);
}

TEST(LocalExplorerLarge, HundredThousandFilesListOffTheWindowThread) {
    QTemporaryDir work;
    const QString big = work.filePath(QStringLiteral("big"));
    ASSERT_TRUE(QDir().mkpath(big));
    // The folder is held open so that openat can make the files relative to it, without walking
    // the whole path 100000 times.
    const int dir = open(QFile::encodeName(big).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    for (int i = 0; i < 100000; ++i) {
        const int fd =
            openat(dir, QByteArray("f" + QByteArray::number(i)).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // Closed within the loop; kept open, the files would soon exceed the limit on descriptors
        // for a process.
        close(fd);
    }
    close(dir);
    QTemporaryDir trash;
    TLocalDirectoryExplorer explorer(nullptr, TTrash(trash.path()));
    explorer.SetStartFolder(big);
    explorer.AfterCreation();
    ASSERT_TRUE(SpinUntil([&] { return explorer.Status() == TDirectoryExplorer::Idle; }));
    explorer.ClickFolders();
    // The request returns at once; the reading happens on the explorer's thread.
    EXPECT_EQ(explorer.Status(), TDirectoryExplorer::Waiting);
    // No row may appear yet: the answer is taken in by the window thread, which has not returned
    // to its events since the click.
    EXPECT_EQ(explorer.FileList()->model()->rowCount(), 0);
    // A listing of this size gets a far longer limit than the default used above.
    ASSERT_TRUE(SpinUntil([&] { return explorer.Status() == TDirectoryExplorer::Idle; }, 120000));
    EXPECT_EQ(explorer.FileList()->model()->rowCount(), 100000);
}

struct TOpenCase {
    const char* Name;
    const char* File;
    QByteArray Content;
    bool Executable;
    bool MayOpen;
};

// Several signs each suffice to refuse a file. tool has harmless content but the executable bit;
// run.sh and prog lack the bit but begin like a script and an ELF program; app.desktop is a
// launcher. The ELF bytes are written as two literals because a hex escape would otherwise take
// the E as a further digit.
const TOpenCase OpenCases[] = {
    {"Text", "notes.txt", "hello", false, true},
    {"Picture", "p.png", "\x89PNG\r\n\x1a\n", false, true},
    {"ExecutableBit", "tool", "data", true, false},
    {"ShellScript", "run.sh", "#!/bin/sh\necho hi\n", false, false},
    {"Launcher", "app.desktop", "[Desktop Entry]\nExec=sh\n", false, false},
    {"ProgramWithoutTheBit", "prog",
     "\x7f"
     "ELF\x02\x01\x01",
     false, false},
};

class LocalOpen : public ::testing::TestWithParam<TOpenCase> {};

TEST_P(LocalOpen, ProgramsAreNotHandedToTheDesktop) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromUtf8(GetParam().File));
    ASSERT_TRUE(Write(path, GetParam().Content));
    if (GetParam().Executable) {
        // The bit is added to the present permissions; setting it alone would take away the right
        // to read the file.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
    }
    EXPECT_EQ(TLocalDirectoryExplorer::MayOpen(path), GetParam().MayOpen);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalOpen, ::testing::ValuesIn(OpenCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TQueueCase {
    const char* Name;
    int32_t Status;
    int64_t Size;
    int64_t WorkCount;
    // Negative means that the transfer has not started, and the item then keeps its default start
    // time.
    int ElapsedMs;
    int Percent;
    const char* Speed;
    const char* Remaining; // a text number when it starts with '#'
};

// Half of 30720 bytes in 10 s is 1536 B/s, shown as 1.50 KiB/s, and the other 15360 bytes need 10
// s more. 3 GiB in an hour makes 873.81 KiB/s with an hour to go, in sizes beyond 32 bits. An
// empty file counts as 0 percent, and where no speed is known yet the remaining time is zero;
// neither may divide by zero.
const TQueueCase QueueCases[] = {
    {"EmptyFile", TTransferFileInfo::Waiting, 0, 0, -1, 0, "", "#132"},
    {"NoTimePassed", TTransferFileInfo::Running, 100, 0, 0, 0, "0 B/s", "00:00:00"},
    {"NothingDoneYet", TTransferFileInfo::Running, 100, 0, 2000, 0, "0.00 B/s", "00:00:00"},
    {"HalfAfterTenSeconds", TTransferFileInfo::Running, 30720, 15360, 10000, 50, "1.50 KiB/s", "00:00:10"},
    {"OverFourGiB", TTransferFileInfo::Running, 6LL << 30, 3LL << 30, 3600000, 50, "873.81 KiB/s",
     "01:00:00"},
    {"Finished", TTransferFileInfo::Finished, 10, 10, 1000, 100, "", "#134"},
    {"Failed", TTransferFileInfo::Failed, 10, 4, 1000, 40, "", "#133"},
    {"Cancelled", TTransferFileInfo::Cancelled, 10, 0, -1, 0, "", "#135"},
};

class TransferQueueTexts : public ::testing::TestWithParam<TQueueCase> {};

TEST_P(TransferQueueTexts, CellsOfARow) {
    const TQueueCase& c = GetParam();
    // Taken once and passed to both texts, so the elapsed time is exactly the row's value however
    // long the test runs.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    TTransferFileInfo item;
    item.Status = c.Status;
    item.Size = c.Size;
    item.WorkCount = c.WorkCount;
    if (c.ElapsedMs >= 0)
        item.StartDT = now.addMSecs(-c.ElapsedMs);
    // Fixes the decimal point, since "1.50" would be "1,50" in some locales. The setting holds for
    // the whole process.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(TTransferQueueModel::Percent(item), c.Percent);
    EXPECT_EQ(TTransferQueueModel::SpeedText(item, now), QString::fromUtf8(c.Speed));
    const QString remaining = QString::fromUtf8(c.Remaining);
    // "#135" is looked up as text 135 in the current language; other values are compared as they
    // stand.
    EXPECT_EQ(TTransferQueueModel::RemainingText(item, now),
              remaining.startsWith(u'#') ? GlobalTranslations().GetItem(remaining.mid(1).toInt())
                                         : remaining);
}

INSTANTIATE_TEST_SUITE_P(Table, TransferQueueTexts, ::testing::ValuesIn(QueueCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(TransferQueueView, CancelStopsOnlyWaitingAndRunningRows) {
    auto batch = std::make_shared<TTransferBatch>();
    TSelectedFileInfoArray items(3);
    for (uint32_t i = 0; i < 3; ++i) {
        items[i].ID = i + 1;
        items[i].Name = QStringLiteral("f%1").arg(i);
    }
    // Set before the batch starts, so this row is already finished when the view first sees it.
    items[2].Status = TTransferFileInfo::Finished;
    static_cast<void>(batch->Start(items));
    TTransferQueueView view(batch);
    view.BatchStarted();
    EXPECT_TRUE(view.Ticking());
    ASSERT_EQ(view.model()->rowCount(), 3);
    // The finished row is selected too. Cancelling must pass over it by its status, not by its
    // absence from the selection.
    view.selectAll();
    view.CancelSelected();
    const auto after = batch->Snapshot();
    EXPECT_EQ(after[0].Status, TTransferFileInfo::Cancelled);
    EXPECT_EQ(after[1].Status, TTransferFileInfo::Cancelled);
    EXPECT_EQ(after[2].Status, TTransferFileInfo::Finished);
    EXPECT_EQ(view.model()->index(0, TTransferQueueModel::RemainingColumn).data().toString(),
              GlobalTranslations().GetItem(135));
    // The batch is emptied before the view is told of the end, and the view must then show no rows
    // and stop ticking.
    batch->Clear();
    view.BatchEnded();
    EXPECT_FALSE(view.Ticking());
    EXPECT_EQ(view.model()->rowCount(), 0);
}

} // namespace
