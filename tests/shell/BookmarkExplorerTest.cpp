// The bookmark explorer shared by the web and IRC tabs: which loaded folder it shows when answers
// cross, where a dropped link goes, the links it reads from drops, and the web kind on a real store.

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "platform/base/Messages.h"
#include "shell/BookmarkExplorer.h"
#include "shell/BookmarkExplorerDock.h"
#include "shell/BookmarkFolderRequests.h"
#include "shell/DroppedBookmark.h"
#include "shell/WebBookmarkExplorerSource.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkMessages.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// A drop as the toolkit delivers it: the drag enters first, which makes the widget the target.
bool DropOn(QWidget* aWidget, QPoint aAt, QMimeData* aData) {
    // Copy and move are both offered, so the widget may accept either.
    QDragEnterEvent enter(aAt, Qt::CopyAction | Qt::MoveAction, aData, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(aWidget, &enter);
    // A target that ignores the enter event gets no drop, so the refusal is final here.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(aAt, Qt::CopyAction | Qt::MoveAction, aData, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(aWidget, &drop);
    return drop.isAccepted();
}

using TAnswer = TBookmarkFolderRequests::TAnswer;

// Each case is a script of steps. A step with Answered 0 calls Ask and keeps the id; any other
// number answers the request with that place in the order. Waiting is checked after both kinds.
TEST(BookmarkFolderRequestsTest, OnlyTheAnswerToTheLastRequestIsShown) {
    struct TStep {
        // The request answered, counted from 1 in the order asked; 0 asks a new one.
        uint32_t Answered;
        bool Loaded;
        // Left empty on the steps that ask, where it is not compared.
        std::optional<TAnswer> Expected;
        bool WaitingAfter;
    };
    // In "B answered first" the answer to request 2 is shown and ends the wait. The late answer to
    // request 1 is then stale and must not start a new wait. A failed old load is stale as well,
    // not Failed, so no error is reported for a folder the user has left.
    const struct {
        const char* Name;
        std::vector<TStep> Steps;
    } cases[] = {
        {"one folder", {{0, false, {}, true}, {1, true, TAnswer::Show, false}}},
        {"folder A then B, answers in order",
         {{0, false, {}, true},
          {0, false, {}, true},
          {1, true, TAnswer::Stale, true},
          {2, true, TAnswer::Show, false}}},
        {"folder A then B, B answered first",
         {{0, false, {}, true},
          {0, false, {}, true},
          {2, true, TAnswer::Show, false},
          {1, true, TAnswer::Stale, false}}},
        {"a failed load ends the wait", {{0, false, {}, true}, {1, false, TAnswer::Failed, false}}},
        {"a failed old load keeps waiting for the new",
         {{0, false, {}, true},
          {0, false, {}, true},
          {1, false, TAnswer::Stale, true},
          {2, true, TAnswer::Show, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBookmarkFolderRequests requests;
        // Holds the ids as Ask returned them, so the table assumes nothing about their values. at
        // throws when a case answers a request that was not made yet.
        std::vector<uint32_t> asked;
        for (const TStep& step : c.Steps) {
            if (step.Answered == 0)
                asked.push_back(requests.Ask());
            else
                EXPECT_EQ(requests.Answer(asked.at(step.Answered - 1), step.Loaded), step.Expected);
            EXPECT_EQ(requests.Waiting(), step.WaitingAfter);
        }
    }
}

TEST(DroppedBookmarkTest, ReadsTheFirstUsableLinkOfEachFormat) {
    // Gives the UTF-16 units in the machine's byte order, two bytes each and without a terminator.
    // QByteArray copies them, so a temporary string may be passed.
    const auto utf16 = [](const QString& aText) {
        return QByteArray(reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2);
    };
    const QString moz = QStringLiteral("text/x-moz-url");
    const QString netscape = QStringLiteral("_NETSCAPE_URL");
    const QString list = QStringLiteral("text/uri-list");
    // A link without a title takes its address as the name, which is the normal result for a
    // uri-list. Script, data and file addresses give no bookmark, and neither does a good address
    // in a format outside the three named above.
    const struct {
        const char* Name;
        QString Format;
        QByteArray Bytes;
        std::optional<TDroppedBookmark> Expected;
    } cases[] = {
        {"moz: address, line feed, title", moz, utf16(QStringLiteral("https://a.example/\nA page")),
         TDroppedBookmark {QStringLiteral("https://a.example/"), QStringLiteral("A page")}},
        {"moz: CR LF and a closing NUL", moz,
         utf16(QStringLiteral("https://a.example/\r\nA page") + QChar(0)),
         TDroppedBookmark {QStringLiteral("https://a.example/"), QStringLiteral("A page")}},
        {"moz: byte-order mark, two links", moz,
         utf16(QChar(0xFEFF) + QStringLiteral("https://a.example/\nA\nhttps://b.example/\nB")),
         TDroppedBookmark {QStringLiteral("https://a.example/"), QStringLiteral("A")}},
        {"moz: no title takes the address", moz, utf16(QStringLiteral("https://a.example/")),
         TDroppedBookmark {QStringLiteral("https://a.example/"), QStringLiteral("https://a.example/")}},
        {"netscape: UTF-8", netscape, QStringLiteral("https://a.example/\nPäge").toUtf8(),
         TDroppedBookmark {QStringLiteral("https://a.example/"), QStringLiteral("Päge")}},
        {"uri-list: comments skipped", list, QByteArray("# from a page\r\nftp://f.example/pub\r\n"),
         TDroppedBookmark {QStringLiteral("ftp://f.example/pub"), QStringLiteral("ftp://f.example/pub")}},
        {"script address", moz, utf16(QStringLiteral("javascript:alert(1)\nClick")), std::nullopt},
        {"data address", list, QByteArray("data:text/html,<b>x</b>"), std::nullopt},
        {"local file", list, QByteArray("file:///etc/passwd"), std::nullopt},
        {"empty", moz, QByteArray(), std::nullopt},
        {"other format", QStringLiteral("text/plain"), QByteArray("https://a.example/"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TDroppedBookmark::FromFormat(c.Format, c.Bytes), c.Expected);
    }
}

// The height is 90% of the parent's but at least 300, so 800 gives 720 while 200 would give 180
// and is raised to 300. The width is cut to 70% of the parent's and then raised to 200: a parent
// 250 wide allows 175, and the minimum wins.
TEST(BookmarkExplorerDockTest, TheDropDownTakesNinetyPercentOfTheHeightWithinItsLimits) {
    const struct {
        QSize Parent;
        int Width;
        QSize Expected;
    } cases[] = {
        {{1000, 800}, 250, {250, 720}},
        // Small parents: the 200 by 300 minimum wins over the share.
        {{250, 200}, 250, {200, 300}},
        // Wide requests stop at 70% of the parent's width.
        {{300, 1000}, 250, {210, 900}},
        {{1000, 1000}, 100, {200, 900}},
    };
    for (const auto& c : cases) {
        // The cases have no names, so the parent's size identifies a failing one.
        SCOPED_TRACE(testing::Message() << c.Parent.width() << "x" << c.Parent.height());
        EXPECT_EQ(TBookmarkExplorerDock::DropDownRect(QPoint(5, 28), c.Parent, c.Width),
                  QRect(QPoint(5, 28), c.Expected));
    }
}

// An in-memory tree: the root (1) holds folder 2 and bookmark 3; folder 2 holds bookmark 4. Any
// other id is a folder that is gone, answered with the root. Links dropped are recorded.
class TTreeSource final : public TBookmarkExplorerSource {
public:
    struct TInsert {
        int32_t Parent;
        QString URI;
        QString Name;
        // Lets whole lists of inserts be compared in one expectation.
        bool operator==(const TInsert&) const = default;
    };

    // The explorer takes ownership of the source, so the records are kept in a vector of the
    // test's that outlives it.
    explicit TTreeSource(std::vector<TInsert>& aInserts) : FInserts(aInserts) {}

    int32_t RootBookmarkID() override { return 1; }
    bool SelectParentBookmark(int32_t aParentID, std::unique_ptr<TCommonBookmark>& aFolder,
                              bool& aReplaced) override {
        // For id 77 this is true and the node built below is the root, so the caller gets a usable
        // folder together with the notice that it is another one.
        aReplaced = aParentID != 1 && aParentID != 2;
        const int32_t id = aReplaced ? 1 : aParentID;
        // Every call builds a new tree that aFolder owns. The root has -1 as its parent, and
        // folder 2 has the root.
        aFolder = Node(id, TCommonBookmark::BOOKMARK_FOLDER, id == 1 ? -1 : 1, QStringLiteral("folder"));
        if (id == 1) {
            // After release nothing in this class frees the node; it belongs to the folder's child
            // list.
            aFolder->FChildren.Add(
                Node(2, TCommonBookmark::BOOKMARK_FOLDER, 1, QStringLiteral("Sub")).release());
            aFolder->FChildren.Add(
                Node(3, TCommonBookmark::BOOKMARK_ITEM, 1, QStringLiteral("Top page")).release());
        } else {
            aFolder->FChildren.Add(
                Node(4, TCommonBookmark::BOOKMARK_ITEM, 2, QStringLiteral("Inner page")).release());
        }
        // A replaced folder still counts as a successful load.
        return true;
    }
    // The store refuses every edit and deletion, as it answers when its file cannot be written.
    bool DeleteBookmark(int32_t, plat::HWND aHandle) override {
        // The return value says just that the message was posted. The refusal itself is the zero
        // WPARAM, which the explorer receives later through its message handling.
        return plat::PostMessage(aHandle, BMM_BOOKMARK_DELETED, 0, 0);
    }
    std::unique_ptr<TCommonBookmark> NewBookmark() const override { return std::make_unique<TBookmark>(); }
    // Accepts the bookmark unchanged and without a dialog, so an edit goes on to UpdateBookmark
    // and its refusal.
    bool EditBookmark(TCommonBookmark&, QWidget*) override { return true; }
    bool UpdateBookmark(const TCommonBookmark&, plat::HWND aHandle) override {
        return plat::PostMessage(aHandle, BMM_BOOKMARK_UPDATED, 0, 0);
    }
    QString AddItemCaption() const override { return QStringLiteral("Add"); }
    bool TakesDroppedLinks() const override { return true; }
    bool InsertLink(int32_t aParentID, const QString& aURI, const QString& aName) override {
        FInserts.push_back({aParentID, aURI, aName});
        return true;
    }

private:
    static std::unique_ptr<TCommonBookmark> Node(int32_t aID, int32_t aType, int32_t aParent,
                                                 const QString& aName) {
        auto node = std::make_unique<TBookmark>();
        node->FID = aID;
        node->FBookmarkType = aType;
        node->FParentID = aParent;
        node->FName = aName;
        node->SetURI(aType == TCommonBookmark::BOOKMARK_ITEM ? QStringLiteral("https://%1.example/").arg(aID)
                                                             : QString());
        return node;
    }

    std::vector<TInsert>& FInserts;
};

// Puts an explorer on the in-memory tree and starts each test with the root on display. The
// callbacks record ids, so a test can tell which click opened what and whether anything was opened
// at all.
class BookmarkExplorerTest : public testing::Test {
protected:
    void SetUp() override {
        FExplorer = std::make_unique<TBookmarkExplorer>(std::make_unique<TTreeSource>(FInserts));
        FExplorer->resize(300, 400);
        // The list must be laid out before its rows have rectangles that a click or drop can be
        // aimed at.
        FExplorer->show();
        FExplorer->OnItemClick = [this](const TCommonBookmark& aBookmark) {
            FOpened.push_back(aBookmark.FID);
        };
        FExplorer->OnItemMiddleClick = [this](const TCommonBookmark& aBookmark) {
            FOpenedInNewTab.push_back(aBookmark.FID);
        };
        FExplorer->AfterCreation();
        // The root may arrive after AfterCreation has returned, so no test starts until it is
        // displayed.
        ASSERT_TRUE(ShowsFolder(1));
    }

    // The id alone is not enough: while the same folder is being read again, the old contents
    // already carry it. Waiting must be over too. DisplayedFolder is null as long as nothing has
    // been loaded.
    [[nodiscard]] bool ShowsFolder(int32_t aID) {
        return SpinUntil([&] {
            return !FExplorer->Waiting() && FExplorer->DisplayedFolder() != nullptr &&
                   FExplorer->DisplayedFolder()->FID == aID;
        });
    }
    // Finds the first row that contains the text, ignoring case, or gives null. A reload may
    // replace the rows, so a pointer from here should not be kept across one.
    [[nodiscard]] QListWidgetItem* Row(const QString& aText) const {
        const QList<QListWidgetItem*> rows = FExplorer->List()->findItems(aText, Qt::MatchContains);
        return rows.isEmpty() ? nullptr : rows.front();
    }
    // Delivers a drop of aData at the middle of aRow, or below the last row without one.
    bool Drop(QMimeData* aData, const QListWidgetItem* aRow) {
        // visualItemRect works in viewport coordinates, so the drop is sent to the viewport and
        // not to the list itself.
        QListWidget* list = FExplorer->List();
        const QPoint at = aRow != nullptr ? list->visualItemRect(aRow).center()
                                          : list->visualItemRect(list->item(list->count() - 1)).bottomLeft() +
                                                QPoint(10, 20);
        return DropOn(list->viewport(), at, aData);
    }
    // Sends a single event of the given type. The middle clicks below consist of a release without
    // a press before it, so the explorer has to act on the release.
    void Click(const QListWidgetItem* aRow, Qt::MouseButton aButton, QEvent::Type aType) {
        QListWidget* list = FExplorer->List();
        const QPointF at = list->visualItemRect(aRow).center();
        QMouseEvent event(aType, at, list->viewport()->mapToGlobal(at), aButton, aButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }

    std::vector<TTreeSource::TInsert> FInserts;
    std::vector<int32_t> FOpened;
    std::vector<int32_t> FOpenedInNewTab;
    // Declared last and so destroyed first, while the vectors its source and callbacks write to
    // still exist.
    std::unique_ptr<TBookmarkExplorer> FExplorer;
};

// Folder 2 is opened first so that the move to the root is a visible change. The source knows no
// id 77 and answers with folder 1, and the explorer must follow the answer, not the id it asked
// for.
TEST_F(BookmarkExplorerTest, AFolderThatIsGoneIsAnsweredWithTheRoot) {
    FExplorer->LoadFolder(2);
    ASSERT_TRUE(ShowsFolder(2));
    EXPECT_NE(Row(QStringLiteral("..")), nullptr);
    FExplorer->LoadFolder(77);
    ASSERT_TRUE(ShowsFolder(1));
    EXPECT_EQ(Row(QStringLiteral("..")), nullptr) << "the root has no way up";
    EXPECT_NE(Row(QStringLiteral("Top page")), nullptr);
}

// Three requests are made without waiting for the first two. "Inner page" exists in folder 2
// alone, so the row shows that the contents match the folder and not just its id.
TEST_F(BookmarkExplorerTest, TheLastOfTwoFoldersAskedForIsTheOneShown) {
    FExplorer->LoadFolder(2);
    FExplorer->LoadFolder(1);
    FExplorer->LoadFolder(2);
    ASSERT_TRUE(ShowsFolder(2));
    EXPECT_NE(Row(QStringLiteral("Inner page")), nullptr);
}

// Checks the target twice, first as DropFolderOf reports it and then as the parent id that reaches
// the source. A null row stands for the empty area below the list.
TEST_F(BookmarkExplorerTest, ADroppedLinkGoesIntoTheFolderRowItFallsOnElseIntoTheShownFolder) {
    const struct {
        const char* Row;
        int32_t Folder;
    } cases[] = {
        {"Sub", 2},
        {"Top page", 1},
        {"Add", 1},
        {nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Row != nullptr ? c.Row : "below the rows");
        const QListWidgetItem* row = c.Row != nullptr ? Row(QString::fromLatin1(c.Row)) : nullptr;
        // A null row is right for the last case alone. In the others it would quietly turn the
        // test into a drop on the empty area.
        ASSERT_TRUE(c.Row == nullptr || row != nullptr);
        EXPECT_EQ(FExplorer->DropFolderOf(row), c.Folder);
        // The records of the case before are removed, so the comparison below also shows that one
        // drop stores one link.
        FInserts.clear();
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), QByteArray("https://dropped.example/\r\n"));
        EXPECT_TRUE(Drop(&data, row));
        // The explorer may read the folder again after a drop; the next case must not look up its
        // row before that is over.
        ASSERT_TRUE(ShowsFolder(1));
        EXPECT_EQ(FInserts,
                  (std::vector<TTreeSource::TInsert> {{c.Folder, QStringLiteral("https://dropped.example/"),
                                                       QStringLiteral("https://dropped.example/")}}));
    }
}

// The links fall on "Sub", a row that takes a web link in the test above, so the refusal comes
// from the scheme. Drop gives false whether the enter event or the drop itself was refused.
TEST_F(BookmarkExplorerTest, ScriptAndDataLinksDroppedAreRefused) {
    for (const char* link : {"javascript:alert(1)", "data:text/html,x"}) {
        SCOPED_TRACE(link);
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), QByteArray(link));
        EXPECT_FALSE(Drop(&data, Row(QStringLiteral("Sub"))));
    }
    EXPECT_TRUE(FInserts.empty());
}

// The list's signals are emitted directly, so the result does not depend on whether the desktop
// activates items on one click or two.
TEST_F(BookmarkExplorerTest, DoubleClickOpensMiddleClickOpensInANewTabAndAFolderOpensOnAClick) {
    FExplorer->SetOpensOnDoubleClick(true);
    QListWidgetItem* page = Row(QStringLiteral("Top page"));
    ASSERT_NE(page, nullptr);
    Q_EMIT FExplorer->List()->itemClicked(page);
    EXPECT_TRUE(FOpened.empty()) << "one click only selects a bookmark";
    Q_EMIT FExplorer->List()->itemActivated(page);
    EXPECT_EQ(FOpened, std::vector<int32_t> {3});
    Click(page, Qt::MiddleButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(FOpenedInNewTab, std::vector<int32_t> {3});
    // The list of opened tabs must stay as it was: the 3 is still from the middle click on the
    // page.
    Click(Row(QStringLiteral("Sub")), Qt::MiddleButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(FOpenedInNewTab, std::vector<int32_t> {3}) << "a folder does not open in a tab";
    // A folder opens on one click even though double-click opening is switched on.
    Q_EMIT FExplorer->List()->itemClicked(Row(QStringLiteral("Sub")));
    ASSERT_TRUE(ShowsFolder(2));
}

// The menu of a bookmark offers a private tab only where the host has a private mode, and never
// for a folder.
TEST_F(BookmarkExplorerTest, ThePrivateModeEntryOpensABookmarkWhereTheHostHasOne) {
    const QString privateEntry = u"Open link in private mode"_s;
    // Builds a new menu at each call, so the same question can be put before and after the handler
    // is set.
    const auto entries = [&](const char* aRow) {
        // The menu must outlive the walk over its actions: they go with it.
        const std::unique_ptr<QMenu> menu = FExplorer->MenuOf(Row(QString::fromLatin1(aRow)));
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_FALSE(entries("Top page").contains(privateEntry)) << "no private mode, no entry";
    std::vector<int32_t> opened;
    // Setting this handler is what makes the entry appear. The folder is asked afterwards, so its
    // missing entry is due to the row's kind and not to a missing handler.
    FExplorer->OnItemOpenPrivate = [&](const TCommonBookmark& aBookmark) { opened.push_back(aBookmark.FID); };
    EXPECT_FALSE(entries("Sub").contains(privateEntry)) << "a folder does not open in a tab";
    // Kept in a variable because the action triggered below lives as long as the menu.
    const std::unique_ptr<QMenu> menu = FExplorer->MenuOf(Row(u"Top page"_s));
    const QList<QAction*> actions = menu->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction* aAction) { return aAction->text() == privateEntry; });
    ASSERT_NE(entry, actions.end());
    (*entry)->trigger();
    EXPECT_EQ(opened, std::vector<int32_t> {3});
    EXPECT_TRUE(FOpened.empty());
    EXPECT_TRUE(FOpenedInNewTab.empty());
}

// An edit or a deletion the store refuses is told, after the question a deletion asks; the folder
// is read again either way.
TEST_F(BookmarkExplorerTest, AnEditOrADeletionTheStoreRefusesIsTold) {
    const QString refused = u"There was an error saving the bookmarks."_s;
    const struct {
        const char* Name;
        std::function<void(TBookmarkExplorer&, QListWidgetItem*)> Run;
    } cases[] = {
        {"edit", [](TBookmarkExplorer& aExplorer, QListWidgetItem* aRow) { aExplorer.EditRow(aRow); }},
        {"delete", [](TBookmarkExplorer& aExplorer, QListWidgetItem* aRow) { aExplorer.DeleteRow(aRow); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList told;
        QTimer answerer;
        // A message box blocks in its own event loop, so the answers come from a repeating timer
        // that fires inside it. It must run before the action starts, since the deletion's
        // question would otherwise wait for a user.
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Most likely no box is open yet, or it has just closed; the next tick looks again.
            if (box == nullptr)
                return;
            // The text is taken before the click, which closes the box.
            told << box->text();
            // Yes to the deletion's question, OK to the error.
            QAbstractButton* button = box->button(QMessageBox::Yes);
            (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
        });
        answerer.start(10);
        c.Run(*FExplorer, Row(u"Top page"_s));
        // The deletion records its question first and the error second, so the error is looked for
        // in the list and not compared with all of it.
        ASSERT_TRUE(SpinUntil([&] { return told.contains(refused); })) << told.join(u" | "_s).toStdString();
        EXPECT_EQ(told.count(refused), 1);
        // The rows are read again after the refusal, and the next case needs its row from the
        // finished list.
        ASSERT_TRUE(ShowsFolder(1));
    }
}

TEST_F(BookmarkExplorerTest, RowsShowTheirKindsPicture) {
    const QListWidgetItem* folder = Row(QStringLiteral("Sub"));
    const QListWidgetItem* page = Row(QStringLiteral("Top page"));
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(folder->icon().isNull());
    EXPECT_FALSE(page->icon().isNull());
    // Both icons exist, so the comparison of their 16 pixel pictures is what tells folder and page
    // apart.
    EXPECT_NE(folder->icon().pixmap(16).toImage(), page->icon().pixmap(16).toImage());
}

// The web kind on a real bookmarks store: the seeded bookmarks with their site icons, links
// stored at once where they are dropped.
TEST(WebBookmarkExplorerTest, ShowsTheStoredBookmarksAndStoresDroppedLinks) {
    TStoreHub stores({.Bookmarks = 3, .History = 0});
    ASSERT_TRUE(stores.Ready());
    TBookmarkAccess& store = stores.Hub()->Bookmarks();
    // Declared after the hub and destroyed before it, so the store reference held by the source
    // stays valid for the explorer's whole life.
    TBookmarkExplorer explorer(std::make_unique<TWebBookmarkExplorerSource>(store));
    explorer.AfterCreation();
    // The root's id is asked from the store, as a real file need not use the 1 of the in-memory
    // tree.
    const int32_t root = store.Bookmark_RootBookmarkID();
    ASSERT_TRUE(SpinUntil([&] { return explorer.DisplayedFolder() != nullptr && !explorer.Waiting(); }));
    EXPECT_EQ(explorer.DisplayedFolder()->FID, root);
    EXPECT_EQ(explorer.List()->item(0)->text(), QStringLiteral("Add this page to bookmarks"));
    EXPECT_FALSE(explorer.List()->findItems(QStringLiteral("Page 1"), Qt::MatchExactly).isEmpty());

    QMimeData data;
    const QString moz = QStringLiteral("https://dropped.example/\nDropped page");
    // The format carries UTF-16, hence two bytes for each character.
    data.setData(QStringLiteral("text/x-moz-url"),
                 QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
    // The point is near the top, where the row for adding a page stands. That row is no folder, so
    // the link goes into the folder on display.
    EXPECT_TRUE(DropOn(explorer.List()->viewport(), QPoint(5, 5), &data));
    // The new row shows up after the store has taken the link and the folder has been read again,
    // so this wait covers the whole round trip.
    ASSERT_TRUE(SpinUntil([&] {
        return !explorer.List()->findItems(QStringLiteral("Dropped page"), Qt::MatchExactly).isEmpty();
    }));
    // Asks the store itself, so a row that was merely added to the list would not pass.
    EXPECT_TRUE(store.Bookmark_CheckURI(QStringLiteral("https://dropped.example/")));
}

// An edit whose address may not be a bookmark (a script) is refused and the user told why; the
// bookmark keeps its address.
TEST(WebBookmarkExplorerTest, AnEditedScriptAddressIsRefusedAndTold) {
    TStoreHub stores({.Bookmarks = 0, .History = 0});
    ASSERT_TRUE(stores.Ready());
    TWebBookmarkExplorerSource source(stores.Hub()->Bookmarks());
    TBookmark page;
    page.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    page.FName = u"Page"_s;
    page.SetURI(u"https://page.example/"_s);
    QStringList told;
    QTimer answerer;
    // Two dialogs follow each other: the input box, which gets the script address, and the error
    // box it leads to. One timer serves both and tells them apart by type and object name.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (modal != nullptr && modal->objectName() == u"DoubleInputBox"_s) {
            const QList<QLineEdit*> edits = modal->findChildren<QLineEdit*>();
            // Fatal, because the second field, which holds the address, is indexed next.
            ASSERT_EQ(edits.size(), 2);
            edits[1]->setText(u"javascript:alert(1)"_s);
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text() == u"Ok"_s)
                    button->click();
        }
    });
    answerer.start(10);
    // Blocks until both dialogs are closed, so the texts told are complete when it returns.
    EXPECT_FALSE(source.EditBookmark(page, nullptr));
    // The whole list is compared, so the user is told once and of nothing else.
    EXPECT_EQ(told, QStringList {u"The URL is incorrect"_s});
    EXPECT_EQ(page.URI(), u"https://page.example/"_s);
}

TEST(WebBookmarkExplorerTest, ASiteIconIsTheRowPicture) {
    TStoreHub stores({.Bookmarks = 0, .History = 0});
    ASSERT_TRUE(stores.Ready());
    TWebBookmarkExplorerSource source(stores.Hub()->Bookmarks());
    // One plain colour makes a single pixel enough to recognise the icon, and PNG keeps it exact.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && red.save(&buffer, "PNG"));
    TBookmark page;
    page.SetURI(QStringLiteral("https://a.example/"));
    // Taken before the site icon is set. The same bookmark is asked again afterwards, so the
    // second picture must come from the new bytes and not from the first answer.
    const QImage plain = source.IconOf(page).pixmap(16).toImage();
    page.SetFavIcon(png);
    const QImage site = source.IconOf(page).pixmap(16).toImage();
    ASSERT_FALSE(site.isNull());
    EXPECT_EQ(site.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_NE(plain, site);
}

} // namespace
