// The real program under a private X server, started on a fresh profile with a page on its command
// line, once with the GPU switch off and once on: the main window maps, the page shows in its
// Chromium tab, and the system's OpenGL driver is in the process only when the switch is on (with it
// off nothing draws through OpenGL, and loading the driver only held up the first window).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

const QString MainWindowTitle = QStringLiteral("Corvalune");
// Without alpha, as ColourBox compares.
constexpr QRgb PageColour = 0xFF00FF;

struct TDrawingCase {
    const char* Name;
    int32_t EnableGPU;
    bool DriverLoaded;
};

constexpr int LimitMs = 90000;

class StartupDrawingProgramTest : public TProgramProcessTest,
                                  public ::testing::WithParamInterface<TDrawingCase> {};

// Whether aProcess has mapped an OpenGL driver of the system (Mesa's GLX or DRI libraries); nothing
// when its memory map cannot be read.
std::optional<bool> OpenGLDriverLoaded(const QProcess& aProcess) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(aProcess.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray mapped = maps.readAll();
    return mapped.contains("libGLX_mesa") || mapped.contains("_dri.so");
}

TEST_P(StartupDrawingProgramTest, TheFirstWindowAndTheCommandLinePageShow) {
    const TDrawingCase& drawing = GetParam();
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("CEFEnableGPU"), drawing.EnableGPU));
    const QString pagePath = QDir(FHome.path()).filePath(QStringLiteral("start.html"));
    QFile page(pagePath);
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    ASSERT_GT(page.write("<!DOCTYPE html><html><head><title>Start page</title></head>"
                         "<body style=\"margin:0;background:#ff00ff\"></body></html>"),
              0);
    page.close();

    FProcess.start(TestPath(CORVALUNE_EXE), {QUrl::fromLocalFile(pagePath).toString()});
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << Output().constData();
    // A large area of the page's colour: the page itself, drawn in its tab.
    const QImage screen = WaitForProgramScreen(
        FProcess,
        [](const QImage& aScreen) {
            const QRect box = ColourBox(aScreen, aScreen.rect(), PageColour);
            return box.width() > 200 && box.height() > 200;
        },
        LimitMs);
    EXPECT_FALSE(screen.isNull()) << "the command-line page never showed\n" << Output().constData();
    EXPECT_EQ(OpenGLDriverLoaded(FProcess), drawing.DriverLoaded);

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit) << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(GPUSwitch, StartupDrawingProgramTest,
                         ::testing::Values(TDrawingCase {"Off", 0, false}, TDrawingCase {"On", 1, true}),
                         [](const ::testing::TestParamInfo<TDrawingCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
