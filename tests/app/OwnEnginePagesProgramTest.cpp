// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: a table row's background image runs on across its cells on the screen, and
// "Print to PDF" of the tab's configuration menu prints a long paragraph over several pages with no
// line of it cut by a page edge. The menu and the file dialog are worked
// through the X server's test extension (xdotool); the PDF's pages are read back with pdftoppm
// (Debian package poppler-utils) at 96 dots per inch, one pixel per CSS pixel of the page.

#include <algorithm>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr QRgb PageGreen = 0x00a000;
// The printed page and its margins in CSS pixels, as the settings give them by default.
constexpr int PageWidth = 794;
constexpr int PageHeight = 1123;
constexpr int Margin = 50;

constexpr QRgb Red = 0xFF0000;
constexpr QRgb Blue = 0x0000FF;

// The runs of rows of a page's content area that hold ink (dark pixels): the printed lines.
struct TInkRun {
    int Top;
    int Bottom;
};

std::vector<TInkRun> InkRuns(const QImage& aPage) {
    std::vector<TInkRun> runs;
    bool inRun = false;
    for (int y = Margin; y < PageHeight - Margin; ++y) {
        bool ink = false;
        for (int x = Margin; x < PageWidth - Margin && !ink; ++x)
            ink = qGray(aPage.pixel(x, y)) < 128;
        if (ink && !inRun)
            runs.push_back({y, y});
        if (ink)
            runs.back().Bottom = y;
        inRun = ink;
    }
    return runs;
}

using OwnEnginePagesProgramTest = TOwnEngineProgramTest;

TEST_F(OwnEnginePagesProgramTest, PrintedPagesEndBetweenLinesOfText) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed (Debian package poppler-utils)";
    // 50-pixel lines with 40-pixel glyphs: the page's content height (1023) is no whole number of
    // lines, so a break by boxes would cut one. The page prints on white.
    QString words;
    for (int i = 0; i < 360; ++i)
        words += QStringLiteral("mmm ");
    const QString body =
        QStringLiteral("<style>body{margin:0;background:#00a000}@media print{body{background:#fff}}</style>"
                       "<p style=\"margin:0;font:40px/50px sans-serif;color:#000\">%1</p>")
            .arg(words);
    const QRect window = Start(Page(body));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // Open file, save as, save as image, settings, print, then print to PDF.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("paragraph.pdf"));
    ASSERT_TRUE(PrintToPDFFromTheMenu(window, PageGreen, pdf)) << FOutput.constData();

    QProcess raster;
    raster.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"), pdf,
                            dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(LimitMs));
    ASSERT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().constData();
    const QStringList files =
        QDir(dir.path()).entryList({QStringLiteral("page*.pgm")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3) << "the paragraph fills several pages";
    int lines = 0;
    int tallest = 0;
    std::vector<TInkRun> all;
    for (const QString& file : files) {
        const QImage printed(dir.filePath(file));
        // pdftoppm rounds the page's width in points up.
        ASSERT_NEAR(printed.width(), PageWidth, 1) << file.toStdString();
        ASSERT_NEAR(printed.height(), PageHeight, 1) << file.toStdString();
        EXPECT_TRUE(printed.save(QDir(ScreenshotsFolder())
                                     .filePath(QStringLiteral("own-engine-print-") +
                                               QFileInfo(file).baseName() + QStringLiteral(".png"))));
        const std::vector<TInkRun> runs = InkRuns(printed);
        EXPECT_FALSE(runs.empty()) << file.toStdString();
        for (const TInkRun& run : runs) {
            // A line cut by the page's top or bottom edge would reach it.
            EXPECT_GT(run.Top, Margin + 1) << file.toStdString();
            EXPECT_LT(run.Bottom, PageHeight - Margin - 2) << file.toStdString();
            tallest = std::max(tallest, run.Bottom - run.Top + 1);
            all.push_back(run);
        }
        lines += static_cast<int>(runs.size());
    }
    // Every line is printed whole: none is shorter than the others by a cut.
    for (const TInkRun& run : all)
        EXPECT_GE(run.Bottom - run.Top + 1, tallest - 2);
    EXPECT_GE(lines, 40);
}

// A red image 100 pixels wide, not repeated, in a row of three 60-pixel cells under a blue row of
// the same cells: it covers the first cell and 40 pixels of the second, and leaves the third
// white. Placed from each cell's own box it would start again in every cell.
TEST_F(OwnEnginePagesProgramTest, ARowsImageRunsOnAcrossItsCells) {
    const QString port = QString::number(FPeer.Port(QStringLiteral("http")));
    QString cells;
    for (int i = 0; i < 3; ++i)
        cells += QStringLiteral("<td style=\"width:60px;height:20px;padding:0\"></td>");
    const QString body =
        QStringLiteral("<body style=\"margin:0;background:#ffffff\"><table style=\"border-spacing:0\">"
                       "<tr style=\"background:#0000ff\">%2"
                       "<tr style=\"background:url(http://127.0.0.1:%1/box.png?w=100&amp;h=20&amp;c=ff0000) "
                       "no-repeat\">%2</table></body>")
            .arg(port, cells);
    const QRect window = Start(Page(body));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const auto shown = [&](const QImage& aScreen) {
        return ColourBox(aScreen, window, Blue).size() == QSize(180, 20) &&
               !ColourBox(aScreen, window, Red).isNull();
    };
    const QImage screen = WaitForProgramScreen(FProcess, shown, LimitMs);
    ASSERT_FALSE(screen.isNull()) << "the rows never showed\n" << FOutput.constData();
    EXPECT_TRUE(
        screen.save(QDir(ScreenshotsFolder()).filePath(QStringLiteral("own-engine-row-background.png"))));
    const QRect blue = ColourBox(screen, window, Blue);
    const QRect red = ColourBox(screen, window, Red);
    EXPECT_EQ(red.size(), QSize(100, 20));
    EXPECT_EQ(red.left(), blue.left()) << "from the row's left edge";
    EXPECT_EQ(red.top(), blue.bottom() + 1) << "in the second row";
}

} // namespace
