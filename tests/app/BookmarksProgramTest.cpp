// The real executable on a fresh home, as a new user meets its button bar: a new tab shows the speed
// dial, an address typed as host, port and path without a scheme loads, and Ctrl+D (in the folder
// chosen in the folder selector) and "Add this page to the Speed Dial" store the page in the
// bookmarks store, where both still are after the program was started again. Keys and clicks go through the X
// server's test extension (xdotool); pages come from the loopback HTTP peer; the store file is read as the
// program left it. Screens are saved in the build's screenshots folder.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "BookmarkFolderAnswer.h"
#include "ProgramFixture.h"
#include "XServer.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// Pure colours no part of the program's own look uses.
constexpr QRgb PageColour = qRgb(0x00, 0xFF, 0x00);
constexpr QRgb TypedPageColour = qRgb(0x00, 0x00, 0xFF);
// The button bar above the page and the places of its buttons, in logical pixels.
constexpr int BarHeight = 28;
constexpr int ButtonTop = 3;
constexpr int ButtonSlot = 26;
constexpr int ButtonSize = 22;
// The bookmarks button and its options arrow, side by side.
constexpr int BookmarksSlot = 23 + 12 + 3;

bool SameColour(QRgb aPixel, QRgb aColour) {
    return (aPixel & 0xFFFFFF) == (aColour & 0xFFFFFF);
}

// The first row and column of aColour on the screen, searched down the middle column and along that
// row; null when there is none.
std::optional<QPoint> ColourTopLeft(const QImage& aScreen, QRgb aColour) {
    const int x = aScreen.width() / 2;
    for (int y = 0; y < aScreen.height(); ++y) {
        if (!SameColour(aScreen.pixel(x, y), aColour))
            continue;
        int left = x;
        while (left > 0 && SameColour(aScreen.pixel(left - 1, y), aColour))
            --left;
        return QPoint(left, y);
    }
    return std::nullopt;
}

// The pixels of the fill of the favicon a fresh bookmarks store gives its three tiles.
int SeedTilePixels(const QImage& aScreen) {
    const QRgb fills[] = {qRgb(0x1F, 0x3F, 0x6F)};
    int count = 0;
    for (int y = 0; y < aScreen.height(); ++y)
        for (int x = 0; x < aScreen.width(); ++x)
            for (const QRgb fill : fills)
                count += SameColour(aScreen.pixel(x, y), fill) ? 1 : 0;
    return count;
}

// A row of the bookmarks store file: address and name (or title).
struct TStoredEntry {
    QString URI;
    QString Name;
};

// Reads rows of the program's bookmarks store file as it stands; empty when it cannot be read. The
// rows come from a copy: the program's store never waits for a lock, so a reader of the file itself
// could make a running write fail.
std::vector<TStoredEntry> StoredEntries(const QString& aFile, const char* aQuery) {
    std::vector<TStoredEntry> entries;
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("bookmarks.db"));
    if (!copyFolder.isValid() || !QFile::copy(aFile, copy))
        return entries;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, aQuery, -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto text = [&](int aColumn) {
                    return QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, aColumn)));
                };
                entries.push_back({.URI = text(0), .Name = text(1)});
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return entries;
}

class BookmarksProgramTest : public TProgramTestBase {
protected:
    // Runs close the program with a new tab open beside the first.
    BookmarksProgramTest()
        : TProgramTestBase(
              {.HTTPPeer = true,
               .Screenshots = true,
               .AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.shell.debug=true")}) {}
    void TearDown() override { StopProgram(); }

    [[nodiscard]] static bool SaveScreen(const QImage& aScreen, const char* aName) {
        return aScreen.save(QDir(ScreenshotsFolder()).filePath(QString::fromLatin1(aName)));
    }

    [[nodiscard]] QString StoreFile() const {
        return FHome.filePath(QStringLiteral("data/Corvalune/bookmarks.db"));
    }
    [[nodiscard]] std::vector<TStoredEntry> Bookmarks() const {
        return StoredEntries(StoreFile(), "SELECT bk_uri, bk_name FROM bookmarks WHERE bk_type=2;");
    }
    // The bookmarks with the names of their folders in place of their own.
    [[nodiscard]] std::vector<TStoredEntry> BookmarkFolders() const {
        return StoredEntries(StoreFile(),
                             "SELECT b.bk_uri, f.bk_name FROM bookmarks AS b JOIN bookmarks AS f "
                             "ON f.id=b.bk_parent_id WHERE b.bk_type=2;");
    }
    // The first speed-dial tile.
    [[nodiscard]] std::vector<TStoredEntry> FirstTile() const {
        return StoredEntries(StoreFile(), "SELECT spd_uri, spd_title FROM speeddial WHERE spd_position=0;");
    }

    [[nodiscard]] int Port() const { return FPeer.Port(QStringLiteral("http")); }

    // Starts the program with aArguments and waits until its hub is ready; the main window.
    [[nodiscard]] std::optional<uint32_t> StartProgram(const QStringList& aArguments) {
        FProcess = std::make_unique<QProcess>();
        PrepareProgramProcess(*FProcess, FEnvironment);
        FOutput.clear();
        FProcess->start(TestPath(CORVALUNE_EXE), aArguments);
        if (!FProcess->waitForStarted(LimitMs))
            return std::nullopt;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        if (windows.size() != 1 || !WaitForOutput("hub: ready"))
            return std::nullopt;
        // No window manager gives the window the keyboard: take it as a click would.
        if (!Xdotool(
                {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windows.front())}))
            return std::nullopt;
        return windows.front();
    }

    // Closes the window as a window manager does; true when the program ended normally.
    [[nodiscard]] bool CloseProgram(uint32_t aWindow) {
        FWatcher->Close(aWindow);
        return FProcess->waitForFinished(LimitMs) && FProcess->exitStatus() == QProcess::NormalExit &&
               FProcess->exitCode() == 0;
    }

    void StopProgram() {
        if (FProcess)
            StopProgramProcess(*FProcess, LimitMs);
    }

    // The screen once aCondition holds for it; null when it never did within the limit.
    template <typename TCondition> [[nodiscard]] QImage WaitForScreen(TCondition aCondition) {
        return WaitForProgramScreen(*FProcess, aCondition, LimitMs);
    }
    [[nodiscard]] QImage WaitForColour(QRgb aColour) {
        return WaitForScreen(
            [aColour](const QImage& aScreen) { return ColourTopLeft(aScreen, aColour).has_value(); });
    }

    [[nodiscard]] bool Keys(const QStringList& aKeys) const {
        return ::Xdotool(FEnvironment, QStringList {QStringLiteral("key")} + aKeys).has_value();
    }
    [[nodiscard]] bool Type(const QString& aText) const {
        return ::Xdotool(FEnvironment,
                         {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), aText})
            .has_value();
    }
    [[nodiscard]] bool Click(QPoint aPoint) const {
        return ::Xdotool(FEnvironment,
                         {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aPoint.x()),
                          QString::number(aPoint.y()), QStringLiteral("click"), QStringLiteral("1")})
            .has_value();
    }
    [[nodiscard]] std::optional<QByteArray> Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments);
    }

    // Reads until the output holds aText; false when the program ended or stalled first.
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return ReadOutputUntilText(*FProcess, FOutput, aText, LimitMs);
    }
    [[nodiscard]] QByteArray Output() {
        if (FProcess)
            FOutput += FProcess->readAll();
        return FOutput;
    }

    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
};

TEST_F(BookmarksProgramTest, ANewTabShowsTheSpeedDialAndAHostWithAPortTypedWithoutSchemeLoads) {
    const std::optional<uint32_t> window = StartProgram({});
    ASSERT_TRUE(window.has_value()) << Output().constData();
    ASSERT_TRUE(Keys({QStringLiteral("ctrl+t")}));
    // A fresh bookmarks store holds the program's own three tiles, showing one plain favicon.
    const QImage dial =
        WaitForScreen([](const QImage& aScreen) { return SeedTilePixels(aScreen) > 3 * 90 * 90; });
    if (dial.isNull()) {
        EXPECT_TRUE(SaveScreen(ScreenImage(FXServer.Display()), "bar-new-tab-without-speed-dial.png"));
    }
    ASSERT_FALSE(dial.isNull()) << "the new tab showed no speed dial\n" << Output().constData();
    EXPECT_TRUE(SaveScreen(dial, "bar-new-tab-speed-dial.png"));

    ASSERT_TRUE(Keys({QStringLiteral("ctrl+l")}));
    ASSERT_TRUE(Type(QStringLiteral("127.0.0.1:%1/html?b=<body bgcolor=blue>typed</body>").arg(Port())));
    ASSERT_TRUE(Keys({QStringLiteral("Return")}));
    const QImage typed = WaitForColour(TypedPageColour);
    ASSERT_FALSE(typed.isNull()) << "the host with a port typed without scheme never loaded\n"
                                 << Output().constData();
    EXPECT_TRUE(SaveScreen(typed, "bar-typed-host-with-port.png"));
    EXPECT_TRUE(CloseProgram(*window)) << Output().constData();
}

TEST_F(BookmarksProgramTest, CtrlDAndAddToTheSpeedDialAreStillThereAfterARestart) {
    const QString page =
        QStringLiteral("http://127.0.0.1:%1/html?b=<title>Kept page</title><body bgcolor=lime>kept</body>")
            .arg(Port());
    std::optional<uint32_t> window = StartProgram({page});
    ASSERT_TRUE(window.has_value()) << Output().constData();
    const QImage shown = WaitForColour(PageColour);
    ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << Output().constData();

    // Ctrl+D asks for the folder: the first under the top one, the program's own.
    ASSERT_TRUE(Keys({QStringLiteral("ctrl+d")}));
    ASSERT_TRUE(AnswerBookmarkFolderSelector(
        *FWatcher, FEnvironment, *window,
        [this] { return WaitForOutput("the bookmark folder selector shows the folders"); },
        QStringLiteral("Down Return"), LimitMs))
        << "Ctrl+D asked for no folder\n"
        << Output().constData();
    ASSERT_TRUE(WaitForOutput("the bookmark folder selector stored")) << Output().constData();
    const auto bookmarked = [this] {
        for (const TStoredEntry& entry : Bookmarks())
            if (entry.URI.contains(QStringLiteral("127.0.0.1:%1/html").arg(Port())))
                return true;
        return false;
    };
    ASSERT_TRUE(SpinUntil(bookmarked, LimitMs)) << "Ctrl+D stored no bookmark\n" << Output().constData();

    // The configuration button follows back, forward, reload, home and the bookmarks button with its
    // options arrow in the bar above the page. Its menu ends with the speed dial's submenu and the
    // private data's: Up twice, then Right opens the first position.
    const std::optional<QPoint> pageTopLeft = ColourTopLeft(shown, PageColour);
    ASSERT_TRUE(pageTopLeft.has_value());
    const QPoint configButton(pageTopLeft->x() + 4 * ButtonSlot + BookmarksSlot + ButtonTop + ButtonSize / 2,
                              pageTopLeft->y() - BarHeight + ButtonTop + ButtonSize / 2);
    // The keys wait for the menu, and the last for its submenu.
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(configButton));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << Output().constData();
    EXPECT_TRUE(SaveScreen(ScreenImage(FXServer.Display()), "bar-config-menu.png"));
    ASSERT_TRUE(Keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Right")}));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 2, LimitMs).size(), popups + 1) << Output().constData();
    EXPECT_TRUE(SaveScreen(ScreenImage(FXServer.Display()), "bar-add-to-speed-dial-menu.png"));
    ASSERT_TRUE(Keys({QStringLiteral("Return")}));
    const auto onTheDial = [this] {
        const std::vector<TStoredEntry> tile = FirstTile();
        return tile.size() == 1 && tile.front().URI.contains(QStringLiteral("127.0.0.1:%1/html").arg(Port()));
    };
    ASSERT_TRUE(SpinUntil(onTheDial, LimitMs)) << "the page never became the first tile\n"
                                               << Output().constData();
    ASSERT_TRUE(CloseProgram(*window)) << Output().constData();

    window = StartProgram({});
    ASSERT_TRUE(window.has_value()) << Output().constData();
    ASSERT_TRUE(Keys({QStringLiteral("ctrl+t")}));
    // The tile shows a picture of the page it was given: the page's colour, on the speed dial.
    const QImage dial = WaitForScreen([](const QImage& aScreen) {
        return ColourBox(aScreen, aScreen.rect(), PageColour & 0xFFFFFF).width() >= 16;
    });
    EXPECT_TRUE(SaveScreen(ScreenImage(FXServer.Display()), "bar-speed-dial-after-restart.png"));
    EXPECT_FALSE(dial.isNull()) << "the tile shows no picture of its page\n" << Output().constData();
    ASSERT_TRUE(CloseProgram(*window)) << Output().constData();

    std::vector<TStoredEntry> kept;
    for (const TStoredEntry& entry : Bookmarks())
        if (entry.URI.contains(QStringLiteral("127.0.0.1:%1/html").arg(Port())))
            kept.push_back(entry);
    ASSERT_EQ(kept.size(), 1U) << "one bookmark for one Ctrl+D";
    EXPECT_EQ(kept.front().Name, QStringLiteral("Kept page")) << "the page's own title names it";
    const std::vector<TStoredEntry> filed = BookmarkFolders();
    const auto folder = std::find_if(filed.begin(), filed.end(), [&](const TStoredEntry& aEntry) {
        return aEntry.URI == kept.front().URI;
    });
    ASSERT_NE(folder, filed.end());
    EXPECT_EQ(folder->Name, QStringLiteral("Corvalune")) << "the bookmark is in the chosen folder";
    const std::vector<TStoredEntry> tile = FirstTile();
    ASSERT_EQ(tile.size(), 1U);
    EXPECT_TRUE(tile.front().URI.contains(QStringLiteral("127.0.0.1:%1/html").arg(Port())));
    EXPECT_EQ(tile.front().Name, QStringLiteral("Kept page"));
}

} // namespace
