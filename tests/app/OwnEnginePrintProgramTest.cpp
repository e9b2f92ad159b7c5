// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a manual of thirty chapters, one a page, printed to PDF through the tab's
// configuration menu on the paper of the locale (Letter in the United States), each page with its
// header and footer at 300 dots to the inch, and the user told that the job ended. The PDF is read
// back with pdfinfo, pdfimages and pdftotext (Debian package poppler-utils); the menu and the
// dialogs are worked through xdotool.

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

// What aProgram writes to its standard output for aArguments; empty when it failed.
QString Output(const QString& aProgram, const QStringList& aArguments) {
    QProcess process;
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

using OwnEnginePrintProgramTest = TOwnEngineProgramTest;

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
    // Open file, save as, save as image, settings, print, then print to PDF.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    ASSERT_TRUE(PrintToPDFFromTheMenu(window, PageGreen, pdf)) << FOutput.constData();
    // The user is told that the job ended.
    EXPECT_EQ(
        FWatcher
            ->WaitForMapped(QString::fromUtf8("Print job information \u2014 ") + MainWindowTitle, 1, LimitMs)
            .size(),
        1U)
        << FOutput.constData();
    Save(ScreenImage(FXServer.Display()), "own-engine-print-ended.png");

    const QString info = Output(pdfinfo, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(Chapters))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts \\(letter\\)"))))
        << info.toStdString();
    // Each page is a picture at the printer's resolution, not the whole manual cut up: 300 dots
    // to the inch, as wide as Letter's 8.5 inches less the margins.
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    const QStringList pictures =
        Output(pdfimages, {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(pictures.size(), Chapters);
    for (const QString& row : pictures) {
        const QStringList columns = row.simplified().split(u' ');
        ASSERT_GE(columns.size(), 14) << row.toStdString();
        EXPECT_NEAR(columns[12].toInt(), 300, 1) << row.toStdString();
        EXPECT_NEAR(columns[13].toInt(), 300, 1) << row.toStdString();
    }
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
