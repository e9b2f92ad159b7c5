// CPU time of 60 s of Vorbis played with the spectrum view shown at 1280 x 720, against GStreamer's
// own playbin with its spectrum element on the same file in the same run. Both play in real time
// into a fake sink. The goal: the player at most 1.5 times the reference. playbin without the
// spectrum is printed for scale. Each view named on the command line ("leds", "bars"; both when
// none is) is measured once.
// Run with QT_QPA_PLATFORM=offscreen on a machine without a display, or under Xvfb.

#include <sys/resource.h>

#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "media/tab/AudioViewerType.h"
#include "media/tab/MultiMediaPlayer.h"

namespace {

constexpr int PlaySeconds = 60;
constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 720;
// The control bar below the video area.
constexpr int BarHeight = 28;
constexpr double Goal = 1.5;
const QString Sink = QStringLiteral("fakesink sync=true");

double Seconds(const timeval& aTime) {
    return static_cast<double>(aTime.tv_sec) + static_cast<double>(aTime.tv_usec) / 1e6;
}

double CpuSeconds(int aWho) {
    rusage usage {};
    getrusage(aWho, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// Runs gst-launch-1.0; the CPU seconds it took, negative when it failed.
double LaunchCpu(const QStringList& aArguments) {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    QProcess launch;
    launch.start(QStringLiteral("gst-launch-1.0"), QStringList {QStringLiteral("-q")} + aArguments);
    if (!launch.waitForFinished((PlaySeconds + 60) * 1000) || launch.exitCode() != 0) {
        std::printf("gst-launch-1.0 failed: %s\n", launch.readAllStandardError().constData());
        return -1.0;
    }
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

// 16-bit stereo pink noise at 44.1 kHz as Vorbis: every frame of the spectrum moves.
bool WriteVorbis(const QString& aPath) {
    const int buffers = (PlaySeconds + 2) * 10;
    QProcess launch;
    launch.start(
        QStringLiteral("gst-launch-1.0"),
        QProcess::splitCommand(
            QStringLiteral("-q audiotestsrc wave=pink-noise num-buffers=%1 samplesperbuffer=4410 ! "
                           "audio/x-raw,format=S16LE,rate=44100,channels=2 ! audioconvert ! vorbisenc ! "
                           "oggmux ! filesink location=%2")
                .arg(buffers)
                .arg(aPath)));
    return launch.waitForFinished(120000) && launch.exitCode() == 0;
}

// The player's CPU seconds for PlaySeconds of aFile with view aType; negative when it never played.
double PlayerCpu(QApplication& aApp, const QString& aFile, TAudioViewerType aType) {
    TMultiMediaPlayer player;
    player.resize(ViewWidth, ViewHeight + BarHeight);
    player.SetAudioViewerType(aType);
    player.show();
    player.AfterCreation(Sink, Sink);
    bool opened = false;
    double start = -1.0;
    double used = -1.0;
    QElapsedTimer clock;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!opened) {
            opened = player.Status() != TMultiMediaPlayer::StatusInitialising && player.OpenAnything(aFile);
            return;
        }
        if (start < 0.0 && player.IsPlaying()) {
            start = CpuSeconds(RUSAGE_SELF);
            clock.start();
        }
        if (start >= 0.0 && clock.elapsed() >= PlaySeconds * 1000) {
            used = CpuSeconds(RUSAGE_SELF) - start;
            aApp.quit();
        }
    });
    // Seldom, so that the bench's own wake-ups count for little.
    tick.start(250);
    // A run that never plays must still end; the timer goes with this run.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &aApp, &QApplication::quit);
    limit.start((PlaySeconds + 60) * 1000);
    aApp.exec();
    const QSize shown = player.VideoArea()->size();
    if (shown != QSize(ViewWidth, ViewHeight))
        std::printf("(the view was %d x %d)\n", shown.width(), shown.height());
    return used;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList views = app.arguments().mid(1);
    if (views.isEmpty())
        views = {QStringLiteral("leds"), QStringLiteral("bars")};
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("noise.ogg"));
    if (!folder.isValid() || !WriteVorbis(file)) {
        std::printf("could not write the Vorbis file\n");
        return 1;
    }
    const QString uri = QUrl::fromLocalFile(file).toString();
    const QStringList playbin = {QStringLiteral("playbin"), QStringLiteral("uri=") + uri,
                                 QStringLiteral("audio-sink=") + Sink, QStringLiteral("video-sink=") + Sink};
    const double plain = LaunchCpu(playbin);
    const double reference = LaunchCpu(playbin + QStringList {QStringLiteral("audio-filter=spectrum")});
    if (plain < 0.0 || reference <= 0.0)
        return 1;
    std::printf("playbin: %.2f s CPU; playbin with spectrum (reference): %.2f s CPU\n", plain, reference);
    bool met = true;
    for (const QString& view : views) {
        const TAudioViewerType type =
            view == u"bars" ? TAudioViewerType::avtSpectrumBars : TAudioViewerType::avtSpectrumLeds;
        const double used = PlayerCpu(app, file, type);
        if (used < 0.0) {
            std::printf("%s: the file never played\n", qPrintable(view));
            return 1;
        }
        const double ratio = used / reference;
        met = met && ratio <= Goal;
        std::printf("player, spectrum %s at %d x %d: %.2f s CPU, %.2f x the reference, %.2f x playbin "
                    "(goal at most %.1f x the reference): %s\n",
                    qPrintable(view), ViewWidth, ViewHeight, used, ratio, used / plain, Goal,
                    ratio <= Goal ? "met" : "not met");
        std::fflush(stdout);
    }
    return met ? 0 : 2;
}
