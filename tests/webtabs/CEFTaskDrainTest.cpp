#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/base/MessageReceiver.h"
#include "support/Printers.h"
#include "webtabs/CEFPendingTasks.h"
#include "webtabs/CEFTaskDrain.h"

namespace {

using namespace Qt::StringLiterals;

// A tab that writes down every drain step it is asked for, and fails the steps it is told to.
class TRecordingTab final : public TCEFDrainTarget {
public:
    bool DrainBlocked() const override { return Blocked; }
    void UpdateLoadingStatus() override { Step(QStringLiteral("loading status")); }
    void UpdateButtonBarURI() override { Step(QStringLiteral("address")); }
    void SetBackForwardEnabled(bool aCanGoBack, bool aCanGoForward) override {
        Step(QStringLiteral("back %1 forward %2").arg(int(aCanGoBack)).arg(int(aCanGoForward)));
    }
    void ShowLock(bool aSecure) override { Step(QStringLiteral("lock %1").arg(int(aSecure))); }
    void AddHistoryItem() override { Step(QStringLiteral("history")); }
    void SetStatusBarText(const QString& aText) override { Step(QStringLiteral("status text ") + aText); }
    void RefreshTabs() override { Step(QStringLiteral("refresh tabs")); }
    void OpenPendingURI(const TCEFPendingTasks::TOpenRequest& aRequest) override {
        Step(QStringLiteral("open %1 %2").arg(aRequest.URI).arg(aRequest.Disposition));
    }
    void LoadFavIcon() override { Step(QStringLiteral("favicon")); }
    void RepaintStatusBar() override { Step(QStringLiteral("progress")); }
    void ShowFindResult(const TCEFPendingTasks::TFindResult& aResult) override {
        Step(QStringLiteral("found %1 / %2").arg(aResult.ActiveMatchOrdinal).arg(aResult.Count));
    }

    QStringList Steps;
    QString Failing;
    bool Blocked = false;

private:
    void Step(const QString& aStep) {
        Steps << aStep;
        if (!Failing.isEmpty() && aStep.startsWith(Failing))
            throw std::runtime_error("step failed");
    }
};

// The tab's window: each drain message runs the drain.
class CEFTaskDrainTest : public ::testing::Test {
protected:
    CEFTaskDrainTest() { FTasks.SetWindow(FWindow.Handle()); }

    static void DeliverPosted() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Every setter of the tab, each once.
    void RaiseAll() {
        FTasks.PendingTaskProgress(0.5F);
        FTasks.PendingTaskFindResult(
            {.Identifier = 4, .Count = 12, .ActiveMatchOrdinal = 3, .FinalUpdate = true});
        FTasks.PendingTaskFavIcon();
        FTasks.PendingTaskOpenURI({.URI = QStringLiteral("http://new.test/"), .Disposition = 3});
        FTasks.PendingTaskStatusBar(QStringLiteral("hovered"));
        FTasks.PendingTaskTitle();
        FTasks.PendingTaskLock(true);
        FTasks.PendingTaskStatus(true, false);
        FTasks.PendingTaskURI();
        FTasks.PendingTaskStatus();
    }

    TCEFPendingTasks FTasks {QString()};
    TRecordingTab FTab;
    TCEFTaskDrain FDrain {FTasks, FTab};
    int FDrains = 0;
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg == TCEFPendingTasks::DrainMessage) {
            ++FDrains;
            (void)FDrain.Run();
        }
        return plat::LRESULT(0);
    }};
};

const QStringList AllSteps {
    u"loading status"_s,      u"address"_s,      u"back 1 forward 0"_s,        u"lock 1"_s,  u"history"_s,
    u"status text hovered"_s, u"refresh tabs"_s, u"open http://new.test/ 3"_s, u"favicon"_s, u"progress"_s,
    u"found 3 / 12"_s};

TEST_F(CEFTaskDrainTest, TenSettersBeforeTheWindowRunsGiveOneDrainThatAppliesEveryStepInOrder) {
    RaiseAll();
    FTasks.PendingTaskTitle();
    FTasks.PendingTaskURI();
    EXPECT_EQ(FTasks.Peek(), 0x20801EFu);
    DeliverPosted();
    EXPECT_EQ(FDrains, 1);
    EXPECT_EQ(FTab.Steps, AllSteps);
    EXPECT_EQ(FTasks.Peek(), 0u);
}

TEST_F(CEFTaskDrainTest, ADrainAppliesOnlyWhatWasRaisedAndTakesTheOpenRequestOnce) {
    FTasks.PendingTaskOpenURI({.URI = QStringLiteral("http://once.test/"), .Disposition = 1});
    DeliverPosted();
    FTasks.PendingTaskStatus();
    DeliverPosted();
    const QStringList expected {u"loading status"_s, u"refresh tabs"_s, u"open http://once.test/ 1"_s,
                                u"loading status"_s, u"refresh tabs"_s};
    EXPECT_EQ(FTab.Steps, expected);
    EXPECT_EQ(FDrains, 2);
    const TCEFPendingTasks::TTaken taken = FTasks.Take();
    EXPECT_TRUE(taken.Open.URI.isEmpty());
    EXPECT_EQ(taken.Open.Disposition, 0);
    EXPECT_EQ(taken.Open.ShowPageID, -1);
}

TEST_F(CEFTaskDrainTest, AFailingStepNeitherStopsTheOtherGroupNorLaterUpdates) {
    struct TCase {
        const char* Name;
        QString Failing;
        QStringList Applied;
    };
    const TCase cases[] = {
        {.Name = "loading status", .Failing = u"loading status"_s, .Applied = AllSteps},
        {.Name = "address edit",
         .Failing = u"address"_s,
         .Applied = {u"loading status"_s, u"address"_s, u"refresh tabs"_s, u"open http://new.test/ 3"_s,
                     u"favicon"_s, u"progress"_s, u"found 3 / 12"_s}},
        {.Name = "opening the address",
         .Failing = u"open"_s,
         .Applied = {u"loading status"_s, u"address"_s, u"back 1 forward 0"_s, u"lock 1"_s, u"history"_s,
                     u"status text hovered"_s, u"refresh tabs"_s, u"open http://new.test/ 3"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FTab.Steps.clear();
        FTab.Failing = c.Failing;
        RaiseAll();
        DeliverPosted();
        EXPECT_EQ(FTab.Steps, c.Applied);
        EXPECT_EQ(FTasks.Peek(), 0u);

        // The next event is announced and drained as ever.
        FTab.Steps.clear();
        FTab.Failing.clear();
        const int drains = FDrains;
        FTasks.PendingTaskTitle();
        DeliverPosted();
        EXPECT_EQ(FDrains, drains + 1);
        EXPECT_EQ(FTab.Steps, (QStringList {u"loading status"_s, u"history"_s, u"refresh tabs"_s}));
    }
}

TEST_F(CEFTaskDrainTest, ATabThatIsGoingAppliesNothingAndKeepsItsBits) {
    FTab.Blocked = true;
    FTasks.PendingTaskURI();
    DeliverPosted();
    EXPECT_TRUE(FTab.Steps.isEmpty());
    EXPECT_EQ(FTasks.Peek(), TCEFPendingTasks::URIBit);
}

} // namespace
