// The real program under a private X server, started with a message file on its command line as
// the file manager starts it through the desktop entry: the message opens in a viewer tab with its
// From, To, CC, Subject and Date rows filled and its HTML body laid out by the own engine, the picture the
// body shows from the message's own parts on the screen, and the attached message, photo and contact card
// each in a tab of their own. "Save attachment" from the attachment list's menu writes the chosen
// attachment's exact bytes into the folder picked in the folder dialog. The add-contact button
// beside the unknown sender opens the contacts window on a new contact of the sender, and OK stores it.

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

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

// Every byte value, line ends of both kinds and a NUL run: a save that treats the file as text
// changes some of them.
QByteArray BinaryAttachment() {
    QByteArray bytes;
    for (int round = 0; round < 4; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.append(static_cast<char>(value));
    bytes.append("\r\n\n\r", 4);
    bytes.append(QByteArray(16, '\0'));
    return bytes;
}

// A mail program's message: an HTML body showing a picture of its own, a forwarded message, a photo,
// a contact card, a file of data.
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
           "<html><body><h1>Trip photos</h1><a href=\"https://example.test/map\">"
           "<img src=\"cid:map@corvalune\" width=\"300\" height=\"300\"></a></body></html>\r\n"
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
           "--outer\r\n" +
           Base64Part("Content-Type: application/octet-stream\r\n"
                      "Content-Disposition: attachment; filename=\"data.bin\"\r\n",
                      BinaryAttachment()) +
           "--outer--\r\n";
}

class TMailViewerProgramTest : public TProgramProcessTest {
protected:
    TMailViewerProgramTest()
        : TProgramProcessTest({.Screenshots = true,
                               .LoggingRules = QStringLiteral("corvalune.app.debug=true\n"
                                                              "corvalune.mail.view.debug=true")}) {}

    // Writes the message into the home folder; its path, empty when it could not be written.
    [[nodiscard]] QString WriteMessage() const {
        const QString path = QDir(FHome.path()).filePath(QStringLiteral("trip.eml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Message()) <= 0)
            return {};
        return path;
    }
    [[nodiscard]] bool Key(const QString& aKey) const {
        return Xdotool(FEnvironment,
                       {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100"), aKey})
            .has_value();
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

class MailAttachmentProgramTest : public TMailViewerProgramTest {};

TEST_F(MailAttachmentProgramTest, SaveAttachmentWritesTheAttachmentsExactBytesIntoThePickedFolder) {
    const QString path = WriteMessage();
    ASSERT_FALSE(path.isEmpty());
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());

    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "laid out the body of Trip photos", LimitMs))
        << FOutput.toStdString();
    // The body on the screen: the rows above it have their places by then.
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [](const QImage& aScreen) {
                         const QRect box = ColourBox(aScreen, aScreen.rect(), PictureColour);
                         return box.width() >= 290 && box.height() >= 290;
                     },
                     ScreenLimitMs)
                     .isNull())
        << "the body never showed";
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "\"data.bin\" at", LimitMs)) << FOutput.toStdString();

    // The right button chooses the row and brings the list's menu, "Save attachment" first.
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    const QPoint row = LastPlace(QStringLiteral("\"data.bin\""));
    ASSERT_TRUE(Xdotool(FEnvironment,
                        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(row.x()),
                         QString::number(row.y()), QStringLiteral("click"), QStringLiteral("3")})
                    .has_value());
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << Output().toStdString();
    ASSERT_TRUE(Key(QStringLiteral("Down")) && Key(QStringLiteral("Return")));
    const std::vector<uint32_t> chooser = FWatcher->WaitForMapped(
        QString::fromUtf8("Select a directory to store the downloaded file. \u2014 ") + MainWindowTitle, 1,
        LimitMs);
    ASSERT_EQ(chooser.size(), 1U) << "no folder dialog\n" << Output().toStdString();
    ASSERT_TRUE(Xdotool(FEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                       QString::number(chooser.front())})
                    .has_value());
    ASSERT_TRUE(Xdotool(FEnvironment, {QStringLiteral("type"), QStringLiteral("--delay"),
                                       QStringLiteral("50"), target.path()})
                    .has_value());
    ASSERT_TRUE(Key(QStringLiteral("Return")));

    // The file appears whole: it takes its name only once written.
    QFile saved(QDir(target.path()).filePath(QStringLiteral("data.bin")));
    const QDeadlineTimer deadline(LimitMs);
    while (!saved.exists() && !deadline.hasExpired())
        FWatcher->Drain(250);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << Output().toStdString();
    EXPECT_EQ(saved.readAll(), BinaryAttachment());
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("data.bin")});
}

// The viewer offers the unknown sender to the address book: the contacts window opens on a new
// contact with the sender's name and address, and OK stores it.
TEST_F(TMailViewerProgramTest, TheAddContactButtonOpensTheContactsWindowOnTheSender) {
    const QString path = WriteMessage();
    ASSERT_FALSE(path.isEmpty());
    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "add contact button at", LimitMs))
        << FOutput.toStdString();

    ASSERT_TRUE(Click(LastPlace(QStringLiteral("add contact button"))));
    const std::vector<uint32_t> contacts =
        FWatcher->WaitForMapped(QString::fromUtf8("Contacts \u2014 ") + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(contacts.size(), 1U) << "no contacts window\n" << Output().toStdString();
    // OK, right of the bottom row before Cancel, takes clicks once the address book is loaded.
    const QRect window = XWindowGeometry(FEnvironment, contacts.front());
    const QString okX = QString::number(window.right() + 1 - 6 - 75 - 6 - 37);
    const QString okY = QString::number(window.bottom() + 1 - 18);
    bool closed = false;
    const QDeadlineTimer deadline(LimitMs);
    while (!closed && !deadline.hasExpired()) {
        // No --sync: the pointer stays where it was after the first try.
        ASSERT_TRUE(Xdotool(FEnvironment, {QStringLiteral("mousemove"), okX, okY, QStringLiteral("click"),
                                           QStringLiteral("1")})
                        .has_value());
        closed = FWatcher->WaitForUnmapped(contacts.front(), 1000);
    }
    ASSERT_TRUE(closed) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput,
                                    "added ann@example.org to the contacts; the button goes", LimitMs))
        << FOutput.toStdString();

    // The stored card names the sender, read from a copy of the store once the program has ended.
    StopProgramProcess(FProcess, StopLimitMs);
    QTemporaryDir copyFolder;
    ASSERT_TRUE(copyFolder.isValid());
    const QString copy = copyFolder.filePath(QStringLiteral("contacts.db"));
    ASSERT_TRUE(QFile::copy(QDir(FEnvironment.value(QStringLiteral("XDG_DATA_HOME")))
                                .filePath(QStringLiteral("Corvalune/contacts.db")),
                            copy));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    QStringList cards;
    if (sqlite3_prepare_v2(db, "SELECT con_vcard FROM contacts;", -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            cards.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    ASSERT_EQ(cards.size(), 1) << qPrintable(cards.join(u'\n'));
    EXPECT_TRUE(cards.front().contains(QStringLiteral("FN:Ann Smith"))) << qPrintable(cards.front());
    EXPECT_TRUE(cards.front().contains(QStringLiteral("ann@example.org"))) << qPrintable(cards.front());
}

// A link in a message opens only once the user agrees, as the mail settings ask by default.
TEST_F(TMailViewerProgramTest, ALinkInTheBodyAsksBeforeItOpens) {
    const QString path = WriteMessage();
    ASSERT_FALSE(path.isEmpty());
    FProcess.start(TestPath(CORVALUNE_EXE), {path});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().toStdString();
    ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "laid out the body of Trip photos", LimitMs))
        << FOutput.toStdString();
    QRect box;
    ASSERT_FALSE(WaitForProgramScreen(
                     FProcess,
                     [&box](const QImage& aScreen) {
                         box = ColourBox(aScreen, aScreen.rect(), PictureColour);
                         return box.width() >= 290 && box.height() >= 290;
                     },
                     ScreenLimitMs)
                     .isNull())
        << "the linked picture never showed";

    // The picture is the link: a click asks, and No leaves the message where it is.
    const std::vector<uint32_t> question = [&] {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!Click(box.center()))
                return std::vector<uint32_t>();
            const std::vector<uint32_t> found = FWatcher->WaitForMapped(
                QString::fromUtf8("Open link \u2014 ") + MainWindowTitle, 1, LimitMs / 10);
            if (!found.empty())
                return found;
        }
        return std::vector<uint32_t>();
    }();
    ASSERT_EQ(question.size(), 1U) << "no question before the link\n" << Output().toStdString();
    ASSERT_TRUE(
        ReadOutputUntilText(FProcess, FOutput, "asks before opening https://example.test/map", LimitMs))
        << FOutput.toStdString();
    ASSERT_TRUE(Xdotool(FEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                       QString::number(question.front())})
                    .has_value());
    ASSERT_TRUE(Key(QStringLiteral("n")));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(question.front(), LimitMs));
    EXPECT_FALSE(Output().contains("opens the link")) << Output().toStdString();
}

struct TStartCase {
    const char* Name;
    // The file manager hands over the file's address, a shell its path.
    bool AsAddress;
};

class MailViewerProgramTest : public TMailViewerProgramTest,
                              public ::testing::WithParamInterface<TStartCase> {};

TEST_P(MailViewerProgramTest, AMessageFileOpensInAViewerTabWithItsBodyAndAttachmentTabs) {
    const QString path = WriteMessage();
    ASSERT_FALSE(path.isEmpty());

    FProcess.start(TestPath(CORVALUNE_EXE),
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
