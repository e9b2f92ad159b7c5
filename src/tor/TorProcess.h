#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <optional>

#include <QString>

namespace tor {

// The tor the program starts itself: a private folder (torrc, data, control port file, control
// password) under the program's data folder, a control port on loopback that tor picks and
// writes into its file, and this program as its owner, so tor ends with it. The program never
// talks to a tor it did not start.
class TTorProcess {
public:
    TTorProcess(QString aProgram, QString aFolder);
    ~TTorProcess();
    TTorProcess(const TTorProcess&) = delete;
    TTorProcess& operator=(const TTorProcess&) = delete;

    [[nodiscard]] QString TorrcPath() const;
    [[nodiscard]] QString PortFilePath() const;
    [[nodiscard]] QString PasswordPath() const;
    [[nodiscard]] QString DataDirectory() const;

    // The loopback SOCKS port the next start gives tor; 0 lets tor pick one.
    void SetSocksPort(uint16_t aPort);
    [[nodiscard]] uint16_t SocksPort() const;

    // Makes the folder, the password and the torrc, then starts tor; false when any step fails.
    [[nodiscard]] bool Start();
    // Waits (at most aTimeoutMs) for the control port tor writes once it listens; nothing when
    // tor ended or never wrote it.
    [[nodiscard]] std::optional<uint16_t> WaitForControlPort(int aTimeoutMs);
    // The control password of the install; empty before Start.
    [[nodiscard]] QString Password() const;
    [[nodiscard]] bool Running();
    // Ends the started tor; true when one was running.
    bool Kill();

private:
    [[nodiscard]] bool RunningLocked();

    QString FProgram;
    QString FFolder;
    mutable std::mutex FLock;
    pid_t FPid {-1};
    QString FPassword;
    uint16_t FSocksPort {0};
};

} // namespace tor
