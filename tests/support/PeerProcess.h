#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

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
    QProcess FServer;
    QMap<QString, int> FPorts;
};

// The system's program of that name, or else the first one on the search path.
[[nodiscard]] QString FindProgram(const QString& aName);
