// The web tab's bookmark explorer in the real executable on a fresh home, as a user meets it: the
// bookmarks button shows the seeded folders docked beside the page; Ctrl+D, with the top folder
// taken in the folder selector, adds the page there at once and puts the address field's star out, and End
// selects it; a double click opens it, a middle click opens it in a new tab; a link dragged from the page
// onto a folder row becomes a bookmark in that folder; floating, the explorer drops down over the page and
// goes once the pointer has left it. Keys, clicks and drags go through the X server's test extension
// (xdotool); pages come from the loopback HTTP peer. Screens are saved in the screenshots folder.

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "BookmarkFolderAnswer.h"
#include "ProgramFixture.h"
#include "XServer.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr QRgb LinkColour = qRgb(0x00, 0xFF, 0xFF);
// The button bar above the page, in logical pixels: back, forward, reload and home, then the
// bookmarks button and its options arrow.
constexpr int BarHeight = 28;
constexpr int ButtonTop = 3;
constexpr int ButtonSlot = 26;
constexpr int ButtonSize = 22;
constexpr int BookmarksLeft = ButtonTop + 4 * ButtonSlot;
constexpr int OptionsLeft = BookmarksLeft + 23;
constexpr int DockedWidth = 250;
constexpr int DragSteps = 12;

bool IsColour(const QImage& aScreen, QPoint aPoint, QRgb aColour) {
    return aScreen.rect().contains(aPoint) && (aScreen.pixel(aPoint) & 0xFFFFFF) == (aColour & 0xFFFFFF);
}

// The top-left of aColour: its first row down the middle column, and the run's left end there.
std::optional<QPoint> ColourTopLeft(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y) {
        if (!IsColour(aScreen, {x, y}, aColour))
            continue;
        int left = x;
        while (left > 0 && IsColour(aScreen, {left - 1, y}, aColour))
            --left;
        return QPoint(left, y);
    }
    return std::nullopt;
}

// The lowest band of rows where two screens differ inside aArea; empty when they are the same.
QRect LowestChangedBand(const QImage& aBefore, const QImage& aAfter, const QRect& aArea) {
    int bottom = -1;
    int top = -1;
    for (int y = aArea.bottom(); y >= aArea.top(); --y) {
        bool changed = false;
        for (int x = aArea.left(); x <= aArea.right() && !changed; ++x)
            changed = aBefore.pixel(x, y) != aAfter.pixel(x, y);
        if (changed && bottom < 0)
            bottom = y;
        if (changed)
            top = y;
        else if (bottom >= 0)
            break;
    }
    return bottom < 0 ? QRect() : QRect(aArea.left(), top, aArea.width(), bottom - top + 1);
}

// A point on the lowest row of text of the list at the left of aArea: rows of text follow each other
// a few pixels apart; the list's background (sampled at the right of a short row) ends them.
std::optional<QPoint> LowestTextRow(const QImage& aScreen, const QRect& aArea) {
    const QRgb background = aScreen.pixel(aArea.right() - 15, aArea.top() + 100);
    std::optional<QPoint> lowest;
    int emptyRun = 0;
    for (int y = aArea.top() + 2; y < aArea.bottom() && emptyRun < 40; ++y) {
        bool text = false;
        for (int x = aArea.left() + 30; x < aArea.right() - 30 && !text; ++x)
            text = aScreen.pixel(x, y) != background;
        emptyRun = text ? 0 : emptyRun + 1;
        if (text)
            lowest = QPoint(aArea.left() + 60, y - 5);
    }
    return lowest;
}

class BookmarkExplorerProgramTest : public TProgramTestBase {
protected:
    BookmarkExplorerProgramTest()
        : TProgramTestBase(
              {.HTTPPeer = true,
               .Screenshots = true,
               .AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.shell.debug=true")}) {}
    void TearDown() override {
        if (FProcess)
            StopProgramProcess(*FProcess, LimitMs);
    }

    [[nodiscard]] int Port() const { return FPeer.Port(QStringLiteral("http")); }
    [[nodiscard]] QString PagePath() const {
        return QStringLiteral(
            "/html?b=<title>Explorer page</title><body bgcolor=lime style=margin:0>"
            "<a href=/html?b=linked style=display:block;height:120px;background:cyan>link</a>"
            "</body>");
    }

    [[nodiscard]] std::optional<uint32_t> StartProgram(const QStringList& aArguments) {
        FProcess = std::make_unique<QProcess>();
        PrepareProgramProcess(*FProcess, FEnvironment);
        FProcess->start(TestPath(CORVALUNE_EXE), aArguments);
        if (!FProcess->waitForStarted(LimitMs))
            return std::nullopt;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        if (windows.size() != 1 || !WaitForOutput("hub: ready"))
            return std::nullopt;
        if (!Xdotool(
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windows.front())}))
            return std::nullopt;
        return windows.front();
    }

    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return ReadOutputUntilText(*FProcess, FOutput, aText, LimitMs);
    }
    // The entries of the last folder the explorer showed after output position aFrom, once its
    // count satisfies aWanted; nothing when no such line came.
    template <typename TWanted>
    [[nodiscard]] std::optional<int> WaitForShownEntries(qsizetype aFrom, TWanted aWanted) {
        static const QRegularExpression Shown(
            QStringLiteral("bookmark explorer: folder \\d+ shows (\\d+) entries"));
        std::optional<int> entries;
        const bool seen = ReadOutputUntil(
            *FProcess, FOutput,
            [&] {
                entries.reset();
                QRegularExpressionMatchIterator it = Shown.globalMatch(QString::fromUtf8(FOutput.mid(aFrom)));
                while (it.hasNext())
                    entries = it.next().captured(1).toInt();
                return entries.has_value() && aWanted(*entries);
            },
            LimitMs);
        return seen ? entries : std::nullopt;
    }
    [[nodiscard]] std::optional<int> WaitForShownEntries(qsizetype aFrom) {
        return WaitForShownEntries(aFrom, [](int) { return true; });
    }
    // Whether aText came in the output after position aFrom.
    [[nodiscard]] bool WaitForOutputAfter(qsizetype aFrom, const QByteArray& aText) {
        return ReadOutputUntil(
            *FProcess, FOutput, [&] { return FOutput.indexOf(aText, aFrom) >= 0; }, LimitMs);
    }
    [[nodiscard]] QByteArray Output() {
        if (FProcess)
            FOutput += FProcess->readAll();
        return FOutput;
    }

    [[nodiscard]] std::optional<QByteArray> Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments);
    }
    [[nodiscard]] bool Keys(const QStringList& aKeys) const {
        return Xdotool(QStringList {QStringLiteral("key")} + aKeys).has_value();
    }
    [[nodiscard]] bool MoveTo(QPoint aPoint) const {
        return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aPoint.x()),
                        QString::number(aPoint.y())})
            .has_value();
    }
    [[nodiscard]] bool Click(QPoint aPoint, int aButton = 1, int aRepeat = 1) const {
        return MoveTo(aPoint) && Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"),
                                          QString::number(aRepeat), QString::number(aButton)})
                                     .has_value();
    }
    [[nodiscard]] bool Drag(QPoint aFrom, QPoint aTo) {
        if (!MoveTo(aFrom) || !Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        FWatcher->Drain(200);
        for (int step = 1; step <= DragSteps; ++step) {
            if (!MoveTo(aFrom + (aTo - aFrom) * step / DragSteps))
                return false;
            FWatcher->Drain(100);
        }
        if (!MoveTo(aTo + QPoint(1, 1)) || !MoveTo(aTo))
            return false;
        FWatcher->Drain(300);
        return Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}).has_value();
    }

    // The folder that holds the stored bookmark of an address ending in aText; empty when none. (The
    // explorer's page has the linked address inside its own.)
    [[nodiscard]] QString FolderOfStored(const char* aText) const {
        QTemporaryDir copyFolder;
        const QString copy = copyFolder.filePath(QStringLiteral("bookmarks.db"));
        if (!copyFolder.isValid() ||
            !QFile::copy(FHome.filePath(QStringLiteral("data/Corvalune/bookmarks.db")), copy))
            return {};
        QString folder;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            const QByteArray query = "SELECT f.bk_name FROM bookmarks b JOIN bookmarks f ON "
                                     "b.bk_parent_id=f.id WHERE b.bk_type=2 AND b.bk_uri LIKE ?;";
            if (sqlite3_prepare_v2(db, query.constData(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_bind_text(statement, 1, (QByteArray("%") + aText).constData(), -1,
                                  SQLITE_TRANSIENT) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                folder = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return folder;
    }

    template <typename TCondition> [[nodiscard]] QImage WaitForScreen(TCondition aCondition) {
        return WaitForProgramScreen(*FProcess, aCondition, LimitMs);
    }
    void SaveScreen(const QImage& aScreen, const char* aName) const {
        if (!aScreen.isNull()) {
            EXPECT_TRUE(aScreen.save(QDir(ScreenshotsFolder()).filePath(QString::fromLatin1(aName))));
        }
    }

    // Chooses the floating (1) or docked (2) item of the bookmarks button's options menu.
    [[nodiscard]] bool ChooseDocking(QPoint aPageTopLeft, int aItem) {
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        const QPoint options(aPageTopLeft.x() + OptionsLeft + 6,
                             aPageTopLeft.y() - BarHeight + ButtonTop + ButtonSize / 2);
        if (!Click(options) || FWatcher->WaitForPopups(popups + 1, LimitMs).size() <= popups)
            return false;
        QStringList keys;
        for (int i = 0; i < aItem; ++i)
            keys << QStringLiteral("Down");
        return Keys(keys << QStringLiteral("Return"));
    }
    [[nodiscard]] QPoint BookmarksButton(QPoint aPageTopLeft) const {
        return {aPageTopLeft.x() + BookmarksLeft + ButtonSize / 2,
                aPageTopLeft.y() - BarHeight + ButtonTop + ButtonSize / 2};
    }

    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
};

TEST_F(BookmarkExplorerProgramTest, DockedItShowsTheBookmarksAndABookmarkAddedWithCtrlDAtOnce) {
    const QString page = QStringLiteral("http://127.0.0.1:%1").arg(Port()) + PagePath();
    const std::optional<uint32_t> window = StartProgram({page});
    ASSERT_TRUE(window.has_value()) << Output().constData();
    const QImage shown =
        WaitForScreen([](const QImage& aScreen) { return ColourTopLeft(aScreen, LinkColour).has_value(); });
    ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << Output().constData();
    const QPoint pageTopLeft = *ColourTopLeft(shown, LinkColour);
    ASSERT_TRUE(WaitForOutput("bookmark star lit")) << "a page no bookmark has lights the star\n"
                                                    << Output().constData();

    // Docked, the explorer takes the left of the page, which moves right.
    ASSERT_TRUE(ChooseDocking(pageTopLeft, 2)) << Output().constData();
    qsizetype mark = Output().size();
    ASSERT_TRUE(Click(BookmarksButton(pageTopLeft)));
    const std::optional<int> seeded = WaitForShownEntries(mark);
    ASSERT_TRUE(seeded.has_value()) << "the explorer showed no folder\n" << Output().constData();
    EXPECT_GE(*seeded, 2) << "a fresh store's root holds the seeded folders";
    // The page makes room before the list draws its rows, so both are waited for.
    const QImage docked = WaitForScreen([&](const QImage& aScreen) {
        const std::optional<QPoint> moved = ColourTopLeft(aScreen, LinkColour);
        const QRect area(pageTopLeft.x(), pageTopLeft.y(), DockedWidth, aScreen.height() - pageTopLeft.y());
        return moved && moved->x() >= pageTopLeft.x() + DockedWidth &&
               LowestTextRow(aScreen, area).has_value();
    });
    ASSERT_FALSE(docked.isNull()) << "the page never made room for the docked explorer\n"
                                  << Output().constData();
    SaveScreen(docked, "bookmark-explorer-docked.png");
    const QPoint movedPage = *ColourTopLeft(docked, LinkColour);
    const QRect explorer(pageTopLeft.x(), pageTopLeft.y(), DockedWidth, docked.height() - pageTopLeft.y());

    // Ctrl+D on the page, OK in the folder selector: the explorer shows one entry more at once, and
    // the star goes out.
    ASSERT_TRUE(Click(movedPage + QPoint(40, 160)));
    mark = Output().size();
    ASSERT_TRUE(Keys({QStringLiteral("ctrl+d")}));
    ASSERT_TRUE(AnswerBookmarkFolderSelector(
        *FWatcher, FEnvironment, *window,
        [&] {
            return WaitForOutputAfter(
                mark, "the bookmark folder selector shows the folders; chosen: \"Bookmarks\"");
        },
        QStringLiteral("Return"), LimitMs))
        << "Ctrl+D asked for no folder\n"
        << Output().constData();
    ASSERT_TRUE(WaitForOutputAfter(mark, "bookmark star out")) << Output().constData();
    const std::optional<int> entries =
        WaitForShownEntries(mark, [&](int aEntries) { return aEntries == *seeded + 1; });
    ASSERT_TRUE(entries.has_value()) << "the explorer never showed the new bookmark\n"
                                     << Output().constData();
    // The list draws the new row a moment after it takes it.
    const std::optional<QPoint> seededRow = LowestTextRow(docked, explorer);
    ASSERT_TRUE(seededRow.has_value()) << "the explorer shows no rows";
    std::optional<QPoint> newRow;
    const QImage added = WaitForScreen([&](const QImage& aScreen) {
        newRow = LowestTextRow(aScreen, explorer);
        return newRow && newRow->y() > seededRow->y() + 8;
    });
    ASSERT_FALSE(added.isNull()) << "the new bookmark's row was never drawn";
    SaveScreen(added, "bookmark-explorer-ctrl-d.png");

    // The new bookmark is the last row: selected with End, it is the lowest band that changes. A
    // click below the rows (no row is 24 pixels high) gives the list the keyboard but no current
    // row, and a list's first key then only picks its first row: End goes twice.
    const QRect rows(explorer.left() + 2, explorer.top() + 2, explorer.width() - 4, (*entries + 2) * 24);
    ASSERT_TRUE(Click(QPoint(rows.center().x(), rows.bottom() + 10)));
    const QImage before = ScreenImage(FXServer.Display());
    ASSERT_TRUE(Keys({QStringLiteral("End"), QStringLiteral("End")}));
    QRect lastRow;
    const QImage selected = WaitForScreen([&](const QImage& aScreen) {
        lastRow = LowestChangedBand(before, aScreen, rows);
        return lastRow.height() >= 10 && lastRow.contains(lastRow.left() + 1, newRow->y());
    });
    ASSERT_FALSE(selected.isNull()) << "End did not select the last row";
    SaveScreen(selected, "bookmark-explorer-selected.png");

    // The page's link leads to a page no bookmark has; a double click on the new bookmark comes
    // back, whatever the engine's cache answers. The star shows each page as it arrives.
    mark = Output().size();
    ASSERT_TRUE(Click(movedPage + QPoint(40, 60)));
    ASSERT_TRUE(WaitForOutputAfter(mark, "bookmark star lit")) << "the link led nowhere\n"
                                                               << Output().constData();
    mark = Output().size();
    ASSERT_TRUE(Click(*newRow, 1, 2));
    ASSERT_TRUE(WaitForOutputAfter(mark, "bookmark star out")) << "a double click opened nothing\n"
                                                               << Output().constData();
    const QImage back = WaitForScreen(
        [&](const QImage& aScreen) { return IsColour(aScreen, movedPage + QPoint(40, 60), LinkColour); });
    EXPECT_FALSE(back.isNull()) << "the bookmarked page did not come back";

    // A middle click opens the bookmark in a tab of its own.
    mark = Output().size();
    ASSERT_TRUE(Click(*newRow, 2));
    EXPECT_TRUE(WaitForOutputAfter(mark, ": page type ")) << "a middle click opened no tab\n"
                                                          << Output().constData();
    SaveScreen(ScreenImage(FXServer.Display()), "bookmark-explorer-new-tab.png");

    // The page's link dragged onto the first folder row, "[Corvalune]", right under the add row:
    // rows are as high as the selection band, and the last row is the new bookmark.
    const int firstFolderY = newRow->y() - (*entries - 1) * lastRow.height();
    ASSERT_TRUE(Drag(movedPage + QPoint(60, 40), QPoint(newRow->x(), firstFolderY)));
    ASSERT_TRUE(SpinUntil(
        [&] {
            FWatcher->Drain(100);
            return !FolderOfStored("b=linked").isEmpty();
        },
        LimitMs))
        << "the dropped link was not stored\n"
        << Output().constData();
    EXPECT_EQ(FolderOfStored("b=linked"), QStringLiteral("Corvalune"))
        << "the link went into the folder it fell on\n"
        << Output().constData();
    SaveScreen(ScreenImage(FXServer.Display()), "bookmark-explorer-dropped.png");

    // Last, as the new tab comes to the front: the row's menu opens the bookmark in a private tab of
    // the same engine (Chromium's private kind), its third entry after "Open" and the background tab.
    mark = Output().size();
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(*newRow, 3));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << "no menu for the row\n"
                                                                           << Output().constData();
    ASSERT_TRUE(Keys(
        {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    EXPECT_TRUE(WaitForOutputAfter(mark, ": page type 25,")) << "no private tab opened\n"
                                                             << Output().constData();
}

TEST_F(BookmarkExplorerProgramTest, FloatingItDropsDownOverThePageAndGoesAfterThePointerLeaves) {
    const QString page = QStringLiteral("http://127.0.0.1:%1").arg(Port()) + PagePath();
    const std::optional<uint32_t> window = StartProgram({page});
    ASSERT_TRUE(window.has_value()) << Output().constData();
    const QImage shown =
        WaitForScreen([](const QImage& aScreen) { return ColourTopLeft(aScreen, LinkColour).has_value(); });
    ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << Output().constData();
    const QPoint pageTopLeft = *ColourTopLeft(shown, LinkColour);
    // The drop-down hangs from the bookmarks button.
    const QPoint underExplorer = pageTopLeft + QPoint(BookmarksLeft + 100, 60);
    ASSERT_TRUE(IsColour(shown, underExplorer, LinkColour));

    const qsizetype mark = Output().size();
    ASSERT_TRUE(Click(BookmarksButton(pageTopLeft)));
    ASSERT_TRUE(WaitForShownEntries(mark).has_value()) << Output().constData();
    const QImage dropped =
        WaitForScreen([&](const QImage& aScreen) { return !IsColour(aScreen, underExplorer, LinkColour); });
    ASSERT_FALSE(dropped.isNull()) << "the explorer never dropped down over the page";
    EXPECT_TRUE(IsColour(dropped, pageTopLeft + QPoint(DockedWidth + 200, 60), LinkColour))
        << "the page stays in place";
    SaveScreen(dropped, "bookmark-explorer-drop-down.png");

    ASSERT_TRUE(MoveTo(underExplorer));
    ASSERT_TRUE(MoveTo(pageTopLeft + QPoint(DockedWidth + 200, 60)));
    const QImage gone =
        WaitForScreen([&](const QImage& aScreen) { return IsColour(aScreen, underExplorer, LinkColour); });
    EXPECT_FALSE(gone.isNull()) << "the drop-down stayed after the pointer left it";
}

} // namespace
