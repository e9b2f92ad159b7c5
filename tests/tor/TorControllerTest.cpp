/*
 * Tests the controller's states and message handling without tor or worker threads. Fake workers
 * record what the controller posts, and the test plays their part by posting answers and running
 * the event loop so that the controller handles them. Both workers write to one list, so the order
 * of posts across them can be checked. The fixture brings the controller to the ready or connected
 * state; from there the tests follow starts, commands, stops, and floods of events and log lines.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include "tor/TorController.h"

using namespace tor;
using namespace Qt::StringLiterals;

namespace {

// One recorded post; Main tells which of the two workers got it. The defaulted equality lets a
// test compare whole lists, so an extra or misplaced post fails as well.
struct TPosted {
    bool Main;
    TTorTask Task;
    uint32_t Argument;
    bool operator==(const TPosted&) const = default;
};

// Records what the controller posts; answers come from the test through PostAnswer.
class TFakeWorker final : public TTorWorker {
public:
    // The list and the flag belong to the fixture and are held by reference, so a test can change
    // FReading after the workers were made.
    TFakeWorker(bool aMain, std::vector<TPosted>& aPosted, bool& aReading)
        : FMain(aMain), FPosted(aPosted), FReading(aReading) {}
    // Accepts the task and does nothing with it, so the controller stays in its waiting state
    // until the test posts an answer.
    bool Post(TTorTask aTask, uint32_t aArgument) override {
        FPosted.push_back({FMain, aTask, aArgument});
        return true;
    }
    // Only the main worker can have a read to stop, and only while the test says so. Requests that
    // get false are counted too.
    bool TryStopReading() override {
        ++StopRequests;
        return FMain && FReading;
    }
    // Static, so one count covers both workers and outlives them; SetUp has to set it back to
    // zero.
    static inline int StopRequests = 0;

private:
    bool FMain;
    std::vector<TPosted>& FPosted;
    bool& FReading;
};

// Counts the queued calls the controller receives: each is one message to its thread.
class TMessageCounter final : public QObject {
public:
    int Messages = 0;
    // Qt delivers a queued call as a MetaCall event. Returning false lets the event go on to the
    // controller, which still handles it.
    bool eventFilter(QObject*, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::MetaCall)
            ++Messages;
        return false;
    }
};

class TorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFakeWorker::StopRequests = 0;
        FPosted.clear();
        FReading = false;
        FStopped.clear();
        FStarted = 0;
        // The old controller goes first, so two of them never share the folder and the list. This
        // matters when a test calls SetUp again.
        FController.reset();
        FController = std::make_unique<TTorController>(
            u"tor"_s, FFolder.path(),
            [this](TCustomTorController&, bool aIsMain) -> std::unique_ptr<TTorWorker> {
                return std::make_unique<TFakeWorker>(aIsMain, FPosted, FReading);
            });
        QObject::connect(FController.get(), &TTorController::ControllerStopped,
                         [this](bool aWasUp) { FStopped.push_back(aWasUp); });
        QObject::connect(FController.get(), &TTorController::ControllerStarted, [this] { ++FStarted; });
        // Called after the signals are connected, so nothing reported from here on is missed.
        FController->AfterCreation();
    }
    void Answer(TTorAnswer aAnswer, TTorTask aTask = TTorTask::StartEvents, bool aResult = true) {
        FController->PostAnswer(aAnswer, aTask, aResult);
        // The answer is handled in the event loop; without this call the checks that follow would
        // still see the earlier state.
        QCoreApplication::processEvents();
    }
    // The two answers differ only in their flag, one for each worker, and StartTor is refused
    // until both have come.
    void Ready() {
        Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, true);
        Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, false);
    }
    // The assertion leaves only this function, so a test has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE if it is to end there as well.
    void Connect() {
        Ready();
        ASSERT_TRUE(FController->StartTor());
        Answer(TTorAnswer::EventsUp);
        FReading = true;
        // Drops the StartEvents post, so tests list only what they caused themselves.
        FPosted.clear();
    }

    QTemporaryDir FFolder;
    std::vector<TPosted> FPosted;
    bool FReading = false;
    std::vector<bool> FStopped;
    int FStarted = 0;
    // Declared last and so destroyed first, while the list and the flag its workers refer to still
    // exist.
    std::unique_ptr<TTorController> FController;
};

} // namespace

TEST_F(TorControllerTest, StartWaitsForBothThreadsAndHappensOnce) {
    // Refused, as no worker is ready yet, and not remembered; the pending flag set next is what
    // makes the start happen later.
    EXPECT_FALSE(FController->StartTor());
    FController->SetPendingStartTor(true);
    Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, true);
    EXPECT_EQ(FController->Status(), TTorStatus::Created);
    EXPECT_TRUE(FPosted.empty());
    Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, false);
    EXPECT_EQ(FController->Status(), TTorStatus::Starting);
    EXPECT_EQ(FPosted, (std::vector<TPosted> {{true, TTorTask::StartEvents, DefaultTorEventMask}}));
    // While starting, a second start and the other commands are refused outright, so the list
    // keeps its single entry.
    EXPECT_FALSE(FController->StartTor());
    EXPECT_FALSE(FController->ShutdownTor());
    EXPECT_FALSE(FController->ChangeTorIP());
    EXPECT_EQ(FPosted.size(), 1u);
    Answer(TTorAnswer::EventsUp);
    EXPECT_EQ(FController->Status(), TTorStatus::Connected);
    EXPECT_EQ(FStarted, 1);
}

TEST_F(TorControllerTest, SettingsGivenWhileStartingAreSentFirstOnceConnected) {
    Ready();
    ASSERT_TRUE(FController->StartTor());
    EXPECT_FALSE(FController->UpdateConfig());
    EXPECT_TRUE(FController->PendingUpdateConfig());
    Answer(TTorAnswer::EventsUp);
    EXPECT_EQ(FController->Status(), TTorStatus::Commanding);
    EXPECT_FALSE(FController->PendingUpdateConfig());
    // The first post is StartEvents to the main worker; the remembered settings follow to the
    // other one.
    ASSERT_EQ(FPosted.size(), 2u);
    EXPECT_EQ(FPosted.back(), (TPosted {false, TTorTask::UpdateConfig, 0}));
    // One command at a time: the settings are still unanswered, so the query is refused.
    EXPECT_FALSE(FController->GetTorInfo({u"version"_s}));
    Answer(TTorAnswer::TaskDone, TTorTask::UpdateConfig, true);
    EXPECT_EQ(FController->Status(), TTorStatus::Connected);
}

// Settings changed while another command runs are not lost: they go as soon as its answer came.
TEST_F(TorControllerTest, SettingsGivenWhileACommandRunsAreSentWhenItIsAnswered) {
    ASSERT_NO_FATAL_FAILURE(Connect());
    ASSERT_TRUE(FController->GetTorInfo({u"version"_s}));
    EXPECT_FALSE(FController->UpdateConfig());
    EXPECT_TRUE(FController->PendingUpdateConfig());
    std::vector<TTorTask> answered;
    QObject::connect(FController.get(), &TTorController::CommandAnswered,
                     [&](TTorTask aTask, bool) { answered.push_back(aTask); });
    Answer(TTorAnswer::TaskDone, TTorTask::GetInfo, true);
    // The finished command is announced even though the next one has already been posted and the
    // status is Commanding again.
    EXPECT_EQ(answered, std::vector<TTorTask> {TTorTask::GetInfo});
    EXPECT_FALSE(FController->PendingUpdateConfig());
    EXPECT_EQ(FController->Status(), TTorStatus::Commanding);
    EXPECT_EQ(FPosted,
              (std::vector<TPosted> {{false, TTorTask::GetInfo, 0}, {false, TTorTask::UpdateConfig, 0}}));
    Answer(TTorAnswer::TaskDone, TTorTask::UpdateConfig, true);
    EXPECT_EQ(FController->Status(), TTorStatus::Connected);
    // The remembered update is used up when it is sent; its own answer does not send it again.
    EXPECT_EQ(FPosted.size(), 2u);
}

TEST_F(TorControllerTest, StopAnswersTable) {
    struct TCase {
        const char* Name;
        TTorTask Task;
        bool Reading;
        TTorStatus AfterAnswer;
    };
    const TCase cases[] = {
        {"halt while events are read waits for their end", TTorTask::Halt, true, TTorStatus::Stopping},
        {"shutdown with no event connection read is idle at once", TTorTask::Shutdown, false,
         TTorStatus::Idle},
        {"kill while events are read waits for their end", TTorTask::Kill, true, TTorStatus::Stopping},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row needs a new controller, as the one before ended idle with its stop recorded.
        SetUp();
        Connect();
        // Set after Connect, which turns it on.
        FReading = c.Reading;
        const bool asked = c.Task == TTorTask::Halt       ? FController->HaltTor()
                           : c.Task == TTorTask::Shutdown ? FController->ShutdownTor()
                                                          : FController->KillTor();
        ASSERT_TRUE(asked);
        EXPECT_EQ(FController->Status(), TTorStatus::Stopping);
        EXPECT_EQ(FPosted, (std::vector<TPosted> {{false, c.Task, 0}}));
        // With Reading true the answer leaves the status at Stopping until EventsEnded comes; with
        // false it is Idle right away.
        Answer(TTorAnswer::TaskDone, c.Task, true);
        EXPECT_EQ(FController->Status(), c.AfterAnswer);
        // Even the row that is already idle has sent no stop signal: that comes with EventsEnded,
        // and just once.
        EXPECT_TRUE(FStopped.empty());
        Answer(TTorAnswer::EventsEnded, TTorTask::StartEvents, true);
        EXPECT_EQ(FController->Status(), TTorStatus::Idle);
        EXPECT_EQ(FStopped, std::vector<bool> {true});
    }
}

TEST_F(TorControllerTest, AFailedStartStopsWithFalseAndCanBeRetried) {
    Ready();
    ASSERT_TRUE(FController->StartTor());
    // The event connection ends without having been up, so the stop signal carries false. The
    // workers stay ready, and the retry needs no new ThreadReady.
    Answer(TTorAnswer::EventsEnded, TTorTask::StartEvents, false);
    EXPECT_EQ(FController->Status(), TTorStatus::Idle);
    EXPECT_EQ(FStopped, std::vector<bool> {false});
    EXPECT_TRUE(FController->StartTor());
}

TEST_F(TorControllerTest, ANetworkDropDoesNotEndTheEventConnection) {
    Connect();
    std::vector<TTorNetworkLiveness> liveness;
    QObject::connect(FController.get(), &TTorController::NetworkLiveness,
                     [&](TTorNetworkLiveness aStatus) { liveness.push_back(aStatus); });
    FController->AppendNotification(u"DOWN"_s, NetworkLivenessEvent);
    FController->AppendNotification(u"UP"_s, NetworkLivenessEvent);
    // Notifications are held until the event loop runs, so no signal has arrived before this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(liveness, (std::vector {TTorNetworkLiveness::Down, TTorNetworkLiveness::Up}));
    EXPECT_EQ(TFakeWorker::StopRequests, 0);
    EXPECT_EQ(FController->Status(), TTorStatus::Connected);
    EXPECT_TRUE(FStopped.empty());
}

TEST_F(TorControllerTest, ABurstOfEventsCostsOnlyAFewMessages) {
    Connect();
    std::vector<int> progress;
    QObject::connect(
        FController.get(), &TTorController::BootstrapNotification,
        [&](const TTorStatusEvent& aEvent) { progress.push_back(aEvent.Integer(u"PROGRESS"_s)); });
    TMessageCounter counter;
    // Installed after Connect, so the messages of the start are not counted.
    FController->installEventFilter(&counter);
    for (int i = 0; i < 500; ++i) {
        // Both %1 take the same number: for 7 the event has PROGRESS=7 and the warning "w7".
        FController->AppendNotification(u"WARN BOOTSTRAP PROGRESS=%1 WARNING=\"w%1\""_s.arg(i),
                                        StatusClientEvent);
        FController->AppendLogEntry({u"650 STATUS_CLIENT ..."_s});
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(progress.size(), 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(progress[i], i);
    // The loop makes 1000 calls without the event loop running in between, so a message for each
    // would give 1000 here.
    EXPECT_LE(counter.Messages, 2);
    QStringList warnings;
    FController->CopyWarnings(warnings);
    EXPECT_EQ(warnings.size(), 500);
    QStringList log {u"kept"_s};
    FController->CopyLogEntries(log);
    EXPECT_EQ(log.first(), u"kept"_s);
    // Copying appends to the list it is given: the one line already there and 500 new ones.
    EXPECT_EQ(log.size(), 501);
}

// A flood of events or log lines keeps only the latest: the window's list, and per event kind what
// the window has not taken yet.
TEST_F(TorControllerTest, AFloodKeepsTheLatestLinesAndEvents) {
    Connect();
    std::vector<int> progress;
    QObject::connect(
        FController.get(), &TTorController::BootstrapNotification,
        [&](const TTorStatusEvent& aEvent) { progress.push_back(aEvent.Integer(u"PROGRESS"_s)); });
    // Three times the limit, so two thirds of the lines have to be dropped.
    const int flood = 3 * TTorController::MaxLogLines;
    for (int i = 0; i < flood; ++i) {
        FController->AppendNotification(u"NOTICE BOOTSTRAP PROGRESS=%1"_s.arg(i), StatusClientEvent);
        FController->AppendLogEntry({u"line %1"_s.arg(i)});
        FController->AppendWarning(u"warning %1"_s.arg(i));
    }
    QCoreApplication::processEvents();
    // Nothing was taken during the loop, so just the newest MaxPendingEvents are delivered, ending
    // with number flood - 1.
    ASSERT_EQ(progress.size(), static_cast<size_t>(TTorController::MaxPendingEvents));
    EXPECT_EQ(progress.back(), flood - 1);
    QStringList log;
    FController->CopyLogEntries(log);
    ASSERT_EQ(log.size(), TTorController::MaxLogLines);
    // Only the end of a log line is compared, while a warning has to match in full.
    EXPECT_TRUE(log.last().endsWith(u"line %1"_s.arg(flood - 1)));
    QStringList warnings;
    FController->CopyWarnings(warnings);
    ASSERT_EQ(warnings.size(), TTorController::MaxLogLines);
    EXPECT_EQ(warnings.last(), u"warning %1"_s.arg(flood - 1));
}
