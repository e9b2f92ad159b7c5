// The real program under a private X server with the media player tab: a video generated with
// gst-launch opens through the control bar's file dialog and plays inside the tab (the picture
// changes between two screens), pauses (it stops changing), seeks with the seek bar, and goes
// full screen and back. A noise file shows its spectrum moving; the audio view chosen in the menu is
// kept for the next start; a playlist plays its next entry at the end of one and marks the entry
// that fails. A playlist address typed into the bar's address dialog is fetched from a loopback
// server and plays its web entry. The screens are saved in the build's screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

// The control bar's buttons from the left, as laid out in the bar at the tab's bottom.
enum TBarButton {
    OpenFileBtn,
    OpenURIBtn,
    PlayBtn,
    PauseBtn,
    StopBtn,
    PrevBtn,
    NextBtn,
    FullScreenBtn,
    PlaylistBtn
};

class MediaPlayerProgramTest : public TProgramTestBase {
protected:
    MediaPlayerProgramTest()
        : TProgramTestBase({.Screenshots = true,
                            .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.media.player."
                                                           "debug=true\ncorvalune.engine.view.debug=true")}) {
    }

    // A tone at tone.wav of the media folder, which aPeer serves; the program started on aPath of
    // it (aAddress) in an own-engine tab. The web tab stays beside the player's: the window closes
    // without asking.
    void StartOnServedToneInAnOwnEngineTab(TPeerProcess& aPeer, const QString& aPath, QString& aAddress) {
        const QString s16 =
            u" ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc ! filesink location="_s;
        ASSERT_EQ(Launch(u"audiotestsrc wave=sine num-buffers=100 samplesperbuffer=4410"_s + s16 +
                         FMedia.filePath(u"tone.wav"_s)),
                  QString());
        ASSERT_EQ(aPeer.Start(TestPath(MEDIA_FILE_PEER_SCRIPT), {FMedia.path()}), QString());
        aAddress = u"http://127.0.0.1:%1/"_s.arg(aPeer.Port(u"http"_s)) + aPath;
        // 0: the own engine for new web tabs.
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), u"DefaultWebBrowserEngine"_s, 0));
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), u"AskCloseSeveralTabs"_s, 0));
        ASSERT_NO_FATAL_FAILURE(Start({aAddress}));
    }

    void SetUp() override {
        TProgramTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 30 s of a moving ball at 15 frames a second with a sine, long enough to outlast the test.
        QProcess launch;
        launch.setProcessEnvironment(FEnvironment);
        launch.start(
            u"gst-launch-1.0"_s,
            QProcess::splitCommand(
                u"-q webmmux name=m ! filesink location="_s + Video() +
                u" videotestsrc num-buffers=450 pattern=ball ! video/x-raw,width=320,height=240,"
                "framerate=15/1 ! vp8enc deadline=1 ! queue ! m. audiotestsrc num-buffers=300 "
                "samplesperbuffer=4410 ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! audioconvert ! "
                "vorbisenc ! queue ! m."_s));
        ASSERT_TRUE(launch.waitForFinished(LimitMs) && launch.exitCode() == 0)
            << launch.readAllStandardError().constData();
    }

    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // Runs one gst-launch-1.0 pipeline; empty when it worked, else its errors.
    QString Launch(const QString& aPipeline) {
        QProcess launch;
        launch.setProcessEnvironment(FEnvironment);
        launch.start(u"gst-launch-1.0"_s, QStringList {u"-q"_s} + QProcess::splitCommand(aPipeline));
        if (!launch.waitForFinished(LimitMs) || launch.exitCode() != 0)
            return aPipeline + u"\n"_s + QString::fromUtf8(launch.readAllStandardError());
        return {};
    }

    // Starts the program with aArguments and waits for its window.
    void Start(const QStringList& aArguments) {
        FOutput.clear();
        PrepareProgramProcess(FProcess, FEnvironment);
        FProcess.start(TestPath(CORVALUNE_EXE), aArguments);
        ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        ASSERT_EQ(windows.size(), 1u) << FOutput.constData();
        FMainWindow = windows.front();
        FWindow = XWindowGeometry(FEnvironment, FMainWindow);
        ASSERT_FALSE(FWindow.isEmpty());
    }

    void Close() {
        FWatcher->Close(FMainWindow);
        ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
        FOutput += FProcess.readAll();
        // The player's threads end with the program, which ends cleanly.
        EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit) << FOutput.constData();
        EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
    }

    // Waits until the video area differs between two screens; the screen then, null when never.
    QImage WaitForMovingPicture() {
        QImage previous;
        return WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                const QImage area = VideoArea(aScreen);
                const bool changed = !previous.isNull() && area != previous;
                previous = area;
                return changed;
            },
            LimitMs);
    }

    QString Video() const { return FMedia.filePath(u"ball.webm"_s); }

    [[nodiscard]] bool WaitForLog(const QByteArray& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText); }, LimitMs);
    }

    void Click(const QPoint& aPoint) {
        ASSERT_TRUE(Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()),
                                           QString::number(aPoint.y()), u"click"_s, u"1"_s}));
    }

    // Right-clicks the video area until its menu shows.
    void OpenVideoAreaMenu() {
        std::vector<uint32_t> popups;
        const QDeadlineTimer deadline(LimitMs);
        while (popups.empty() && !deadline.hasExpired()) {
            ASSERT_TRUE(
                Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, QString::number(FWindow.center().x()),
                                       QString::number(FWindow.center().y()), u"click"_s, u"3"_s}));
            popups = FWatcher->WaitForPopups(1, 3000);
        }
        ASSERT_FALSE(popups.empty()) << FOutput.constData();
    }

    QPoint BarButton(TBarButton aButton) const {
        return {FWindow.left() + 14 + 26 * static_cast<int>(aButton), FWindow.bottom() - 14};
    }

    // The tab strip above the tab's contents.
    QImage TabStrip(const QImage& aScreen) const {
        return aScreen.copy(QRect(FWindow.left(), FWindow.top(), FWindow.width(), 36));
    }

    // The video area: the tab's contents between the tab strip and the control bar.
    QImage VideoArea(const QImage& aScreen) const {
        return aScreen.copy(
            QRect(FWindow.left() + 4, FWindow.top() + 40, FWindow.width() - 8, FWindow.height() - 80));
    }

    QTemporaryDir FMedia;
    QProcess FProcess;
    QByteArray FOutput;
    QRect FWindow;
    uint32_t FMainWindow = 0;
};

// A first start shows the chooser; its media player button is on and opens the player.
TEST_F(MediaPlayerProgramTest, TheChoosersMediaButtonOpensThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // The chooser's block of buttons is centred below the tab strip; the media button is the top
    // one of its right column.
    constexpr int TabStrip = 27;
    const QPoint media(FWindow.left() + FWindow.width() / 2 + 168,
                       FWindow.top() + TabStrip + (FWindow.height() - TabStrip) / 2 - 71);
    const QDeadlineTimer deadline(LimitMs);
    while (!FOutput.contains("media player tab created") && !deadline.hasExpired()) {
        Click(media);
        static_cast<void>(ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains("media player tab created"); }, 3000));
    }
    ASSERT_TRUE(FOutput.contains("media player tab created")) << FOutput.constData();
    // The player's control bar shows at the tab's bottom: its seek bar is light where the chooser
    // was dark.
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return qGray(aScreen.pixel(FWindow.right() - 60, FWindow.bottom() - 14)) > 200;
        },
        LimitMs);
    EXPECT_FALSE(shown.isNull()) << FOutput.constData();
    if (!shown.isNull())
        EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"media-from-chooser.png"_s)));
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(MediaPlayerProgramTest, AVideoOpenedFromTheBarPlaysPausesSeeksAndGoesFullScreen) {
    // "-m" opens an empty media player tab.
    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s}));

    // Open file: the file dialog takes the video's path.
    const QString dialogTitle = u"Open file \u2014 "_s + MainWindowTitle;
    std::vector<uint32_t> dialog;
    const QDeadlineTimer deadline(LimitMs);
    while (dialog.empty() && !deadline.hasExpired()) {
        Click(BarButton(OpenFileBtn));
        dialog = FWatcher->WaitForMapped(dialogTitle, 1, 3000);
    }
    ASSERT_EQ(dialog.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"20"_s, Video()}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForLog("plays \"ball.webm\" with video")) << FOutput.constData();

    // Playing: the ball moves, so the video area differs between two screens.
    QImage previous;
    const QImage moving = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const QImage area = VideoArea(aScreen);
            const bool changed = !previous.isNull() && area != previous &&
                                 // Some of the ball is in the picture: not only the black area.
                                 !area.isNull();
            previous = area;
            return changed;
        },
        LimitMs);
    ASSERT_FALSE(moving.isNull()) << FOutput.constData();
    EXPECT_TRUE(moving.save(QDir(ScreenshotsFolder()).filePath(u"media-video-playing.png"_s)));
    // The speaker beside the tab's caption turns while the media play.
    QImage previousStrip;
    const QImage turning = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const QImage strip = TabStrip(aScreen);
            const bool changed = !previousStrip.isNull() && strip != previousStrip;
            previousStrip = strip;
            return changed;
        },
        LimitMs);
    ASSERT_FALSE(turning.isNull()) << FOutput.constData();
    EXPECT_TRUE(turning.save(QDir(ScreenshotsFolder()).filePath(u"media-tab-speaker.png"_s)));

    // Pause: the picture stands still.
    Click(BarButton(PauseBtn));
    ASSERT_TRUE(WaitForLog("pause answered true")) << FOutput.constData();
    previous = QImage();
    int same = 0;
    const QImage still = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const QImage area = VideoArea(aScreen);
            same = !previous.isNull() && area == previous ? same + 1 : 0;
            previous = area;
            return same >= 3;
        },
        LimitMs);
    ASSERT_FALSE(still.isNull()) << FOutput.constData();
    // Paused, the speaker is gone, so the tab strip stands still too.
    previousStrip = QImage();
    same = 0;
    const QImage quiet = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const QImage strip = TabStrip(aScreen);
            same = !previousStrip.isNull() && strip == previousStrip ? same + 1 : 0;
            previousStrip = strip;
            return same >= 3;
        },
        LimitMs);
    ASSERT_FALSE(quiet.isNull()) << FOutput.constData();

    // Seek: a click at three quarters of the seek bar, which fills the bar's right part.
    const int barLeft = FWindow.left() + 470;
    const int barRight = FWindow.right() - 6;
    Click({barLeft + (barRight - barLeft) * 3 / 4, FWindow.bottom() - 14});
    ASSERT_TRUE(WaitForLog("seek answered true")) << FOutput.constData();

    // Play again, then full screen and back with Escape.
    Click(BarButton(PlayBtn));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.count("plays \"ball.webm\" with video") >= 2; }, LimitMs))
        << FOutput.constData();
    Click(BarButton(FullScreenBtn));
    ASSERT_TRUE(WaitForLog("full screen on")) << FOutput.constData();
    const QImage full = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return qGray(aScreen.pixel(FWindow.left() + 100, FWindow.top() + 10)) < 10;
        },
        LimitMs);
    EXPECT_FALSE(full.isNull()) << FOutput.constData();
    if (!full.isNull())
        EXPECT_TRUE(full.save(QDir(ScreenshotsFolder()).filePath(u"media-full-screen.png"_s)));
    // Playing in full screen, the control bar hides after a second without mouse movement.
    const QImage hidden = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return qGray(aScreen.pixel(aScreen.width() - 60, aScreen.height() - 14)) < 50 &&
                   qGray(aScreen.pixel(aScreen.width() - 200, aScreen.height() - 14)) < 50;
        },
        LimitMs);
    EXPECT_FALSE(hidden.isNull()) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Escape"_s}));
    ASSERT_TRUE(WaitForLog("full screen off")) << FOutput.constData();
    // Back in the window, with the control bar.
    const QImage back = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            return qGray(aScreen.pixel(FWindow.right() - 60, FWindow.bottom() - 14)) > 200;
        },
        LimitMs);
    EXPECT_FALSE(back.isNull()) << FOutput.constData();

    ASSERT_NO_FATAL_FAILURE(Close());
}

// The bar's full screen button on a playing video: it goes on playing full screen, the button brings
// it back into the window still playing, and the notice about the way back goes with full screen.
TEST_F(MediaPlayerProgramTest, TheFullScreenButtonKeepsTheVideoPlayingAndReturns) {
    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s, Video()}));
    ASSERT_TRUE(WaitForLog("plays \"ball.webm\" with video")) << FOutput.constData();
    ASSERT_FALSE(WaitForMovingPicture().isNull()) << FOutput.constData();

    Click(BarButton(FullScreenBtn));
    ASSERT_TRUE(WaitForLog("full screen on")) << FOutput.constData();
    // The ball moves over the whole screen, which the window's own area no longer bounds.
    QImage previous;
    const QImage full = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) {
            const QImage area = aScreen.copy(QRect(0, 80, aScreen.width(), aScreen.height() - 160));
            const bool changed = !previous.isNull() && area != previous &&
                                 qGray(aScreen.pixel(FWindow.left() + 100, FWindow.top() + 10)) < 10;
            previous = area;
            return changed;
        },
        LimitMs);
    ASSERT_FALSE(full.isNull()) << FOutput.constData();
    EXPECT_TRUE(full.save(QDir(ScreenshotsFolder()).filePath(u"media-full-screen-button.png"_s)));

    // A movement brings the bar back; its button leaves full screen.
    const QPoint button(14 + 26 * static_cast<int>(FullScreenBtn), full.height() - 14);
    const QDeadlineTimer deadline(LimitMs);
    while (!FOutput.contains("full screen off") && !deadline.hasExpired()) {
        ASSERT_TRUE(Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, u"400"_s, u"400"_s}));
        Click(button);
        static_cast<void>(ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains("full screen off"); }, 3000));
    }
    ASSERT_TRUE(FOutput.contains("full screen off")) << FOutput.constData();
    ASSERT_FALSE(WaitForMovingPicture().isNull()) << FOutput.constData();
    EXPECT_FALSE(FOutput.contains("play error")) << FOutput.constData();
    EXPECT_EQ(FOutput.count("plays \"ball.webm\" with video"), 1) << FOutput.constData();
    // The notice sat at the screen's top right, outside the window: only the black root is left.
    const auto noticeGone = [&](const char* aShot) {
        const QImage gone = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                const QImage corner = aScreen.copy(QRect(aScreen.width() - 320, 0, 320, 70));
                for (int y = 0; y < corner.height(); ++y)
                    for (int x = 0; x < corner.width(); ++x)
                        if (qGray(corner.pixel(x, y)) > 40)
                            return false;
                return true;
            },
            LimitMs);
        if (gone.isNull())
            static_cast<void>(ScreenImage(FXServer.Display())
                                  .save(QDir(ScreenshotsFolder()).filePath(QString::fromLatin1(aShot))));
        return !gone.isNull();
    };
    EXPECT_TRUE(noticeGone("media-notice-left-button.png")) << FOutput.constData();

    // F11 there and back, at once: the notice goes all the same.
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"F11"_s}));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.count("full screen on") >= 2; }, LimitMs))
        << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"F11"_s}));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return FOutput.count("full screen off") >= 2; }, LimitMs))
        << FOutput.constData();
    EXPECT_TRUE(noticeGone("media-notice-left-key.png")) << FOutput.constData();
    EXPECT_EQ(FOutput.count("plays \"ball.webm\" with video"), 1) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());
}

// An extended M3U list chosen in the file dialog under its first filter, the media files' one, is
// read as a playlist: its entries beside it play under their titles.
TEST_F(MediaPlayerProgramTest, APlaylistChosenUnderTheMediaFilterPlaysItsEntries) {
    const QString s16 = u" ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc ! filesink location="_s;
    QDir().mkpath(FMedia.filePath(u"sub"_s));
    ASSERT_EQ(Launch(u"audiotestsrc wave=sine num-buffers=10 samplesperbuffer=4410"_s + s16 +
                     FMedia.filePath(u"sub/one.wav"_s)),
              QString());
    ASSERT_EQ(Launch(u"audiotestsrc wave=square num-buffers=100 samplesperbuffer=4410"_s + s16 +
                     FMedia.filePath(u"two.wav"_s)),
              QString());
    const QString list = FMedia.filePath(u"sub/list.m3u"_s);
    QFile playlist(list);
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXTINF:1,First tone\none.wav\n#EXTINF:10,Second tone\n../two.wav\n");
    playlist.close();

    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s}));
    const QString dialogTitle = u"Open file \u2014 "_s + MainWindowTitle;
    std::vector<uint32_t> dialog;
    const QDeadlineTimer deadline(LimitMs);
    while (dialog.empty() && !deadline.hasExpired()) {
        Click(BarButton(OpenFileBtn));
        dialog = FWatcher->WaitForMapped(dialogTitle, 1, 3000);
    }
    ASSERT_EQ(dialog.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialog.front())}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"20"_s, list}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForLog("plays \"First tone\" without video")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"Second tone\" without video")) << FOutput.constData();
    EXPECT_FALSE(FOutput.contains("play error")) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());
}

// An address of audio opened in an own-engine tab: the hub gives the answer to the player, a media
// player tab opens and plays it, and the web tab shows no empty page for it.
TEST_F(MediaPlayerProgramTest, AudioOpenedInAnOwnEngineTabPlaysInAMediaPlayerTab) {
    TPeerProcess peer;
    QString address;
    ASSERT_NO_FATAL_FAILURE(StartOnServedToneInAnOwnEngineTab(peer, u"tone.wav"_s, address));
    ASSERT_TRUE(WaitForLog("media player tab created")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"" + address.toUtf8() + "\" without video")) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A play list opened in an own-engine tab: the page hands the list it fetched to a media player
// tab, which plays its entry (relative to the list's address) without fetching the list again.
TEST_F(MediaPlayerProgramTest, APlaylistOpenedInAnOwnEngineTabPlaysItsEntriesInAMediaPlayerTab) {
    QFile playlist(FMedia.filePath(u"web.m3u"_s));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write("#EXTM3U\n#EXTINF:5,Web tone\ntone.wav\n");
    playlist.close();
    TPeerProcess peer;
    QString address;
    // Served under the type the settings give the media player.
    ASSERT_NO_FATAL_FAILURE(
        StartOnServedToneInAnOwnEngineTab(peer, u"web.m3u?type=audio/x-mpegurl"_s, address));
    ASSERT_TRUE(WaitForLog("as a play list")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("media player tab created")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"Web tone\" without video")) << FOutput.constData();
    EXPECT_FALSE(FOutput.contains("fetches the playlist")) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());
}

// A file dragged from another program's window onto the empty player plays.
TEST_F(MediaPlayerProgramTest, AFileDroppedOnThePlayerPlays) {
    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s}));
    ASSERT_TRUE(WaitForLog("media player tab created")) << FOutput.constData();
    const QPoint corner = FWindow.topLeft() + QPoint(200, 150);
    QProcess source;
    PrepareProgramProcess(source, FEnvironment);
    source.start(TestPath(DRAG_SOURCE_PROBE_EXE),
                 {Video(), QString::number(corner.x()), QString::number(corner.y()), u"stay"_s});
    const std::vector<uint32_t> window = FWatcher->WaitForMapped(u"Drag source"_s, 1, LimitMs);
    ASSERT_EQ(window.size(), 1U);
    ASSERT_FALSE(WaitForProgramScreen(
                     source,
                     [&](const QImage& aScreen) {
                         return aScreen.pixel(corner + QPoint(50, 50)) == qRgb(0xFF, 0x00, 0xFF);
                     },
                     LimitMs)
                     .isNull())
        << "the drag source never showed";
    ASSERT_TRUE(DragWithLeftButton(FEnvironment, *FWatcher, corner + QPoint(50, 50), FWindow.center()));
    ASSERT_TRUE(WaitForLog("dropped")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"ball.webm\" with video")) << FOutput.constData();
    source.kill();
    ASSERT_TRUE(source.waitForFinished(LimitMs));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(window.front(), LimitMs));
    ASSERT_FALSE(WaitForMovingPicture().isNull()) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());
}

TEST_F(MediaPlayerProgramTest, AudioShowsItsSpectrumTheViewIsKeptAndAPlaylistMovesOnPastAFailure) {
    const QString noise = FMedia.filePath(u"noise.wav"_s);
    const QString one = FMedia.filePath(u"one.wav"_s);
    const QString two = FMedia.filePath(u"two.wav"_s);
    // Never written: the entry fails to open.
    const QString broken = FMedia.filePath(u"missing.ogg"_s);
    const QString s16 = u" ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc ! filesink location="_s;
    ASSERT_EQ(Launch(u"audiotestsrc wave=white-noise num-buffers=200 samplesperbuffer=4410"_s + s16 + noise),
              QString());
    ASSERT_EQ(Launch(u"audiotestsrc wave=sine num-buffers=20 samplesperbuffer=4410"_s + s16 + one),
              QString());
    ASSERT_EQ(Launch(u"audiotestsrc wave=square num-buffers=60 samplesperbuffer=4410"_s + s16 + two),
              QString());
    const QString list = FMedia.filePath(u"list.m3u"_s);
    QFile playlist(list);
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    playlist.write((one + u"\n"_s + broken + u"\n"_s + two + u"\n"_s).toUtf8());
    playlist.close();

    // With the settings as they come the audio shows as the spectrum's LEDs, moving with the sound.
    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s, noise}));
    ASSERT_TRUE(WaitForLog("audio view from the settings: 7")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"noise.wav\" without video")) << FOutput.constData();
    const QImage spectrum = WaitForMovingPicture();
    ASSERT_FALSE(spectrum.isNull()) << FOutput.constData();
    EXPECT_TRUE(spectrum.save(QDir(ScreenshotsFolder()).filePath(u"media-spectrum.png"_s)));

    // The menu of the video area: after Default Programs, Audio, Amplitude, Line.
    ASSERT_NO_FATAL_FAILURE(OpenVideoAreaMenu());
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"200"_s, u"Down"_s, u"Down"_s, u"Right"_s,
                                       u"Right"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForLog("audio view chosen: 1")) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());

    // The next start keeps the view; the playlist plays its first entry, marks the broken one and
    // goes on to the third.
    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s, list}));
    ASSERT_TRUE(WaitForLog("audio view from the settings: 1")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"one.wav\" without video")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("entry 0 completed")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("entry 1 failed")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"two.wav\" without video")) << FOutput.constData();
    // The playlist shows, with the broken entry marked in red.
    Click(BarButton(PlaylistBtn));
    const QRect listArea(FWindow.left(), FWindow.top() + 40, 300, 200);
    const auto redPixels = [&](const QImage& aScreen) {
        int red = 0;
        for (int y = listArea.top(); y < std::min(listArea.bottom(), aScreen.height()); ++y)
            for (int x = listArea.left(); x < std::min(listArea.right(), aScreen.width()); ++x) {
                const QColor c = aScreen.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
            }
        return red;
    };
    const QImage marked = WaitForProgramScreen(
        FProcess, [&](const QImage& aScreen) { return redPixels(aScreen) > 10; }, LimitMs);
    if (marked.isNull())
        static_cast<void>(ScreenImage(FXServer.Display())
                              .save(QDir(ScreenshotsFolder()).filePath(u"media-playlist-failed.png"_s)));
    EXPECT_FALSE(marked.isNull()) << FOutput.constData();
    if (!marked.isNull())
        EXPECT_TRUE(marked.save(QDir(ScreenshotsFolder()).filePath(u"media-playlist.png"_s)));
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The address dialog's "Playlist" type fetches the list through the hub; its local entry is dropped
// and its entry relative to the list's address plays under its title.
TEST_F(MediaPlayerProgramTest, APlaylistAddressIsFetchedAndPlaysItsWebEntry) {
    const QString quiet = FMedia.filePath(u"quiet.wav"_s);
    const QString tone = FMedia.filePath(u"tone.wav"_s);
    const QString s16 = u" ! audio/x-raw,format=S16LE,rate=44100,channels=2 ! wavenc ! filesink location="_s;
    ASSERT_EQ(Launch(u"audiotestsrc wave=silence num-buffers=20 samplesperbuffer=4410"_s + s16 + quiet),
              QString());
    ASSERT_EQ(Launch(u"audiotestsrc wave=sine num-buffers=200 samplesperbuffer=4410"_s + s16 + tone),
              QString());
    TPeerProcess peer;
    ASSERT_EQ(peer.Start(TestPath(MEDIA_FILE_PEER_SCRIPT), {FMedia.path()}), QString());
    const QString base = u"http://127.0.0.1:%1/"_s.arg(peer.Port(u"http"_s));
    QFile playlist(FMedia.filePath(u"web.m3u"_s));
    ASSERT_TRUE(playlist.open(QIODevice::WriteOnly));
    // Served under the type Debian's list gives .m3u; its entry is relative to the list's address.
    playlist.write((u"#EXTM3U\n"_s + quiet + u"\n#EXTINF:10,Web tone\ntone.wav\n"_s).toUtf8());
    playlist.close();

    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s, quiet}));
    ASSERT_TRUE(WaitForLog("plays \"quiet.wav\" without video")) << FOutput.constData();
    std::vector<uint32_t> dialogs;
    const QDeadlineTimer deadline(LimitMs);
    while (dialogs.empty() && !deadline.hasExpired()) {
        Click(BarButton(OpenURIBtn));
        dialogs = FWatcher->WaitForMapped(u"Open URI \u2014 "_s + MainWindowTitle, 1, 3000);
    }
    ASSERT_EQ(dialogs.size(), 1u) << FOutput.constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {u"windowfocus"_s, u"--sync"_s, QString::number(dialogs.front())}));
    // The address, then the type box below it set to its second entry, then Ok.
    ASSERT_TRUE(
        Xdotool(FEnvironment, {u"type"_s, u"--delay"_s, u"20"_s, base + u"web.m3u?type=audio/mpegurl"_s}));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"200"_s, u"Tab"_s, u"Down"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForLog("fetched the playlist")) << FOutput.constData();
    ASSERT_TRUE(WaitForLog("plays \"Web tone\" without video")) << FOutput.constData();
    EXPECT_FALSE(FOutput.contains("entry 1 ")) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(Close());
}

// The menu's Default Programs makes the player the desktop's program for playlists, sounds and
// videos: xdg-mime (a stand-in that records its arguments) is asked for each type.
TEST_F(MediaPlayerProgramTest, DefaultProgramsInTheMenuRegistersThePlayersTypesWithTheDesktop) {
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QString log = tools.filePath(u"log"_s);
    QFile script(tools.filePath(u"xdg-mime"_s));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + log.toUtf8() + "\"\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    FEnvironment.insert(u"PATH"_s, tools.path() + u":"_s + FEnvironment.value(u"PATH"_s));

    const QString sound = FMedia.filePath(u"sound.wav"_s);
    ASSERT_EQ(
        Launch(u"audiotestsrc num-buffers=200 samplesperbuffer=4410 ! wavenc ! filesink location="_s + sound),
        QString());
    ASSERT_NO_FATAL_FAILURE(Start({u"-m"_s, sound}));
    ASSERT_TRUE(WaitForLog("plays \"sound.wav\" without video")) << FOutput.constData();
    ASSERT_NO_FATAL_FAILURE(OpenVideoAreaMenu());
    const QImage menu = ScreenImage(FXServer.Display());
    EXPECT_TRUE(menu.save(QDir(ScreenshotsFolder()).filePath(u"media-menu.png"_s)));
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"--delay"_s, u"200"_s, u"Down"_s, u"Return"_s}));
    ASSERT_TRUE(WaitForLog("the desktop's media player set: true")) << FOutput.constData();
    QFile recorded(log);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QStringList arguments = QString::fromUtf8(recorded.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(arguments.size(), 4) << arguments.join(u' ').toStdString();
    EXPECT_EQ(arguments.mid(0, 2), (QStringList {u"default"_s, u"corvalune.desktop"_s}));
    for (const char* type :
         {"audio/x-mpegurl", "audio/x-scpls", "application/xspf+xml", "audio/ogg", "video/webm"})
        EXPECT_TRUE(arguments.contains(QString::fromLatin1(type))) << type;
    ASSERT_NO_FATAL_FAILURE(Close());
}

} // namespace
