/*
 * Covers the arithmetic of the printed page and then prints real viewers into PDF files. The
 * margin and placement functions are checked as pure calculations, while the viewers go through a
 * helper that prints to a file and hands back its bytes. A PDF header is taken as proof of output,
 * and an empty result means that the viewer refused to print or left no readable file.
 */
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/SpinUntil.h"
#include "viewers/ImageViewerPanel.h"
#include "viewers/TextViewer.h"
#include "viewers/ViewerPrinting.h"
#include "viewers/ViewerTabKinds.h"

namespace {

TEST(ViewerPrinting, MarginsFollowThePrintersResolution) {
    // 50 screen pixels at 600 dots per inch: 312.5, rounded half away from zero.
    EXPECT_EQ(DeviceMargins({50, 50, 50, 50}, 600), QMargins(313, 313, 313, 313));
    // Margins are given for 96 dots per inch, so at that resolution they stay as they are. At 300
    // they grow by 3.125: 50 becomes 156.25 and 10 becomes 31.25, both rounded down.
    EXPECT_EQ(DeviceMargins({50, 10, 0, 96}, 96), QMargins(50, 10, 0, 96));
    EXPECT_EQ(DeviceMargins({50, 10, 0, 96}, 300), QMargins(156, 31, 0, 300));
}

struct TPlacementCase {
    const char* Name;
    QSize Image;
    QRect Expected;
};

TEST(ViewerPrinting, APictureKeepsItsSizeWhenItFitsAndItsProportionsWhenNot) {
    // A page of 1000 by 1400 with margins of 100 and the picture's top at 200: 800 by 1100 usable.
    const QSize page(1000, 1400);
    const QMargins margins(100, 100, 100, 100);
    // The smaller ratio rules: the wide photo shrinks by 800 / 4000 to 800 by 400, the tall one by
    // 1100 / 2200 to 500 by 1100. A narrow result stays at the left margin and is not centred.
    const TPlacementCase cases[] = {
        {"small", {300, 200}, {100, 200, 300, 200}},
        {"wide photo", {4000, 2000}, {100, 200, 800, 400}},
        {"tall photo", {1000, 2200}, {100, 200, 500, 1100}},
        {"the usable proportions", {1600, 2200}, {100, 200, 800, 1100}},
        {"exactly as wide", {800, 100}, {100, 200, 800, 100}},
        {"empty", {0, 0}, {}},
    };
    for (const TPlacementCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(PrintedImageRect(page, margins, 200, c.Image), c.Expected);
    }
    // 250 less the top at 200 and the bottom margin of 100 leaves -50.
    EXPECT_TRUE(PrintedImageRect({1000, 250}, margins, 200, {10, 10}).isEmpty()) << "no room below the title";
}

// The file is read while the printer still exists, so aPrint has to finish its painting before it
// returns.
QByteArray PrintedPDF(const std::function<bool(QPrinter&)>& aPrint, const QString& aPath) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(aPath);
    if (!aPrint(printer))
        return {};
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ViewerPrinting, TheViewersPrintTheirContents) {
    QTemporaryDir folder;
    QWidget window;
    auto* image =
        NewImageViewerPanel(&window, QByteArray(), QStringLiteral("none.png"), QString(), QString());
    EXPECT_TRUE(PrintedPDF([image](QPrinter& aPrinter) { return image->PrintTo(aPrinter); },
                           QDir(folder.path()).filePath(QStringLiteral("none.pdf")))
                    .isEmpty())
        << "nothing to print without a picture";

    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    {
        // The block closes the buffer before png is handed on.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    auto* viewer = NewImageViewerPanel(&window, png, QStringLiteral("red.png"), QString(), QString());
    // Decoding ends later, and until then the panel has no picture to print. The text viewer below
    // needs no such wait.
    ASSERT_TRUE(SpinUntil([viewer] { return viewer->Decoded(); }));
    EXPECT_TRUE(PrintedPDF([viewer](QPrinter& aPrinter) { return viewer->PrintTo(aPrinter); },
                           QDir(folder.path()).filePath(QStringLiteral("red.pdf")))
                    .startsWith("%PDF"));

    auto* text = NewTextViewer(&window, "Some words to print.", QStringLiteral("words.txt"), QString());
    EXPECT_TRUE(PrintedPDF([text](QPrinter& aPrinter) { return text->PrintTo(aPrinter); },
                           QDir(folder.path()).filePath(QStringLiteral("words.pdf")))
                    .startsWith("%PDF"));
}

} // namespace
