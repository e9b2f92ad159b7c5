// Drag and drop in the real program's Chromium tab as a user meets it, under a private X server
// against a loopback peer: a link dragged from the page onto the tab strip opens in a new tab, and
// a file dragged from another program onto a page's file field is taken by the field and posted.
// The pointer is moved through the X server's test extension (xdotool) with the button held, so
// the drags are the X server's own drag-and-drop exchanges between real windows.

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
constexpr QRgb LinkColour = qRgb(0x00, 0xFF, 0xFF);
constexpr QRgb UploadColour = qRgb(0xFF, 0x80, 0x00);
constexpr QRgb SourceColour = qRgb(0xFF, 0x00, 0xFF);
// Steps of the pointer between the press and the release; each lets the programs see the move.
constexpr int DragSteps = 12;
// The tab strip is the window's first row (no window manager adds a frame).
constexpr int TabStripRow = 14;

bool IsColour(const QImage& aScreen, int aX, int aY, QRgb aColour) {
    return aX >= 0 && aY >= 0 && aX < aScreen.width() && aY < aScreen.height() &&
           (aScreen.pixel(aX, aY) & 0xFFFFFF) == (aColour & 0xFFFFFF);
}

// The first point of aColour on the screen, row by row; null when it shows nowhere.
QPoint FirstOf(const QImage& aScreen, QRgb aColour) {
    for (int y = 0; y < aScreen.height(); y += 2)
        for (int x = 0; x < aScreen.width(); x += 2)
            if (IsColour(aScreen, x, y, aColour))
                return {x, y};
    return {};
}

class ChromiumDragProgramTest : public TProgramTestBase {
protected:
    ChromiumDragProgramTest()
        : TProgramTestBase(
              {.AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.webtabs.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        const QString peerError = FPeer.Start(TestPath(DRAG_PEER_SCRIPT));
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
        PrepareProgramProcess(FProcess, FEnvironment);
        PrepareProgramProcess(FSource, FEnvironment);
    }
    void TearDown() override {
        StopProgramProcess(FSource, LimitMs);
        StopProgramProcess(FProcess, LimitMs);
    }

    [[nodiscard]] QString Address(const char* aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QLatin1String(aPath));
    }

    // A plain GET of the peer; its body.
    [[nodiscard]] QByteArray PeerGet(const char* aPath) const {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"),
                             static_cast<quint16>(FPeer.Port(QStringLiteral("http"))));
        if (!socket.waitForConnected(LimitMs))
            return {};
        socket.write(QByteArray("GET ") + aPath + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        while (socket.waitForReadyRead(LimitMs) || socket.bytesAvailable() > 0)
            answer += socket.readAll();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        return body < 0 ? QByteArray() : answer.mid(body + 4);
    }
    // The peer's answer at aPath once it holds aText; what it last answered otherwise.
    [[nodiscard]] QByteArray WaitForPeer(const char* aPath, const QByteArray& aText) {
        const QDeadlineTimer deadline(LimitMs);
        QByteArray answer;
        while (!deadline.hasExpired() && !(answer = PeerGet(aPath)).contains(aText))
            FWatcher->Drain(250);
        return answer;
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool MoveTo(const QPoint& aPoint) const {
        return Xdotool(
            {QStringLiteral("mousemove"), QString::number(aPoint.x()), QString::number(aPoint.y())});
    }
    // Presses the left button at aFrom, moves in steps to aTo and releases it there.
    [[nodiscard]] bool Drag(const QPoint& aFrom, const QPoint& aTo) {
        if (!MoveTo(aFrom) || !Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        FWatcher->Drain(200);
        for (int step = 1; step <= DragSteps; ++step) {
            if (!MoveTo(aFrom + (aTo - aFrom) * step / DragSteps))
                return false;
            FWatcher->Drain(100);
        }
        // A last move over the target, so that it has seen where the drop will be.
        if (!MoveTo(aTo + QPoint(1, 1)) || !MoveTo(aTo))
            return false;
        FWatcher->Drain(300);
        return Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }

    [[nodiscard]] QImage WaitForColour(QRgb aColour) {
        return WaitForProgramScreen(
            FProcess, [aColour](const QImage& aScreen) { return !FirstOf(aScreen, aColour).isNull(); },
            LimitMs);
    }
    void SaveScreen(const QString& aName) const {
        const QImage screen = ScreenImage(FXServer.Display());
        if (!screen.isNull())
            (void)screen.save(QDir::current().filePath(aName));
    }

    [[nodiscard]] uint32_t StartProgram(const char* aPath) {
        FProcess.start(TestPath(CORVALUNE_EXE), {Address(aPath)});
        if (!FProcess.waitForStarted(LimitMs))
            return 0;
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        return windows.empty() ? 0 : windows.front();
    }
    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }

    QProcess FProcess;
    QProcess FSource;
    QByteArray FOutput;
};

TEST_F(ChromiumDragProgramTest, ALinkDraggedOntoTheTabStripOpensInANewTab) {
    const uint32_t mainWindow = StartProgram("/links");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    const QImage page = WaitForColour(LinkColour);
    ASSERT_FALSE(page.isNull()) << "the links page never showed\n" << Output().constData();
    const QPoint link = FirstOf(page, LinkColour) + QPoint(page.width() / 3, 40);
    const QRect window = XWindowGeometry(FEnvironment, mainWindow);
    ASSERT_FALSE(window.isEmpty());
    // Right of the one tab's button, where only the strip takes the drop: the address bar would
    // open the link in the same tab.
    const QPoint strip(window.left() + window.width() * 3 / 4, window.top() + TabStripRow);
    ASSERT_TRUE(Drag(link, strip));
    const QByteArray seen = WaitForPeer("/seen", "GET /target");
    SaveScreen(QStringLiteral("chromium-drag-link.png"));
    EXPECT_TRUE(seen.contains("GET /target")) << "no tab opened the link\n"
                                              << seen.constData() << "\n"
                                              << Output().constData();
}

TEST_F(ChromiumDragProgramTest, AFileDraggedFromAnotherProgramOntoAFileFieldIsTakenAndPosted) {
    const QString file = FHome.filePath(QStringLiteral("dropped file.txt"));
    QByteArray contents;
    for (int i = 0; i < 5000; ++i)
        contents += static_cast<char>((i * 13 + 5) % 256);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size());
    }
    const uint32_t mainWindow = StartProgram("/upload");
    ASSERT_NE(mainWindow, 0U) << Output().constData();
    const QImage page = WaitForColour(UploadColour);
    ASSERT_FALSE(page.isNull()) << "the upload page never showed\n" << Output().constData();

    // The other program's window stands over the page's lower right corner.
    const QPoint corner(page.width() - 160, page.height() - 160);
    FSource.start(TestPath(DRAG_SOURCE_PROBE_EXE),
                  {file, QString::number(corner.x()), QString::number(corner.y())});
    ASSERT_TRUE(FSource.waitForStarted(LimitMs));
    const QImage both = WaitForProgramScreen(
        FSource,
        [&](const QImage& aScreen) {
            return IsColour(aScreen, corner.x() + 50, corner.y() + 50, SourceColour);
        },
        LimitMs);
    ASSERT_FALSE(both.isNull()) << "the drag source never showed\n" << FSource.readAll().constData();

    const QPoint field = FirstOf(both, UploadColour) + QPoint(both.width() / 3, 80);
    ASSERT_TRUE(IsColour(both, field.x(), field.y(), UploadColour));
    ASSERT_TRUE(Drag(corner + QPoint(50, 50), field));
    const QByteArray files = WaitForPeer("/files", "dropped file.txt");
    SaveScreen(QStringLiteral("chromium-drag-file.png"));
    const QByteArray expected = "dropped file.txt " + QByteArray::number(contents.size()) + " " +
                                QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(files, expected) << Output().constData();
    // The watcher's waits may have seen it end already.
    EXPECT_TRUE(FSource.state() == QProcess::NotRunning || FSource.waitForFinished(LimitMs));
    EXPECT_TRUE(FSource.readAll().contains("dropped 1")) << "the page did not take the file as a copy";
}

} // namespace
