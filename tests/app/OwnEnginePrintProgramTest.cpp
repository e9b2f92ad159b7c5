// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a manual of thirty chapters, one a page, printed to PDF through the tab's
// configuration menu on the paper of the locale (Letter in the United States), each page with its
// header and footer, and the user told that the job ended. The PDF is read back with pdfinfo and
// pdftotext (Debian package poppler-utils); the menu and the dialogs are worked through xdotool.

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr QRgb PageGreen = 0x00a000;
constexpr int Chapters = 30;

// The configuration button of the own engine's bar above the first row of aPageColour: back,
// forward, reload and home come before it, each 23 pixels wide with 3 around.
QPoint ConfigurationButton(const QImage& aScreen, const QRect& aWindow, QRgb aPageColour) {
    for (int y = aWindow.top(); y < aScreen.height(); ++y)
        if ((aScreen.pixel(aWindow.center().x(), y) & 0xFFFFFF) == aPageColour)
            return {aWindow.left() + 3 + 4 * 26 + 11, y - 15};
    return {};
}

// What aProgram writes to its standard output for aArguments; empty when it failed.
QString Output(const QString& aProgram, const QStringList& aArguments) {
    QProcess process;
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class OwnEnginePrintProgramTest : public TOwnEngineProgramTest {
protected:
    [[nodiscard]] bool Key(const QString& aKey) const { return Xdotool({QStringLiteral("key"), aKey}); }
};

TEST_F(OwnEnginePrintProgramTest, AThirtyPageManualPrintsToPDFOnLetterPaper) {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdfinfo or pdftotext is not installed (Debian package poppler-utils)";
    // A user in the United States: the paper is Letter.
    QProcessEnvironment environment = FEnvironment;
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    FProcess.setProcessEnvironment(environment);

    QString chapters;
    for (int i = 1; i <= Chapters; ++i)
        chapters += QStringLiteral("<div%1><h1>Chapter %2</h1><p>Each chapter of the manual fills a page of "
                                   "its own.</p></div>")
                        .arg(i < Chapters ? QStringLiteral(" style=\"page-break-after:always\"") : QString())
                        .arg(i);
    const QString body =
        QStringLiteral("<title>Corvalune manual</title><style>body{margin:0;background:#00a000}"
                       "@media print{body{background:#fff}}</style>") +
        chapters;
    const QRect window = Start(Page(body));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const QImage page = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) { return !ConfigurationButton(aScreen, window, PageGreen).isNull(); },
        LimitMs);
    ASSERT_FALSE(page.isNull()) << "the manual never showed\n" << FOutput.constData();
    const QPoint button = ConfigurationButton(page, window, PageGreen);

    // Open file, save as, save as image, settings, print, then print to PDF; the file dialog takes
    // the name typed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(ClickAt(button));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Key(QStringLiteral("Down")));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    const std::vector<uint32_t> chooser = FWatcher->WaitForMapped(QStringLiteral("Save As"), 1, LimitMs);
    ASSERT_EQ(chooser.size(), 1U) << "no file dialog\n" << FOutput.constData();
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(chooser.front())}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), pdf}));
    ASSERT_TRUE(Key(QStringLiteral("Return")));
    ASSERT_TRUE(WaitForLog(QStringLiteral("printed"))) << FOutput.constData();
    // The user is told that the job ended.
    EXPECT_EQ(FWatcher->WaitForMapped(QStringLiteral("Print job information"), 1, LimitMs).size(), 1U)
        << FOutput.constData();
    Save(ScreenImage(FXServer.Display()), "own-engine-print-ended.png");

    const QString info = Output(pdfinfo, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(Chapters))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts \\(letter\\)"))))
        << info.toStdString();
    // Every page carries the title and its number of the total.
    for (const int number : {1, 17, Chapters}) {
        const QString text =
            Output(pdftotext, {QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                               QString::number(number), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Corvalune manual"))) << number << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("%1 / %2").arg(number).arg(Chapters)))
            << number << text.toStdString();
    }
}

} // namespace
