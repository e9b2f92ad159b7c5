// The news tab and its worker on the program's hub and a real news store: what the user changes
// from the tab's menus and buttons is in the store afterwards.
#include <memory>
#include <vector>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include "app/ProgramStoreThread.h"
#include "broker/hub/DownloadManager.h"
#include "broker/settings/HubSettings.h"
#include "core/MailValueHelpers.h"
#include "mail/lists/MessageEnumerator.h"
#include "news/HubNewsWorkerHub.h"
#include "news/NNTPPanel.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"
#include "support/HubWithStore.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The tab with the error boxes it would show recorded instead.
class TRecordingPanel : public TNNTPPanel {
public:
    // Codes in the order they were raised; a test that expects no trouble checks that this stays
    // empty.
    std::vector<int32_t> Errors;
    // What the user types as a new folder's name.
    QString FolderName;

protected:
    // Recording the code keeps a modal box from stopping the test, which has nobody to close it.
    void ShowError(int32_t aCode) override { Errors.push_back(aCode); }
    // Returning an empty string stands for a user who gave no name.
    QString AskFolderName() override { return FolderName; }
};

// Runs the panel against a store on its own thread, in a temporary folder. Tests prepare data
// through Store(), call Open() to create the panel, act on it, and wait with SpinUntil until its
// tasks are done. They then compare what the panel shows with what the store holds.
class NNTPPanelStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHub.Started);
        ASSERT_TRUE(FData.isValid());
        TStoredPasswordKeys keys;
        // The key file lies in the temporary folder, so a run leaves nothing behind and depends on
        // no earlier one.
        keys.ProtectionKeyFile = FData.filePath(u"key.bin"_s);
        FStore = std::make_unique<TProgramStoreThread<TNNTPDBThread>>(
            FData.filePath(TNNTPDBThread::FileName()), keys);
        // The store opens on its own thread, so it must be ready before the hub is told of it.
        ASSERT_TRUE(SpinUntil([&] { return FStore->Ready(); }));
        // The hub gets a plain pointer; FStore keeps the ownership.
        FHub.Hub->MessageStores().SetNewsStore(&Store());
    }
    // The panel goes first because its work runs through the hub. The hub's pointer is cleared
    // next, since FStore is destroyed before FHub and would leave it dangling.
    void TearDown() override {
        FPanel.reset();
        FHub.Hub->MessageStores().SetNewsStore(nullptr);
    }
    [[nodiscard]] TNNTPDBThread& Store() const { return FStore->Store(); }
    // A folder of the user's with aCount articles; its id.
    int32_t FolderWith(int aCount) {
        // Adding a folder tells only whether it worked, so the id is looked up by name afterwards.
        // Parent 0 is the top level.
        EXPECT_TRUE(Store().AddLocalFolder(0, u"kept"_s));
        std::vector<TNNTPLocalFolderInfo> folders;
        EXPECT_TRUE(Store().GetLocalFolders(folders));
        const auto kept = std::ranges::find(folders, u"kept"_s, &TNNTPLocalFolderInfo::Name);
        // An id of 0 means the folder was not found.
        const int32_t folder = kept != folders.end() ? kept->ID : 0;
        for (int i = 0; i < aCount; ++i) {
            TArticle article;
            EXPECT_TRUE(article.LoadFromBytes("From: a@example.test\r\nSubject: kept " +
                                              QByteArray::number(i) + "\r\n\r\nbody\r\n"));
            // The flags given here are what a freshly listed article shows, as the failed flip
            // test checks.
            EXPECT_TRUE(Store().InsertLocalArticle(article, folder, 0, 0x80, QString()));
        }
        return folder;
    }
    // aWithSettings: the tab reads and keeps its layout in the hub's settings.
    void Open(bool aWithSettings = false) {
        // Replaces the panel of an earlier call. The new one is constructed before the old one is
        // destroyed, so a test that needs the old panel's closing work done first must reset
        // FPanel itself.
        FPanel = std::make_unique<TRecordingPanel>();
        if (aWithSettings)
            FPanel->SetDownloadManager(FHub.Hub.get());
        // The worker hub is set before AfterCreation, after which the panel is expected to fill
        // its tree through it.
        FPanel->SetWorkerHub(std::make_unique<THubNewsWorkerHub>(*FHub.Hub));
        FPanel->resize(1000, 700);
        FPanel->AfterCreation();
        // The tree has two top nodes, and index 1 is the root of the local folders that other
        // helpers rely on. Waiting for the tasks as well keeps start-up work out of a test's own
        // waits.
        ASSERT_TRUE(SpinUntil(
            [&] { return FPanel->SubscriptionTree()->topLevelItemCount() == 2 && !FPanel->Tasks().Any(); }));
    }
    // The flags the store holds for the articles of aFolder, in the list's order.
    [[nodiscard]] std::vector<int32_t> StoredFlags(int32_t aFolder) const {
        // Using the panel's own order makes this vector line up row by row with ShownFlags. It
        // needs an open panel.
        std::vector<TNNTPArticleHeader> headers;
        EXPECT_TRUE(Store().GetLocalArtHeaders(aFolder, FPanel->HeaderOrder(), headers));
        std::vector<int32_t> flags;
        for (const TNNTPArticleHeader& header : headers)
            flags.push_back(header.Flags);
        return flags;
    }
    // The stored folders as "parent/name" (special folders by kind).
    [[nodiscard]] QStringList StoredFolders() const {
        std::vector<TNNTPLocalFolderInfo> folders;
        EXPECT_TRUE(Store().GetLocalFolders(folders));
        QStringList names;
        // A folder named Kept at the top becomes 0/Kept, and one inside folder 7 starts with 7/.
        // Special folders have no name, so their flag takes its place.
        for (const TNNTPLocalFolderInfo& folder : folders)
            names.append(u"%1/%2"_s.arg(folder.ParentID)
                             .arg(folder.Name.isEmpty() ? QString::number(folder.Flag) : folder.Name));
        // Sorted, so comparisons do not depend on the order the store returns.
        names.sort();
        return names;
    }
    // Gives 0 when no folder has the name, which lets tests wait for a folder to appear or vanish.
    [[nodiscard]] int32_t StoredFolderID(const QString& aName) const {
        std::vector<TNNTPLocalFolderInfo> folders;
        EXPECT_TRUE(Store().GetLocalFolders(folders));
        const auto found = std::ranges::find(folders, aName, &TNNTPLocalFolderInfo::Name);
        return found != folders.end() ? found->ID : 0;
    }
    // Climbs the parents of aNode, so a node does not count as lying under itself.
    static bool LiesUnder(const QTreeWidgetItem* aNode, const QTreeWidgetItem* aRoot) {
        for (const QTreeWidgetItem* parent = aNode->parent(); parent != nullptr; parent = parent->parent())
            if (parent == aRoot)
                return true;
        return false;
    }
    // The node of the local folder of that id.
    [[nodiscard]] QTreeWidgetItem* FolderNode(int32_t aID) const {
        // The id alone is not enough, because nodes of the other top branch may carry the same
        // number; only nodes below the local root are considered. Callers look a node up again
        // after each change instead of keeping the pointer.
        for (QTreeWidgetItemIterator it(FPanel->SubscriptionTree()); *it != nullptr; ++it)
            if (LiesUnder(*it, FPanel->SubscriptionTree()->topLevelItem(1)) &&
                (*it)->data(0, Qt::UserRole).toInt() == aID)
                return *it;
        return nullptr;
    }
    // Valid only while a panel is open.
    [[nodiscard]] bool Idle() const { return !FPanel->Tasks().Any(); }
    [[nodiscard]] size_t StoredCount(int32_t aFolder) const {
        std::vector<TNNTPArticleHeader> headers;
        // A read that fails counts as 0, the same as an empty folder.
        return Store().GetLocalArtHeaders(aFolder, 0, headers) ? headers.size() : 0;
    }
    // The flags as the list shows them, which can lag behind the store until the panel's tasks are
    // done.
    [[nodiscard]] std::vector<int32_t> ShownFlags() const {
        std::vector<int32_t> flags;
        for (int row = 0; row < FPanel->HeaderCount(); ++row)
            flags.push_back(static_cast<int32_t>(FPanel->HeaderFlags(row)));
        return flags;
    }

    // Members are destroyed in reverse order: the panel, the store, its folder, the hub and then
    // the lookup lists. A new member should be placed with this in mind.
    const TScopedLookupLists FTables;
    THubWithStore FHub {THubThread::htSignaturesStore};
    QTemporaryDir FData;
    std::unique_ptr<TProgramStoreThread<TNNTPDBThread>> FStore;
    std::unique_ptr<TRecordingPanel> FPanel;
};

// Makes a rule that has a search text, a description and a picture; the field searched is the same
// for each.
TArticlesFlagsCfg Label(const QString& aSearch, const QString& aDescription, int32_t aPicture) {
    TArticlesFlagsCfg label;
    label.Field = 3;
    label.SearchStr = aSearch;
    label.Description = aDescription;
    label.ImageIdx = aPicture;
    return label;
}

TEST_F(NNTPPanelStoreTest, TheHeaderMenuFlipsTheReadMarkAndLabelsOfTheSelectedRowsInTheStore) {
    TArticlesFlagsCfgArray labels;
    InitArticlesFlagsCfgArray(labels);
    labels[2] = Label(u"urgent"_s, u"Urgent"_s, 4);
    // Described but with nothing to look for: not in use, so not offered.
    labels[5] = Label(QString(), u"Unused"_s, 6);
    // Stored before the panel opens, so the check after Open shows that the panel reads the labels
    // at start-up.
    ASSERT_TRUE(Store().SetArtFlags(labels));
    const int32_t folder = FolderWith(3);
    Open();
    EXPECT_EQ(FPanel->Labels()[2].Description, u"Urgent"_s);
    FPanel->OpenFolder(folder);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 3 && !FPanel->Tasks().Any(); }));
    // Without a selection there is no menu.
    FPanel->HeaderList()->SetListSelItem(0, false);
    EXPECT_EQ(FPanel->HeaderMenu(), nullptr);
    FPanel->HeaderList()->SetListSelItem(0, true);
    // Row 1 stays unselected between the two, so a flip that reaches too far shows up in its
    // flags.
    FPanel->HeaderList()->SetListSelItem(2, true);

    struct TCase {
        const char* Item;
        int32_t Bit;
    };
    // A label's place in the array is the shift of its bit and the number in its menu item: label
    // 2 is the first label's bit moved two places, under CustomFlag02MI.
    const TCase cases[] = {{"ReadMI", 0x20}, {"CustomFlag02MI", MessageFlagFirstLabel << 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        const std::vector<int32_t> before = StoredFlags(folder);
        ASSERT_EQ(ShownFlags(), before);
        std::vector<int32_t> after = before;
        // The expected flip is an exclusive or, so doing it twice restores the value: 0x80 becomes
        // 0xA0 with 0x20 and then 0x80 again.
        after[0] ^= c.Bit;
        after[2] ^= c.Bit;
        // Flipped once, it is set on the two selected rows only; flipped again, it is gone.
        for (const std::vector<int32_t>& expected : {after, before}) {
            // The menu is built anew for each flip, and the caller owns it.
            const std::unique_ptr<QMenu> menu = FPanel->HeaderMenu();
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->findChild<QAction*>(QLatin1String(c.Item));
            ASSERT_NE(item, nullptr);
            item->trigger();
            // Both conditions are needed: the tasks must be over and the list must already show
            // the new flags before the store is compared.
            ASSERT_TRUE(SpinUntil([&] { return !FPanel->Tasks().Any() && ShownFlags() == expected; }))
                << ShownFlags().front();
            EXPECT_EQ(StoredFlags(folder), expected);
            // The list was read again with the selection kept.
            EXPECT_TRUE(FPanel->HeaderList()->ListSelItem(0));
            EXPECT_TRUE(FPanel->HeaderList()->ListSelItem(2));
        }
    }
    // Only the labels in use are offered, with their pictures.
    const std::unique_ptr<QMenu> menu = FPanel->HeaderMenu();
    QStringList offered;
    for (const QAction* item : menu->actions()) {
        offered.append(item->objectName());
        if (item->objectName().startsWith(u"CustomFlag"_s))
            EXPECT_FALSE(item->icon().isNull());
    }
    // Label 5 has a description and a picture but no search text, and that is enough to leave it
    // out.
    EXPECT_EQ(offered, (QStringList {u"ReadMI"_s, u"CustomFlag02MI"_s}));
    EXPECT_TRUE(FPanel->Errors.empty());
}

TEST_F(NNTPPanelStoreTest, LabelRulesSavedFromTheTabAreStoredAndOffered) {
    const int32_t folder = FolderWith(1);
    Open();
    TArticlesFlagsCfgArray labels;
    InitArticlesFlagsCfgArray(labels);
    labels[7] = Label(u"kept"_s, u"Kept"_s, 3);
    FPanel->SaveLabels(labels);
    // The panel's own copy is the sign that the save came through; the store is read separately
    // below.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FPanel->Labels()[7].Description == u"Kept"_s; }));
    TArticlesFlagsCfgArray stored;
    ASSERT_TRUE(Store().GetArtFlags(stored));
    // Comparing the whole array also shows that the unused entries were stored unchanged.
    EXPECT_EQ(stored, labels);
    FPanel->OpenFolder(folder);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 1 && Idle(); }));
    FPanel->HeaderList()->SetListSelItem(0, true);
    const std::unique_ptr<QMenu> menu = FPanel->HeaderMenu();
    EXPECT_NE(menu->findChild<QAction*>(u"CustomFlag07MI"_s), nullptr);
}

TEST_F(NNTPPanelStoreTest, SignaturesSavedFromTheTabAreThoseTheTabReadsAgain) {
    Open();
    EXPECT_TRUE(FPanel->Signatures().empty());
    // Neither id is above zero, which marks both signatures as new. The store then assigns
    // positive ids, as checked below.
    FPanel->SaveSignatures({{0, u"work"_s, u"<p>Ann</p>"_s}, {-1, u"home"_s, u"<p>A.</p>"_s}});
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FPanel->Signatures().size() == 2; }));
    TSignatureInfoArray stored = FPanel->Signatures();
    for (const TSignatureInfo& signature : stored)
        EXPECT_GT(signature.id, 0);
    // One removed, the other changed.
    stored[0].deleted = true;
    stored[1].contents = u"<p>Ann B.</p>"_s;
    // The changed text is accompanied by the modified mark, just as the removal above is expressed
    // by a mark and not by dropping the entry.
    stored[1].modified = true;
    // The name is taken from the entry itself, so the test does not assume in which order the two
    // came back.
    const QString kept = stored[1].name;
    FPanel->SaveSignatures(stored);
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FPanel->Signatures().size() == 1; }));
    EXPECT_EQ(FPanel->Signatures()[0].name, kept);
    EXPECT_EQ(FPanel->Signatures()[0].contents, u"<p>Ann B.</p>"_s);
    EXPECT_TRUE(FPanel->Errors.empty());
}

TEST_F(NNTPPanelStoreTest, ALabelFlipTheStoreCannotMakeShowsTheErrorAndLeavesTheTabUsable) {
    const int32_t folder = FolderWith(1);
    Open();
    FPanel->OpenFolder(folder);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 1 && !FPanel->Tasks().Any(); }));
    FPanel->HeaderList()->SetListSelItem(0, true);
    // Taken away only after the list was read, so the flip is the step that fails.
    FHub.Hub->MessageStores().SetNewsStore(nullptr);
    FPanel->ToggleHeaderFlag(0x7FFFFFFF);
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->Errors.empty() && !FPanel->Tasks().Any(); }));
    // Exactly one error is expected; a second report of the same failure would break this.
    EXPECT_EQ(FPanel->Errors, std::vector<int32_t> {23});
    // The row keeps its old flags, so the list does not show a change that was not stored.
    EXPECT_EQ(ShownFlags(), std::vector<int32_t> {0x80});
}

TEST_F(NNTPPanelStoreTest, FoldersAreAddedRenamedAndRemovedFromTheTreeIntoTheStore) {
    Open();
    // The folders a new store has by itself, used as the baseline for the comparisons below.
    const QStringList special = StoredFolders();
    const int32_t trash = Store().GetFolderID(TNNTPDBThread::FolderTrash);
    QTreeWidget* tree = FPanel->SubscriptionTree();
    // A new folder at the top, asked from the Local folders root; none without a name.
    tree->setCurrentItem(tree->topLevelItem(1));
    FPanel->FolderName.clear();
    FPanel->AddFolder();
    // Without a name no task may be started, so this holds at once and needs no wait.
    EXPECT_TRUE(Idle());
    FPanel->FolderName = u"Kept"_s;
    FPanel->AddFolder();
    // The store and the tree are both waited for, since the next step selects the new node.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FolderNode(StoredFolderID(u"Kept"_s)) != nullptr; }));
    const int32_t kept = StoredFolderID(u"Kept"_s);
    // One inside it.
    tree->setCurrentItem(FolderNode(kept));
    FPanel->FolderName = u"Inner"_s;
    FPanel->AddFolder();
    ASSERT_TRUE(SpinUntil([&] { return Idle() && StoredFolderID(u"Inner"_s) > 0; }));
    // The inner folder is listed under its parent's id, which shows that the selected node became
    // the parent.
    QStringList expected = special + QStringList {u"0/Kept"_s, u"%1/Inner"_s.arg(kept)};
    expected.sort();
    EXPECT_EQ(StoredFolders(), expected);
    // Renamed by editing its node; an empty name gives the stored one back.
    FolderNode(kept)->setText(0, u"Saved"_s);
    // The id must stay the same: a rename changes the folder and does not replace it.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && StoredFolderID(u"Saved"_s) == kept; }));
    FolderNode(kept)->setText(0, u"  "_s);
    // A name of blanks counts as empty, so the node's text returns to the stored name.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FolderNode(kept)->text(0) == u"Saved"_s; }));
    EXPECT_EQ(StoredFolderID(u"Saved"_s), kept);
    // Removed: first into the trash, then, from there, for good with what it holds.
    tree->setCurrentItem(FolderNode(kept));
    FPanel->RemoveFolder();
    // The first removal only changes the parent, and the folder keeps its id under the trash node.
    ASSERT_TRUE(SpinUntil([&] {
        return Idle() && FolderNode(kept) != nullptr && FolderNode(kept)->parent() == FolderNode(trash);
    }));
    tree->setCurrentItem(FolderNode(kept));
    FPanel->RemoveFolder();
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FolderNode(kept) == nullptr; }));
    // Back at the baseline, so the inner folder went together with the one that held it.
    EXPECT_EQ(StoredFolders(), special);
    EXPECT_TRUE(FPanel->Errors.empty());
}

TEST_F(NNTPPanelStoreTest, AFolderDraggedInTheTreeMovesButNeverBelowItself) {
    // Both folders exist before the panel opens and must therefore be in the tree it first reads.
    ASSERT_TRUE(Store().AddLocalFolder(0, u"Kept"_s));
    const int32_t kept = StoredFolderID(u"Kept"_s);
    ASSERT_TRUE(Store().AddLocalFolder(kept, u"Inner"_s));
    const int32_t inner = StoredFolderID(u"Inner"_s);
    const int32_t sent = Store().GetFolderID(TNNTPDBThread::FolderSent);
    Open();
    ASSERT_TRUE(SpinUntil([&] { return FolderNode(inner) != nullptr; }));
    // Onto itself, below itself, where it is already, and a special folder moved: all refused.
    EXPECT_FALSE(FPanel->MoveFolder(kept, kept));
    // Moving a folder below its own child would cut both off from the root in a loop.
    EXPECT_FALSE(FPanel->MoveFolder(kept, inner));
    EXPECT_FALSE(FPanel->MoveFolder(inner, kept));
    EXPECT_FALSE(FPanel->MoveFolder(sent, kept));
    // A refused move is decided at once and must leave no task behind.
    EXPECT_TRUE(Idle());
    // To the top level, then the former parent below it.
    EXPECT_TRUE(FPanel->MoveFolder(inner, 0));
    ASSERT_TRUE(SpinUntil([&] {
        return Idle() && FolderNode(inner)->parent() == FPanel->SubscriptionTree()->topLevelItem(1);
    }));
    // The same move was refused above; it is allowed now because the inner folder has left its
    // former parent.
    EXPECT_TRUE(FPanel->MoveFolder(kept, inner));
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FolderNode(kept)->parent() == FolderNode(inner); }));
    QStringList expected = StoredFolders();
    EXPECT_TRUE(expected.contains(u"0/Inner"_s));
    // The whole chain is checked in the store too: Inner at the top, Kept inside it.
    EXPECT_TRUE(expected.contains(u"%1/Kept"_s.arg(inner)));
    EXPECT_TRUE(FPanel->Errors.empty());
}

TEST_F(NNTPPanelStoreTest, TheDateColumnTheUserSizedIsKeptForTheNextTab) {
    // A known starting width, so the check after Open shows that the panel read the setting.
    ASSERT_TRUE(FHub.Hub->Settings().SetValue(u"NNTPEnumeratorDateWidth", TSettingValue(90)));
    Open(true);
    TMessageEnumerator* list = FPanel->HeaderList();
    EXPECT_EQ(list->DateWidth(), 90);
    // Widens the section as a drag by the user would, by 40 pixels from its present size.
    list->Header()->resizeSection(1, list->Header()->sectionSize(1) + 40);
    const int sized = list->DateWidth();
    EXPECT_GT(sized, 90);
    // The settings are read only after the panel is gone, and the next panel is opened after that,
    // so it starts from the stored width.
    FPanel.reset();
    EXPECT_EQ(FHub.Hub->Settings().Values().NNTPEnumeratorDateWidth, sized);
    Open(true);
    EXPECT_EQ(FPanel->HeaderList()->DateWidth(), sized);
}

TEST_F(NNTPPanelStoreTest, LocalArticlesMoveBetweenFoldersAndGoToTheTrashThenForGood) {
    const int32_t from = FolderWith(3);
    ASSERT_TRUE(Store().AddLocalFolder(0, u"other"_s));
    const int32_t to = StoredFolderID(u"other"_s);
    const int32_t trash = Store().GetFolderID(TNNTPDBThread::FolderTrash);
    Open();
    FPanel->OpenFolder(from);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 3 && Idle(); }));
    FPanel->HeaderList()->SetListSelItem(0, true);
    FPanel->HeaderList()->SetListSelItem(1, true);
    // Not into the folder they are in.
    EXPECT_FALSE(FPanel->MoveSelectionTo(from));
    ASSERT_TRUE(FPanel->MoveSelectionTo(to));
    // Two of the three rows leave, so one remains once the list was read again.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FPanel->HeaderCount() == 1; }));
    EXPECT_EQ(StoredCount(from), 1u);
    EXPECT_EQ(StoredCount(to), 2u);
    // Deleted from a folder: into the trash; deleted in the trash: gone.
    FPanel->HeaderList()->SetListSelItem(0, true);
    // The remaining article has become row 0, and it had to be selected again before deleting.
    FPanel->DeleteArticles();
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FPanel->HeaderCount() == 0; }));
    EXPECT_EQ(StoredCount(trash), 1u);
    FPanel->OpenFolder(trash);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->HeaderCount() == 1 && Idle(); }));
    FPanel->HeaderList()->SetListSelItem(0, true);
    FPanel->DeleteArticles();
    ASSERT_TRUE(SpinUntil([&] { return Idle() && FPanel->HeaderCount() == 0; }));
    EXPECT_EQ(StoredCount(trash), 0u);
    // Emptying the trash takes its folders with their articles too.
    ASSERT_TRUE(Store().TrashLocalFolder(to));
    FPanel->EmptyTrash();
    // This folder still holds the two articles moved earlier, so emptying has to deal with a
    // folder that is not empty.
    ASSERT_TRUE(SpinUntil([&] { return Idle() && StoredFolderID(u"other"_s) == 0; }));
    EXPECT_EQ(StoredCount(to), 0u);
    EXPECT_TRUE(FPanel->Errors.empty());
}

TEST_F(NNTPPanelStoreTest, ANewsgroupsArticlesAreCopiedIntoAFolderOnlyAllTogether) {
    // The order matters: the server is stored first, then its newsgroup, then the headers of the
    // group, and an article's text last.
    ASSERT_GT(Store().StoreServer(u"news.example.test"_s, 119, {}, {}), 0);
    std::vector<TNewsgroupInfo> groups(1);
    groups[0].FNewsgroup = u"test.one"_s;
    ASSERT_TRUE(Store().UpdateServerDate(u"news.example.test"_s, 0, groups));
    const int32_t group = Store().FindNewsgroup(u"news.example.test"_s, u"test.one"_s);
    std::vector<TNNTPArticleHeader> headers(2);
    for (int i = 0; i < 2; ++i) {
        headers[i].Number = i + 1;
        headers[i].MessageID = u"<%1@example.test>"_s.arg(i + 1);
        headers[i].Subject = u"article %1"_s.arg(i + 1);
        // Both headers are marked as used, so the two entries differ in whether their text is
        // stored and not in this mark.
        headers[i].Used = true;
    }
    ASSERT_TRUE(Store().StoreHeaders(group, headers, 0, 1, 0));
    TArticle article;
    ASSERT_TRUE(
        article.LoadFromBytes("From: a@example.test\r\nSubject: article 1\r\nMessage-ID: <1@example.test>"
                              "\r\n\r\nbody\r\n"));
    // Only the first article gets its text.
    ASSERT_TRUE(Store().StoreArticle(group, u"<1@example.test>"_s, article, 0xA0));
    const int32_t folder = FolderWith(0);
    // The worker hub is called directly and no panel is opened, so the result is there when the
    // call returns.
    THubNewsWorkerHub hub(*FHub.Hub);
    // The second article is only a header: nothing is copied.
    EXPECT_FALSE(hub.CopyToFolder(group, {u"<1@example.test>"_s, u"<2@example.test>"_s}, folder));
    // Article 1 could have been copied alone, so an empty folder shows that the call did not stop
    // halfway.
    EXPECT_EQ(StoredCount(folder), 0u);
    ASSERT_TRUE(hub.CopyToFolder(group, {u"<1@example.test>"_s}, folder));
    std::vector<TNNTPArticleHeader> copied;
    // Read with order 0, as there is no panel whose order could be used.
    ASSERT_TRUE(Store().GetLocalArtHeaders(folder, 0, copied));
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].Subject, u"article 1"_s);
    // The newsgroup keeps its article.
    TArticle kept;
    EXPECT_TRUE(Store().GetArticle(group, u"<1@example.test>"_s, kept));
}

} // namespace
