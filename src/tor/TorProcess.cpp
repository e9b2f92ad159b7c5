/*
 * Starts tor as a child process, finds its control port and ends it again. Start makes the private
 * folder, the password and the torrc, then spawns tor; WaitForControlPort afterwards polls for the
 * file in which tor writes the port it chose. FLock guards the process id, the password and the
 * SOCKS port, so these methods may be called from different threads. RunningLocked is the shared
 * test for a live child and also collects one that has exited.
 */
#include "tor/TorProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>

#include "tor/TorControlPassword.h"
#include "tor/TorLog.h"
#include "tor/Torrc.h"

extern char** environ;

namespace tor {

namespace {

// The environment tor is started with: the process's own as the program started. Other threads
// (Chromium's among them) change the process's environment while the program runs, and a spawn
// that reads it meanwhile follows freed memory ("Bad address"). Taken while the program is still
// one thread, before main.
const std::vector<QByteArray> StartEnvironment = [] {
    std::vector<QByteArray> entries;
    // The QByteArray constructor copies the text, so later changes to the process's environment do
    // not reach these entries.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}();

} // namespace

TTorProcess::TTorProcess(QString aProgram, QString aFolder)
    : FProgram(std::move(aProgram)), FFolder(std::move(aFolder)) {}

TTorProcess::~TTorProcess() {
    // Blocks until the child has exited, as Kill waits for it.
    Kill();
}

QString TTorProcess::TorrcPath() const {
    return FFolder + QStringLiteral("/torrc");
}
QString TTorProcess::PortFilePath() const {
    return FFolder + QStringLiteral("/control-port");
}
QString TTorProcess::PasswordPath() const {
    return FFolder + QStringLiteral("/control-password");
}
QString TTorProcess::DataDirectory() const {
    return FFolder + QStringLiteral("/data");
}

// Read when Start writes the torrc, so a tor that is already running keeps its earlier port.
void TTorProcess::SetSocksPort(uint16_t aPort) {
    std::lock_guard lock(FLock);
    FSocksPort = aPort;
}

uint16_t TTorProcess::SocksPort() const {
    std::lock_guard lock(FLock);
    return FSocksPort;
}

// Returns true without touching anything when tor already runs. Otherwise a failing step ends the
// start before FPid is set, so Running stays false. True means that the process was spawned, not
// that its control port is open yet.
bool TTorProcess::Start() {
    std::lock_guard lock(FLock);
    if (RunningLocked())
        return true;
    const QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!QDir().mkpath(DataDirectory()) || !QFile::setPermissions(FFolder, ownerOnly) ||
        !QFile::setPermissions(DataDirectory(), ownerOnly)) {
        qCWarning(lcTor).noquote() << "tor's folder" << FFolder << "could not be made private";
        return false;
    }
    const std::optional<QString> password = LoadOrCreateTorPassword(PasswordPath());
    if (!password) {
        qCWarning(lcTor).noquote() << "tor's control password could not be kept in" << PasswordPath();
        return false;
    }
    if (!PrepareTorrcFile(TorrcPath(), ForcedTorrcLines(DataDirectory(), PortFilePath(),
                                                        HashTorPassword(*password), FSocksPort))) {
        qCWarning(lcTor).noquote() << "tor's configuration could not be written to" << TorrcPath();
        return false;
    }
    // A port file left by an earlier run would make WaitForControlPort return a port that the new
    // tor does not listen on.
    QFile::remove(PortFilePath());
    FPassword = *password;

    // argv below holds pointers into these arrays, so they have to live until the spawn returns.
    const std::vector<QByteArray> args {QFile::encodeName(FProgram),
                                        "--quiet",
                                        "-f",
                                        QFile::encodeName(TorrcPath()),
                                        "__OwningControllerProcess",
                                        QByteArray::number(::getpid())};
    std::vector<char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& entry : StartEnvironment)
        envp.push_back(const_cast<char*>(entry.constData()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself instead of setting errno. It searches PATH when
    // the program's name holds no slash.
    if (const int error = ::posix_spawnp(&pid, argv.front(), nullptr, nullptr, argv.data(), envp.data());
        error != 0) {
        qCWarning(lcTor).noquote() << "tor could not be run from" << FProgram << ":" << ::strerror(error);
        return false;
    }
    FPid = pid;
    return true;
}

// Looks every 50 ms until aTimeoutMs has passed, and gives up early when tor has exited. The lock
// is held for the liveness check alone, so Kill can get in between two looks. A timeout of 0
// returns nothing without looking.
std::optional<uint16_t> TTorProcess::WaitForControlPort(int aTimeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(aTimeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        {
            std::lock_guard lock(FLock);
            if (!RunningLocked())
                return std::nullopt;
        }
        QFile file(PortFilePath());
        if (file.open(QIODevice::ReadOnly)) {
            // "PORT=127.0.0.1:40123"; only a loopback address is taken.
            const QByteArray line = file.readLine().trimmed();
            if (line.startsWith("PORT=127.0.0.1:")) {
                bool ok = false;
                const uint port = line.mid(15).toUInt(&ok);
                if (ok && port > 0 && port < 65536)
                    return static_cast<uint16_t>(port);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

QString TTorProcess::Password() const {
    std::lock_guard lock(FLock);
    return FPassword;
}

bool TTorProcess::Running() {
    std::lock_guard lock(FLock);
    return RunningLocked();
}

// To be called with FLock held. waitpid gives 0 while the child runs; its id, or -1 on an error,
// counts as gone. Once the child is collected the system may give its id to another process, so
// FPid is reset before a later Kill could signal a stranger.
bool TTorProcess::RunningLocked() {
    if (FPid <= 0)
        return false;
    int status = 0;
    if (::waitpid(FPid, &status, WNOHANG) == 0)
        return true;
    FPid = -1;
    return false;
}

// Asks tor to end with SIGTERM and waits without a time limit, holding FLock, so other calls that
// need the lock wait too. False means that there was no running child to end.
bool TTorProcess::Kill() {
    std::lock_guard lock(FLock);
    if (!RunningLocked())
        return false;
    ::kill(FPid, SIGTERM);
    int status = 0;
    ::waitpid(FPid, &status, 0);
    FPid = -1;
    return true;
}

} // namespace tor
