// The real executable under a private X server: the first start, the hand-over of a second start's
// parameters, a second start beside the first, and closing.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "XServer.h"

namespace {

// Generous upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int StartLimitMs = 60000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

// One run of corvalune with its output collected.
class TProgramRun {
public:
    TProgramRun(const QProcessEnvironment& aEnvironment, const QStringList& aArguments) {
        FProcess.setProcessEnvironment(aEnvironment);
        FProcess.setProcessChannelMode(QProcess::MergedChannels);
        FProcess.start(QStringLiteral(CORVALUNE_EXE), aArguments);
    }
    ~TProgramRun() {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(StartLimitMs);
        }
    }

    // Waits until the output holds aText; false when the program ended or the limit passed first.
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
    // The exit code of a normal end; -1 for a crash or when it did not end within the limit.
    [[nodiscard]] int WaitForExit() {
        if (!FProcess.waitForFinished(StartLimitMs) && FProcess.state() != QProcess::NotRunning)
            return -1;
        FOutput += FProcess.readAll();
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }
    [[nodiscard]] const QByteArray& Output() const { return FOutput; }

private:
    QProcess FProcess;
    QByteArray FOutput;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHome.isValid());
        ASSERT_FALSE(FXServer.Display().isEmpty()) << "Xvfb did not start";
        FWatcher = std::make_unique<TXWindowWatcher>(FXServer.Display());
        ASSERT_TRUE(FWatcher->Connected());
        const QString runtime = FHome.filePath(QStringLiteral("run"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert(QStringLiteral("HOME"), FHome.path());
        FEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), FHome.filePath(QStringLiteral("config")));
        FEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), FHome.filePath(QStringLiteral("data")));
        FEnvironment.insert(QStringLiteral("XDG_CACHE_HOME"), FHome.filePath(QStringLiteral("cache")));
        FEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        FEnvironment.insert(QStringLiteral("DISPLAY"), FXServer.Display());
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        FEnvironment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("corvalune.app.debug=true"));
    }

    std::unique_ptr<TProgramRun> Start(const QStringList& aArguments = {}) {
        return std::make_unique<TProgramRun>(FEnvironment, aArguments);
    }

    // Closes a main window as the desktop's close button does and expects a clean end.
    void CloseAndExpectCleanExit(uint32_t aWindow, TProgramRun& aRun) {
        FWatcher->Close(aWindow);
        EXPECT_EQ(aRun.WaitForExit(), 0) << aRun.Output().constData();
        EXPECT_TRUE(aRun.Output().contains("message loop ended")) << aRun.Output().constData();
    }

    QTemporaryDir FHome;
    TXServer FXServer;
    std::unique_ptr<TXWindowWatcher> FWatcher;
    QProcessEnvironment FEnvironment;
};

TEST_F(ProgramTest, FirstStartShowsTheTitledMainWindowAndClosingEndsWithExitCodeZero) {
    auto first = Start();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << first->Output().constData();
    EXPECT_TRUE(first->WaitForOutput("instance: first")) << first->Output().constData();
    CloseAndExpectCleanExit(windows.front(), *first);
}

TEST_F(ProgramTest, SecondStartWithTwoAddressesHandsThemToTheFirstAndEnds) {
    auto first = Start();
    ASSERT_TRUE(first->WaitForOutput("listening for parameters")) << first->Output().constData();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U);

    auto second = Start({QStringLiteral("https://one.example/"), QStringLiteral("https://two.example/a b")});
    EXPECT_EQ(second->WaitForExit(), 0) << second->Output().constData();
    EXPECT_TRUE(second->Output().contains("ended after the single-instance check"))
        << second->Output().constData();
    EXPECT_FALSE(second->Output().contains("opening tab"));

    EXPECT_TRUE(first->WaitForOutput("opening tab https://one.example/")) << first->Output().constData();
    EXPECT_TRUE(first->WaitForOutput("opening tab https://two.example/a b")) << first->Output().constData();
    EXPECT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 2, 0).size(), 1U)
        << "the second start showed a window";
    CloseAndExpectCleanExit(windows.front(), *first);
}

TEST_F(ProgramTest, SecondStartWithoutParametersRunsBesideTheFirst) {
    auto first = Start();
    ASSERT_TRUE(first->WaitForOutput("listening for parameters")) << first->Output().constData();
    auto second = Start();
    ASSERT_TRUE(second->WaitForOutput("instance: beside")) << second->Output().constData();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 2);
    ASSERT_EQ(windows.size(), 2U);
    EXPECT_FALSE(second->Output().contains("listening for parameters"));

    // Each window belongs to one process; closing both ends both cleanly.
    for (uint32_t window : windows)
        FWatcher->Close(window);
    EXPECT_EQ(first->WaitForExit(), 0) << first->Output().constData();
    EXPECT_EQ(second->WaitForExit(), 0) << second->Output().constData();
}

} // namespace
