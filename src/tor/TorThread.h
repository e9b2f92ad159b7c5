#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "tor/CustomTorController.h"

namespace tor {

class TTorControlConnection;

// A control thread's face towards the controller: tasks are queued and run one at a time.
class TTorWorker {
public:
    virtual ~TTorWorker() = default;
    // False when the thread no longer takes tasks.
    [[nodiscard]] virtual bool Post(TTorTask aTask, uint32_t aArgument) = 0;
    // Asks the event connection being read to end; false when none is read or one was asked.
    [[nodiscard]] virtual bool TryStopReading() = 0;
};

// A control thread. The main one holds the event connection: it starts the program's tor, then
// authenticates, takes ownership, subscribes and reads events until tor or the controller ends
// it. The secondary one runs each command on a connection of its own.
class TTorThread final : public TTorWorker {
public:
    TTorThread(TCustomTorController& aController, bool aIsMain);
    ~TTorThread() override;
    TTorThread(const TTorThread&) = delete;
    TTorThread& operator=(const TTorThread&) = delete;

    [[nodiscard]] bool Post(TTorTask aTask, uint32_t aArgument) override;
    [[nodiscard]] bool TryStopReading() override;

private:
    struct TQueued {
        TTorTask Task;
        uint32_t Argument;
    };

    void Run();
    void RunTask(const TQueued& aTask);
    [[nodiscard]] bool EventConnection(uint32_t aMask);
    [[nodiscard]] bool OneShot(TTorTask aTask, uint32_t aArgument);
    [[nodiscard]] std::unique_ptr<TTorControlConnection> NewConnection();

    TCustomTorController& FController;
    const bool FIsMain;
    std::mutex FLock;
    std::condition_variable FWake;
    std::deque<TQueued> FQueue;
    bool FQuit {false};
    // The event connection being read, for TryStopReading; guarded by FLock.
    TTorControlConnection* FReading {nullptr};
    bool FStopAsked {false};
    std::thread FThread;
};

} // namespace tor
