// Printing a page of the own engine to a PDF file through Qt's PDF writer, read back with
// pdftotext: a range of pages prints only those pages, each numbered within the whole document;
// an in-line block taller than a page does not stop the page breaking; a printer that cannot start
// ends the run as failed.
#include <memory>

#include <QFile>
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
        Run = std::make_unique<TDocumentHubRun>();
        StartError = Run->Start(LimitMs);
    }
    static void TearDownTestSuite() {
        Run.reset();
        FreeGlobalLookupLists();
    }

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed (Debian package poppler-utils)";
        ASSERT_TRUE(Dir.isValid());
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(Run->Link.get());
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

    // Prints the shown page with aSettings to a PDF and answers its text; empty when it failed.
    // aFrom and aTo are the printer's own page range, as a print dialog sets it.
    [[nodiscard]] QString PrintToText(const TPrintSettings& aSettings, int aFrom = 0, int aTo = 0) {
        const QString pdf = Dir.filePath(u"page.pdf"_s);
        QFile::remove(pdf);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setFromTo(aFrom, aTo);
        const size_t before = Printed.size();
        if (!Panel->Print(std::move(printer), aSettings) ||
            !SpinUntil([&] { return Printed.size() > before; }, LimitMs) || !Printed.back())
            return {};
        QProcess text;
        text.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-raw"_s, pdf, u"-"_s});
        if (!text.waitForFinished(30000) || text.exitCode() != 0)
            return {};
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    static inline std::unique_ptr<TDocumentHubRun> Run;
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
    for (int i = 1; i <= 5; ++i)
        blocks += u"<div style=\"height: 200px\">Block %1</div>"_s.arg(i);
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
    for (int i = 1; i <= 5; ++i)
        blocks += u"<div style=\"height: 200px\">Block %1</div>"_s.arg(i);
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
    EXPECT_EQ(text.count(u'\f'), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(u"3 / 3"_s)) << text.toStdString();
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
