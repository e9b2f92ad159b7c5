// The real program under a private X server with the own engine: a link whose answer is a text file
// sent as an attachment lands in the downloads folder and in the downloads window; a double click
// on its row ("Open file") shows it in the program's text viewer, not in a web tab. The screen is
// kept in the build's screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace DownloadOpenFileProgram {
namespace {

// The page area, under the window's bars.
constexpr int PageTop = 250;
// What the peer's /notes sends.
const QByteArray Notes = QByteArray("The quick brown fox jumps over the lazy dog.\n").repeated(40);

class DownloadOpenFileProgramTest : public TOwnEngineProgramTest {
protected:
    DownloadOpenFileProgramTest()
        : TOwnEngineProgramTest({.MoreLogging = QStringLiteral("corvalune.shell.debug=true\n"
                                                               "corvalune.viewers.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        FDownloads = MakeDownloadsFolder(FHome.path());
        ASSERT_FALSE(FDownloads.isEmpty());
    }

    // The downloads window, once it shows.
    [[nodiscard]] uint32_t DownloadsWindow() {
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            for (const QString& title :
                 {QStringLiteral("Downloads"), QStringLiteral("Downloads \u2014 ") + MainWindowTitle}) {
                const std::vector<uint32_t> windows = FWatcher->WaitForMapped(title, 1, 250);
                if (!windows.empty())
                    return windows.front();
            }
        }
        return 0;
    }

    QString FDownloads;
};

TEST_F(DownloadOpenFileProgramTest, OpenFileOnATextFileOpensTheTextViewer) {
    const QString notes = QStringLiteral("http://127.0.0.1:%1/notes?d=%2")
                              .arg(FPeer.Port(QStringLiteral("http")))
                              .arg(QStringLiteral("attachment%3B%20filename%3Dnotes.txt"));
    const QString page = Page(QStringLiteral("<body style=\"margin:0\"><a href=\"%1\" style=\"display:block;"
                                             "width:3000px;height:3000px\">notes</a></body>")
                                  .arg(notes.toHtmlEscaped()));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(ClickAt({window.left() + window.width() / 2, window.top() + PageTop}));

    // The hub saved it whole, and its row says so.
    const QRegularExpression finished(QStringLiteral("downloads row 0 (\\S+) Finished at (-?\\d+) (-?\\d+)"));
    ASSERT_TRUE(ReadOutputUntil(
        FProcess, FOutput, [&] { return finished.match(QString::fromUtf8(FOutput)).hasMatch(); }, LimitMs))
        << FOutput.constData();
    const QRegularExpressionMatch row = finished.match(QString::fromUtf8(FOutput));
    EXPECT_TRUE(row.captured(1).endsWith(QStringLiteral(".txt"))) << row.captured(0).toStdString();
    const QStringList saved = QDir(FDownloads).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1) << saved.join(u' ').toStdString();
    QFile file(QDir(FDownloads).filePath(saved.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Notes);

    const uint32_t downloads = DownloadsWindow();
    ASSERT_NE(downloads, 0U) << FOutput.constData();
    // The row where the window last said it shows, double-clicked until the viewer opens: the
    // window may still be settling when the row first shows.
    const qsizetype before = FOutput.size();
    const QDeadlineTimer deadline(LimitMs);
    bool opened = false;
    while (!opened && !deadline.hasExpired()) {
        const QRect list = XWindowGeometry(FEnvironment, downloads);
        QRegularExpressionMatch last;
        for (auto it = finished.globalMatch(QString::fromUtf8(FOutput)); it.hasNext();)
            last = it.next();
        ASSERT_FALSE(list.isEmpty());
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                             QString::number(list.left() + last.captured(2).toInt()),
                             QString::number(list.top() + last.captured(3).toInt()), QStringLiteral("click"),
                             QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")}));
        opened = ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.indexOf("text viewer shows", before) >= 0; }, 5000);
    }
    ASSERT_TRUE(opened) << FOutput.constData();
    const QByteArray after = FOutput.mid(before);
    EXPECT_TRUE(after.contains("text viewer shows " + saved.front().toUtf8())) << after.constData();
    // No web tab took it.
    EXPECT_FALSE(after.contains("laid out \"file:")) << after.constData();
    const QImage shown = ScreenImage(FXServer.Display());
    Save(shown, "download-open-text-file.png");
}

} // namespace
} // namespace DownloadOpenFileProgram
