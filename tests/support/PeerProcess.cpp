#include "support/PeerProcess.h"

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// Only keeps a broken peer from hanging a test; a working one is ready long before.
constexpr int StartLimitMs = 60000;
constexpr int StopLimitMs = 10000;

} // namespace

QString FindProgram(const QString& aName) {
    // The system's interpreter first: a per-user one may depend on the real home folder.
    const QString system = QStringLiteral("/usr/bin/") + aName;
    return QFileInfo(system).isExecutable() ? system : QStandardPaths::findExecutable(aName);
}

TPeerProcess::~TPeerProcess() {
    if (FServer.state() == QProcess::NotRunning)
        return;
    FServer.closeWriteChannel();
    if (!FServer.waitForFinished(StopLimitMs)) {
        FServer.kill();
        static_cast<void>(FServer.waitForFinished(StopLimitMs));
    }
}

QString TPeerProcess::Start(const QString& aScript, const QStringList& aArguments) {
    FServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The peers import a sibling module; no bytecode cache is to be left beside them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
    FServer.setProcessEnvironment(environment);
    // Any modifier makes QProcess fork rather than share this process's memory with the child
    // until its exec (vfork style): the child's calls would otherwise change the thread
    // sanitizer's state of the starting thread, which then stops seeing its locks.
    FServer.setChildProcessModifier([] {});
    FServer.start(FindProgram(QStringLiteral("python3")), QStringList {aScript} + aArguments);
    if (!FServer.waitForStarted(StartLimitMs))
        return QStringLiteral("python3 did not start: ") + FServer.errorString();
    while (!FServer.canReadLine())
        if (!FServer.waitForReadyRead(StartLimitMs))
            return QStringLiteral("the peer printed no ready line");
    const QByteArray line = FServer.readLine().trimmed();
    if (!line.startsWith("READY "))
        return QStringLiteral("unexpected first line: ") + QString::fromUtf8(line);
    for (const QByteArray& pair : line.mid(6).split(' ')) {
        const QList<QByteArray> parts = pair.split('=');
        if (parts.size() == 2)
            FPorts.insert(QString::fromUtf8(parts[0]), parts[1].toInt());
    }
    return {};
}
