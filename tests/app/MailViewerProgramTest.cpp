// The real program under a private X server, started with a message file on its command line as
// the file manager starts it through the desktop entry: the message opens in a viewer tab with its
// From, To, CC, Subject and Date rows filled and its HTML body laid out by the own engine, the picture the
// body shows from the message's own parts on the screen, and the attached message, photo and contact card
// each in a tab of their own.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramProcessTest.h"
#include "XServer.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// Without alpha, as ColourBox compares.
constexpr QRgb PictureColour = 0xFF00FF;

QByteArray PNGOf(QRgb aColour, int aSize) {
    QImage image(aSize, aSize, QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Base64Part(const QByteArray& aHeaders, const QByteArray& aBytes) {
    return aHeaders + "Content-Transfer-Encoding: base64\r\n\r\n" + aBytes.toBase64() + "\r\n";
}

// A mail program's message: an HTML body showing a picture of its own, a forwarded message, a photo,
// a contact card.
QByteArray Message() {
    return "From: Ann Smith <ann@example.org>\r\n"
           "To: Bob <bob@example.org>\r\n"
           "Cc: Dora <dora@example.org>\r\n"
           "Subject: Trip photos\r\n"
           "Date: Tue, 03 Mar 2026 10:20:30 +0000\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
           "--outer\r\n"
           "Content-Type: multipart/related; boundary=\"rel\"\r\n\r\n"
           "--rel\r\n"
           "Content-Type: text/html; charset=utf-8\r\n\r\n"
           "<html><body><h1>Trip photos</h1><img src=\"cid:map@corvalune\" width=\"300\" height=\"300\">"
           "</body></html>\r\n"
           "--rel\r\n" +
           Base64Part("Content-Type: image/png\r\nContent-ID: <map@corvalune>\r\n",
                      PNGOf(PictureColour, 10)) +
           "--rel--\r\n"
           "--outer\r\n"
           "Content-Type: message/rfc822\r\nContent-Disposition: attachment\r\n\r\n"
           "From: Eve <eve@example.org>\r\nSubject: Forwarded plan\r\n\r\nThe plan.\r\n"
           "--outer\r\n" +
           Base64Part(
               "Content-Type: image/png\r\nContent-Disposition: attachment; filename=\"photo.png\"\r\n",
               PNGOf(0x0000FF, 20)) +
           "--outer\r\n" +
           Base64Part("Content-Type: text/vcard\r\nContent-Disposition: attachment; filename=\"ann.vcf\"\r\n",
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Smith\r\nEND:VCARD\r\n") +
           "--outer--\r\n";
}

class TMailViewerProgramTest : public TProgramProcessTest {
protected:
    TMailViewerProgramTest()
        : TProgramProcessTest({.Screenshots = true,
                               .LoggingRules = QStringLiteral("corvalune.app.debug=true\n"
                                                              "corvalune.mail.view.debug=true")}) {}
};

struct TStartCase {
    const char* Name;
    // The file manager hands over the file's address, a shell its path.
    bool AsAddress;
};

class MailViewerProgramTest : public TMailViewerProgramTest,
                              public ::testing::WithParamInterface<TStartCase> {};

TEST_P(MailViewerProgramTest, AMessageFileOpensInAViewerTabWithItsBodyAndAttachmentTabs) {
    const QString path = QDir(FHome.path()).filePath(QStringLiteral("trip.eml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(Message()) > 0);
    file.close();

    FProcess.start(QStringLiteral(CORVALUNE_EXE),
                   {GetParam().AsAddress ? QUrl::fromLocalFile(path).toString() : path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(
        FProcess, FOutput, "shows Trip photos in the tabs Message body, Attached message, photo.png, ann.vcf",
        LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput,
                                    "rows From: Ann Smith <ann@example.org> | To: Bob <bob@example.org> | "
                                    "CC: Dora <dora@example.org> | Subject: Trip photos | Date: ",
                                    LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(
        ReadOutputUntilText(FProcess, FOutput, "shows Forwarded plan in the tabs Message body", LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "laid out the body of Trip photos", LimitMs))
        << FOutput.toStdString();

    // The message's own picture, drawn ten times its size, shows without anything fetched.
    QRect box;
    const QImage screen = WaitForProgramScreen(
        FProcess,
        [&box](const QImage& aScreen) {
            box = ColourBox(aScreen, aScreen.rect(), PictureColour);
            return box.width() >= 290 && box.height() >= 290;
        },
        ScreenLimitMs);
    ASSERT_FALSE(screen.isNull()) << "the embedded picture never showed";
    EXPECT_TRUE(
        QDir().mkpath(ScreenshotsFolder()) &&
        screen.save(QDir(ScreenshotsFolder())
                        .filePath(QStringLiteral("mail-viewer-%1.png").arg(QLatin1String(GetParam().Name)))));
}

INSTANTIATE_TEST_SUITE_P(Starts, MailViewerProgramTest,
                         ::testing::Values(TStartCase {"Path", false}, TStartCase {"Address", true}),
                         [](const ::testing::TestParamInfo<TStartCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
