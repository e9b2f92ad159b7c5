// The web bookmark manager on a real bookmarks store: what it shows, what OK saves, the files it
// reads and writes through its worker, and the import it offers when it first opens.

#include <functional>
#include <numeric>
#include <optional>
#include <ostream>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "bookmarks/XBELBookmarkFile.h"
#include "broker/hub/DownloadManager.h"
#include "broker/stores/SpeedDialAccess.h"
#include "shell/WebBookmarkManager.h"
#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"
#include "storage/SpeedDialItem.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

class TOwnedList final : public TBookmarkList {
public:
    ~TOwnedList() { ClearAndFree(); }
};

QTreeWidgetItem* ChildNamed(QTreeWidgetItem* aParent, const QString& aName) {
    for (int i = 0; aParent != nullptr && i < aParent->childCount(); ++i) {
        if (aParent->child(i)->text(0) == aName)
            return aParent->child(i);
    }
    return nullptr;
}

// The texts of aParent's rows, in order.
QStringList RowTexts(const QTreeWidgetItem* aParent) {
    QStringList texts;
    for (int i = 0; aParent != nullptr && i < aParent->childCount(); ++i)
        texts.append(aParent->child(i)->text(0));
    return texts;
}

const QString EmptyPlace = QStringLiteral("< empty >");

// aTexts, then empty places up to aPlaces rows.
QStringList WithEmptyPlaces(QStringList aTexts, int32_t aPlaces) {
    while (aTexts.size() < aPlaces)
        aTexts.append(EmptyPlace);
    return aTexts;
}

class WebBookmarkManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FStores.Ready()); }

    [[nodiscard]] std::unique_ptr<TWebBookmarkManager> OpenManager() {
        auto manager = std::make_unique<TWebBookmarkManager>(FStores.Hub()->Bookmarks(), nullptr,
                                                             &FStores.Hub()->SpeedDial());
        manager->AfterConstruction();
        if (!manager->RequestBookmarks() || !SpinUntil([&] { return manager->Loaded(); }))
            return nullptr;
        return manager;
    }
    // Saves and waits until the store has taken the tree.
    [[nodiscard]] static bool Save(TWebBookmarkManager& aManager) {
        bool done = false;
        QObject::connect(&aManager, &QDialog::accepted, [&] { done = true; });
        aManager.SaveBookmarks();
        return SpinUntil([&] { return done; });
    }
    [[nodiscard]] static bool RunFileJob(TWebBookmarkManager& aManager, bool aStarted) {
        std::optional<bool> result;
        aManager.OnFileJobDone = [&](bool, bool aOk) { result = aOk; };
        const bool done = aStarted && SpinUntil([&] { return result.has_value(); });
        aManager.OnFileJobDone = nullptr;
        return done && *result;
    }

    TStoreHub FStores {{.Bookmarks = 3, .History = 0}};
};

TEST_F(WebBookmarkManagerTest, AFolderMovedIntoANewerFolderKeepsItsContentsThroughSaveAndExport) {
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    QTreeWidgetItem* root = manager->RootNode();
    ASSERT_NE(ChildNamed(root, QStringLiteral("Page 1")), nullptr) << "the stored bookmarks show";
    EXPECT_FALSE(manager->Modified());

    manager->Tree()->setCurrentItem(root);
    manager->AddFolderNamed(QStringLiteral("Older"));
    QTreeWidgetItem* older = ChildNamed(root, QStringLiteral("Older"));
    ASSERT_NE(older, nullptr);
    QTreeWidgetItem* page = ChildNamed(root, QStringLiteral("Page 1"));
    older->addChild(root->takeChild(root->indexOfChild(page)));
    manager->Tree()->setCurrentItem(root);
    manager->AddFolderNamed(QStringLiteral("Newer"));
    QTreeWidgetItem* newer = ChildNamed(root, QStringLiteral("Newer"));
    ASSERT_NE(newer, nullptr);
    // The older folder, with its bookmark, goes under the folder made after it.
    newer->addChild(root->takeChild(root->indexOfChild(older)));
    EXPECT_TRUE(manager->Modified());

    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("moved.xbel"));
    ASSERT_TRUE(RunFileJob(*manager, manager->StartExport(TBookmarkFileFormat::XBEL, exported)));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<TBookmarkFileNodes> read =
        ReadXBELBookmarks(file.readAll(), QStringLiteral("Import"));
    ASSERT_TRUE(read.has_value());
    std::map<QString, QString> parentOf;
    std::map<int32_t, QString> names;
    for (const TBookmarkFileNode& node : *read)
        names[node.ID] = node.Title;
    for (const TBookmarkFileNode& node : *read)
        parentOf[node.Title] = names[node.ParentID];
    EXPECT_EQ(parentOf[QStringLiteral("Older")], QStringLiteral("Newer"));
    EXPECT_EQ(parentOf[QStringLiteral("Page 1")], QStringLiteral("Older"))
        << "the export kept the moved folder's bookmark";

    TOwnedList collected;
    manager->CollectTree(collected);
    for (int32_t i = 0; i < collected.Count(); ++i) {
        const TCommonBookmark* node = collected.Items[static_cast<size_t>(i)];
        SCOPED_TRACE(node->FName.toStdString());
        EXPECT_GT(node->FID, node->FParentID) << "a node's id is above its parent's";
    }

    ASSERT_TRUE(Save(*manager));
    manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    QTreeWidgetItem* kept =
        ChildNamed(ChildNamed(manager->RootNode(), QStringLiteral("Newer")), QStringLiteral("Older"));
    ASSERT_NE(kept, nullptr) << "the moved folder is where it was put after the save";
    EXPECT_NE(ChildNamed(kept, QStringLiteral("Page 1")), nullptr) << "and still holds its bookmark";
    EXPECT_EQ(ChildNamed(manager->RootNode(), QStringLiteral("Page 1")), nullptr);
}

TEST_F(WebBookmarkManagerTest, UpAndDownMoveAmongSiblingsOnly) {
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    QTreeWidgetItem* root = manager->RootNode();
    const auto names = [&] {
        QStringList list;
        for (int i = 0; i < root->childCount(); ++i)
            list << root->child(i)->text(0);
        return list;
    };
    const QStringList before = names();
    ASSERT_GE(before.size(), 2);
    manager->MoveNode(root->child(0), -1);
    EXPECT_EQ(names(), before) << "the first stays first";
    manager->MoveNode(root->child(0), 1);
    QStringList swapped = before;
    swapped.swapItemsAt(0, 1);
    EXPECT_EQ(names(), swapped);
    manager->MoveNode(root->child(root->childCount() - 1), 1);
    EXPECT_EQ(names(), swapped) << "the last stays last";
}

TEST_F(WebBookmarkManagerTest, TenThousandBookmarksImportUnderTheRootWithAProgressBar) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("many.html"));
    QByteArray html = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>Many</H3>\n<DL><p>\n";
    for (int i = 0; i < 10000; ++i)
        html += "<DT><A HREF=\"https://many" + QByteArray::number(i) + ".example/\">Many " +
                QByteArray::number(i) + "</A>\n";
    html += "<DT><A HREF=\"javascript:alert(1)\">Script</A>\n</DL><p>\n</DL><p>\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(html) == html.size());
    }
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    const int before = manager->RootNode()->childCount();
    std::optional<bool> result;
    manager->OnFileJobDone = [&](bool, bool aOk) { result = aOk; };
    ASSERT_TRUE(manager->StartImport(TBookmarkFileFormat::NetscapeHTML, path));
    EXPECT_FALSE(manager->Progress()->isHidden()) << "the progress bar runs while the file is read";
    EXPECT_FALSE(manager->StartImport(TBookmarkFileFormat::NetscapeHTML, path)) << "one file at a time";
    ASSERT_TRUE(SpinUntil([&] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_TRUE(manager->Progress()->isHidden());
    ASSERT_EQ(manager->RootNode()->childCount(), before + 1) << "one import folder at the end";
    QTreeWidgetItem* imported = manager->RootNode()->child(before);
    EXPECT_EQ(imported->text(0), QStringLiteral("Imported HTML bookmarks"));
    QTreeWidgetItem* many = ChildNamed(imported, QStringLiteral("Many"));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->childCount(), 10000) << "every bookmark, the script address left out";
    EXPECT_EQ(many->child(9999)->text(0), QStringLiteral("Many 9999"));
    EXPECT_TRUE(manager->Modified());
}

TEST_F(WebBookmarkManagerTest, AFileThatCannotBeReadImportsNothing) {
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    const int before = manager->RootNode()->childCount();
    EXPECT_FALSE(RunFileJob(
        *manager, manager->StartImport(TBookmarkFileFormat::XBEL, QStringLiteral("/nonexistent.xbel"))));
    EXPECT_EQ(manager->RootNode()->childCount(), before);
    EXPECT_FALSE(manager->Modified());
}

// Acts on each modal dialog as it opens, with the answers in order; a dialog is answered once.
class TDialogAnswers {
public:
    using TAnswer = std::function<void(QWidget& aDialog)>;

    explicit TDialogAnswers(std::vector<TAnswer> aAnswers) : FAnswers(std::move(aAnswers)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog == FAnswered || FNext >= FAnswers.size())
                return;
            FAnswered = dialog;
            FAnswers[FNext++](*dialog);
        });
        FTimer.start(20);
    }
    [[nodiscard]] bool AllGiven() const { return FNext == FAnswers.size(); }

private:
    std::vector<TAnswer> FAnswers;
    size_t FNext = 0;
    QPointer<QWidget> FAnswered;
    QTimer FTimer;
};

template <typename TChild> TChild* Child(QWidget& aDialog, const char* aName) {
    return aDialog.findChild<TChild*>(QString::fromLatin1(aName));
}

struct TImportOfferCase {
    const char* Name;
    // The radio button chosen, none for Cancel.
    const char* Choice;
    const char* FileName;
    QByteArray Contents;
    // The file dialog's filter, and the import folder with the one bookmark in it; empty when
    // nothing is imported.
    QString Filter;
    QString Folder;
    QString Bookmark;
};

void PrintTo(const TImportOfferCase& aCase, std::ostream* aStream) {
    *aStream << aCase.Name;
}

class WebBookmarkManagerImportOfferTest : public testing::TestWithParam<TImportOfferCase> {
protected:
    void SetUp() override { ASSERT_TRUE(FStores.Ready()); }
    TStoreHub FStores {{.Bookmarks = 3, .History = 0}};
};

// At its first load the manager asks for the kind of file ("HTML file" first) and opens that kind's
// file dialog; cancelling the question closes the manager unchanged.
TEST_P(WebBookmarkManagerImportOfferTest, TheImportOfferAsksForTheKindOfFileOnceTheTreeIsLoaded) {
    const TImportOfferCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(c.FileName));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.Contents) == c.Contents.size());
    }
    QStringList kinds;
    QString title;
    QStringList filters;
    std::vector<TDialogAnswers::TAnswer> answers {[&](QWidget& aDialog) {
        title = aDialog.windowTitle();
        for (const QRadioButton* kind : aDialog.findChildren<QRadioButton*>())
            kinds.append(kind->text() + (kind->isChecked() ? u" *"_s : QString()));
        if (c.Choice == nullptr) {
            Child<QPushButton>(aDialog, "CancelBtn")->click();
            return;
        }
        Child<QRadioButton>(aDialog, c.Choice)->setChecked(true);
        Child<QPushButton>(aDialog, "OKBtn")->click();
    }};
    if (c.Choice != nullptr) {
        answers.emplace_back([&](QWidget& aDialog) {
            auto* files = qobject_cast<QFileDialog*>(&aDialog);
            ASSERT_NE(files, nullptr);
            filters = files->nameFilters();
            // Typed whole, as a user may: the dialog's own listing of the folder may still be under way.
            auto* name = Child<QLineEdit>(aDialog, "fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // As the dialog's Open button does.
            static_cast<QDialog*>(files)->accept();
        });
        // The box that tells the outcome.
        answers.emplace_back([](QWidget& aDialog) { static_cast<QDialog&>(aDialog).done(0); });
    }
    TWebBookmarkManager manager(FStores.Hub()->Bookmarks(), nullptr, &FStores.Hub()->SpeedDial());
    manager.AfterConstruction();
    manager.SetShowImportOffer(true);
    std::optional<bool> imported;
    manager.OnFileJobDone = [&](bool, bool aOk) { imported = aOk; };
    bool closed = false;
    QObject::connect(&manager, &QDialog::finished, [&] { closed = true; });
    manager.show();
    const TDialogAnswers answering(std::move(answers));
    ASSERT_TRUE(manager.RequestBookmarks());
    ASSERT_TRUE(SpinUntil([&] { return answering.AllGiven() && (closed || imported.has_value()); }));
    EXPECT_EQ(title, u"Import bookmarks"_s);
    EXPECT_EQ(kinds, (QStringList {u"HTML file *"_s, u"JSON file"_s}));
    if (c.Choice == nullptr) {
        EXPECT_TRUE(closed);
        EXPECT_EQ(manager.result(), QDialog::Rejected);
        EXPECT_FALSE(manager.Modified());
        return;
    }
    // The outcome's box went before the manager is looked at.
    ASSERT_TRUE(SpinUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_FALSE(closed) << "an import keeps the manager open";
    EXPECT_EQ(filters, QStringList {c.Filter});
    ASSERT_TRUE(imported.value_or(false));
    QTreeWidgetItem* into = ChildNamed(manager.RootNode(), c.Folder);
    ASSERT_NE(into, nullptr) << RowTexts(manager.RootNode()).join(u", "_s).toStdString();
    EXPECT_EQ(RowTexts(into), QStringList {c.Bookmark});
    EXPECT_TRUE(manager.Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WebBookmarkManagerImportOfferTest,
    testing::Values(
        TImportOfferCase {.Name = "Cancel", .Choice = nullptr, .FileName = "none.html", .Contents = ""},
        TImportOfferCase {.Name = "HTMLFile",
                          .Choice = "HTMLRb",
                          .FileName = "exported.html",
                          .Contents = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n"
                                      "<DT><A HREF=\"http://h.example/\">H</A>\n</DL><p>\n",
                          .Filter = u"HTML files (*.html *.htm)"_s,
                          .Folder = u"Imported HTML bookmarks"_s,
                          .Bookmark = u"H"_s},
        TImportOfferCase {
            .Name = "JSONFile",
            .Choice = "JSONRb",
            .FileName = "backup.json",
            .Contents = R"j({"children":[{"title":"J","typeCode":1,"uri":"http://j.example/"}]})j",
            .Filter = u"JSON files (*.json)"_s,
            .Folder = u"Imported JSON bookmarks"_s,
            .Bookmark = u"J"_s}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The hub's tiles from the first, up to the first empty one.
std::vector<TSpeedDialFileEntry> HubTiles(TSpeedDialAccess& aSpeedDial) {
    std::vector<TSpeedDialFileEntry> tiles;
    QString address;
    QString title;
    for (int32_t position = 0; aSpeedDial.GetSpeedDialInfo(position, address, title); ++position)
        tiles.push_back({.Title = title, .Address = address, .Position = position});
    return tiles;
}

const QByteArray SpeedDialFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<xbel version=\"1.0\">\n"
                               "    <speeddial href=\"https://one.example/\">\n"
                               "        <title>One &amp; only</title>\n"
                               "    </speeddial>\n"
                               "    <speeddial href=\"http://two.example/path?q=1\">\n"
                               "        <title>Two</title>\n"
                               "    </speeddial>\n"
                               "</xbel>\n");

TEST_F(WebBookmarkManagerTest, ASpeedDialFileReplacesTheTilesOnOkAndExportsByteForByte) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    for (int32_t position = 0; position < 3; ++position)
        ASSERT_TRUE(speedDial.SetSpeedDialInfo(position,
                                               QStringLiteral("https://old%1.example/").arg(position),
                                               QStringLiteral("Old %1").arg(position), {}, {}, {}, 0));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("speeddial.xbel"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(SpeedDialFile) == SpeedDialFile.size());
    }
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->SpeedDialNode(), nullptr);
    const int32_t places = speedDial.SpeedDialCols() * speedDial.SpeedDialRows();
    EXPECT_EQ(
        RowTexts(manager->SpeedDialNode()),
        WithEmptyPlaces({QStringLiteral("Old 0"), QStringLiteral("Old 1"), QStringLiteral("Old 2")}, places))
        << "the hub's tiles show, and every empty place";
    const int bookmarks = manager->RootNode()->childCount();

    ASSERT_TRUE(RunFileJob(*manager, manager->StartImport(TBookmarkFileFormat::SpeedDialXBEL, path)));
    const std::vector<TSpeedDialFileEntry> expected = {
        {QStringLiteral("One & only"), QStringLiteral("https://one.example/"), 0},
        {QStringLiteral("Two"), QStringLiteral("http://two.example/path?q=1"), 1}};
    EXPECT_EQ(manager->SpeedDialEntries(), expected);
    EXPECT_EQ(RowTexts(manager->SpeedDialNode()),
              WithEmptyPlaces({QStringLiteral("One & only"), QStringLiteral("Two")}, places));
    EXPECT_EQ(manager->RootNode()->childCount(), bookmarks) << "the bookmarks are not touched";
    EXPECT_TRUE(manager->Modified());
    EXPECT_EQ(HubTiles(speedDial).size(), 3U) << "nothing reaches the speed dial before OK";

    const QString exported = folder.filePath(QStringLiteral("out.xbel"));
    ASSERT_TRUE(RunFileJob(*manager, manager->StartExport(TBookmarkFileFormat::SpeedDialXBEL, exported)));
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), SpeedDialFile);

    ASSERT_TRUE(Save(*manager));
    EXPECT_EQ(HubTiles(speedDial), expected) << "the old third tile is gone";
}

TEST_F(WebBookmarkManagerTest, ASpeedDialFileThatIsNotReadWholeChangesNothing) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    ASSERT_TRUE(speedDial.SetSpeedDialInfo(0, QStringLiteral("https://kept.example/"), QStringLiteral("Kept"),
                                           {}, {}, {}, 0));
    const std::vector<TSpeedDialFileEntry> hubBefore = HubTiles(speedDial);
    const struct {
        const char* Name;
        QByteArray Bytes;
    } files[] = {
        {"cut off after a good entry",
         SpeedDialFile.left(SpeedDialFile.indexOf("    <speeddial href=\"http"))},
        {"an entity declaration",
         "<!DOCTYPE x [<!ENTITY a \"b\">]>" + SpeedDialFile.mid(SpeedDialFile.indexOf("<xbel"))},
        {"not XML", "<speeddial href=\"https://x.example/\">"},
    };
    QTemporaryDir folder;
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    const std::vector<TSpeedDialFileEntry> kept = manager->SpeedDialEntries();
    ASSERT_FALSE(kept.empty());
    ASSERT_EQ(kept.front().Address, QStringLiteral("https://kept.example/"));
    const QStringList rows = RowTexts(manager->SpeedDialNode());
    for (const auto& file : files) {
        SCOPED_TRACE(file.Name);
        const QString path = folder.filePath(QString::fromLatin1(file.Name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(file.Bytes) == file.Bytes.size());
        out.close();
        EXPECT_FALSE(RunFileJob(*manager, manager->StartImport(TBookmarkFileFormat::SpeedDialXBEL, path)));
        EXPECT_EQ(manager->SpeedDialEntries(), kept);
        EXPECT_EQ(RowTexts(manager->SpeedDialNode()), rows);
        EXPECT_FALSE(manager->Modified());
    }
    EXPECT_EQ(HubTiles(speedDial), hubBefore);
}

// Every tile of the grid: position, title, address and favicon; empty slots are left out.
struct THubTile {
    int32_t Position;
    QString Title;
    QString Address;
    QByteArray FavIcon;
    bool operator==(const THubTile&) const = default;
};

std::vector<THubTile> AllHubTiles(TSpeedDialAccess& aSpeedDial) {
    std::vector<THubTile> tiles;
    for (int32_t position = 0; position < aSpeedDial.SpeedDialCols() * aSpeedDial.SpeedDialRows();
         ++position) {
        THubTile tile {.Position = position};
        QByteArray snapshot;
        QByteArray customImg;
        int32_t usedImg = 0;
        if (aSpeedDial.GetSpeedDialInfo(position, tile.Address, tile.Title, snapshot, tile.FavIcon, customImg,
                                        usedImg))
            tiles.push_back(tile);
    }
    return tiles;
}

void PrintTo(const THubTile& aTile, std::ostream* aOut) {
    *aOut << aTile.Position << ' ' << aTile.Title.toStdString() << ' ' << aTile.Address.toStdString() << ' '
          << aTile.FavIcon.size() << " bytes";
}

// Tiles are edited and deleted in the manager; the speed dial changes only once OK saved the
// tree, all tiles at once; a tile that keeps its address keeps its picture, and the others keep
// their places, while one given another address loses its picture.
TEST_F(WebBookmarkManagerTest, TilesEditedAndDeletedReachTheSpeedDialOnOk) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    const QByteArray icon("BM picture of tile 0");
    for (int32_t position = 0; position < 3; ++position)
        ASSERT_TRUE(speedDial.SetSpeedDialInfo(
            position, QStringLiteral("https://old%1.example/").arg(position),
            QStringLiteral("Old %1").arg(position), {}, position < 2 ? icon : QByteArray(), {}, 0));
    const std::vector<THubTile> before = AllHubTiles(speedDial);
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->SpeedDialNode(), nullptr);
    const int32_t places = speedDial.SpeedDialCols() * speedDial.SpeedDialRows();
    ASSERT_GT(places, 3);
    ASSERT_EQ(manager->SpeedDialNode()->childCount(), places);
    EXPECT_EQ(manager->TileIndexOf(manager->SpeedDialNode()->child(2)), 2);
    EXPECT_EQ(manager->TileIndexOf(manager->SpeedDialNode()->child(3)), -1) << "an empty place is no tile";
    EXPECT_EQ(manager->TileIndexOf(manager->SpeedDialNode()), -1);
    EXPECT_EQ(manager->TileIndexOf(manager->RootNode()->child(0)), -1);

    // Addresses a tile may not open change nothing.
    for (const QString& refused :
         {QStringLiteral("javascript:alert(1)"), QStringLiteral("data:text/html,x"), QStringLiteral("  ")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_FALSE(manager->EditTile(1, QStringLiteral("Bad"), refused));
        EXPECT_EQ(manager->SpeedDialEntries().at(1).Address, QStringLiteral("https://old1.example/"));
        EXPECT_FALSE(manager->Modified());
    }

    ASSERT_TRUE(manager->EditTile(0, QStringLiteral(" Renamed "), QStringLiteral("https://old0.example/")));
    ASSERT_TRUE(manager->EditTile(1, QStringLiteral("Moved"), QStringLiteral(" https://new1.example/a ")));
    manager->DeleteTile(2);
    EXPECT_EQ(RowTexts(manager->SpeedDialNode()),
              WithEmptyPlaces({QStringLiteral("Renamed"), QStringLiteral("Moved")}, places))
        << "the deleted tile's place shows empty";
    EXPECT_TRUE(manager->Modified());
    EXPECT_EQ(AllHubTiles(speedDial), before) << "nothing reaches the speed dial before OK";

    ASSERT_TRUE(Save(*manager));
    const std::vector<THubTile> expected = {
        {0, QStringLiteral("Renamed"), QStringLiteral("https://old0.example/"), icon},
        {1, QStringLiteral("Moved"), QStringLiteral("https://new1.example/a"), {}}};
    EXPECT_EQ(AllHubTiles(speedDial), expected);
}

// Dragging a tile reorders the speed dial: onto a tile it goes directly before it, the tiles between
// following on over the same places; onto an empty place it moves there. OK stores the order, each
// tile with its own picture.
TEST_F(WebBookmarkManagerTest, ATileDraggedOntoAnotherPlaceReordersTheSpeedDial) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    const int32_t places = speedDial.SpeedDialCols() * speedDial.SpeedDialRows();
    ASSERT_GE(places, 6);
    const QStringList names = {u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    const auto seed = [&] {
        std::vector<std::unique_ptr<TSpeedDialItem>> none;
        ASSERT_TRUE(speedDial.SetSpeedDialList(none));
        for (int32_t position = 0; position < 4; ++position)
            ASSERT_TRUE(speedDial.SetSpeedDialInfo(position, u"https://%1.example/"_s.arg(names[position]),
                                                   names[position], {},
                                                   (u"picture of "_s + names[position]).toLatin1(), {}, 0));
    };
    const struct {
        const char* Name;
        int Dragged;
        int Target;
        QStringList Rows; // the first six places after the drop
    } cases[] = {
        {"the first onto the third", 0, 2, {u"B"_s, u"A"_s, u"C"_s, u"D"_s, EmptyPlace, EmptyPlace}},
        {"the fourth onto the second", 3, 1, {u"A"_s, u"D"_s, u"B"_s, u"C"_s, EmptyPlace, EmptyPlace}},
        {"the second onto the next tile", 1, 2, {u"A"_s, u"B"_s, u"C"_s, u"D"_s, EmptyPlace, EmptyPlace}},
        {"the second onto an empty place", 1, 5, {u"A"_s, EmptyPlace, u"C"_s, u"D"_s, EmptyPlace, u"B"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        seed();
        std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
        ASSERT_NE(manager, nullptr);
        QTreeWidgetItem* branch = manager->SpeedDialNode();
        ASSERT_TRUE(manager->MoveTile(branch->child(c.Dragged), branch->child(c.Target)));
        EXPECT_EQ(RowTexts(manager->SpeedDialNode()).mid(0, 6), c.Rows);
        EXPECT_TRUE(manager->Modified());
        ASSERT_TRUE(Save(*manager));
        for (const THubTile& tile : AllHubTiles(speedDial)) {
            SCOPED_TRACE(tile.Position);
            EXPECT_EQ(tile.Title, c.Rows[tile.Position]);
            EXPECT_EQ(tile.Address, u"https://%1.example/"_s.arg(tile.Title));
            EXPECT_EQ(tile.FavIcon, (u"picture of "_s + tile.Title).toLatin1())
                << "the picture stayed behind";
        }
    }

    // Onto itself, onto the branch or out of the speed dial nothing moves.
    seed();
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    QTreeWidgetItem* branch = manager->SpeedDialNode();
    EXPECT_FALSE(manager->MoveTile(branch->child(0), branch->child(0)));
    EXPECT_FALSE(manager->MoveTile(branch->child(0), branch));
    EXPECT_FALSE(manager->MoveTile(branch->child(0), manager->RootNode()));
    EXPECT_FALSE(manager->MoveTile(branch->child(4), branch->child(0))) << "an empty place is no tile";
    EXPECT_FALSE(manager->Modified());
    EXPECT_EQ(RowTexts(branch).mid(0, 4), names);
}

// "Add bookmark" on the speed-dial branch adds tiles into the grid's free places, in grid order,
// while there is room; there are no folders there.
TEST_F(WebBookmarkManagerTest, TilesAddedFillTheFreePlacesOfTheGridInOrder) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    const int32_t places = speedDial.SpeedDialCols() * speedDial.SpeedDialRows();
    ASSERT_GE(places, 3);
    // Two tiles with a free place between them; the grid's other places are free too.
    std::vector<std::unique_ptr<TSpeedDialItem>> grid;
    for (const char* address : {"https://first.example/", "", "https://third.example/"}) {
        grid.push_back(std::make_unique<TSpeedDialItem>());
        grid.back()->FURI = QString::fromLatin1(address);
        grid.back()->FTitle = QStringLiteral("Tile at ") + QString::fromLatin1(address);
    }
    ASSERT_TRUE(speedDial.SetSpeedDialList(grid));
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(RowTexts(manager->SpeedDialNode()),
              WithEmptyPlaces({QStringLiteral("Tile at https://first.example/"), EmptyPlace,
                               QStringLiteral("Tile at https://third.example/")},
                              places));
    EXPECT_EQ(manager->TileIndexOf(manager->SpeedDialNode()->child(1)), -1);
    EXPECT_EQ(manager->SpeedDialEntries().size(), 2U) << "the empty place holds no address";
    const auto button = [&](const char* aName) {
        return manager->findChild<QToolButton*>(QString::fromLatin1(aName));
    };
    manager->Tree()->setCurrentItem(manager->SpeedDialNode()->child(1));
    EXPECT_TRUE(button("AddItemBtn")->isEnabled());
    EXPECT_FALSE(button("AddFolderBtn")->isEnabled());
    const int bookmarks = manager->RootNode()->childCount();
    manager->AddFolderNamed(QStringLiteral("Not here"));
    EXPECT_EQ(manager->RootNode()->childCount(), bookmarks) << "no folder lands in the bookmarks instead";

    EXPECT_FALSE(manager->AddTile(QStringLiteral("Script"), QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(manager->Modified());
    ASSERT_TRUE(manager->AddTile(QString(), QStringLiteral(" https://between.example/ ")));
    ASSERT_EQ(manager->SpeedDialNode()->childCount(), places);
    EXPECT_EQ(manager->SpeedDialNode()->child(1)->text(0), QStringLiteral("https://between.example/"))
        << "the new tile takes the free place between the two and its address as title";
    EXPECT_EQ(manager->Tree()->currentItem(), manager->SpeedDialNode()->child(1));
    for (int32_t position = 3; position < places; ++position)
        ASSERT_TRUE(manager->AddTile(QStringLiteral("Tile %1").arg(position),
                                     QStringLiteral("https://tile%1.example/").arg(position)));
    EXPECT_FALSE(manager->AddTile(QStringLiteral("One too many"), QStringLiteral("https://more.example/")));
    EXPECT_FALSE(button("AddItemBtn")->isEnabled()) << "a full grid takes no more tiles";
    std::vector<int32_t> positions;
    for (const TSpeedDialFileEntry& entry : manager->SpeedDialEntries())
        positions.push_back(entry.Position);
    std::vector<int32_t> every(static_cast<size_t>(places));
    std::iota(every.begin(), every.end(), 0);
    EXPECT_EQ(positions, every);

    ASSERT_TRUE(Save(*manager));
    const std::vector<THubTile> stored = AllHubTiles(speedDial);
    ASSERT_EQ(stored.size(), static_cast<size_t>(places));
    EXPECT_EQ(stored[1].Address, QStringLiteral("https://between.example/"));
    EXPECT_EQ(stored[2].Address, QStringLiteral("https://third.example/"));
}

// Tiles at the first and third places of the grid, the second place empty.
[[nodiscard]] bool SetTwoTiles(TSpeedDialAccess& aSpeedDial) {
    std::vector<std::unique_ptr<TSpeedDialItem>> grid;
    for (const char* address : {"https://tile0.example/", "", "https://tile2.example/"}) {
        grid.push_back(std::make_unique<TSpeedDialItem>());
        grid.back()->FURI = QString::fromLatin1(address);
        grid.back()->FTitle =
            *address != '\0' ? QStringLiteral("Tile %1").arg(static_cast<int>(grid.size()) - 1) : QString();
    }
    return aSpeedDial.SetSpeedDialList(grid);
}

// A tile dragged onto the bookmarks is copied to the end of the folder it lands in, and stays a
// tile; OK stores the copy with the other bookmarks.
TEST_F(WebBookmarkManagerTest, ATileDroppedOnTheBookmarksIsCopiedIntoTheFolderItLandsIn) {
    ASSERT_TRUE(SetTwoTiles(FStores.Hub()->SpeedDial()));
    const struct {
        const char* Name;
        const char* Target;
        bool IntoFolder;
    } drops[] = {
        {"on the root", "Bookmarks", false},
        {"on a folder", "Folder", true},
        {"on a bookmark in a folder", "Page 1", true},
        {"on a bookmark in the root", "Page 2", false},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.Name);
        std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
        ASSERT_NE(manager, nullptr);
        QTreeWidgetItem* root = manager->RootNode();
        manager->Tree()->setCurrentItem(root);
        manager->AddFolderNamed(QStringLiteral("Folder"));
        QTreeWidgetItem* folder = ChildNamed(root, QStringLiteral("Folder"));
        ASSERT_NE(folder, nullptr);
        folder->addChild(root->takeChild(root->indexOfChild(ChildNamed(root, QStringLiteral("Page 1")))));
        const std::vector<TSpeedDialFileEntry> tiles = manager->SpeedDialEntries();
        const QStringList rows = RowTexts(manager->SpeedDialNode());
        QTreeWidgetItem* target = drop.Target == std::string_view("Bookmarks") ? root
                                  : drop.IntoFolder && drop.Target != std::string_view("Folder")
                                      ? ChildNamed(folder, QString::fromLatin1(drop.Target))
                                      : ChildNamed(root, QString::fromLatin1(drop.Target));
        ASSERT_NE(target, nullptr);
        QTreeWidgetItem* into = drop.IntoFolder ? folder : root;
        const int before = into->childCount();

        ASSERT_TRUE(manager->CopyDropped(manager->SpeedDialNode()->child(2), target));
        ASSERT_EQ(into->childCount(), before + 1);
        const TBookmark* copy = manager->BookmarkOf(into->child(before));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->FName, QStringLiteral("Tile 2"));
        EXPECT_EQ(copy->URI(), QStringLiteral("https://tile2.example/"));
        EXPECT_EQ(copy->FBookmarkType, TCommonBookmark::BOOKMARK_ITEM);
        EXPECT_EQ(manager->SpeedDialEntries(), tiles) << "the tile stays";
        EXPECT_EQ(RowTexts(manager->SpeedDialNode()), rows);
        EXPECT_TRUE(manager->Modified());
    }

    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->CopyDropped(manager->SpeedDialNode()->child(0), manager->RootNode()));
    ASSERT_TRUE(Save(*manager));
    manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    const TBookmark* stored = manager->BookmarkOf(ChildNamed(manager->RootNode(), QStringLiteral("Tile 0")));
    ASSERT_NE(stored, nullptr) << "the copy was stored";
    EXPECT_EQ(stored->URI(), QStringLiteral("https://tile0.example/"));
}

// A bookmark dragged onto the speed dial becomes a tile in the empty place it lands on, else in the
// grid's first free place, and stays a bookmark; OK stores the tile.
TEST_F(WebBookmarkManagerTest, ABookmarkDroppedOnTheSpeedDialFillsAFreePlace) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    ASSERT_TRUE(SetTwoTiles(speedDial));
    const int32_t places = speedDial.SpeedDialCols() * speedDial.SpeedDialRows();
    ASSERT_GT(places, 4);
    const struct {
        const char* Name;
        int Row; // -1: the speed-dial branch itself
        int32_t Place;
    } drops[] = {
        {"on an empty place", 3, 3},
        {"on the branch", -1, 1},
        {"on a tile", 0, 1},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.Name);
        std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
        ASSERT_NE(manager, nullptr);
        QTreeWidgetItem* branch = manager->SpeedDialNode();
        QTreeWidgetItem* page = ChildNamed(manager->RootNode(), QStringLiteral("Page 1"));
        ASSERT_NE(page, nullptr);
        const int bookmarks = manager->RootNode()->childCount();

        ASSERT_TRUE(manager->CopyDropped(page, drop.Row < 0 ? branch : branch->child(drop.Row)));
        const std::vector<TSpeedDialFileEntry> expected = {
            {QStringLiteral("Page 1"), QStringLiteral("https://site1.example/page"), drop.Place},
            {QStringLiteral("Tile 0"), QStringLiteral("https://tile0.example/"), 0},
            {QStringLiteral("Tile 2"), QStringLiteral("https://tile2.example/"), 2}};
        std::vector<TSpeedDialFileEntry> entries = manager->SpeedDialEntries();
        std::ranges::sort(entries, {}, &TSpeedDialFileEntry::Title);
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(branch->childCount(), places);
        EXPECT_EQ(branch->child(drop.Place)->text(0), QStringLiteral("Page 1"));
        EXPECT_EQ(ChildNamed(manager->RootNode(), QStringLiteral("Page 1")), page) << "the bookmark stays";
        EXPECT_EQ(manager->RootNode()->childCount(), bookmarks);
        EXPECT_TRUE(manager->Modified());
    }

    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->CopyDropped(ChildNamed(manager->RootNode(), QStringLiteral("Page 2")),
                                     manager->SpeedDialNode()->child(1)));
    ASSERT_TRUE(Save(*manager));
    const std::vector<THubTile> stored = AllHubTiles(speedDial);
    ASSERT_EQ(stored.size(), 3U);
    EXPECT_EQ(stored[1],
              (THubTile {1, QStringLiteral("Page 2"), QStringLiteral("https://site2.example/page"), {}}));
}

// Drops that are no copy between the two branches, and copies that cannot be made, change nothing
// and lose no row.
TEST_F(WebBookmarkManagerTest, DropsThatCannotCopyChangeNothing) {
    TSpeedDialAccess& speedDial = FStores.Hub()->SpeedDial();
    ASSERT_TRUE(SetTwoTiles(speedDial));
    std::unique_ptr<TWebBookmarkManager> manager = OpenManager();
    ASSERT_NE(manager, nullptr);
    QTreeWidgetItem* root = manager->RootNode();
    QTreeWidgetItem* branch = manager->SpeedDialNode();
    manager->Tree()->setCurrentItem(root);
    manager->AddFolderNamed(QStringLiteral("Folder"));
    QTreeWidgetItem* folder = ChildNamed(root, QStringLiteral("Folder"));
    auto script = std::make_unique<TBookmark>();
    script->FName = QStringLiteral("Script");
    script->SetURI(QStringLiteral("javascript:alert(1)"));
    QTreeWidgetItem* scriptNode = manager->AddNode(root, std::move(script));
    QTreeWidgetItem* page = ChildNamed(root, QStringLiteral("Page 1"));
    ASSERT_TRUE(folder && scriptNode && page);
    // From here on nothing may change.
    const auto state = [&] { return std::pair(RowTexts(root), RowTexts(branch)); };
    const auto before = state();
    const std::vector<TSpeedDialFileEntry> tiles = manager->SpeedDialEntries();
    const struct {
        const char* Name;
        QTreeWidgetItem* Dragged;
        QTreeWidgetItem* Target;
    } drops[] = {
        {"a tile on a tile", branch->child(0), branch->child(2)},
        {"a tile on an empty place", branch->child(0), branch->child(1)},
        {"a tile on the branch", branch->child(0), branch},
        {"an empty place on the bookmarks", branch->child(1), root},
        {"the branch on the bookmarks", branch, root},
        {"a folder on the speed dial", folder, branch->child(1)},
        {"the root on the speed dial", root, branch},
        {"a bookmark on a bookmark", page, folder},
        {"a script address on the speed dial", scriptNode, branch->child(1)},
        {"onto nothing", branch->child(0), nullptr},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.Name);
        EXPECT_FALSE(manager->CopyDropped(drop.Dragged, drop.Target));
        EXPECT_EQ(state(), before);
        EXPECT_EQ(manager->SpeedDialEntries(), tiles);
    }

    // A full grid takes no more: the bookmark stays and no tile goes.
    for (int32_t place = 3; place < speedDial.SpeedDialCols() * speedDial.SpeedDialRows(); ++place)
        ASSERT_TRUE(manager->AddTile(QString(), QStringLiteral("https://more%1.example/").arg(place)));
    ASSERT_TRUE(manager->CopyDropped(page, branch->child(1)));
    const std::vector<TSpeedDialFileEntry> full = manager->SpeedDialEntries();
    const QStringList bookmarks = RowTexts(root);
    EXPECT_FALSE(manager->CopyDropped(ChildNamed(root, QStringLiteral("Page 2")), branch));
    EXPECT_EQ(manager->SpeedDialEntries(), full);
    EXPECT_EQ(RowTexts(root), bookmarks);
}

} // namespace
