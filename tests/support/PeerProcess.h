#pragma once

#include <optional>

#include <sys/types.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

// A loopback peer script of the tests run with python3. The script prints one line,
// "READY name=port ...", once it listens, and ends when its standard input closes, which the
// destructor does.
class TPeerProcess {
public:
    TPeerProcess() = default;
    ~TPeerProcess();
    TPeerProcess(const TPeerProcess&) = delete;
    TPeerProcess& operator=(const TPeerProcess&) = delete;

    // Starts aScript with aArguments and waits for its ready line. Empty when the peer runs;
    // otherwise what went wrong.
    [[nodiscard]] QString Start(const QString& aScript, const QStringList& aArguments = {});
    // A port the ready line named; 0 when it named none of that name.
    [[nodiscard]] int Port(const QString& aName) const { return FPorts.value(aName); }

private:
    // The peer's first line once it is complete.
    [[nodiscard]] std::optional<QByteArray> ReadyLine() const;
    // True once the peer has ended (and is reaped).
    [[nodiscard]] bool Ended();

    pid_t FPid = -1;
    // The write end of the peer's standard input.
    int FInput = -1;
    // The peer's standard output: a file rather than a pipe, so that nothing it or its own
    // children print later can ever block them.
    QTemporaryFile FOutput;
    QMap<QString, int> FPorts;
};

// The system's program of that name, or else the first one on the search path.
[[nodiscard]] QString FindProgram(const QString& aName);
