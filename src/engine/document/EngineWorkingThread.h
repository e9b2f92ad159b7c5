#pragma once

#include <atomic>
#include <cstdint>

#include <QString>

#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"

// What the engine thread runs: the document's start (false: the thread ends at once), its
// handler for each message, and its end.
class TEngineThreadClient {
public:
    virtual ~TEngineThreadClient() = default;
    [[nodiscard]] virtual bool EngineThreadStarted() = 0;
    virtual void HandleEngineMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) = 0;
    virtual void EngineThreadEnding() = 0;

protected:
    TEngineThreadClient() = default;
};

// A document's engine thread: its message loop runs every pipeline step, one per message, until
// WM_QUIT arrives or the thread is terminated.
class TEngineWorkingThread final : public TBaseThread {
public:
    static constexpr int32_t StatusIdle = 0;
    static constexpr int32_t StatusInitializing = 1;

    explicit TEngineWorkingThread(TEngineThreadClient& aClient);
    ~TEngineWorkingThread() override;

    [[nodiscard]] int32_t Status() const { return FStatus.load(); }
    // "Doc Engine (id) - Status: 'IDLE'".
    [[nodiscard]] QString ThreadInfo() const;
    // Posts WM_QUIT, terminates and waits for the thread.
    void Stop();

protected:
    void Execute() override;

private:
    TEngineThreadClient& FClient;
    std::atomic<int32_t> FStatus = StatusInitializing;
};
