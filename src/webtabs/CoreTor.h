#pragma once

#include <cstdint>

#include <QStringList>

// What the main window shows of its Tor client.
enum class TTorState {
    Stopped,  // Tor is not the proxy, or it was stopped
    Starting, // tor is being started or joins the network; see BootstrapProgress
    Running,  // tor has joined the network
    Failed    // the last start failed or timed out
};

// The main window core's Tor client as the tabs reach it: choosing Tor as the proxy starts the
// program's own tor, choosing another proxy stops it, and the tabs' Tor icon and status text
// follow its state. The program registers its core's (TProgramTor). GUI thread.
class TCoreTor {
public:
    TCoreTor(const TCoreTor&) = delete;
    TCoreTor& operator=(const TCoreTor&) = delete;

    virtual void StartTor() = 0;
    virtual void ShutdownTor() = 0;
    // The user's Tor settings changed: tor gets those that differ from what it was given.
    virtual void SyncSettings() = 0;
    [[nodiscard]] virtual TTorState State() const = 0;
    // The last bootstrap percentage tor reported, 0 to 100.
    [[nodiscard]] virtual int32_t BootstrapProgress() const = 0;
    // Tor said the network is up and has not said otherwise since.
    [[nodiscard]] virtual bool TorConnected() const = 0;
    // Asks tor for new circuits, so that pages see another address; false when tor was not asked.
    [[nodiscard]] virtual bool ChangeIP() = 0;
    // What tor reported: its log lines, and its warnings alone.
    [[nodiscard]] virtual QStringList LogLines() const = 0;
    [[nodiscard]] virtual QStringList WarningLines() const = 0;

    // The program's Tor client, null for none; the owner clears it before it goes.
    static void SetProgramTor(TCoreTor* aTor);
    [[nodiscard]] static TCoreTor* ProgramTor();

protected:
    TCoreTor() = default;
    // Callers only borrow the program's client.
    virtual ~TCoreTor() = default;
};
