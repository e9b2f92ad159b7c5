/*
 * Drives the controller against an installed tor whose torrc keeps the network disabled. Each test
 * writes that torrc in a temporary folder, asks for a pending start, and lets the event loop run
 * until the controller's signals have filled the local counters and answer lists. Commands then go
 * out one at a time, each waiting for its answer before the next. The replies, the saved torrc and
 * the log show what tor really received. Both tests end by halting tor and waiting for the stop
 * signal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "tor/TorController.h"

using namespace tor;
using namespace Qt::StringLiterals;

namespace {

// Runs the event loop until aDone holds; the guard only keeps a broken run from hanging.
bool WaitFor(const std::function<bool()>& aDone) {
    // Signals queued to this thread are delivered only while the loop runs, so a plain sleep would
    // never see the condition change. It is checked every 20 ms.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (aDone())
            loop.quit();
    });
    poll.start(20);
    // The loop is the context of this timer, so a guard still pending when the function returns
    // goes away with the loop.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // A condition that already holds skips the loop. It is evaluated once more at the end, so a
    // run ended by the guard returns false.
    if (!aDone())
        loop.exec();
    return aDone();
}

QString TorProgram() {
    // With folders given, only these are searched and not PATH; the result is empty when neither
    // has tor.
    return QStandardPaths::findExecutable(u"tor"_s, {u"/usr/sbin"_s, u"/usr/bin"_s});
}

} // namespace

// A real tor, started by the controller on loopback with its network off.
TEST(TorControllerRealTor, StartsAuthenticatesQueriesConfiguresSavesAndStops) {
    ASSERT_FALSE(TorProgram().isEmpty()) << "tor is installed by scripts/install-deps.sh";
    QTemporaryDir folder;
    const QString torFolder = folder.filePath(u"tor"_s);
    ASSERT_TRUE(QDir().mkpath(torFolder));
    {
        // The inner scope closes the file, so its text is on disk before tor is started and reads
        // it.
        QFile torrc(torFolder + u"/torrc"_s);
        ASSERT_TRUE(torrc.open(QIODevice::WriteOnly));
        torrc.write("DisableNetwork 1\nSocksPort 0\n# the user's own comment\n");
    }

    TTorController controller(TorProgram(), torFolder);
    std::vector<bool> stopped;
    std::vector<std::pair<TTorTask, bool>> answers;
    int started = 0;
    QObject::connect(&controller, &TTorController::ControllerStarted, [&] { ++started; });
    QObject::connect(&controller, &TTorController::ControllerStopped,
                     [&](bool aWasUp) { stopped.push_back(aWasUp); });
    QObject::connect(&controller, &TTorController::CommandAnswered,
                     [&](TTorTask aTask, bool aResult) { answers.emplace_back(aTask, aResult); });
    // Looks at the last answer and returns at once if there is one, so answers must be cleared
    // before each new command; otherwise an older answer would be taken for the new one.
    const auto answered = [&](TTorTask aTask) {
        return WaitFor([&] { return !answers.empty(); }) && answers.back().first == aTask &&
               answers.back().second;
    };

    // Set before AfterCreation, so the start happens by itself once the controller is ready for
    // it.
    controller.SetPendingStartTor(true);
    // The port list "80,443" is sent by UpdateConfig further down and has to appear in the saved
    // torrc as "*:80,*:443".
    controller.SetNetworkSettings({u"80,443"_s, QString(), QString(), 80, 0, QString(), QString()});
    controller.AfterCreation();
    // A stop also ends the wait, so a failed start is reported at once and not after the two
    // minutes of the guard.
    ASSERT_TRUE(WaitFor([&] { return started == 1 || !stopped.empty(); }));
    ASSERT_EQ(started, 1) << "the event connection did not come up";
    EXPECT_EQ(controller.Status(), TTorStatus::Connected);

    ASSERT_TRUE(controller.GetTorInfo({u"version"_s, u"net/listeners/control"_s}));
    ASSERT_TRUE(answered(TTorTask::GetInfo));
    const QStringList info = controller.CopyToReplies();
    // One line for each of the two keys, then the closing "250 OK".
    ASSERT_EQ(info.size(), 3);
    EXPECT_TRUE(info.at(0).startsWith(u"250-version="_s));
    EXPECT_TRUE(info.at(1).startsWith(u"250-net/listeners/control=\"127.0.0.1:"_s));
    EXPECT_EQ(info.at(2), u"250 OK"_s);

    answers.clear();
    ASSERT_TRUE(controller.SetTorConfig({u"MaxCircuitDirtiness=900"_s}));
    ASSERT_TRUE(answered(TTorTask::SetConf));
    answers.clear();
    ASSERT_TRUE(controller.GetTorConfig({u"MaxCircuitDirtiness"_s}));
    ASSERT_TRUE(answered(TTorTask::GetConf));
    EXPECT_EQ(controller.CopyToReplies(), QStringList {u"250 MaxCircuitDirtiness=900"_s});

    // A value that would end the command and start another is refused before it is sent.
    answers.clear();
    // The call returns true because the command was taken on; the refusal comes later, as an
    // answer with a false result.
    ASSERT_TRUE(controller.SetTorConfig({u"MaxCircuitDirtiness=60\r\nSIGNAL HALT"_s}));
    WaitFor([&] { return !answers.empty(); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers.back().second);

    answers.clear();
    ASSERT_TRUE(controller.UpdateConfig());
    ASSERT_TRUE(answered(TTorTask::UpdateConfig));
    answers.clear();
    ASSERT_TRUE(controller.SaveTorConfig(true));
    ASSERT_TRUE(answered(TTorTask::SaveConf));
    QFile torrc(torFolder + u"/torrc"_s);
    ASSERT_TRUE(torrc.open(QIODevice::ReadOnly));
    const QByteArray saved = torrc.readAll();
    // Still 900, so the refused command with 60 in it changed nothing.
    EXPECT_TRUE(saved.contains("MaxCircuitDirtiness 900")) << saved.constData();
    EXPECT_TRUE(saved.contains("ReachableAddresses *:80,*:443")) << saved.constData();

    ASSERT_TRUE(controller.HaltTor());
    ASSERT_TRUE(WaitFor([&] { return !stopped.empty(); }));
    EXPECT_EQ(stopped, std::vector<bool> {true});
    EXPECT_EQ(controller.Status(), TTorStatus::Idle);
    EXPECT_TRUE(WaitFor([&] { return !controller.Process().Running(); }));

    QStringList log;
    controller.CopyLogEntries(log);
    // An empty password would fail this check too, since every string contains the empty one.
    EXPECT_FALSE(log.join(u"\n"_s).contains(controller.Process().Password()));
    EXPECT_TRUE(log.join(u"\n"_s).contains(u"AUTHENTICATE..."_s));
}

namespace {

// A controller on a real tor kept off the network, with the answers of its commands.
class TRealTor {
public:
    // The handlers hold this object's address, so it has to stay where it was made; the
    // controller, a QObject, cannot be copied anyway.
    explicit TRealTor(const QString& aFolder) : Controller(TorProgram(), aFolder) {
        QObject::connect(&Controller, &TTorController::ControllerStarted, [this] { ++Started; });
        QObject::connect(&Controller, &TTorController::ControllerStopped, [this](bool) { ++Stopped; });
        QObject::connect(&Controller, &TTorController::CommandAnswered,
                         [this](TTorTask aTask, bool aResult) { Answers.emplace_back(aTask, aResult); });
    }
    // The answer of the next command to end; nothing when none came.
    std::optional<std::pair<TTorTask, bool>> NextAnswer() {
        // Takes the oldest answer and removes it, so successive calls follow the order of the
        // commands and the list needs no clearing in between.
        if (!WaitFor([&] { return !Answers.empty(); }))
            return std::nullopt;
        const auto answer = Answers.front();
        Answers.erase(Answers.begin());
        return answer;
    }
    // The reply lines of GETCONF for aKey, once answered.
    QStringList Conf(const QString& aKey) {
        if (!Controller.GetTorConfig({aKey}))
            return {u"not asked"_s};
        const auto answer = NextAnswer();
        if (!answer || answer->first != TTorTask::GetConf || !answer->second)
            return {u"not answered"_s};
        return Controller.CopyToReplies();
    }

    TTorController Controller;
    int Started = 0;
    int Stopped = 0;
    std::vector<std::pair<TTorTask, bool>> Answers;
};

} // namespace

// The user's values reach tor each as one quoted value of one command: a quote, a line end or
// words of a command inside a value never make a command of their own.
TEST(TorControllerRealTor, UserValuesReachTorQuotedAndInjectNoCommand) {
    ASSERT_FALSE(TorProgram().isEmpty()) << "tor is installed by scripts/install-deps.sh";
    QTemporaryDir folder;
    const QString torFolder = folder.filePath(u"tor"_s);
    ASSERT_TRUE(QDir().mkpath(torFolder));
    {
        QFile torrc(torFolder + u"/torrc"_s);
        ASSERT_TRUE(torrc.open(QIODevice::WriteOnly));
        torrc.write("DisableNetwork 1\n");
    }
    TRealTor tor(torFolder);
    const QString bridge = u"192.0.2.2:9001 0123456789ABCDEF0123456789ABCDEF01234567"_s;
    // The bridges are two lines parted by CR LF, and the user name holds a quote followed by the
    // words of a command.
    tor.Controller.SetNetworkSettings(
        {{}, u"192.0.2.1:443\r\n"_s + bridge, u"127.0.0.1"_s, 1080, 2, u"me\" SIGNAL HALT"_s, u"pw"_s});
    tor.Controller.SetPendingStartTor(true);
    // Nothing is connected yet, so the request can only be remembered; its result is dropped, and
    // the answer awaited below shows that it was sent.
    static_cast<void>(tor.Controller.UpdateConfig());
    tor.Controller.AfterCreation();
    ASSERT_TRUE(WaitFor([&] { return tor.Started == 1 || tor.Stopped > 0; }));
    ASSERT_EQ(tor.Started, 1) << "the event connection did not come up";

    // Sent as soon as the event connection was up.
    const auto sent = tor.NextAnswer();
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, std::make_pair(TTorTask::UpdateConfig, true));
    // In a reply of several lines each but the last has "250-", and the last has "250 " with a
    // space.
    EXPECT_EQ(tor.Conf(u"Bridge"_s),
              (QStringList {u"250-Bridge=192.0.2.1:443"_s, u"250 Bridge="_s + bridge}));
    EXPECT_EQ(tor.Conf(u"Socks5ProxyUsername"_s),
              QStringList {u"250 Socks5ProxyUsername=me\" SIGNAL HALT"_s});

    struct TCase {
        const char* Name;
        QString Bridges;
    };
    // Values that must fail as a whole. In the second, the text after the line end is taken as a
    // bridge of its own, "SIGNAL HALT", which tor does not accept as one.
    const TCase refused[] = {
        {"a quote ends no value", u"192.0.2.3:443\" SIGNAL HALT"_s},
        {"a line end starts another bridge line, not a command", u"192.0.2.3:443\r\nSIGNAL HALT"_s},
        {"a lone carriage return is refused unsent", u"192.0.2.3:443\rSIGNAL HALT"_s},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Name);
        tor.Controller.SetNetworkSettings({{}, c.Bridges, {}, 80, 0, {}, {}});
        // True even for the value that is never sent: it says only that the command was taken on,
        // and the verdict is in the answer.
        ASSERT_TRUE(tor.Controller.UpdateConfig());
        const auto answer = tor.NextAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, std::make_pair(TTorTask::UpdateConfig, false));
        // Tor still answers, with the bridges it had.
        EXPECT_EQ(tor.Conf(u"Bridge"_s),
                  (QStringList {u"250-Bridge=192.0.2.1:443"_s, u"250 Bridge="_s + bridge}));
        // Had SIGNAL HALT been run as a command, tor would be ending and the query above would
        // have failed.
        EXPECT_TRUE(tor.Controller.Process().Running());
        EXPECT_EQ(tor.Stopped, 0);
    }

    ASSERT_TRUE(tor.Controller.HaltTor());
    ASSERT_TRUE(WaitFor([&] { return tor.Stopped > 0; }));
}
