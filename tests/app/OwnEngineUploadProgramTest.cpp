// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback HTTP peer: the browse button of a file input opens the program's file chooser, and the
// file chosen there arrives at the peer whole in a multipart form. The peer tells what it received
// at /files; screens go to the build folder's screenshots.

#include <optional>
#include <vector>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"

namespace {

constexpr QRgb Green = 0x00FF00;

// The file dialogs' titles carry the program's name after the caption.
const QString ChooserTitle = QStringLiteral("Open \u2014 Corvalune");

class OwnEngineUploadProgramTest : public TOwnEngineProgramTest {
protected:
    void SaveScreen(const char* aName) const { Save(ScreenImage(FXServer.Display()), aName); }
};

TEST_F(OwnEngineUploadProgramTest, AChosenFileIsUploadedWhole) {
    // Every byte value, in a file larger than one read of the upload, under a name with a blank.
    const QString file = FHome.filePath(QStringLiteral("upload data.bin"));
    QByteArray contents;
    for (int i = 0; i < 70000; ++i)
        contents += static_cast<char>((i * 31 + 7) % 256);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size());
    }
    // Below a green strip: the file field, then the submit button, each on a line of its own.
    const QString page = Page(QStringLiteral(
        "<body style=\"margin:0;background:#00ff00\"><div style=\"height:100px\"></div>"
        "<form method=\"post\" action=\"/uploaded\" enctype=\"multipart/form-data\">"
        "<input type=\"file\" name=\"file\" style=\"display:block;width:700px;height:40px;margin:0\">"
        "<input type=\"submit\" value=\"Send\" style=\"display:block;width:200px;height:40px;"
        "margin:20px 0 0 0\"></form></body>"));
    const QRect window = StartLaidOut(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    const int column = window.left() + window.width() * 3 / 4;
    const QImage shown = WaitForProgramScreen(
        FProcess,
        [&](const QImage& aScreen) { return FirstRowOf(aScreen, window, column, Green).has_value(); },
        LimitMs);
    ASSERT_FALSE(shown.isNull()) << FOutput.constData();
    const int top = *FirstRowOf(shown, window, column, Green);
    int left = column;
    while (left > window.left() && RgbAt(shown, {left - 1, top}) == Green)
        --left;

    // The browse button ends the field on the right.
    ASSERT_TRUE(ClickAt({left + 690, top + 120}));
    const std::vector<uint32_t> chooser = FWatcher->WaitForMapped(ChooserTitle, 1, LimitMs);
    ASSERT_EQ(chooser.size(), 1U) << "no file chooser\n" << FOutput.constData();
    ASSERT_TRUE(
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(chooser.front())}));
    SaveScreen("own-engine-file-chooser.png");
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), file}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(WaitForLog(QStringLiteral("a file input takes \"%1\"").arg(file))) << FOutput.constData();

    ASSERT_TRUE(ClickAt({left + 100, top + 180}));
    const QByteArray expected = "upload data.bin " + QByteArray::number(contents.size()) + " " +
                                QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
    const QByteArray files = WaitForPeerAnswer("/files", "upload data.bin", LimitMs);
    SaveScreen("own-engine-uploaded.png");
    EXPECT_EQ(files, expected) << FOutput.constData();
}

} // namespace
