#include <gtest/gtest.h>

#include <functional>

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
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (aDone())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    if (!aDone())
        loop.exec();
    return aDone();
}

QString TorProgram() {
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
    const auto answered = [&](TTorTask aTask) {
        return WaitFor([&] { return !answers.empty(); }) && answers.back().first == aTask &&
               answers.back().second;
    };

    controller.SetPendingStartTor(true);
    controller.SetNetworkSettings({u"80,443"_s, QString(), QString(), 80, 0, QString(), QString()});
    controller.AfterCreation();
    ASSERT_TRUE(WaitFor([&] { return started == 1 || !stopped.empty(); }));
    ASSERT_EQ(started, 1) << "the event connection did not come up";
    EXPECT_EQ(controller.Status(), TTorStatus::Connected);

    ASSERT_TRUE(controller.GetTorInfo({u"version"_s, u"net/listeners/control"_s}));
    ASSERT_TRUE(answered(TTorTask::GetInfo));
    const QStringList info = controller.CopyToReplies();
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
    EXPECT_TRUE(saved.contains("MaxCircuitDirtiness 900")) << saved.constData();
    EXPECT_TRUE(saved.contains("ReachableAddresses *:80,*:443")) << saved.constData();

    ASSERT_TRUE(controller.HaltTor());
    ASSERT_TRUE(WaitFor([&] { return !stopped.empty(); }));
    EXPECT_EQ(stopped, std::vector<bool> {true});
    EXPECT_EQ(controller.Status(), TTorStatus::Idle);
    EXPECT_TRUE(WaitFor([&] { return !controller.Process().Running(); }));

    QStringList log;
    controller.CopyLogEntries(log);
    EXPECT_FALSE(log.join(u"\n"_s).contains(controller.Process().Password()));
    EXPECT_TRUE(log.join(u"\n"_s).contains(u"AUTHENTICATE..."_s));
}
