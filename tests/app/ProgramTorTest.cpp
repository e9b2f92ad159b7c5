/*
 * Runs TProgramTor at two levels. ProgramTorTest starts a real tor process over a temporary data
 * folder, counts the controller's signals and asks the running tor for its settings.
 * ProgramTorViewTest puts the same client over a controller whose workers only record the tasks
 * posted to them, so the test supplies the answers and can check each state, announcement and
 * settings update by itself. Both hand over the settings as a callback, so a test changes its own
 * copy and then has the client read it again. Signals arrive through the Qt event loop, so nothing
 * moves unless a test waits or processes events.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include "../shell/SettingsStoreHub.h"
#include "app/ChromiumRuntime.h"
#include "app/ProgramChromiumSettings.h"
#include "app/ProgramTor.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "shell/settings/CEFConfigDlg.h"
#include "webtabs/CEFEngineConfig.h"

using namespace Qt::StringLiterals;
using tor::TTorAnswer;
using tor::TTorController;
using tor::TTorTask;

namespace {

// Runs the event loop until aDone holds; the guard only keeps a broken run from hanging.
bool WaitUntil(const std::function<bool()>& aDone) {
    // aDone is asked every 20 ms and once more for the result, so it must be cheap and repeatable.
    // When the 120 second guard ends the loop, that last call is what turns the timeout into
    // false.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (aDone())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // A condition that already holds returns without entering the loop, so no events are processed
    // in that case.
    if (!aDone())
        loop.exec();
    return aDone();
}

// Fixture for a real tor process. Each test makes its TProgramTor as a local, so it is gone before
// the fixture members that the connected lambdas write to.
class ProgramTorTest : public ::testing::Test {
protected:
    // The program's tor, on loopback with its network off.
    void SetUp() override { WriteTorrc("DisableNetwork 1\nSocksPort 0\n"); }
    // Opening for write only truncates, so a later call replaces the text from SetUp entirely.
    // Call it before tor is started, since tor reads its torrc on start-up.
    void WriteTorrc(const QByteArray& aText) {
        ASSERT_TRUE(QDir().mkpath(FData.filePath(u"tor"_s)));
        QFile torrc(FData.filePath(u"tor/torrc"_s));
        ASSERT_TRUE(torrc.open(QIODevice::WriteOnly));
        torrc.write(aText);
    }
    // The reply lines of GETCONF or GETINFO for aKey from a connected tor.
    static QStringList Ask(TTorController& aController, const QString& aKey, bool aInfo) {
        // Any CommandAnswered counts as the reply, whatever its task, so no other command may be
        // outstanding. Callers first wait for the settings update that follows a start.
        bool answered = false;
        // The lambda holds a reference to the local flag. It has to be disconnected before
        // returning, or a later answer would write to a variable that no longer exists.
        const QMetaObject::Connection watch = QObject::connect(&aController, &TTorController::CommandAnswered,
                                                               [&](TTorTask, bool) { answered = true; });
        const bool asked = aInfo ? aController.GetTorInfo({aKey}) : aController.GetTorConfig({aKey});
        const bool done = asked && WaitUntil([&] { return answered; });
        QObject::disconnect(watch);
        // The marker text makes a command that was not taken or timed out differ visibly from an
        // empty reply in the comparison that follows.
        return done ? aController.CopyToReplies() : QStringList {u"not answered"_s};
    }
    // Call this right after constructing the client and before the event loop runs again, so that
    // the signals of an immediate start are counted as well.
    void Watch(TProgramTor& aTor) {
        QObject::connect(&aTor.Controller(), &tor::TTorController::ControllerStarted, [this] { ++FStarted; });
        QObject::connect(&aTor.Controller(), &tor::TTorController::ControllerStopped,
                         [this](bool aWasUp) { FStopped.push_back(aWasUp); });
        QObject::connect(&aTor.Controller(), &TTorController::CommandAnswered,
                         [this](TTorTask aTask, bool aResult) {
                             if (aTask == TTorTask::UpdateConfig)
                                 FUpdates.push_back(aResult);
                         });
    }

    QTemporaryDir FData;
    int FStarted = 0;
    // One entry for each ControllerStopped, holding its flag: true when the connection had been
    // up, false when tor ended before that.
    std::vector<bool> FStopped;
    // The answers to the settings updates, in order.
    std::vector<bool> FUpdates;
};

} // namespace

TEST_F(ProgramTorTest, ChoosingTorStartsItAndChoosingAnotherProxyStopsIt) {
    TProgramTor programTor(
        FData.path(), [] { return TTorControllerCfg {}; }, false);
    Watch(programTor);
    // Constructing the client is enough to make it the one that TCoreTor::ProgramTor() returns;
    // the start and the shutdown below go through that access.
    EXPECT_EQ(TCoreTor::ProgramTor(), &programTor);
    ASSERT_TRUE(WaitUntil([&] { return programTor.Controller().Status() == tor::TTorStatus::Idle; }));
    EXPECT_EQ(FStarted, 0);

    TCoreTor::ProgramTor()->StartTor();
    // Waiting for either outcome lets a failed start end the wait at once instead of running into
    // the guard; the assertion after it then tells the two apart.
    ASSERT_TRUE(WaitUntil([&] { return FStarted == 1 || !FStopped.empty(); }));
    ASSERT_EQ(FStarted, 1);
    EXPECT_TRUE(programTor.Controller().Process().Running());

    TCoreTor::ProgramTor()->ShutdownTor();
    ASSERT_TRUE(WaitUntil([&] { return !FStopped.empty(); }));
    EXPECT_EQ(FStopped, std::vector<bool> {true});
    // The stop signal and the end of the process are separate events, so the process gets a wait
    // of its own.
    EXPECT_TRUE(WaitUntil([&] { return !programTor.Controller().Process().Running(); }));
}

TEST_F(ProgramTorTest, TorChosenAwayWhileStartingStopsOnceUp) {
    TProgramTor programTor(
        FData.path(), [] { return TTorControllerCfg {}; }, true);
    Watch(programTor);
    // The shutdown has to fall inside the start-up, so the test waits for Starting and not for the
    // started signal.
    ASSERT_TRUE(WaitUntil([&] { return programTor.Controller().Status() == tor::TTorStatus::Starting; }));
    programTor.ShutdownTor();
    ASSERT_TRUE(WaitUntil([&] { return !FStopped.empty(); }));
    // The start is not cut short: the controller still reports one start, and the stop comes after
    // it.
    EXPECT_EQ(FStarted, 1);
    EXPECT_EQ(programTor.Controller().Status(), tor::TTorStatus::Idle);
    EXPECT_TRUE(WaitUntil([&] { return !programTor.Controller().Process().Running(); }));
}

namespace {

// Records what the controller hands its threads; the test answers for them.
class TRecordingWorker final : public tor::TTorWorker {
public:
    // Every worker the fixture's factory makes appends to the same list, so the order of tasks is
    // kept across workers. The list belongs to the fixture and must outlive them.
    explicit TRecordingWorker(std::vector<TTorTask>& aPosted) : FPosted(aPosted) {}
    // Accepts the task without running it, so the controller stays where it is until the test
    // calls Answer.
    bool Post(TTorTask aTask, uint32_t) override {
        FPosted.push_back(aTask);
        return true;
    }
    bool TryStopReading() override { return false; }

private:
    std::vector<TTorTask>& FPosted;
};

// Expected texts are looked up by number, so the comparisons hold whatever language the table
// currently gives.
QString Text(int32_t aNumber) {
    return GlobalTranslations().GetItem(aNumber);
}

// Progress is passed as text, as it stands in tor's status events. The WARNING key is left out
// entirely when there is no warning, instead of being present and empty.
tor::TTorStatusEvent Bootstrap(tor::TTorStatusSeverity aSeverity, const QString& aProgress,
                               const QString& aWarning = {}) {
    tor::TTorStatusEvent event;
    event.Severity = aSeverity;
    event.Values.insert(u"PROGRESS"_s, aProgress);
    if (!aWarning.isEmpty())
        event.Values.insert(u"WARNING"_s, aWarning);
    return event;
}

// The program's Tor client over a controller whose threads are recorded, as the main window
// core sees it through its view.
class ProgramTorViewTest : public ::testing::Test {
protected:
    // May be called repeatedly in one test. The new client is built before the assignment destroys
    // the old one, and both report into the same fixture fields, so a looping test resets the
    // fields it compares.
    void Make(bool aStartNow) {
        auto controller = std::make_unique<TTorController>(
            u"tor"_s, FFolder.path(),
            [this](tor::TCustomTorController&, bool) -> std::unique_ptr<tor::TTorWorker> {
                return std::make_unique<TRecordingWorker>(FPosted);
            });
        TProgramTorView view;
        view.Announce = [this](const QString& aTitle, const QString& aText) {
            FAnnounced.push_back(aTitle + u" | "_s + aText);
        };
        view.Changed = [this] { ++FChanged; };
        view.Settled = [this] { ++FSettled; };
        view.Closing = [this] { return FClosing; };
        // The settings callback returns a copy of FSettings as it is at the time of the call. A
        // change made later is therefore seen by the next SyncSettings without making a new
        // client.
        FTor = std::make_unique<TProgramTor>(
            std::move(controller), [this] { return FSettings; }, aStartNow, std::move(view));
    }
    TTorController& Controller() { return FTor->Controller(); }
    // Stands in for a worker thread's answer. Processing the events before returning lets a queued
    // answer take effect, so callers can check the state on the next line.
    void Answer(TTorAnswer aAnswer, TTorTask aTask, bool aResult) {
        Controller().PostAnswer(aAnswer, aTask, aResult);
        QCoreApplication::processEvents();
    }
    // Both threads ready and the event connection up.
    void Connect() {
        // The two ready answers differ only in their flag. Both are needed, and even then the
        // status stays Starting; it becomes Connected only after EventsUp and the answered
        // settings update.
        Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, true);
        Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, false);
        ASSERT_EQ(Controller().Status(), tor::TTorStatus::Starting);
        Answer(TTorAnswer::EventsUp, TTorTask::StartEvents, false);
        // Every tor that comes up gets the settings first.
        ASSERT_EQ(FPosted.back(), TTorTask::UpdateConfig);
        Answer(TTorAnswer::TaskDone, TTorTask::UpdateConfig, true);
        ASSERT_EQ(Controller().Status(), tor::TTorStatus::Connected);
        // Drops the tasks of the start-up, so that what a test finds here later was caused by its
        // own action.
        FPosted.clear();
    }

    QTemporaryDir FFolder;
    std::vector<TTorTask> FPosted;
    TTorControllerCfg FSettings;
    std::vector<QString> FAnnounced;
    int FChanged = 0;
    int FSettled = 0;
    bool FClosing = false;
    // Declared last and so destroyed first, while the task list and the counters its callbacks and
    // workers refer to still exist.
    std::unique_ptr<TProgramTor> FTor;
};

} // namespace

// What each of tor's answers makes of the state the tabs show, what the user is told and whether
// the start-up is let go, for a tor that was asked to start.
TEST_F(ProgramTorViewTest, EachAnswerOfAStartingTorMovesTheStateTheTabsShow) {
    using TSeverity = tor::TTorStatusSeverity;
    // One event and everything expected after it. Progress and Settled start at zero for each
    // case, so a zero means that the event left them alone.
    struct TCase {
        const char* Name;
        std::function<void(TTorController&)> Event;
        TTorState State;
        int32_t Progress;
        std::vector<QString> Announced;
        int Settled;
    };
    const QString failed = Text(1778) + u" | "_s + Text(1776);
    // Progress 45 keeps the state at Starting. 100 makes it Running and settles the start-up, and
    // 250 is capped to 100 with the same effect. A failure settles the start-up too, since nobody
    // should go on waiting for a tor that will not come.
    const std::vector<TCase> cases = {
        {"connection up",
         [](TTorController& c) { Q_EMIT c.ControllerStarted(); },
         TTorState::Starting,
         0,
         {},
         0},
        {"bootstrap part way",
         [](TTorController& c) { Q_EMIT c.BootstrapNotification(Bootstrap(TSeverity::Notice, u"45"_s)); },
         TTorState::Starting,
         45,
         {},
         0},
        {"bootstrap done",
         [](TTorController& c) { Q_EMIT c.BootstrapNotification(Bootstrap(TSeverity::Notice, u"100"_s)); },
         TTorState::Running,
         100,
         {},
         1},
        {"bootstrap beyond the end",
         [](TTorController& c) { Q_EMIT c.BootstrapNotification(Bootstrap(TSeverity::Notice, u"250"_s)); },
         TTorState::Running,
         100,
         {},
         1},
        {"bootstrap warning",
         [](TTorController& c) {
             // The progress of a warning is not taken over: 10 comes in and 0 is expected to
             // remain. Only the warning text is told.
             Q_EMIT c.BootstrapNotification(Bootstrap(TSeverity::Warning, u"10"_s, u"no route"_s));
         },
         TTorState::Starting,
         0,
         {Text(1772) + u" | no route"_s},
         0},
        {"start failed",
         [](TTorController& c) { Q_EMIT c.ControllerStopped(false); },
         TTorState::Failed,
         0,
         {failed},
         1},
        {"bootstrap timed out",
         [](TTorController& c) { Q_EMIT c.BootStrapTimeout(); },
         TTorState::Failed,
         0,
         {failed},
         1},
        {"tor ended after being up",
         [](TTorController& c) { Q_EMIT c.ControllerStopped(true); },
         TTorState::Stopped,
         0,
         {},
         0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FAnnounced.clear();
        FSettled = 0;
        FChanged = 0;
        Make(false);
        FTor->StartTor();
        ASSERT_EQ(FTor->State(), TTorState::Starting);
        // The signal is emitted directly, without the controller changing its own status, so only
        // the client's reaction is tested.
        c.Event(Controller());
        EXPECT_EQ(FTor->State(), c.State);
        EXPECT_EQ(FTor->BootstrapProgress(), c.Progress);
        EXPECT_EQ(FAnnounced, c.Announced);
        EXPECT_EQ(FSettled, c.Settled);
        // StartTor accounts for one change notice, and an event that moves the state or the
        // progress for at least one more. Part way at 45 the state is still Starting, yet two are
        // required because the progress moved. It is a lower bound, so extra notices are allowed.
        EXPECT_GE(FChanged, c.State == TTorState::Starting && c.Progress == 0 ? 1 : 2);
    }
}

TEST_F(ProgramTorViewTest, AStopTheUserAskedForIsNoFailure) {
    Make(true);
    EXPECT_EQ(FTor->State(), TTorState::Starting);
    FTor->ShutdownTor();
    EXPECT_EQ(FTor->State(), TTorState::Stopped);
    // The event connection, ended while tor was still starting, reports it had not been up.
    Q_EMIT Controller().ControllerStopped(false);
    // The same signal makes a starting tor Failed and is announced. After the shutdown it must
    // change nothing, and the late progress of 30 must not show either.
    Q_EMIT Controller().BootStrapTimeout();
    Q_EMIT Controller().BootstrapNotification(Bootstrap(tor::TTorStatusSeverity::Notice, u"30"_s));
    EXPECT_EQ(FTor->State(), TTorState::Stopped);
    EXPECT_EQ(FTor->BootstrapProgress(), 0);
    EXPECT_TRUE(FAnnounced.empty());
}

TEST_F(ProgramTorViewTest, NetworkNewsAndNewIdentitiesAreToldAndMarkTheConnection) {
    Make(false);
    FTor->StartTor();
    Q_EMIT Controller().NetworkLiveness(tor::TTorNetworkLiveness::Up);
    EXPECT_TRUE(FTor->TorConnected());
    Q_EMIT Controller().NetworkLiveness(tor::TTorNetworkLiveness::Down);
    EXPECT_FALSE(FTor->TorConnected());
    Q_EMIT Controller().IPChanged(true);
    Q_EMIT Controller().IPChanged(false);
    // Four announcements share one title and are compared in the order of the signals: network up,
    // network down, new identity succeeded, new identity failed.
    const QString title = Text(1772) + u" | "_s;
    EXPECT_EQ(FAnnounced, (std::vector<QString> {title + Text(1774), title + Text(1777), title + Text(1788),
                                                 title + Text(1789)}));
    // While the browser closes, tor's network news is kept to itself.
    FClosing = true;
    Q_EMIT Controller().NetworkLiveness(tor::TTorNetworkLiveness::Up);
    EXPECT_EQ(FAnnounced.size(), 4u);
    // The news is dropped as a whole, not just left unannounced: the Up signal does not mark the
    // connection either, so it stays as the earlier Down left it.
    EXPECT_FALSE(FTor->TorConnected());
}

// A changed upstream proxy, bridge or port list reaches a connected tor at once and a starting one
// as soon as it is up; the same settings send nothing.
TEST_F(ProgramTorViewTest, ChangedTorSettingsReachTheRunningTor) {
    struct TCase {
        const char* Name;
        std::function<void(TTorControllerCfg&)> Change;
        bool Sent;
    };
    // Each case changes a single field, so a field left out of the comparison of old and new
    // settings shows up as its own failing case.
    const std::vector<TCase> cases = {
        {"nothing changed", [](TTorControllerCfg&) {}, false},
        {"proxy host", [](TTorControllerCfg& c) { c.ProxyServer = u"proxy.example"_s; }, true},
        {"proxy port alone", [](TTorControllerCfg& c) { c.ProxyPort = 3128; }, true},
        {"proxy kind", [](TTorControllerCfg& c) { c.ProxyScheme = 2; }, true},
        {"proxy login", [](TTorControllerCfg& c) { c.ProxyUsername = u"me"_s; }, true},
        {"proxy password", [](TTorControllerCfg& c) { c.ProxyPassword = u"secret"_s; }, true},
        {"bridges", [](TTorControllerCfg& c) { c.Bridges = u"obfs4 192.0.2.1:443"_s; }, true},
        {"allowed ports", [](TTorControllerCfg& c) { c.AllowedPorts = u"80,443"_s; }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The settings go back to their defaults before connecting, because the update sent on
        // connecting makes them the ones in force. The change made afterwards is then the only
        // difference.
        FSettings = {};
        Make(true);
        ASSERT_NO_FATAL_FAILURE(Connect());
        c.Change(FSettings);
        FTor->SyncSettings();
        EXPECT_EQ(FPosted,
                  c.Sent ? std::vector<TTorTask> {TTorTask::UpdateConfig} : std::vector<TTorTask> {});
        // Holds for the unchanged case too: whether or not something was sent, the controller's
        // settings match the current ones.
        EXPECT_EQ(Controller().NetworkSettings().ProxyPort, FSettings.ProxyPort);
        EXPECT_EQ(Controller().NetworkSettings().Bridges, FSettings.Bridges);
    }

    // Changed while tor starts: sent right after the event connection is up.
    FSettings = {};
    Make(true);
    Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, true);
    Answer(TTorAnswer::ThreadReady, TTorTask::StartEvents, false);
    // Forgets what the start posted, so the emptiness check below proves that syncing a starting
    // tor sends nothing yet.
    FPosted.clear();
    FSettings.ProxyServer = u"proxy.example"_s;
    FTor->SyncSettings();
    EXPECT_TRUE(FPosted.empty());
    Answer(TTorAnswer::EventsUp, TTorTask::StartEvents, false);
    // Exactly one update: the one that every tor gets on coming up already carries the change, so
    // no second one follows for it.
    EXPECT_EQ(FPosted, std::vector<TTorTask> {TTorTask::UpdateConfig});
}

// Settings tor refuses are told with tor's own reason, or as a connection error when it gave
// none, and kept among the warnings; tor keeps what it had, so confirming them again sends them again.
TEST_F(ProgramTorViewTest, RefusedSettingsAreToldWithTorsReason) {
    const QString title = Text(1772) + u" | "_s;
    const QString refusal = u"Unacceptable option value: Bridge line did not parse. See logs for details."_s;
    struct TCase {
        const char* Name;
        QString Reason;
        QString Told;
    };
    const std::vector<TCase> cases = {
        {"tor's reason", refusal, title + refusal},
        {"no reason given", {}, title + Text(1775)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FSettings = {};
        FAnnounced.clear();
        Make(true);
        ASSERT_NO_FATAL_FAILURE(Connect());
        // No tor parses this line here. It only has to differ from the settings in force so that
        // an update is sent; the refusal is played by the test.
        FSettings.Bridges = u"192.0.2.1:99999"_s;
        FTor->SyncSettings();
        ASSERT_EQ(FPosted, std::vector<TTorTask> {TTorTask::UpdateConfig});
        // The reason has to be in place before the failing answer is delivered, because the
        // announcement is made while that answer is handled.
        Controller().SetRefusal(c.Reason);
        Answer(TTorAnswer::TaskDone, TTorTask::UpdateConfig, false);
        EXPECT_EQ(FAnnounced, std::vector<QString> {c.Told});
        EXPECT_EQ(FTor->WarningLines().contains(refusal), !c.Reason.isEmpty());

        // FSettings is unchanged since the refusal. That the update is posted again shows that the
        // refused settings were not remembered as the ones tor has.
        FPosted.clear();
        FTor->SyncSettings();
        EXPECT_EQ(FPosted, std::vector<TTorTask> {TTorTask::UpdateConfig})
            << "refused settings are not in force";
        // Clears the reason and lets the second attempt succeed. A third sync with the same
        // settings then posts nothing, and the count of announcements stays at one.
        Controller().SetRefusal({});
        Answer(TTorAnswer::TaskDone, TTorTask::UpdateConfig, true);
        FPosted.clear();
        FTor->SyncSettings();
        EXPECT_TRUE(FPosted.empty()) << "taken settings are not sent again";
        EXPECT_EQ(FAnnounced.size(), 1u);
    }
}

// A tor of the system on tor's default port changes nothing: the program's tor listens on the port
// its settings chose once, and the proxy the hub hands Chromium names that port.
TEST_F(ProgramTorTest, ItsOwnSocksPortBesideATorOnTheDefaultPortIsTheOneChromiumGoesThrough) {
    QTcpServer systemTor;
    // Either this test takes port 9050 itself, or it fails because the port is in use, and the
    // probe then confirms that somebody listens there. Both ways the default port is occupied.
    if (!systemTor.listen(QHostAddress::LocalHost, 9050)) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, 9050);
        ASSERT_TRUE(probe.waitForConnected(10000)) << "9050 is neither free nor listened on";
    }
    THubSettings settings;
    // Chooses the port and writes it into the settings, which is why the second call below returns
    // the same number and the settings count as modified.
    const int32_t port = EnsureTorSocksPort(settings);
    ASSERT_GT(port, 0);
    ASSERT_LE(port, 65535);
    EXPECT_NE(port, 9050);
    EXPECT_EQ(EnsureTorSocksPort(settings), port) << "the port is chosen once";
    EXPECT_EQ(settings.Values().Tor.SocksPort, port);
    EXPECT_TRUE(settings.ConfigModified()) << "the chosen port is saved with the settings";

    // The SOCKS port opens only with the network on; the one bridge, unreachable, keeps tor off it.
    WriteTorrc("UseBridges 1\nBridge 127.0.0.1:1\n");
    ASSERT_TRUE(settings.SetValue(u"TorBridges", TSettingValue(u"127.0.0.1:1\r\n"_s)));
    TProgramTor programTor(
        FData.path(), [&] { return settings.Values().Tor; }, true);
    Watch(programTor);
    // Set only by an accepted settings update. Waiting for it also leaves no update outstanding
    // whose answer Ask could take for its own.
    bool sent = false;
    QObject::connect(
        &programTor.Controller(), &TTorController::CommandAnswered,
        [&](TTorTask aTask, bool aResult) { sent = sent || (aTask == TTorTask::UpdateConfig && aResult); });
    ASSERT_TRUE(WaitUntil([&] { return FStarted == 1 || !FStopped.empty(); }));
    ASSERT_EQ(FStarted, 1);
    ASSERT_TRUE(WaitUntil([&] { return sent; }));
    // In a control reply "250-" marks a line with more to follow and "250 " the last one, so the
    // listener line is followed by the closing OK.
    EXPECT_EQ(Ask(programTor.Controller(), u"net/listeners/socks"_s, true),
              (QStringList {u"250-net/listeners/socks=\"127.0.0.1:%1\""_s.arg(port), u"250 OK"_s}));
    QTcpSocket socks;
    socks.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(socks.waitForConnected(10000));
    // The SOCKS5 greeting: version 5, one method offered, method 0 for no authentication. The
    // length is given because the data ends in a NUL byte, which would otherwise be taken as the
    // end of the string.
    socks.write(QByteArray("\x05\x01\x00", 3));
    // A closed connection ends the wait as well; the comparison below then fails on the missing
    // bytes. The expected answer 05 00 means version 5 with no authentication chosen.
    ASSERT_TRUE(WaitUntil(
        [&] { return socks.bytesAvailable() >= 2 || socks.state() != QAbstractSocket::ConnectedState; }));
    EXPECT_EQ(socks.readAll(), QByteArray("\x05\x00", 2)) << "tor's SOCKS5 answer";

    // Tor as Chromium's proxy: what the hub hands over names the program's tor.
    ASSERT_TRUE(settings.SetValue(u"CEFProxyType", TSettingValue(int32_t {100})));
    TCEFEngineConfigTarget chromium(nullptr, nullptr);
    settings.CopyCEFWebBrowserConfig(chromium, true);
    // The application proxy belongs to the whole process, so it is copied and reset before the
    // checks. Otherwise later sockets, also those of other tests, would go through this tor.
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    EXPECT_EQ(proxy.type(), QNetworkProxy::Socks5Proxy);
    EXPECT_EQ(proxy.hostName(), u"127.0.0.1"_s);
    EXPECT_EQ(proxy.port(), port);

    programTor.ShutdownTor();
    EXPECT_TRUE(WaitUntil([&] { return !programTor.Controller().Process().Running(); }));
}

// Bridges typed in the Chromium settings dialog reach the running tor when the user presses OK.
TEST_F(ProgramTorTest, BridgesConfirmedInTheSettingsDialogReachTheRunningTor) {
    TSettingsStoreHub hub;
    ASSERT_TRUE(hub.Start());
    THubSettings& settings = hub.Hub()->Settings();
    TProgramTor programTor(
        FData.path(), [&] { return settings.Values().Tor; }, true);
    Watch(programTor);
    ASSERT_TRUE(WaitUntil([&] { return FStarted == 1 || !FStopped.empty(); }));
    ASSERT_EQ(FStarted, 1);
    // The settings a tor gets when it comes up.
    ASSERT_TRUE(WaitUntil([&] { return !FUpdates.empty(); }));
    // A bare key without "=" is tor's reply for an option that is not set, so the bridges found
    // later can only come from the dialog.
    EXPECT_EQ(Ask(programTor.Controller(), u"Bridge"_s, false), QStringList {u"250 Bridge"_s});

    const QString bridge = u"192.0.2.2:9001 0123456789ABCDEF0123456789ABCDEF01234567"_s;
    {
        TCEFConfigDlg dialog(nullptr, true, -1);
        dialog.AfterConstruction();
        dialog.SetDownloadManager(hub.Hub());
        dialog.UpdateTranslation();
        dialog.show();
        // Two bridges, one per line, show that the text is split into separate values and not
        // handed to tor as a single one.
        dialog.BridgesMem->setPlainText(u"192.0.2.1:443\n"_s + bridge);
        dialog.OKBtnClick();
        ASSERT_FALSE(dialog.isVisible());
    }
    // What the program does after the dialog's OK.
    TProgramChromiumSettings program(*hub.Hub());
    program.ApplyChromiumSettings();
    ReleaseHubEngineSettings();
    // The first update belongs to the start-up and was waited for above; the second is the one
    // caused by the dialog.
    ASSERT_TRUE(WaitUntil([&] { return FUpdates.size() == 2; }));
    EXPECT_TRUE(FUpdates.back());
    // GETCONF gives one line for each value, in the order typed: "250-" before the first bridge
    // and "250 " before the last.
    EXPECT_EQ(Ask(programTor.Controller(), u"Bridge"_s, false),
              (QStringList {u"250-Bridge=192.0.2.1:443"_s, u"250 Bridge="_s + bridge}));
    EXPECT_EQ(Ask(programTor.Controller(), u"UseBridges"_s, false), QStringList {u"250 UseBridges=1"_s});

    programTor.ShutdownTor();
    EXPECT_TRUE(WaitUntil([&] { return !programTor.Controller().Process().Running(); }));
}

// A bridge line tor cannot parse (port 99999) is told with tor's reason; tor keeps the bridge it
// had, and the corrected line then reaches it.
TEST_F(ProgramTorTest, ABridgeLineTorRefusesIsToldAndTorKeepsItsBridges) {
    // Read through the callback by reference, so it is declared before the client and outlives it;
    // the same goes for the list of announcements.
    TTorControllerCfg cfg;
    std::vector<QString> announced;
    TProgramTorView view;
    view.Announce = [&](const QString& aTitle, const QString& aText) {
        announced.push_back(aTitle + u" | "_s + aText);
    };
    TProgramTor programTor(
        FData.path(), [&] { return cfg; }, true, std::move(view));
    Watch(programTor);
    ASSERT_TRUE(WaitUntil([&] { return FStarted == 1 || !FStopped.empty(); }));
    ASSERT_EQ(FStarted, 1);
    ASSERT_TRUE(WaitUntil([&] { return FUpdates.size() == 1; }));
    // Changes the bridges, syncs and waits for exactly one more answer, returning whether tor
    // accepted it. False can also mean that no answer came, so the refusal below is confirmed by
    // the announced reason as well.
    const auto sync = [&](const QString& aBridges) {
        const size_t before = FUpdates.size();
        cfg.Bridges = aBridges;
        programTor.SyncSettings();
        return WaitUntil([&] { return FUpdates.size() == before + 1; }) && FUpdates.back();
    };

    ASSERT_TRUE(sync(u"192.0.2.1:443"_s));
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(sync(u"192.0.2.1:99999"_s));
    const QString reason = u"Unacceptable option value: Bridge line did not parse. See logs for details."_s;
    EXPECT_EQ(announced, std::vector<QString> {GlobalTranslations().GetItem(1772) + u" | "_s + reason});
    EXPECT_TRUE(programTor.WarningLines().contains(reason));
    // Asks tor itself, not the controller's copy: the refused line has replaced nothing, and the
    // bridge from the first sync is still set.
    EXPECT_EQ(Ask(programTor.Controller(), u"Bridge"_s, false), QStringList {u"250 Bridge=192.0.2.1:443"_s});

    EXPECT_TRUE(sync(u"192.0.2.1:9001"_s));
    EXPECT_EQ(Ask(programTor.Controller(), u"Bridge"_s, false), QStringList {u"250 Bridge=192.0.2.1:9001"_s});
    // Still only the refusal: the accepted correction adds no announcement.
    EXPECT_EQ(announced.size(), 1u);

    programTor.ShutdownTor();
    EXPECT_TRUE(WaitUntil([&] { return !programTor.Controller().Process().Running(); }));
}
