// A real download in the program's downloads window, under a private X server: the main window is
// made as the program makes it, in a probe process, and its background browser fetches two files
// from the gated loopback peer. The window lists both with their progress, and a speed that falls
// to nothing while the peer holds the rest back; one is paused (the engine stops taking its bytes
// even once the peer has sent them all), the other finishes, the paused one resumes to a whole
// file, and "Open file" and "Open folder" hand the right places to the opener. An error answer of
// the server ends a download in error, and an address of another scheme goes to the hub's own
// worker; with the window closed, an engine download's end is announced. A picture of the window
// while paused is saved beside the build.

#include <optional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

// Generous bound for a loaded machine; the run ends on its own long before.
constexpr int RunLimitMs = 300000;

TEST(DownloadsProgram, ARealDownloadIsListedPausedResumedAndOpened) {
    const TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    TPeerProcess peer;
    const QString peerError = peer.Start(TestPath(GATED_DOWNLOAD_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString downloads = home.filePath(QStringLiteral("downloads"));
    ASSERT_TRUE(QDir().mkpath(downloads));
    const QString screenshots = TestPath(CORVALUNE_BUILD_DIR) + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(screenshots));
    const QString picture = screenshots + QStringLiteral("/downloads-window.png");
    QFile::remove(picture);

    // Sizes are written with the separators of its C locale.
    std::optional<QProcessEnvironment> environment = ProgramEnvironment(home.path(), server.Display());
    ASSERT_TRUE(environment.has_value());
    environment->remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    QProcess probe;
    probe.setProcessEnvironment(*environment);
    probe.start(TestPath(DOWNLOADS_PROBE_EXE),
                {QString::number(peer.Port(QStringLiteral("http"))), downloads, picture});
    ASSERT_TRUE(probe.waitForStarted(RunLimitMs));
    const bool ended = probe.waitForFinished(RunLimitMs);
    if (!ended) {
        probe.kill();
        probe.waitForFinished(RunLimitMs);
    }
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    const std::string log =
        (output + QStringLiteral("\n--- stderr\n") + QString::fromUtf8(probe.readAllStandardError()))
            .toStdString();
    ASSERT_TRUE(ended) << "the probe did not end\n" << log;
    QStringList lines;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("downloads ")))
            lines.append(line.mid(10));
    const QStringList expected = {
        QStringLiteral("hub ready 1"),
        QStringLiteral("added 1 1"),
        // Checked apart below.
        QString(),
        QStringLiteral("stalled speed 0 B/s"),
        QStringLiteral("running pause 1 resume 0"),
        QStringLiteral("paused 66% 512.00 KiB / 768.00 KiB Paused engine 1 pause 0 resume 1"),
        QStringLiteral("screenshot 1"),
        QStringLiteral("released sent sent"),
        QStringLiteral(
            "other 100% 768.00 KiB / 768.00 KiB Finished; still 66% 512.00 KiB / 768.00 KiB Paused "
            "bytes 524288 downloading 0"),
        QStringLiteral("resumed 100% 768.00 KiB / 768.00 KiB Finished whole 1"),
        QStringLiteral("open file 1 folder 1"),
        QStringLiteral("opened 1 1"),
        QStringLiteral("added missing 1"),
        QStringLiteral("missing Error type 1"),
        QStringLiteral("added data 1"),
        QStringLiteral("data Finished type 0"),
        QStringLiteral("queued whole 1"),
        QStringLiteral("announced Download Complete: whole.bin"),
        QStringLiteral("done"),
    };
    ASSERT_EQ(lines.size(), expected.size()) << log;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Type 1: the background browser's download, saved under the address's name; the row's last
        // cell is the remaining time, which depends on the speed.
        if (i == 2) {
            EXPECT_TRUE(lines[i].startsWith(QStringLiteral("listed 66% 512.00 KiB / 768.00 KiB ")) &&
                        lines[i].endsWith(QStringLiteral(" type 1 file 1")))
                << lines[i].toStdString();
            continue;
        }
        EXPECT_EQ(lines[i], expected[i]) << log;
    }
    EXPECT_EQ(probe.exitCode(), 0) << log;
    const QImage image(picture);
    EXPECT_GE(image.width(), 700) << "the window's picture";
}

} // namespace
