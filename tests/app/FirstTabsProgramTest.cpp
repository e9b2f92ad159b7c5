// The real program under a private X server: the tabs its command line opens, and the tab a second
// start hands over to it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ProgramFixture.h"
#include "XServer.h"

namespace {

// Upper bounds for a loaded machine; every wait ends on its event long before.
constexpr int LimitMs = 60000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

// One run of the program whose merged output is read as it comes.
class TRun {
public:
    TRun(const QProcessEnvironment& aEnvironment, const QStringList& aArguments) {
        PrepareProgramProcess(FProcess, aEnvironment);
        FProcess.start(QStringLiteral(CORVALUNE_EXE), aArguments);
    }
    ~TRun() { StopProgramProcess(FProcess, LimitMs); }

    // The kinds of the tabs opened so far, in the order they opened.
    [[nodiscard]] std::vector<int> TabKinds() const {
        static const QRegularExpression line(QStringLiteral("tab \\d+: page type (\\d+)"));
        std::vector<int> kinds;
        for (auto it = line.globalMatch(QString::fromUtf8(FOutput)); it.hasNext();)
            kinds.push_back(it.next().captured(1).toInt());
        return kinds;
    }
    // Reads until aDone holds; false when the program ended or stalled first.
    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone) {
        return ReadOutputUntil(FProcess, FOutput, aDone, LimitMs);
    }
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return WaitFor([&] { return FOutput.contains(aText); });
    }
    [[nodiscard]] int WaitForExit() {
        if (!FProcess.waitForFinished(LimitMs) && FProcess.state() != QProcess::NotRunning)
            return -1;
        FOutput += FProcess.readAll();
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }
    [[nodiscard]] const char* Output() const { return FOutput.constData(); }

private:
    QProcess FProcess;
    QByteArray FOutput;
};

class FirstTabsProgramTest : public TProgramTestBase {
protected:
    // These runs close several tabs at once.
    FirstTabsProgramTest()
        : TProgramTestBase(
              {.AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.shell.debug=true")}) {}
};

TEST_F(FirstTabsProgramTest, TwoAddressesAndAFileOpenThreeTabsAndASecondStartAddsAFourth) {
    const QString song = QDir(QStringLiteral(SHELL_SAMPLES_DIR)).filePath(QStringLiteral("song.mp3"));
    TRun first(FEnvironment, {QStringLiteral("https://one.example/"),
                              QStringLiteral("nntp://news.example/comp.lang.c"), song});
    ASSERT_TRUE(first.WaitForOutput("listening for parameters")) << first.Output();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << first.Output();
    // A web tab on Chromium (the default engine), a news tab and a media player tab.
    ASSERT_TRUE(first.WaitFor([&] { return first.TabKinds().size() >= 3; })) << first.Output();
    EXPECT_EQ(first.TabKinds(), (std::vector<int> {24, 3, 15})) << first.Output();

    TRun second(FEnvironment, {QStringLiteral("https://four.example/")});
    EXPECT_EQ(second.WaitForExit(), 0) << second.Output();
    EXPECT_TRUE(QByteArray(second.Output()).contains("ended after the single-instance check"))
        << second.Output();
    ASSERT_TRUE(first.WaitFor([&] { return first.TabKinds().size() >= 4; })) << first.Output();
    EXPECT_EQ(first.TabKinds(), (std::vector<int> {24, 3, 15, 24})) << first.Output();
    EXPECT_TRUE(first.WaitForOutput("opening tab https://four.example/")) << first.Output();

    FWatcher->Close(windows.front());
    EXPECT_EQ(first.WaitForExit(), 0) << first.Output();
    EXPECT_EQ(first.TabKinds().size(), 4U) << "no tab opened on the way out";
}

} // namespace
