// The real program under a private X server with a letter that LibreOffice Writer wrote as RTF
// (tests/compose/rtf/fixtures/letter-table-list.rtf): opened from the command line and as a mail
// attachment, it shows its text black on the white page beside its red word, its table as a table
// with its lines drawn, and its two lists with their markers (as the viewer's document holds them).
// The screens are kept in the build's screenshots folder.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace RTFDocumentProgram {
namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

QByteArray Letter() {
    QFile file(QDir(TestPath(RTF_FIXTURES)).filePath(QStringLiteral("letter-table-list.rtf")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the letter's page shows: the red word, the black text on its line and the table's lines.
struct TLetterScreen {
    QRect Page;
    QRect RedWord;
    int BlackOnRedLine = 0;
    // Rows below the red word crossed by a line at least 60 pixels long: the table's borders.
    int LongLines = 0;

    [[nodiscard]] bool Shown() const { return RedWord.width() > 8 && BlackOnRedLine > 100 && LongLines >= 4; }
};

bool Reddish(QRgb aPixel) {
    return qRed(aPixel) > 150 && qGreen(aPixel) < 100 && qBlue(aPixel) < 100;
}

TLetterScreen ReadLetterScreen(const QImage& aScreen) {
    const QImage image = aScreen.convertToFormat(QImage::Format_RGB32);
    TLetterScreen seen;
    // The white page the text viewer draws the document on.
    seen.Page = ColourBox(image, image.rect(), 0xFFFFFF);
    if (seen.Page.width() < 200 || seen.Page.height() < 200)
        return seen;
    for (int y = seen.Page.top(); y <= seen.Page.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = seen.Page.left(); x <= seen.Page.right(); ++x)
            if (Reddish(row[x]))
                seen.RedWord |= QRect(x, y, 1, 1);
    }
    if (seen.RedWord.isEmpty())
        return seen;
    for (int y = seen.RedWord.top(); y <= seen.RedWord.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = seen.Page.left(); x <= seen.Page.right(); ++x)
            seen.BlackOnRedLine += qGray(row[x]) < 80 ? 1 : 0;
    }
    for (int y = seen.RedWord.bottom() + 1; y <= seen.Page.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int run = 0;
        int longest = 0;
        for (int x = seen.Page.left(); x <= seen.Page.right(); ++x) {
            run = qGray(row[x]) < 200 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        seen.LongLines += longest >= 60 ? 1 : 0;
    }
    return seen;
}

class TRTFDocumentProgramTest : public TProgramProcessTest {
protected:
    TRTFDocumentProgramTest()
        : TProgramProcessTest({.Screenshots = true,
                               .LoggingRules = QStringLiteral("corvalune.app.debug=true\n"
                                                              "corvalune.viewers.debug=true\n"
                                                              "corvalune.mail.view.debug=true")}) {}

    [[nodiscard]] QString WriteFile(const QString& aName, const QByteArray& aBytes) const {
        const QString path = QDir(FHome.path()).filePath(aName);
        QFile file(path);
        if (aBytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size())
            return {};
        return path;
    }

    // Waits for the letter on the screen and keeps the screen as aShot; what it showed.
    TLetterScreen WaitForLetter(const QString& aShot) {
        TLetterScreen seen;
        const QImage screen = WaitForProgramScreen(
            FProcess,
            [&seen](const QImage& aScreen) {
                seen = ReadLetterScreen(aScreen);
                return seen.Shown();
            },
            ScreenLimitMs);
        const QImage last = screen.isNull() ? ScreenImage(FXServer.Display()) : screen;
        static_cast<void>(QDir().mkpath(ScreenshotsFolder()));
        static_cast<void>(last.save(QDir(ScreenshotsFolder()).filePath(aShot)));
        return seen;
    }

    // The screen point of the last logged line "<aWhat> at X,Y"; null when none came.
    [[nodiscard]] QPoint LastPlace(const QString& aWhat) {
        const QRegularExpression place(QRegularExpression::escape(aWhat) +
                                       QStringLiteral(" at (-?\\d+),(-?\\d+)"));
        QPoint last;
        for (auto it = place.globalMatch(QString::fromUtf8(Output())); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            last = QPoint(match.captured(1).toInt(), match.captured(2).toInt());
        }
        return last;
    }
};

TEST_F(TRTFDocumentProgramTest, ALetterOnTheCommandLineShowsBlackTextAndItsTable) {
    const QString path = WriteFile(QStringLiteral("plan.rtf"), Letter());
    ASSERT_FALSE(path.isEmpty());
    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "text viewer shows plan.rtf formatted in ", LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "characters and 1 tables and 4 list items", LimitMs))
        << FOutput.toStdString();
    const TLetterScreen seen = WaitForLetter(QStringLiteral("rtf-letter-command-line.png"));
    EXPECT_TRUE(seen.Shown()) << "red word " << seen.RedWord.width() << " wide, " << seen.BlackOnRedLine
                              << " black pixels beside it, " << seen.LongLines << " table lines";
}

TEST_F(TRTFDocumentProgramTest, ALetterAttachedToAMessageShowsBlackTextAndItsTableInItsTab) {
    const QByteArray message = "From: Anna <anna@example.org>\r\n"
                               "To: Team <team@example.org>\r\n"
                               "Subject: Weekly plan\r\n"
                               "Date: Tue, 03 Mar 2026 10:20:30 +0000\r\n"
                               "MIME-Version: 1.0\r\n"
                               "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
                               "--outer\r\n"
                               "Content-Type: text/plain; charset=utf-8\r\n\r\n"
                               "The plan is attached.\r\n"
                               "--outer\r\n"
                               "Content-Type: application/rtf\r\n"
                               "Content-Disposition: attachment; filename=\"plan.rtf\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n\r\n" +
                               Letter().toBase64() +
                               "\r\n"
                               "--outer--\r\n";
    const QString path = WriteFile(QStringLiteral("plan.eml"), message);
    ASSERT_FALSE(path.isEmpty());
    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "shows Weekly plan in the tabs Message body, plan.rtf",
                                    LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "text viewer shows plan.rtf formatted in ", LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "characters and 1 tables and 4 list items", LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "tab 1 \"plan.rtf\" at", LimitMs))
        << FOutput.toStdString();

    ASSERT_TRUE(Click(LastPlace(QStringLiteral("tab 1 \"plan.rtf\""))));
    const TLetterScreen seen = WaitForLetter(QStringLiteral("rtf-letter-attachment.png"));
    EXPECT_TRUE(seen.Shown()) << "red word " << seen.RedWord.width() << " wide, " << seen.BlackOnRedLine
                              << " black pixels beside it, " << seen.LongLines << " table lines";
}

} // namespace
} // namespace RTFDocumentProgram
