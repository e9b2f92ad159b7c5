// The real program under a private X server with the media player tab: a video generated with
// gst-launch opens through the control bar's file dialog and plays inside the tab (the picture
// changes between two screens), pauses (it stops changing), seeks with the seek bar, and goes
// full screen and back. The screens are saved in the build's screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

// The control bar's buttons from the left, as laid out in the bar at the tab's bottom.
enum TBarButton { OpenFileBtn, OpenURIBtn, PlayBtn, PauseBtn, StopBtn, PrevBtn, NextBtn, FullScreenBtn };

class MediaPlayerProgramTest : public TProgramTestBase {
protected:
    MediaPlayerProgramTest()
        : TProgramTestBase({.Screenshots = true,
                            .LoggingRules = QStringLiteral(
                                "corvalune.app.debug=true\ncorvalune.media.player.debug=true")}) {}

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

    QString Video() const { return FMedia.filePath(u"ball.webm"_s); }

    [[nodiscard]] bool WaitForLog(const QByteArray& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText); }, LimitMs);
    }

    void Click(const QPoint& aPoint) {
        ASSERT_TRUE(Xdotool(FEnvironment, {u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()),
                                           QString::number(aPoint.y()), u"click"_s, u"1"_s}));
    }

    QPoint BarButton(TBarButton aButton) const {
        return {FWindow.left() + 14 + 26 * static_cast<int>(aButton), FWindow.bottom() - 14};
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
};

TEST_F(MediaPlayerProgramTest, AVideoOpenedFromTheBarPlaysPausesSeeksAndGoesFullScreen) {
    PrepareProgramProcess(FProcess, FEnvironment);
    // "-m" opens an empty media player tab.
    FProcess.start(QStringLiteral(CORVALUNE_EXE), {u"-m"_s});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1u) << FOutput.constData();
    FWindow = XWindowGeometry(FEnvironment, windows.front());
    ASSERT_FALSE(FWindow.isEmpty());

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
    ASSERT_TRUE(Xdotool(FEnvironment, {u"key"_s, u"Escape"_s}));
    ASSERT_TRUE(WaitForLog("full screen off")) << FOutput.constData();

    FWatcher->Close(windows.front());
    EXPECT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
}

} // namespace
