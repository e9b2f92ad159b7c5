// The large icon of a third-engine page: fetched through the engine's own profile, so that its
// request carries the page's cookies (as the loopback privacy peer logs them), read into a picture,
// and handed to the speed-dial tile of a page that has one, never fetched for a page that has none.

#include <memory>

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWidget>

#include <gtest/gtest.h>

#include "../SettingsHub.h"
#include "FakeSpeedDial.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "webtabs/ie/HTTPIEPanel.h"
#include "webtabs/ie/IEIconDownload.h"

namespace {

constexpr int LimitMs = 60000;

// The peer's log so far, one request a line: "SERVER HOST PATH dnt=VALUE cookie=VALUE".
QStringList PeerLog(int aPort) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(aPort));
    if (!socket.waitForConnected(LimitMs))
        return {};
    socket.write("GET /log HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(LimitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype body = answer.indexOf("\r\n\r\n");
    return body < 0 ? QStringList()
                    : QString::fromUtf8(answer.mid(body + 4)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The cookie logged for aPath; empty when it was never asked for.
QString CookieOf(const QStringList& aLog, const QString& aPath) {
    for (const QString& line : aLog)
        if (line.contains(QLatin1Char(' ') + aPath + QLatin1String(" dnt=")))
            return line.section(QStringLiteral(" cookie="), 1);
    return {};
}

class IEBigIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString error = FPeer.Start(TestPath(PRIVACY_PEER_SCRIPT));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        FPort = FPeer.Port(QStringLiteral("http"));
    }
    [[nodiscard]] QString At(const QString& aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(aPath);
    }
    // A page that sets the cookie "icons=1" and names aBig its large icon.
    [[nodiscard]] QString IconsPage(const QString& aBig) const {
        return At(QStringLiteral("/icons?big=") + QString::fromLatin1(QUrl::toPercentEncoding(aBig)));
    }

    TPeerProcess FPeer;
    int FPort = 0;
};

TEST_F(IEBigIconTest, AFetchCarriesTheProfilesCookiesAndGivesThePicture) {
    QWebEngineProfile profile;
    QWebEnginePage cookiePage(&profile);
    bool loaded = false;
    QObject::connect(&cookiePage, &QWebEnginePage::loadFinished, [&loaded](bool) { loaded = true; });
    cookiePage.load(QUrl(At(QStringLiteral("/keep?name=fetch"))));
    ASSERT_TRUE(SpinUntil([&loaded] { return loaded; }, LimitMs));

    QTemporaryDir folder;
    TIEIconDownload download(&profile, folder.path());
    struct TCase {
        const char* Name;
        QString Address;
        int Size; // 0: no picture
    };
    const TCase cases[] = {{"a picture", At(QStringLiteral("/sized.png?n=32")), 32},
                           {"a page, not a picture", At(QStringLiteral("/plain")), 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::optional<QImage> result;
        download.Fetch(QUrl(c.Address), [&result](const QImage& aImage) { result = aImage; });
        ASSERT_TRUE(SpinUntil([&result] { return result.has_value(); }, LimitMs));
        EXPECT_EQ(result->size(), QSize(c.Size, c.Size));
        EXPECT_FALSE(download.Busy());
    }
    EXPECT_EQ(CookieOf(PeerLog(FPort), QStringLiteral("/sized.png?n=32")), QStringLiteral("fetch=1"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "the fetched files are gone";
}

TEST_F(IEBigIconTest, OnlyAPageInTheSpeedDialGetsItsLargeIconInItsTile) {
    TSettingsHub settings;
    ASSERT_TRUE(settings.Ready());
    TFakeSpeedDial dial;
    TDialHub hub(*settings.Hub(), dial);
    const QString outside = IconsPage(At(QStringLiteral("/sized.png?n=24")));
    const QString inside = IconsPage(At(QStringLiteral("/sized.png?n=48")));
    dial.Tiles = {QString(), inside};
    QWidget parent;
    auto* panel = new THTTPIEPanel(&parent);
    panel->SetDownloadManager(&hub);
    panel->AfterConstruction();
    panel->AfterCreation();

    ASSERT_TRUE(panel->OpenURI(outside, true));
    ASSERT_TRUE(SpinUntil([panel] { return !panel->BigFavIconURI().isEmpty(); }, LimitMs));
    ASSERT_TRUE(panel->OpenURI(inside, true));
    const auto large = [&dial] {
        for (const TFakeSpeedDial::TUpdate& update : dial.Updates)
            if (QImage::fromData(update.Bitmap).size() == QSize(48, 48))
                return true;
        return false;
    };
    ASSERT_TRUE(SpinUntil(large, LimitMs));
    EXPECT_EQ(dial.Updates.back().Current, inside);
    EXPECT_EQ(QImage::fromData(dial.Updates.back().Bitmap).size(), QSize(48, 48))
        << "the small one came first";
    EXPECT_GE(dial.Refreshes, 1);
    EXPECT_EQ(panel->BigFavIcon().size(), QSize(48, 48));
    const QStringList log = PeerLog(FPort);
    EXPECT_EQ(CookieOf(log, QStringLiteral("/sized.png?n=48")), QStringLiteral("icons=1"))
        << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(CookieOf(log, QStringLiteral("/sized.png?n=24")).isEmpty()) << "that page has no tile";

    // Added to another tile, the page takes its large icon there too.
    dial.Updates.clear();
    ASSERT_TRUE(panel->AddToSpeedDial(3));
    ASSERT_FALSE(dial.Updates.empty());
    EXPECT_EQ(QImage::fromData(dial.Updates.back().Bitmap).size(), QSize(48, 48));
}

} // namespace
