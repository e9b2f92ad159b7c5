// The real executable under a private X server, as a user starting it sees it:
// the loader while the hub starts, shown before the Chromium runtime's heavy
// start, which gives way once the hub is ready; a
// screenshot of the screen is saved beside the test program; and closing the
// main window ends the program with exit code 0.

#include <memory>

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long
// before.
constexpr int StartLimitMs = 60000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

class MainWindowProgramTest : public TProgramTestBase {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, StartLimitMs); }

    // Waits until the output holds aText; false when the program ended or the
    // limit passed first.
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return ReadOutputUntilText(FProcess, FOutput, aText, StartLimitMs);
    }

    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(MainWindowProgramTest, TheLoaderShowsUntilTheHubIsReadyAndClosingEndsTheProgram) {
    FProcess.start(TestPath(CORVALUNE_EXE), {});
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("loader: shown")) << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("chromium: browser context started")) << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("hub: ready")) << FOutput.constData();
    // The loader shows before the hub is ready.
    EXPECT_LT(FOutput.indexOf("loader: shown"), FOutput.indexOf("hub: ready"));
    // The window and its loader come before the Chromium runtime's heavy start (its profile), which
    // the hub's readiness waits for.
    EXPECT_LT(FOutput.indexOf("loader: shown"), FOutput.indexOf("chromium: browser context started"));
    EXPECT_LT(FOutput.indexOf("chromium: browser context started"), FOutput.indexOf("hub: ready"));

    const QImage screen = ScreenImage(FXServer.Display());
    ASSERT_FALSE(screen.isNull());
    const QString file = QDir::current().filePath(QStringLiteral("main-window-started.png"));
    EXPECT_TRUE(screen.save(file)) << file.toStdString();

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(StartLimitMs)) << FOutput.constData();
    FOutput += FProcess.readAll();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
}

} // namespace
