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
#include "support/TestPath.h"

namespace {

const QString MainWindowTitle = QStringLiteral("Corvalune");

// The kinds of the tabs opened so far, in the order they opened.
std::vector<int> TabKinds(const QByteArray& aOutput) {
    static const QRegularExpression line(QStringLiteral("tab \\d+: page type (\\d+)"));
    std::vector<int> kinds;
    for (auto it = line.globalMatch(QString::fromUtf8(aOutput)); it.hasNext();)
        kinds.push_back(it.next().captured(1).toInt());
    return kinds;
}

class FirstTabsProgramTest : public TProgramTestBase {
protected:
    // These runs close several tabs at once.
    FirstTabsProgramTest()
        : TProgramTestBase(
              {.AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.shell.debug=true")}) {}
};

TEST_F(FirstTabsProgramTest, TwoAddressesAndAFileOpenThreeTabsAndASecondStartAddsAFourth) {
    const QString song = QDir(TestPath(SHELL_SAMPLES_DIR)).filePath(QStringLiteral("song.mp3"));
    TProgramRun first(FEnvironment, {QStringLiteral("https://one.example/"),
                                     QStringLiteral("nntp://news.example/comp.lang.c"), song});
    KeepReading(first.Process());
    ASSERT_TRUE(first.WaitForOutput("listening for parameters")) << first.Output().constData();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << first.Output().constData();
    // A web tab on Chromium (the default engine), a news tab and a media player tab.
    ASSERT_TRUE(first.WaitFor([&] { return TabKinds(first.Output()).size() >= 3; }))
        << first.Output().constData();
    EXPECT_EQ(TabKinds(first.Output()), (std::vector<int> {24, 3, 15})) << first.Output().constData();

    TProgramRun second(FEnvironment, {QStringLiteral("https://four.example/")});
    EXPECT_EQ(second.WaitForExit(), 0) << second.Output().constData();
    EXPECT_TRUE(second.Output().contains("ended after the single-instance check"))
        << second.Output().constData();
    ASSERT_TRUE(first.WaitFor([&] { return TabKinds(first.Output()).size() >= 4; }))
        << first.Output().constData();
    EXPECT_EQ(TabKinds(first.Output()), (std::vector<int> {24, 3, 15, 24})) << first.Output().constData();
    EXPECT_TRUE(first.WaitForOutput("opening tab https://four.example/")) << first.Output().constData();

    // Neither address resolves here: each web tab's failed load shows the connection error box,
    // which the user closes before the main window.
    const QString errorBox = QString::fromUtf8("Connection error \u2014 ") + MainWindowTitle;
    for (int box = 0; box < 2; ++box) {
        const std::vector<uint32_t> boxes = FWatcher->WaitForMapped(errorBox, 1);
        ASSERT_FALSE(boxes.empty()) << first.Output().constData();
        FWatcher->Close(boxes.front());
        ASSERT_TRUE(FWatcher->WaitForUnmapped(boxes.front())) << first.Output().constData();
    }
    // The news tab cannot reach its server either, and says so in a box of its own.
    const std::vector<uint32_t> newsBox =
        FWatcher->WaitForMapped(QString::fromUtf8("Newsgroups error \u2014 ") + MainWindowTitle, 1);
    ASSERT_FALSE(newsBox.empty()) << first.Output().constData();
    FWatcher->Close(newsBox.front());
    ASSERT_TRUE(FWatcher->WaitForUnmapped(newsBox.front())) << first.Output().constData();
    FWatcher->Close(windows.front());
    EXPECT_EQ(first.WaitForExit(), 0) << first.Output().constData();
    EXPECT_EQ(TabKinds(first.Output()).size(), 4U) << "no tab opened on the way out";
}

} // namespace
