// Images downloaded for a browser component from the loopback HTTP peer: the status and the decoded
// image, a failed status, a body that is no image, an address of a refused scheme and the scaling to
// the largest size asked for.

#include <QBuffer>
#include <QEventLoop>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/cef/CefImageDownloader.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

using namespace plat;

// Generous bound for a loaded machine; each download ends long before.
constexpr int DownloadLimitMs = 60000;

// Status starts at -1, a value no test here expects, so a download that never reported cannot pass
// for one that was refused with 0.
struct TResult {
    QString Url;
    int32_t Status {-1};
    QImage Image;
};

// All tests share one peer process, started before the first and ended after the last, which is
// why the peer and its error text are static.
class CefImageDownloaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = new TPeerProcess;
        // A start failure is only stored here. SetUp then fails each test with the text, and a
        // fatal failure there keeps the test body from running against a missing peer.
        FError = FPeer->Start(TestPath(HTTP_PEER_SCRIPT));
    }
    static void TearDownTestSuite() {
        delete FPeer;
        FPeer = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(FError.isEmpty()) << FError.toStdString(); }

    [[nodiscard]] static QString Http(const QString& aPath) {
        // The path is filled in last, so a percent sign within it is not taken for a place marker.
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FPeer->Port(QStringLiteral("http"))).arg(aPath);
    }

    // Turns the callback into a plain return value by running a local event loop until the
    // callback or the time limit ends it.
    [[nodiscard]] static TResult Download(const QString& aUrl, uint32_t aMaxSize = 0) {
        TCefImageDownloader downloader;
        TResult result;
        bool done = false;
        QEventLoop loop;
        downloader.Download(aUrl, aMaxSize, true,
                            [&](const QString& aDoneUrl, int32_t aStatus, const QImage& aImage) {
                                result = {.Url = aDoneUrl, .Status = aStatus, .Image = aImage};
                                done = true;
                                loop.quit();
                            });
        // The loop is the timer's context object, so a timer still pending when this function
        // returns is dropped with the loop.
        QTimer::singleShot(DownloadLimitMs, &loop, &QEventLoop::quit);
        // The callback may already have run inside Download. Its quit would then have had no
        // effect on a loop not yet started, and exec would wait for the whole limit.
        if (!done)
            loop.exec();
        // Tells a real result from a timeout. ASSERT_TRUE cannot be used here, since it needs a
        // function returning void.
        EXPECT_TRUE(done) << aUrl.toStdString();
        return result;
    }

    static TPeerProcess* FPeer;
    static QString FError;
};

TPeerProcess* CefImageDownloaderTest::FPeer = nullptr;
QString CefImageDownloaderTest::FError;

TEST_F(CefImageDownloaderTest, AnIconArrivesDecodedWithItsStatus) {
    const TResult icon = Download(Http(QStringLiteral("/icon.png")));
    EXPECT_EQ(icon.Url, Http(QStringLiteral("/icon.png")));
    EXPECT_EQ(icon.Status, 200);
    EXPECT_EQ(icon.Image.size(), QSize(1, 1));
}

struct TFailureRow {
    const char* Name;
    QString Path;
    int32_t Status;
};

TEST_F(CefImageDownloaderTest, AFailedStatusOrABodyThatIsNoImageGivesANullImage) {
    // The second row has status 200 and still no image, so a caller has to look at the image and
    // not only at the status.
    const TFailureRow rows[] = {
        {.Name = "NotFound", .Path = QStringLiteral("/status/404"), .Status = 404},
        {.Name = "NotAnImage", .Path = QStringLiteral("/html?b=text"), .Status = 200},
    };
    for (const TFailureRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TResult result = Download(Http(row.Path));
        EXPECT_EQ(result.Status, row.Status);
        EXPECT_TRUE(result.Image.isNull());
    }
}

TEST_F(CefImageDownloaderTest, OnlyWebAndDataAddressesAreFetched) {
    const TResult local = Download(QStringLiteral("file:///etc/hostname"));
    // Status 0 instead of the initial -1 shows that a refused address is still reported through
    // the callback, with its URL unchanged.
    EXPECT_EQ(local.Status, 0);
    EXPECT_TRUE(local.Image.isNull());
    EXPECT_EQ(local.Url, QStringLiteral("file:///etc/hostname"));
}

TEST_F(CefImageDownloaderTest, AnImageLargerThanAskedIsScaledDownKeepingItsShape) {
    QImage wide(40, 20, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(wide.save(&buffer, "PNG"));
    const QString url = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // The longer side, 40, is brought to 10, a quarter, so 20 becomes 5. A limit of 0 means no
    // limit, and one of 100 does not enlarge the image.
    EXPECT_EQ(Download(url, 10).Image.size(), QSize(10, 5));
    EXPECT_EQ(Download(url, 0).Image.size(), QSize(40, 20));
    EXPECT_EQ(Download(url, 100).Image.size(), QSize(40, 20));
}

} // namespace
