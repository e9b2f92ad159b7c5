// The real executable under a private X server, as a user starting it sees it:
// the loader while the hub starts, which gives way once the hub is ready; a
// screenshot of the screen is saved beside the test program; and closing the
// main window ends the program with exit code 0.

#include <memory>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long
// before.
constexpr int StartLimitMs = 60000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

class MainWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHome.isValid());
        ASSERT_FALSE(FXServer.Display().isEmpty()) << "Xvfb did not start";
        FWatcher = std::make_unique<TXWindowWatcher>(FXServer.Display());
        ASSERT_TRUE(FWatcher->Connected());
        const std::optional<QProcessEnvironment> environment =
            ProgramEnvironment(FHome.path(), FXServer.Display());
        ASSERT_TRUE(environment.has_value());
        FProcess.setProcessEnvironment(*environment);
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
    }
    void TearDown() override {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(StartLimitMs);
        }
    }

    // Waits until the output holds aText; false when the program ended or the
    // limit passed first.
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        while (!FOutput.contains(aText)) {
            if (FProcess.state() == QProcess::NotRunning || !FProcess.waitForReadyRead(StartLimitMs)) {
                FOutput += FProcess.readAll();
                return FOutput.contains(aText);
            }
            FOutput += FProcess.readAll();
        }
        return true;
    }

    QTemporaryDir FHome;
    TXServer FXServer;
    std::unique_ptr<TXWindowWatcher> FWatcher;
    QProcess FProcess;
    QByteArray FOutput;
};

TEST_F(MainWindowProgramTest, TheLoaderShowsUntilTheHubIsReadyAndClosingEndsTheProgram) {
    FProcess.start(QStringLiteral(CORVALUNE_EXE), {});
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("loader: shown")) << FOutput.constData();
    ASSERT_TRUE(WaitForOutput("hub: ready")) << FOutput.constData();
    // The loader shows before the hub is ready.
    EXPECT_LT(FOutput.indexOf("loader: shown"), FOutput.indexOf("hub: ready"));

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
