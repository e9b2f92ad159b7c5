// The real executable showing the speed dial as a user sees it: the bookmarks store of its data folder
// holds two tiles, one showing its snapshot and one its favicon; a new tab (Ctrl+T) shows them on the
// screen, in their order, the tile's menu opens the bookmark manager with the tiles, and a click on a
// tile opens its address. Keys and clicks go through the X server's test extension (xdotool); the page
// comes from the loopback HTTP peer. The screen with the speed dial and the themed tab strip are saved
// in the build's screenshots folder.

#include <atomic>
#include <memory>
#include <optional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "platform/base/Event.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/Registry.h"
#include "storage/BookmarkMessages.h"
#include "storage/BookmarksDBThread.h"
#include "storage/DownloadManagerServices.h"
#include "storage/SpeedDialItem.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString ManagerTitle = QStringLiteral("Manage bookmarks \u2014 Corvalune");
// The main window's tab strip: the top of the window, this many pixels high.
constexpr int TabStripHeight = 28;
// Pure colours no part of the program's own look uses.
constexpr QRgb SnapshotColour = qRgb(0xFF, 0x00, 0xFF);
constexpr QRgb FavIconColour = qRgb(0xFF, 0x80, 0x00);
constexpr QRgb PageColour = qRgb(0x00, 0xFF, 0xFF);

bool SameColour(QRgb aPixel, QRgb aColour) {
    return (aPixel & 0xFFFFFF) == (aColour & 0xFFFFFF);
}

// The smallest rectangle holding every pixel of aColour; empty when there is none.
QRect ColourBounds(const QImage& aScreen, QRgb aColour) {
    QRect bounds;
    for (int y = 0; y < aScreen.height(); ++y)
        for (int x = 0; x < aScreen.width(); ++x)
            if (SameColour(aScreen.pixel(x, y), aColour))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// A tile's picture as the store keeps it: a BMP file of one colour.
QByteArray PlainBitmap(int aWidth, int aHeight, QRgb aColour) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

// What the bookmarks store asks of a hub: only its readiness matters here.
class TStoreOwner : public TDownloadManagerServices {
public:
    void NextStatus(uint32_t /*aInitThread*/, bool aOK) override {
        FReady = aOK;
        FReported.SetEvent();
    }
    void SendDMMessage(uint32_t /*aMsg*/, uint32_t /*aWParam*/, int32_t /*aLParam*/) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return ++FNextResourceID; }
    [[nodiscard]] bool WaitUntilReady() {
        return FReported.WaitFor(LimitMs) == plat::WAIT_OBJECT_0 && FReady;
    }

private:
    std::atomic<bool> FReady {false};
    std::atomic<uint32_t> FNextResourceID {0};
    plat::TEvent FReported {true, false};
};

class SpeedDialProgramTest : public TProgramTestBase {
protected:
    // The run closes two tabs at once; the shell tells what the bookmark manager shows.
    SpeedDialProgramTest()
        : TProgramTestBase(
              {.HTTPPeer = true,
               .Screenshots = true,
               .AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.shell.info=true")}) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] QString PageAddress() const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%3Cbody%20bgcolor%3Daqua%3Etile%3C/body%3E")
            .arg(FPeer.Port(QStringLiteral("http")));
    }

    // New tabs show the speed dial: the one setting the program reads from its registry file.
    [[nodiscard]] bool StoreNewTabShowsSpeedDial() const {
        plat::TRegistry registry(FHome.filePath(QStringLiteral("config/Corvalune/registry.ini")));
        return registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
               registry.WriteInteger(QStringLiteral("NewBrowserTab"), 1) && registry.Flush();
    }

    // Writes aTiles through the bookmarks store of the program's data folder, as the program would.
    [[nodiscard]] bool StoreSpeedDial(const TBookmarksDBThread::TSpeedDialList& aTiles) const {
        const QString folder = FHome.filePath(QStringLiteral("data/Corvalune"));
        if (!QDir().mkpath(folder))
            return false;
        TStoreOwner owner;
        TBookmarksDBThread store(&owner, folder + QLatin1Char('/') + TBookmarksDBThread::FileName());
        store.Start();
        bool stored = owner.WaitUntilReady() && store.CopyFromSpeedDial(aTiles) &&
                      plat::PostThreadMessage(store.ThreadID(), BMM_SAVE_SPEEDDIAL, 0, 0);
        // The store takes its requests in order: once the tiles are loaded back, the save is done.
        bool loaded = false;
        plat::TMessageReceiver reply(
            [&](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) -> plat::LRESULT {
                if (aMsg == BMM_SPEEDDIAL_LOADED)
                    loaded = aWParam != 0;
                return 0;
            });
        stored = stored && plat::PostThreadMessage(store.ThreadID(), BMM_LOAD_SPEEDDIAL, reply.Handle(), 0) &&
                 SpinUntil([&] { return loaded; }, LimitMs);
        TBookmarksDBThread::TSpeedDialList back;
        stored = stored && store.CopyToSpeedDial(back) && back.size() == aTiles.size();
        store.Terminate();
        (void)plat::PostThreadMessage(store.ThreadID(), plat::WM_QUIT, 0, 0);
        (void)store.WaitFor(LimitMs);
        return stored;
    }

    // The screen once aCondition holds for it; null when it never did within the limit.
    template <typename TCondition> [[nodiscard]] QImage WaitForScreen(TCondition aCondition) {
        return WaitForProgramScreen(FProcess, aCondition, LimitMs);
    }

    [[nodiscard]] std::optional<QByteArray> Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments);
    }

    [[nodiscard]] QRect WindowRect(uint32_t aWindow) const { return XWindowGeometry(FEnvironment, aWindow); }

    // Reads until the output holds aText; false when the program ended or stalled first.
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return ReadOutputUntilText(FProcess, FOutput, aText, LimitMs);
    }

    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(SpeedDialProgramTest, ANewTabShowsTheStoredTilesAndAClickOpensATilesAddress) {
    TBookmarksDBThread::TSpeedDialList tiles;
    const auto addTile = [&](int32_t aPosition, const QString& aURI, int32_t aUsedImg) {
        auto tile = std::make_unique<TSpeedDialItem>();
        tile->FURI = aURI;
        tile->FTitle = QStringLiteral("Tile %1").arg(aPosition);
        tile->FPosition = aPosition;
        tile->LoadSnapshotFromStream(PlainBitmap(256, 188, SnapshotColour));
        tile->LoadFavIconFromStream(PlainBitmap(150, 150, FavIconColour));
        tile->FUsedImg = aUsedImg;
        tiles.push_back(std::move(tile));
    };
    addTile(0, PageAddress(), TSpeedDialItem::USEDIMG_SNAPSHOT);
    addTile(1, QStringLiteral("http://127.0.0.1:%1/html").arg(FPeer.Port(QStringLiteral("http"))),
            TSpeedDialItem::USEDIMG_FAVICON);
    ASSERT_TRUE(StoreSpeedDial(tiles));
    ASSERT_TRUE(StoreNewTabShowsSpeedDial());

    FProcess.start(TestPath(CORVALUNE_EXE), {});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << Output().constData();
    // A fresh data folder starts in the default style, "Onyx Blue", so the strip is themed.
    ASSERT_TRUE(WaitForOutput("settings: style \"Onyx Blue\" themed")) << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("hub: ready")) << FOutput.constData();

    // No window manager gives the window the keyboard: take it as a click would.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windows.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+t")}));
    const QImage dial = WaitForScreen([](const QImage& aScreen) {
        return !ColourBounds(aScreen, SnapshotColour).isEmpty() &&
               !ColourBounds(aScreen, FavIconColour).isEmpty();
    });
    ASSERT_FALSE(dial.isNull()) << "the speed dial never showed both tiles\n" << Output().constData();
    EXPECT_TRUE(dial.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("speed-dial.png"))));
    const QRect window = WindowRect(windows.front());
    ASSERT_FALSE(window.isEmpty());
    EXPECT_TRUE(dial.copy(window.left(), window.top(), window.width(), TabStripHeight)
                    .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("themed-strip.png"))));

    // Each picture fills a tile's place in the window below the strip, whole, the first tile on the
    // left of the second in the same row.
    struct TPicture {
        const char* Name;
        QRgb Colour;
        QRect Bounds;
    };
    const TPicture pictures[] = {
        {.Name = "snapshot", .Colour = SnapshotColour, .Bounds = ColourBounds(dial, SnapshotColour)},
        {.Name = "favicon", .Colour = FavIconColour, .Bounds = ColourBounds(dial, FavIconColour)},
    };
    for (const TPicture& picture : pictures) {
        SCOPED_TRACE(picture.Name);
        const QRect& bounds = picture.Bounds;
        EXPECT_TRUE(window.contains(bounds));
        EXPECT_GT(bounds.top(), window.top() + TabStripHeight);
        EXPECT_GE(bounds.width(), 16);
        EXPECT_GE(bounds.height(), 16);
        int filled = 0;
        for (int y = bounds.top(); y <= bounds.bottom(); ++y)
            for (int x = bounds.left(); x <= bounds.right(); ++x)
                filled += SameColour(dial.pixel(x, y), picture.Colour) ? 1 : 0;
        EXPECT_GT(filled, bounds.width() * bounds.height() * 9 / 10) << "not one solid picture";
    }
    const QRect& snapshot = pictures[0].Bounds;
    const QRect& favIcon = pictures[1].Bounds;
    EXPECT_LT(snapshot.right(), favIcon.left());
    EXPECT_TRUE(snapshot.top() <= favIcon.bottom() && favIcon.top() <= snapshot.bottom()) << "not in one row";

    const QPoint centre = snapshot.center();
    // The tile's menu: "Bookmarks manager", its last entry, opens the manager with the two tiles.
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                         QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_EQ(FWatcher->WaitForPopups(1, LimitMs).size(), 1U) << Output().constData();
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"),
                         QStringLiteral("Up"), QStringLiteral("Return")}));
    const std::vector<uint32_t> manager = FWatcher->WaitForMapped(ManagerTitle, 1, LimitMs);
    ASSERT_EQ(manager.size(), 1U) << Output().constData();
    ASSERT_TRUE(WaitForOutput("the bookmark manager shows 2 tiles")) << FOutput.constData();
    EXPECT_TRUE(ScreenImage(FXServer.Display())
                    .save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("speed-dial-manager.png"))));
    // Closed without a change, it leaves the speed dial as it was.
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(manager.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager.front(), LimitMs)) << Output().constData();
    ASSERT_FALSE(WaitForScreen([&](const QImage& aScreen) {
                     return SameColour(aScreen.pixel(centre), SnapshotColour);
                 }).isNull());

    // No --sync: the pointer is already there, and would wait for a move that never comes.
    ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QString::number(centre.x()),
                         QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")}));
    // The page takes the speed dial's place.
    const QImage page = WaitForScreen([&](const QImage& aScreen) {
        return SameColour(aScreen.pixel(centre), PageColour) &&
               ColourBounds(aScreen, SnapshotColour).isEmpty();
    });
    ASSERT_FALSE(page.isNull()) << "the tile's address never opened\n" << Output().constData();
    EXPECT_TRUE(page.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("speed-dial-opened.png"))));

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

} // namespace
