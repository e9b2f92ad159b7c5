// The web bookmark manager in the real program, under a private X server: opened from the main
// menu, its Tools menu's "Speed dial" entries write the tiles to an XBEL file and read another
// file's tiles in, a tile dragged onto another goes before it and one dragged onto the bookmarks is
// copied there; OK stores them, read back
// from the bookmarks store's file. A bookmarks HTML file
// of 10,000 bookmarks comes in and goes out again from the Tools menu with the progress bar shown,
// and a folder made in the manager gets a bookmark dragged into it, which is still there after a
// restart. On a fresh home the first web tab asks whether to import another browser's bookmarks:
// Yes leads through the manager's selection to a Firefox ESR export in the store, No is the answer
// for the next runs too. Positions of the manager's buttons and selected rows come from the log.

#include <optional>

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"
#include "StoredRows.h"

using namespace Qt::StringLiterals;

namespace {

const QString ManagerTitle = u"Manage bookmarks \u2014 Corvalune"_s;
// The bookmark manager's entry, counted upwards from Exit at the bottom of the main menu.
constexpr int ManageBookmarksFromBottom = 14;

const QByteArray ImportedTiles("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<xbel version=\"1.0\">\n"
                               "    <speeddial href=\"https://first.example/\">\n"
                               "        <title>First tile</title>\n"
                               "    </speeddial>\n"
                               "    <speeddial href=\"http://second.example/b\">\n"
                               "        <title>Second &amp; last</title>\n"
                               "    </speeddial>\n"
                               "</xbel>\n");

class WebBookmarkManagerProgramTest : public TSettingsDialogProgramTest {
protected:
    explicit WebBookmarkManagerProgramTest(TFreshSettings aSettings = TFreshSettings::ImportQuestionAnswered)
        : TSettingsDialogProgramTest(ManageBookmarksFromBottom, {}, aSettings) {}

    // Opens the manager from the main menu and waits for its tree; its window, or 0.
    [[nodiscard]] uint32_t OpenManager() {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (window.isEmpty() ||
            !Click(window.topLeft() + QPoint(SettingsMenuButtonWidth / 2, SettingsTabStripHeight / 2)) ||
            FWatcher->WaitForPopups(popups + 1, SettingsDialogLimitMs).size() <= popups ||
            !Key(Repeat(u"Up"_s, ManageBookmarksFromBottom) + u" Return"_s))
            return 0;
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(ManagerTitle, 1, SettingsDialogLimitMs);
        if (found.size() != 1 || !WaitFor([&] { return FOutput.contains("the bookmark manager shows"); }))
            return 0;
        return Focus(found.front()) ? found.front() : 0;
    }
    [[nodiscard]] bool Click(QPoint aAt) const {
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aAt.x()), QString::number(aAt.y()),
                        u"click"_s, u"1"_s});
    }
    // The point the last log line matching aPattern gives in its two captures.
    [[nodiscard]] std::optional<QPoint> LastLoggedPoint(const QString& aPattern) {
        std::optional<QPoint> point;
        for (auto it = QRegularExpression(aPattern).globalMatch(QString::fromUtf8(Output())); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            point = QPoint(found.captured(1).toInt(), found.captured(2).toInt());
        }
        return point;
    }
    // The Tools menu's "Speed dial" sub-menu, the menu's last entry, then its entry aDowns below the
    // first, whose file dialog aTitle takes aPath; then the manager's box that tells the outcome,
    // closed. True once that box went.
    [[nodiscard]] bool RunSpeedDialFile(uint32_t aManager, int aDowns, const QString& aTitle,
                                        const QString& aPath) {
        return RunToolsFile(
            aManager,
            {u"Up Right"_s, (aDowns > 0 ? Repeat(u"Down"_s, aDowns) + u' ' : QString()) + u"Return"_s},
            aTitle, aPath, u"bookmark-manager-%1.png"_s.arg(aDowns == 0 ? u"import"_s : u"export"_s));
    }
    // The Tools menu, then aKeys in it (one step a menu, the last choosing the entry), whose file
    // dialog aTitle takes aPath; then the manager's box that tells the outcome, saved as aScreen and
    // closed. True once that box went.
    [[nodiscard]] bool RunToolsFile(uint32_t aManager, const QStringList& aKeys, const QString& aTitle,
                                    const QString& aPath, const QString& aScreen) {
        const std::optional<QPoint> tools = LastLoggedPoint(u"Tools at (\\d+) (\\d+)"_s);
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (!tools || !Click(XWindowGeometry(FEnvironment, aManager).topLeft() + *tools) ||
            FWatcher->WaitForPopups(popups + 1, SettingsDialogLimitMs).size() <= popups)
            return false;
        for (qsizetype step = 0; step < aKeys.size(); ++step) {
            if (!Key(aKeys[step]))
                return false;
            // Each step but the last opens a sub-menu.
            const size_t shown = popups + 2 + static_cast<size_t>(step);
            if (step + 1 < aKeys.size() &&
                FWatcher->WaitForPopups(shown, SettingsDialogLimitMs).size() < shown)
                return false;
        }
        return TakeFileAndTellOutcome(aManager, aTitle, aPath, aScreen);
    }
    // The file dialog aTitle that is opening takes aPath; then the manager's box that tells the
    // outcome, saved as aScreen and closed. True once that box went.
    [[nodiscard]] bool TakeFileAndTellOutcome(uint32_t aManager, const QString& aTitle, const QString& aPath,
                                              const QString& aScreen) {
        const std::vector<uint32_t> files =
            FWatcher->WaitForMapped(aTitle + u" \u2014 Corvalune"_s, 1, SettingsDialogLimitMs);
        if (files.size() != 1 || !Focus(files.front()) || !Key(u"ctrl+a"_s) || !Type(aPath) ||
            !Key(u"Return"_s) || !FWatcher->WaitForUnmapped(files.front(), SettingsDialogLimitMs))
            return false;
        const std::vector<uint32_t> answered =
            FWatcher->WaitForMapped(ManagerTitle, 2, SettingsDialogLimitMs);
        if (answered.size() != 2)
            return false;
        const uint32_t box = answered.front() == aManager ? answered.back() : answered.front();
        SaveScreen(aScreen);
        return Focus(box) && Key(u"Return"_s) && FWatcher->WaitForUnmapped(box, SettingsDialogLimitMs);
    }
    // Where the manager last said it selected the row aName, inside its window.
    [[nodiscard]] std::optional<QPoint> SelectedRow(const QString& aName) {
        return LastLoggedPoint(u"the bookmark manager selects "_s + QRegularExpression::escape(aName) +
                               u" at (\\d+) (\\d+)"_s);
    }
    // Clicks the manager's point aAt, inside its window.
    [[nodiscard]] bool ClickIn(uint32_t aManager, QPoint aAt) const {
        return Click(XWindowGeometry(FEnvironment, aManager).topLeft() + aAt);
    }
    // Waits until the program has logged aText.
    [[nodiscard]] bool Logged(const char* aText) {
        return WaitFor([&] { return FOutput.contains(aText); });
    }
    // Waits until the manager has said that it selected the row aName.
    [[nodiscard]] bool WaitForSelected(const QString& aName) {
        const QByteArray said = "the bookmark manager selects " + aName.toUtf8() + " at";
        return WaitFor([&] { return FOutput.contains(said); });
    }
    // The first column of the rows aQuery reads from the bookmarks store.
    [[nodiscard]] QStringList StoredBookmarks(const char* aQuery) const {
        QStringList values;
        for (const TStoredRow& row : StoredRows(DataFile(u"bookmarks.db"_s), aQuery))
            values.append(row.URI);
        return values;
    }

    [[nodiscard]] QString DataFile(const QString& aName) const {
        return FHome.filePath(u"data/Corvalune/"_s + aName);
    }
};

TEST_F(WebBookmarkManagerProgramTest, SpeedDialTilesGoOutToAFileAndComeInFromAnother) {
    QTemporaryDir folder;
    const QString exported = folder.filePath(u"tiles-out.xbel"_s);
    const QString imported = folder.filePath(u"tiles-in.xbel"_s);
    {
        QFile file(imported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ImportedTiles) == ImportedTiles.size());
    }
    Start();
    const uint32_t manager = OpenManager();
    ASSERT_NE(manager, 0U) << Output();
    SaveScreen(u"bookmark-manager.png"_s);

    // A fresh store's tiles, written out.
    ASSERT_TRUE(RunSpeedDialFile(manager, 1, u"Export to XBEL..."_s, exported)) << Output();
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << Output();
    const QByteArray xbel = written.readAll();
    EXPECT_TRUE(xbel.startsWith("<?xml")) << xbel.constData();
    EXPECT_EQ(xbel.count("<speeddial href=\"http"), 3) << xbel.constData();

    // The other file's tiles replace them once OK has saved the tree.
    ASSERT_TRUE(RunSpeedDialFile(manager, 0, u"Import from XBEL..."_s, imported)) << Output();
    ASSERT_TRUE(Focus(manager));
    const std::optional<QPoint> branch = SelectedRow(u"Speed dial"_s);
    ASSERT_TRUE(branch.has_value()) << Output();
    // The second tile dragged onto the first goes before it: the two change places.
    ASSERT_TRUE(ClickIn(manager, *branch) && Key(u"Down Down"_s));
    ASSERT_TRUE(WaitForSelected(u"Second & last"_s)) << Output();
    const std::optional<QPoint> first = SelectedRow(u"First tile"_s);
    const std::optional<QPoint> second = SelectedRow(u"Second & last"_s);
    ASSERT_TRUE(first && second) << Output();
    const QPoint topLeft = XWindowGeometry(FEnvironment, manager).topLeft();
    const qsizetype moves = FOutput.count("the bookmark manager selects Second & last at");
    ASSERT_TRUE(DragWithLeftButton(FEnvironment, *FWatcher, topLeft + *second, topLeft + *first));
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.count("the bookmark manager selects Second & last at") > moves &&
               SelectedRow(u"Second & last"_s) == first;
    })) << "the dragged tile did not move\n"
        << Output();
    SaveScreen(u"bookmark-manager-tile-moved.png"_s);
    // The first tile, now in the second place, dragged onto "Bookmarks" is copied there and stays a
    // tile; the grid's last place is empty and shows so.
    const std::optional<QPoint> tile = second;
    const std::optional<QPoint> root = SelectedRow(u"Bookmarks"_s);
    ASSERT_TRUE(tile && root) << Output();
    const qsizetype selections = FOutput.count("the bookmark manager selects First tile at");
    ASSERT_TRUE(DragWithLeftButton(FEnvironment, *FWatcher, topLeft + *tile, topLeft + *root));
    // The copy is selected once it is made.
    ASSERT_TRUE(WaitFor([&] {
        return FOutput.count("the bookmark manager selects First tile at") > selections;
    })) << Output();
    SaveScreen(u"bookmark-manager-tile-copied.png"_s);
    ASSERT_TRUE(Key(u"End"_s));
    EXPECT_TRUE(WaitForSelected(u"< empty >"_s)) << Output();
    const std::optional<QPoint> ok = LastLoggedPoint(u"; OK at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(Focus(manager));
    ASSERT_TRUE(Click(XWindowGeometry(FEnvironment, manager).topLeft() + *ok));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();
    const auto stored = [&] {
        std::vector<std::pair<QString, QString>> tiles;
        for (const TStoredRow& row :
             StoredRows(DataFile(u"bookmarks.db"_s),
                        "SELECT spd_uri, spd_title FROM speeddial ORDER BY spd_position;"))
            tiles.emplace_back(row.URI, row.Title);
        return tiles;
    };
    const std::vector<std::pair<QString, QString>> expected = {
        {u"http://second.example/b"_s, u"Second & last"_s}, {u"https://first.example/"_s, u"First tile"_s}};
    EXPECT_TRUE(WaitFor([&] { return stored() == expected; })) << Output();
    EXPECT_EQ(StoredBookmarks("SELECT bk_name, '' FROM bookmarks WHERE bk_uri='https://first.example/';"),
              QStringList {u"First tile"_s});
    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
}

// 10,000 bookmarks in 20 folders, as a browser writes them.
QByteArray TenThousandBookmarks() {
    QByteArray html("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                    "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
                    "<DL><p>\n");
    for (int folder = 0; folder < 20; ++folder) {
        html += "    <DT><H3>Folder " + QByteArray::number(folder) + "</H3>\n    <DL><p>\n";
        for (int page = 0; page < 500; ++page)
            html += "        <DT><A HREF=\"https://site" + QByteArray::number(folder) + ".example/page/" +
                    QByteArray::number(page) + "\" ADD_DATE=\"1700000000\">Page " + QByteArray::number(page) +
                    "</A>\n";
        html += "    </DL><p>\n";
    }
    return html + "</DL><p>\n";
}

TEST_F(WebBookmarkManagerProgramTest, TenThousandBookmarksComeAndGoAndAMovedBookmarkStaysAfterARestart) {
    QTemporaryDir folder;
    const QString imported = folder.filePath(u"ten-thousand.html"_s);
    const QString exported = folder.filePath(u"written-out.html"_s);
    {
        QFile file(imported);
        const QByteArray html = TenThousandBookmarks();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(html) == html.size());
    }
    Start();
    uint32_t manager = OpenManager();
    ASSERT_NE(manager, 0U) << Output();

    // Tools, "Import from HTML...": read on the worker while the progress bar shows.
    ASSERT_TRUE(RunToolsFile(manager, {u"Down Down Return"_s}, u"Import from HTML..."_s, imported,
                             u"bookmark-manager-import-html.png"_s))
        << Output();
    EXPECT_TRUE(Logged("shows its progress bar while it reads \"ten-thousand.html\"")) << Output();
    EXPECT_TRUE(Logged("hides its progress bar: read whole with 10021 nodes")) << Output();
    // Tools, "Export to HTML...": the whole tree written, the imported folder with it.
    ASSERT_TRUE(Focus(manager));
    ASSERT_TRUE(RunToolsFile(manager, {Repeat(u"Down"_s, 5) + u" Return"_s}, u"Export to HTML..."_s, exported,
                             u"bookmark-manager-export-html.png"_s))
        << Output();
    EXPECT_TRUE(Logged("shows its progress bar while it writes \"written-out.html\"")) << Output();
    {
        QFile written(exported);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << Output();
        const QByteArray html = written.readAll();
        EXPECT_TRUE(html.contains("<H1>Bookmarks</H1>"));
        EXPECT_EQ(html.count(">Imported HTML bookmarks</H3>"), 1);
        EXPECT_EQ(html.count("<DT><A HREF=\"https://site"), 10000);
        EXPECT_EQ(html.count("https://site19.example/page/499\""), 1);
    }

    // "Add folder" with the root selected: the new folder is the root's last row.
    const std::optional<QPoint> addFolder = LastLoggedPoint(u"; Add folder at (\\d+) (\\d+)"_s);
    const std::optional<QPoint> addItem = LastLoggedPoint(u"; Add bookmark at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(addFolder && addItem) << Output();
    ASSERT_TRUE(Focus(manager));
    ASSERT_TRUE(ClickIn(manager, *addFolder));
    const std::vector<uint32_t> asked =
        FWatcher->WaitForMapped(u"Add a new folder \u2014 Corvalune"_s, 1, SettingsDialogLimitMs);
    ASSERT_EQ(asked.size(), 1U) << Output();
    ASSERT_TRUE(Focus(asked.front()) && Type(u"Quokka"_s) && Key(u"Return"_s));
    ASSERT_TRUE(WaitForSelected(u"Quokka"_s)) << Output();
    // Back to the root, then "Add bookmark": a bookmark beside the folder, not in it.
    const std::optional<QPoint> root = SelectedRow(u"Bookmarks"_s);
    ASSERT_TRUE(root.has_value());
    ASSERT_TRUE(ClickIn(manager, *root));
    ASSERT_TRUE(ClickIn(manager, *addItem));
    const std::vector<uint32_t> added =
        FWatcher->WaitForMapped(u"New bookmark \u2014 Corvalune"_s, 1, SettingsDialogLimitMs);
    ASSERT_EQ(added.size(), 1U) << Output();
    ASSERT_TRUE(Focus(added.front()) && Type(u"Moved page"_s) && Key(u"Tab"_s) &&
                Type(u"https://moved.example/page"_s) && Key(u"Return"_s));
    ASSERT_TRUE(WaitForSelected(u"Moved page"_s)) << Output();
    // The bookmark dragged onto the folder just above it.
    const std::optional<QPoint> page = SelectedRow(u"Moved page"_s);
    const std::optional<QPoint> quokka = SelectedRow(u"Quokka"_s);
    ASSERT_TRUE(page && quokka) << Output();
    const QPoint topLeft = XWindowGeometry(FEnvironment, manager).topLeft();
    ASSERT_TRUE(DragWithLeftButton(FEnvironment, *FWatcher, topLeft + *page, topLeft + *quokka));
    SaveScreen(u"bookmark-manager-moved.png"_s);
    const std::optional<QPoint> ok = LastLoggedPoint(u"; OK at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(ClickIn(manager, *ok));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();

    // The store holds the bookmark in the folder and the 10,000 imported ones.
    const char* inFolder = "SELECT f.bk_name, '' FROM bookmarks AS b JOIN bookmarks AS f ON "
                           "b.bk_parent_id=f.id WHERE b.bk_uri='https://moved.example/page';";
    EXPECT_TRUE(WaitFor([&] { return StoredBookmarks(inFolder) == QStringList {u"Quokka"_s}; })) << Output();
    EXPECT_EQ(StoredBookmarks("SELECT COUNT(*), '' FROM bookmarks WHERE bk_uri LIKE 'https://site%';"),
              QStringList {u"10000"_s});

    // After a restart the manager shows the folder with the bookmark in it.
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    Start();
    manager = OpenManager();
    ASSERT_NE(manager, 0U) << Output();
    const std::optional<QPoint> rootAgain = SelectedRow(u"Bookmarks"_s);
    ASSERT_TRUE(rootAgain.has_value());
    ASSERT_TRUE(ClickIn(manager, *rootAgain));
    // Typing a row's first letters selects it; Right opens it and Down goes to its first row.
    ASSERT_TRUE(Type(u"Quokka"_s));
    ASSERT_TRUE(WaitForSelected(u"Quokka"_s)) << Output();
    ASSERT_TRUE(Key(u"Right Down"_s));
    ASSERT_TRUE(WaitForSelected(u"Moved page"_s)) << Output();
    SaveScreen(u"bookmark-manager-after-restart.png"_s);
    FWatcher->Close(manager);
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();
    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
}

// A bookmarks file as older Windows browsers wrote it, in the system's code page with a META that
// says so: Tools, "Import from HTML..." brings its Cyrillic titles in, and OK stores them.
TEST_F(WebBookmarkManagerProgramTest, ABookmarksFileInWindows1251ComesInWithItsCyrillicTitles) {
    QTemporaryDir folder;
    const QString imported = folder.filePath(u"cyrillic.html"_s);
    {
        QStringEncoder windows1251("windows-1251");
        const QByteArray html = windows1251.encode(
            u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">\r\n"
            "<TITLE>\u0417\u0430\u043A\u043B\u0430\u0434\u043A\u0438</TITLE>\r\n<DL><p>\r\n"
            "<DT><H3 ADD_DATE=\"1700000000\">\u041D\u043E\u0432\u043E\u0441\u0442\u0438</H3>\r\n<DL><p>\r\n"
            "<DT><A HREF=\"https://news.example.ru/\" ADD_DATE=\"1700000200\">"
            "\u041B\u0435\u043D\u0442\u0430 \u043D\u043E\u0432\u043E\u0441\u0442\u0435\u0439</A>\r\n"
            "</DL><p>\r\n</DL><p>\r\n"_s);
        QFile file(imported);
        ASSERT_FALSE(windows1251.hasError());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(html) == html.size());
    }
    Start();
    const uint32_t manager = OpenManager();
    ASSERT_NE(manager, 0U) << Output();
    ASSERT_TRUE(RunToolsFile(manager, {u"Down Down Return"_s}, u"Import from HTML..."_s, imported,
                             u"bookmark-manager-import-windows-1251.png"_s))
        << Output();
    const std::optional<QPoint> ok = LastLoggedPoint(u"; OK at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(Focus(manager) && ClickIn(manager, *ok));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();
    const char* titles = "SELECT b.bk_name, '' FROM bookmarks AS b WHERE b.bk_uri='https://news.example.ru/' "
                         "UNION ALL SELECT f.bk_name, '' FROM bookmarks AS b JOIN bookmarks AS f ON "
                         "b.bk_parent_id=f.id WHERE b.bk_uri='https://news.example.ru/';";
    EXPECT_TRUE(WaitFor([&] {
        return StoredBookmarks(titles) ==
               (QStringList {
                   u"\u041B\u0435\u043D\u0442\u0430 \u043D\u043E\u0432\u043E\u0441\u0442\u0435\u0439"_s,
                   u"\u041D\u043E\u0432\u043E\u0441\u0442\u0438"_s});
    })) << StoredBookmarks(titles).join(u" | "_s).toStdString();
    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
}

// A fresh home, as a new user's: its first web tab asks whether to import another browser's
// bookmarks.
class BookmarkImportOfferProgramTest : public WebBookmarkManagerProgramTest {
protected:
    BookmarkImportOfferProgramTest() : WebBookmarkManagerProgramTest(TFreshSettings::Empty) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WebBookmarkManagerProgramTest::SetUp());
        ASSERT_TRUE(FFolder.isValid());
        QFile page(FPage);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly) && page.write("<title>First page</title>First page") > 0);
    }
    // The question of the program's first web tab, once it is mapped; 0 when it never came.
    [[nodiscard]] uint32_t WaitForQuestion() {
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(ImportTitle, 1, SettingsDialogLimitMs);
        return found.size() == 1 && Focus(found.front()) ? found.front() : 0;
    }

    const QString ImportTitle = u"Import bookmarks \u2014 Corvalune"_s;
    QTemporaryDir FFolder;
    const QString FPage = FFolder.filePath(u"first.html"_s);
};

// Yes opens the manager, whose selection offers the bookmarks HTML file first; a Firefox ESR export
// goes through it into the store, and the store keeps that the question was answered.
TEST_F(BookmarkImportOfferProgramTest, YesImportsAnotherBrowsersExportThroughTheSelection) {
    Start({FPage});
    const uint32_t question = WaitForQuestion();
    ASSERT_NE(question, 0U) << Output();
    SaveScreen(u"bookmark-import-question.png"_s);
    ASSERT_TRUE(Key(u"Return"_s) && FWatcher->WaitForUnmapped(question, SettingsDialogLimitMs));
    const std::vector<uint32_t> managers = FWatcher->WaitForMapped(ManagerTitle, 1, SettingsDialogLimitMs);
    ASSERT_EQ(managers.size(), 1U) << Output();
    const uint32_t manager = managers.front();
    // The selection comes once the tree is loaded; "HTML file" is chosen.
    const uint32_t selection = WaitForQuestion();
    ASSERT_NE(selection, 0U) << Output();
    ASSERT_TRUE(Logged("the bookmark manager shows"));
    SaveScreen(u"bookmark-import-selection.png"_s);
    ASSERT_TRUE(Key(u"Return"_s) && FWatcher->WaitForUnmapped(selection, SettingsDialogLimitMs));
    ASSERT_TRUE(TakeFileAndTellOutcome(manager, u"Import from HTML..."_s,
                                       TestPath(BOOKMARK_FIXTURES) + u"/firefox-esr.html"_s,
                                       u"bookmark-import-offer-done.png"_s))
        << Output();
    const std::optional<QPoint> ok = LastLoggedPoint(u"; OK at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(Focus(manager) && ClickIn(manager, *ok));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();
    const char* imported =
        "SELECT b.bk_name, '' FROM bookmarks AS b WHERE b.bk_uri='https://www.debian.org/' "
        "UNION ALL SELECT f.bk_name, '' FROM bookmarks AS b JOIN bookmarks AS f ON "
        "b.bk_parent_id=f.id WHERE b.bk_uri='https://www.debian.org/';";
    EXPECT_TRUE(WaitFor([&] {
        return StoredBookmarks(imported) ==
               (QStringList {u"Debian \u2013 The Universal OS"_s, u"Imported HTML bookmarks"_s});
    })) << StoredBookmarks(imported).join(u" | "_s).toStdString();
    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
    EXPECT_EQ(StoredBool(u"SkipImportBookmarksWarning"_s), std::optional<bool>(true));
}

// No opens nothing, and the settings store is asked once: the next run's web tab does not ask.
TEST_F(BookmarkImportOfferProgramTest, NoIsAnsweredOnceForTheSettingsStore) {
    Start({FPage});
    const uint32_t question = WaitForQuestion();
    ASSERT_NE(question, 0U) << Output();
    ASSERT_TRUE(Key(u"Escape"_s) && FWatcher->WaitForUnmapped(question, SettingsDialogLimitMs));
    FWatcher->Close(FWindow);
    ASSERT_TRUE(Ended()) << Output();
    EXPECT_FALSE(FOutput.contains("the bookmark manager shows")) << "No opened the manager";
    ASSERT_EQ(StoredBool(u"SkipImportBookmarksWarning"_s), std::optional<bool>(true));

    Start({FPage});
    // The main window takes the menu, so no question stands in front of it.
    const uint32_t manager = OpenManager();
    ASSERT_NE(manager, 0U) << Output();
    EXPECT_FALSE(FOutput.contains("asks to import bookmarks")) << Output();
    ASSERT_TRUE(Key(u"Escape"_s) && FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs));
    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
}

} // namespace
