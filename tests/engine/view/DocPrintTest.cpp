// Printing a page of the own engine to a PDF file through Qt's PDF writer, read back with
// pdftotext: a range of pages prints only those pages, each numbered within the whole document;
// each sheet shows its own part of the page, a picture at the printer's resolution; an in-line
// block taller than a page does not stop the page breaking; a message prints its header lines
// above its body; a printer that cannot start ends the run as failed.
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/document/PrintJob.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocPanel.h"
#include "support/DocumentHubRun.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

class DocPrintTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        HubRun = std::make_unique<TDocumentHubRun>();
        StartError = HubRun->Start(LimitMs);
    }
    static void TearDownTestSuite() {
        HubRun.reset();
        FreeGlobalLookupLists();
    }

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed (Debian package poppler-utils)";
        ASSERT_TRUE(Dir.isValid());
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(HubRun->Link.get());
        Panel->Events().OnDocProcessed = [this] { ++Processed; };
        Panel->Events().OnPrinted = [this](bool aPrinted) { Printed.push_back(aPrinted); };
        Panel->show();
    }

    // Shows aBody as a local page, aHead in its head.
    [[nodiscard]] bool Show(const QString& aBody, const QString& aHead = {}) {
        QFile file(Dir.filePath(u"page.html"_s));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((u"<html><head><title>Printed</title><style>body { margin: 0 }</style>"_s + aHead +
                    u"</head><body>"_s + aBody + u"</body></html>"_s)
                       .toUtf8());
        file.close();
        TURI uri;
        uri.SetFilePath(file.fileName());
        const int before = Processed;
        return !Panel->LoadFromURI(uri.URI(), false).isEmpty() &&
               SpinUntil([&] { return Processed > before; }, LimitMs);
    }

    // Prints the shown page with aSettings to a PDF at aResolution dots per inch; its path, empty
    // when the run failed. aFrom and aTo are the printer's own page range, as a print dialog sets
    // it.
    [[nodiscard]] QString PrintToPDF(const TPrintSettings& aSettings, int aFrom = 0, int aTo = 0,
                                     int aResolution = 0) {
        const QString pdf = Dir.filePath(u"page.pdf"_s);
        QFile::remove(pdf);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setFromTo(aFrom, aTo);
        if (aResolution > 0)
            printer->setResolution(aResolution);
        const size_t before = Printed.size();
        if (!Panel->Print(std::move(printer), aSettings) ||
            !SpinUntil([&] { return Printed.size() > before; }, LimitMs) || !Printed.back())
            return {};
        return pdf;
    }

    // What aTool (of poppler-utils) writes for aArguments; empty when it failed.
    [[nodiscard]] static QString Run(const QString& aTool, const QStringList& aArguments) {
        QProcess process;
        process.start(QStandardPaths::findExecutable(aTool), aArguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // Prints the shown page with aSettings to a PDF and answers its text; empty when it failed.
    [[nodiscard]] QString PrintToText(const TPrintSettings& aSettings, int aFrom = 0, int aTo = 0) {
        const QString pdf = PrintToPDF(aSettings, aFrom, aTo);
        return pdf.isEmpty() ? QString() : Run(u"pdftotext"_s, {u"-raw"_s, pdf, u"-"_s});
    }

    static inline std::unique_ptr<TDocumentHubRun> HubRun;
    static inline QString StartError;
    QTemporaryDir Dir;
    std::unique_ptr<THTMLDocPanel> Panel;
    int Processed = 0;
    std::vector<bool> Printed;
};

// A page 400 by 300 with margins of 50: the content is 300 by 200.
TPrintSettings SmallPages() {
    TPrintSettings settings;
    settings.PageSize = {400, 300};
    settings.Margins = {50, 50, 50, 50};
    settings.TitlePosition = 1;
    settings.TimePosition = 0;
    settings.PageNumberPosition = 5;
    return settings;
}

TEST_F(DocPrintTest, PagesTwoToThreeOfFiveAreNumberedInTheWhole) {
    QString blocks;
    // Short of 200 pixels, as the printed page starts with a blank line.
    for (int i = 1; i <= 5; ++i)
        blocks += u"<div style=\"height: 190px\">Block %1</div>"_s.arg(i);
    ASSERT_TRUE(Show(blocks));
    TPrintSettings settings = SmallPages();
    settings.PrintFrom = 2;
    settings.PrintTo = 3;
    const QString text = PrintToText(settings);
    ASSERT_FALSE(text.isEmpty());
    // Two sheets, a form feed after each.
    EXPECT_EQ(text.count(u'\f'), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(u"2 / 5"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"3 / 5"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"1 / 5"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"4 / 5"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Printed"_s)) << "the title at the top left";
    // The document is laid out for the window again.
    EXPECT_EQ(Panel->Document()->Viewport().DeviceWidth(), Panel->width());
}

TEST_F(DocPrintTest, WithoutARangeOfItsOwnARunPrintsThePrintersPages) {
    QString blocks;
    // Short of 200 pixels, as the printed page starts with a blank line.
    for (int i = 1; i <= 5; ++i)
        blocks += u"<div style=\"height: 190px\">Block %1</div>"_s.arg(i);
    ASSERT_TRUE(Show(blocks));
    const QString text = PrintToText(SmallPages(), 4, 5);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count(u'\f'), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(u"4 / 5"_s) && text.contains(u"5 / 5"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"3 / 5"_s)) << text.toStdString();
    // The run's own range goes before the printer's.
    TPrintSettings settings = SmallPages();
    settings.PrintFrom = 1;
    settings.PrintTo = 1;
    const QString first = PrintToText(settings, 4, 5);
    EXPECT_EQ(first.count(u'\f'), 1) << first.toStdString();
    EXPECT_TRUE(first.contains(u"1 / 5"_s)) << first.toStdString();
}

TEST_F(DocPrintTest, EachSheetShowsItsOwnPartAtThePrintersResolution) {
    for (const QString& tool : {u"pdftoppm"_s, u"pdfimages"_s})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool.toStdString() << " is not installed (Debian package poppler-utils)";
    // Four blocks of a page each, then half a page: the last sheet is half blank.
    const std::vector<QRgb> colours {0xff0000, 0x00c000, 0x0000ff, 0xc0c000, 0xc000c0};
    QString blocks;
    for (size_t i = 0; i < colours.size(); ++i)
        blocks +=
            u"<div style=\"height: %1px; background: #%2\"></div>"_s.arg(i + 1 < colours.size() ? 200 : 100)
                .arg(colours[i], 6, 16, QLatin1Char('0'));
    ASSERT_TRUE(Show(blocks));
    // Scrolled to the end on the screen: printing starts at the page's top all the same.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(Panel.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(Panel.get(), &release);
    ASSERT_TRUE(SpinUntil([&] { return Panel->Document()->ScrollVertPos() > 0; }, LimitMs));
    const QString pdf = PrintToPDF(SmallPages(), 0, 0, 300);
    ASSERT_FALSE(pdf.isEmpty());

    ASSERT_EQ(QProcess::execute(QStandardPaths::findExecutable(u"pdftoppm"_s),
                                {u"-r"_s, u"96"_s, pdf, Dir.filePath(u"sheet"_s)}),
              0);
    const QStringList sheets = QDir(Dir.path()).entryList({u"sheet*.ppm"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(sheets.size(), static_cast<qsizetype>(colours.size()));
    // The colour at aAt of a sheet, near enough for a compressed picture.
    const auto near = [](QRgb aSeen, QRgb aWanted) {
        return std::abs(qRed(aSeen) - qRed(aWanted)) < 24 && std::abs(qGreen(aSeen) - qGreen(aWanted)) < 24 &&
               std::abs(qBlue(aSeen) - qBlue(aWanted)) < 24;
    };
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        SCOPED_TRACE(sheets[i].toStdString());
        const QImage sheet(Dir.filePath(sheets[i]));
        ASSERT_FALSE(sheet.isNull());
        // The content starts at the margin, 50 pixels in from the sheet's edges.
        EXPECT_TRUE(near(sheet.pixel(200, 75), colours[static_cast<size_t>(i)]))
            << std::hex << sheet.pixel(200, 75);
        const QRgb lower = sheet.pixel(200, 225);
        EXPECT_TRUE(near(lower, i + 1 < sheets.size() ? colours[static_cast<size_t>(i)] : 0xffffff))
            << std::hex << lower;
    }

    // Each sheet's picture has the printer's 300 dots to the inch: 300 CSS pixels are 3.125 inches.
    const QStringList rows = Run(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n', Qt::SkipEmptyParts);
    int pictures = 0;
    for (const QString& row : rows.mid(2)) {
        const QStringList columns = row.simplified().split(u' ');
        ASSERT_GE(columns.size(), 14) << row.toStdString();
        EXPECT_NEAR(columns[3].toInt(), 938, 1) << row.toStdString();
        EXPECT_NEAR(columns[12].toInt(), 300, 1) << row.toStdString();
        ++pictures;
    }
    EXPECT_EQ(pictures, static_cast<int>(colours.size()));
}

TEST_F(DocPrintTest, PrintStyleSheetsApplyOnPaperOnly) {
    // The pages are pictures, so the heights the rules give tell them apart: on the screen two
    // blocks of 1000 pixels, on paper only one of 450, three pages of 200.
    QFile sheet(Dir.filePath(u"paper.css"_s));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("#linked { display: none }");
    sheet.close();
    ASSERT_TRUE(Show(u"<div id=\"screen\" style=\"height: 1000px\">Screen</div>"
                     u"<div id=\"paper\">Paper</div>"
                     u"<div id=\"linked\" style=\"height: 1000px\">Linked for print</div>"_s,
                     u"<style>#paper { display: none } "
                     u"@media print { #screen { display: none } #paper { display: block; height: 450px } }"
                     u"</style><link rel=\"stylesheet\" media=\"print\" href=\"paper.css\">"_s));
    const int screenHeight = Panel->Document()->Viewport().DocHeight();
    EXPECT_GE(screenHeight, 2000);
    const QString text = PrintToText(SmallPages());
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count(u'\f'), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(u"3 / 3"_s)) << text.toStdString();
    // Back on the screen its rules hold again.
    ASSERT_TRUE(SpinUntil([&] { return Panel->Document()->Viewport().DocHeight() == screenHeight; }, LimitMs))
        << Panel->Document()->Viewport().DocHeight() << " != " << screenHeight;
}

TEST_F(DocPrintTest, ATallInlineBlockDoesNotStopThePageBreaking) {
    ASSERT_TRUE(Show(u"<span style=\"display: inline-block; width: 10px; height: 500px\"></span>"_s));
    const QString text = PrintToText(SmallPages());
    ASSERT_FALSE(text.isEmpty());
    // The first page ends before the block, below the blank line a printed page starts with; the
    // block then fills whole pages.
    EXPECT_EQ(text.count(u'\f'), 4) << text.toStdString();
    EXPECT_TRUE(text.contains(u"4 / 4"_s)) << text.toStdString();
}

TEST_F(DocPrintTest, AMessagePrintsItsHeaderLinesAboveItsBodyAsText) {
    // A body of 120 pixels fits a page of 200 with the one blank line every printed page starts
    // with; four header lines push it onto a second page. A Subject read as markup would add a
    // block of 1000 pixels: six pages.
    ASSERT_TRUE(Show(u"<div style=\"height: 120px\">Body</div>"_s));
    const QString page = PrintToText(SmallPages());
    EXPECT_TRUE(page.contains(u"1 / 1"_s)) << page.toStdString();
    TPrintSettings settings = SmallPages();
    settings.Message = {u"Ann <ann@example.org>"_s,
                        u"bob@example.org"_s,
                        u"<div style=\"height: 1000px\">x</div>"_s,
                        u"19/12/2026"_s,
                        {}};
    const QString message = PrintToText(settings);
    EXPECT_EQ(message.count(u'\f'), 2) << message.toStdString();
    EXPECT_TRUE(message.contains(u"2 / 2"_s)) << message.toStdString();
    // The next run of the page is a web page's again.
    EXPECT_TRUE(PrintToText(SmallPages()).contains(u"1 / 1"_s));
}

TEST_F(DocPrintTest, MarginsThatLeaveNoRoomPrintNothingAndEndTheRun) {
    ASSERT_TRUE(Show(u"<p>text</p>"_s));
    TPrintSettings settings = SmallPages();
    settings.Margins = {200, 50, 200, 50};
    const QString pdf = Dir.filePath(u"none.pdf"_s);
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    ASSERT_TRUE(Panel->Print(std::move(printer), settings));
    ASSERT_TRUE(SpinUntil([&] { return !Printed.empty(); }, LimitMs));
    EXPECT_TRUE(Printed.back());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(DocPrintTest, APrinterThatCannotStartEndsTheRunAsFailed) {
    ASSERT_TRUE(Show(u"<p>text</p>"_s));
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(Dir.filePath(u"missing/folder/page.pdf"_s));
    ASSERT_TRUE(Panel->Print(std::move(printer), SmallPages()));
    ASSERT_TRUE(SpinUntil([&] { return !Printed.empty(); }, LimitMs));
    EXPECT_FALSE(Printed.back()) << "no printer document, no run reported as printed";
    // The window takes the next run.
    const QString text = PrintToText(SmallPages());
    EXPECT_TRUE(text.contains(u"1 / 1"_s)) << text.toStdString();
}

} // namespace
