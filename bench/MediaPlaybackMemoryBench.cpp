// Memory while audio plays for a minute in a player nobody looks at (a hidden tab): the sample list,
// the sampler's buffers and the audio view's frames must not grow with the playing time. The
// resident size is read every 5 s; the goal is at most 4 MiB more at the end than after the first
// 10 s, when the pipeline and the view have made what they keep.
// Run with QT_QPA_PLATFORM=offscreen on a machine without a display.

#include <cmath>
#include <cstdint>
#include <cstdio>

#include <QApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "media/tab/MultiMediaPlayer.h"

namespace {

constexpr int SampleRate = 44100;
constexpr int PlaySeconds = 60;
constexpr int SettleSeconds = 10;
constexpr int StepSeconds = 5;
constexpr double GoalGrowthMiB = 4.0;

// 16-bit stereo noise with a tone, long enough to play through the whole measurement.
bool WriteNoise(const QString& aPath, int aSeconds) {
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const uint32_t frames = uint32_t(SampleRate) * uint32_t(aSeconds);
    const uint32_t dataBytes = frames * 4;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(2) << quint32(SampleRate) << quint32(SampleRate * 4)
        << quint16(4) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(dataBytes);
    uint32_t noise = 1;
    for (uint32_t i = 0; i < frames; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const auto value = qint16(9000.0 * std::sin(2.0 * M_PI * 440.0 * i / SampleRate) +
                                  static_cast<int16_t>(noise >> 16) / 8);
        out << value << value;
    }
    return out.status() == QDataStream::Ok;
}

double ResidentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString media = folder.filePath(QStringLiteral("noise.wav"));
    if (!folder.isValid() || !WriteNoise(media, PlaySeconds + 2 * SettleSeconds)) {
        std::printf("could not write the noise file\n");
        return 1;
    }
    // Never shown, as in a tab behind another; the sinks play in real time without a sound device.
    TMultiMediaPlayer player;
    player.resize(1280, 720);
    player.AfterCreation(QStringLiteral("fakesink sync=true"), QStringLiteral("fakesink sync=true"));
    bool opened = false;
    QElapsedTimer clock;
    double settled = 0.0;
    double highest = 0.0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!opened) {
            opened = player.Status() != TMultiMediaPlayer::StatusInitialising && player.OpenAnything(media);
            if (opened)
                clock.start();
            return;
        }
        if (!player.IsPlaying())
            return;
        const qint64 seconds = clock.elapsed() / 1000;
        const double resident = ResidentMiB();
        if (seconds >= SettleSeconds && settled == 0.0)
            settled = resident;
        if (settled > 0.0)
            highest = std::max(highest, resident);
        std::printf("%3lld s: %.1f MiB resident\n", static_cast<long long>(seconds), resident);
        std::fflush(stdout);
        if (seconds >= SettleSeconds + PlaySeconds)
            app.quit();
    });
    tick.start(StepSeconds * 1000);
    // A run that never plays must still end.
    QTimer::singleShot((PlaySeconds + 4 * SettleSeconds) * 1000, &app, &QApplication::quit);
    app.exec();
    if (settled == 0.0) {
        std::printf("the noise never played: nothing measured\n");
        return 1;
    }
    const double growth = highest - settled;
    std::printf("growth over %d s of hidden playback: %.1f MiB (goal at most %.1f MiB): %s\n", PlaySeconds,
                growth, GoalGrowthMiB, growth <= GoalGrowthMiB ? "met" : "not met");
    return 0;
}
