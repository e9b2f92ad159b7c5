#include "support/PeerProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Only keep a broken peer from hanging a test; a working one is ready or gone long before.
constexpr auto StartLimit = 60s;
constexpr auto StopLimit = 10s;
constexpr auto PollStep = 10ms;

// This process's environment with NAME=VALUE set.
std::vector<std::string> EnvironmentWith(const std::string& aName, const std::string& aValue) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, aName.c_str(), aName.size()) != 0 || (*entry)[aName.size()] != '=')
            result.emplace_back(*entry);
    }
    result.push_back(aName + "=" + aValue);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& aStrings) {
    std::vector<char*> result;
    for (std::string& text : aStrings)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// Closes a file descriptor when it leaves scope unless released.
struct TFileDescriptor {
    int Value = -1;
    ~TFileDescriptor() {
        if (Value >= 0)
            ::close(Value);
    }
    int Release() { return std::exchange(Value, -1); }
};

} // namespace

QString FindProgram(const QString& aName) {
    // The system's interpreter first: a per-user one may depend on the real home folder.
    const QString system = QStringLiteral("/usr/bin/") + aName;
    return QFileInfo(system).isExecutable() ? system : QStandardPaths::findExecutable(aName);
}

TPeerProcess::~TPeerProcess() {
    if (FInput >= 0)
        ::close(FInput);
    if (FPid <= 0)
        return;
    const auto limit = std::chrono::steady_clock::now() + StopLimit;
    while (!Ended() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(PollStep);
    if (!Ended()) {
        ::kill(FPid, SIGKILL);
        int status = 0;
        while (::waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool TPeerProcess::Ended() {
    if (FPid <= 0)
        return true;
    int status = 0;
    const pid_t reaped = ::waitpid(FPid, &status, WNOHANG);
    if (reaped == 0)
        return false;
    FPid = -1;
    return true;
}

std::optional<QByteArray> TPeerProcess::ReadyLine() const {
    QByteArray text;
    char chunk[512];
    for (;;) {
        const ssize_t got = ::pread(FOutput.handle(), chunk, sizeof chunk, text.size());
        if (got <= 0)
            break;
        text.append(chunk, got);
        if (text.contains('\n'))
            break;
    }
    const qsizetype end = text.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    return text.left(end).trimmed();
}

// The peer is started by posix_spawn rather than QProcess: QProcess starts its child sharing this
// process's memory until the exec (vfork style), and the child's calls on the way, which go
// through the thread sanitizer's hooks, then change the sanitizer's record of the starting thread,
// which afterwards stops seeing the locks that thread takes. The C library's spawn makes no such
// calls in its child.
QString TPeerProcess::Start(const QString& aScript, const QStringList& aArguments) {
    if (!FOutput.open())
        return QStringLiteral("no file for the peer's output");
    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe for the peer's input");
    TFileDescriptor readEnd {input[0]};
    TFileDescriptor writeEnd {input[1]};

    std::vector<std::string> arguments {FindProgram(QStringLiteral("python3")).toStdString(),
                                        aScript.toStdString()};
    for (const QString& argument : aArguments)
        arguments.push_back(argument.toStdString());
    // The peers import a sibling module; no bytecode cache is to be left beside them.
    std::vector<std::string> environment = EnvironmentWith("PYTHONDONTWRITEBYTECODE", "1");
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, readEnd.Value, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, FOutput.handle(), STDOUT_FILENO);
    const int failed = ::posix_spawn(&FPid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        FPid = -1;
        return QStringLiteral("python3 did not start: ") + QString::fromLocal8Bit(std::strerror(failed));
    }
    FInput = writeEnd.Release();

    std::optional<QByteArray> ready;
    const auto limit = std::chrono::steady_clock::now() + StartLimit;
    for (;;) {
        // Asked before the output is read, so that a line printed just before the end still counts.
        const bool ended = Ended();
        if ((ready = ReadyLine()))
            break;
        if (ended || std::chrono::steady_clock::now() >= limit)
            return QStringLiteral("the peer printed no ready line");
        std::this_thread::sleep_for(PollStep);
    }
    const QByteArray& line = *ready;
    if (!line.startsWith("READY "))
        return QStringLiteral("unexpected first line: ") + QString::fromUtf8(line);
    for (const QByteArray& pair : line.mid(6).split(' ')) {
        const QList<QByteArray> parts = pair.split('=');
        if (parts.size() == 2)
            FPorts.insert(QString::fromUtf8(parts[0]), parts[1].toInt());
    }
    return {};
}
