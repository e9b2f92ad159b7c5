// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback document peer: a long page whose server sends its first part and holds the rest back
// shows its first screen's text in the tab before the rest is sent, and the whole page once it is.

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "ScreenColours.h"
#include "support/TestPath.h"

namespace {

constexpr QRgb PageGreen = 0x00A000;

int DarkPixels(const QImage& aScreen, const QRect& aArea) {
    int dark = 0;
    for (int y = aArea.top(); y <= aArea.bottom() && y < aScreen.height(); ++y)
        for (int x = aArea.left(); x <= aArea.right() && x < aScreen.width(); ++x)
            dark += qGray(aScreen.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

// The fixture with the document peer in place of the HTTP peer.
class OwnEngineArrivingPageProgramTest : public TOwnEngineProgramTest {
protected:
    OwnEngineArrivingPageProgramTest() : TOwnEngineProgramTest({.HTTPPeer = false}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        ASSERT_TRUE(FFolder.isValid());
        const QString peerError = FPages.Start(TestPath(DOCUMENT_PEER_SCRIPT), {});
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    }

    QTemporaryDir FFolder;
    TPeerProcess FPages;
};

TEST_F(OwnEngineArrivingPageProgramTest, TheFirstScreenShowsBeforeTheRestIsSent) {
    const QString flag = FFolder.filePath(QStringLiteral("go"));
    const QString address = QStringLiteral("http://127.0.0.1:%1/held?green=1&cut=tag&flag=%2")
                                .arg(FPages.Port(QStringLiteral("http")))
                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(flag)));
    const QRect window = Start(address);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    // The green page with the paragraphs' black text on it, while the peer still holds the rest.
    const auto textShows = [&](const QImage& aScreen) {
        const QRect page = ColourBox(aScreen, window, PageGreen);
        return page.width() > 200 && page.height() > 200 && DarkPixels(aScreen, page) > 500;
    };
    const QImage first = WaitForProgramScreen(FProcess, textShows, LimitMs);
    ASSERT_FALSE(first.isNull()) << "the first screen never showed\n" << FOutput.constData();
    Save(first, "own-engine-arriving-first-screen.png");
    EXPECT_FALSE(FOutput.contains(QStringLiteral("laid out \"%1\"").arg(address).toUtf8()))
        << "the whole page was laid out before its rest was sent";
    QFile go(flag);
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    ASSERT_TRUE(WaitForLog(QStringLiteral("laid out \"%1\"").arg(address))) << FOutput.constData();
    const QImage whole = WaitForProgramScreen(FProcess, textShows, LimitMs);
    ASSERT_FALSE(whole.isNull()) << FOutput.constData();
    Save(whole, "own-engine-arriving-whole.png");
    Close();
}

} // namespace
