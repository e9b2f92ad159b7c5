#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/EventThread.h"

// A document's four timers, all posting to its engine thread: the main timer (resource ticking and
// the pulse after parsing), the meta-refresh timer, the caret timer and the held-button timer. They
// live as long as the engine thread's loop: made when it starts, stopped after it ends.
class TDocumentTimers {
public:
    static constexpr uint32_t MinInterval = 50;
    static constexpr uint32_t MaxInterval = 2000;
    // The caret's blink period; the held-button timer runs eight times as fast.
    static constexpr uint32_t CaretBlinkMs = 530;
    // The bits of FInitializedThreads, by timer.
    static constexpr uint32_t MainBit = 1;
    static constexpr uint32_t RefreshBit = 2;
    static constexpr uint32_t CaretBit = 4;
    static constexpr uint32_t HeldButtonBit = 16;
    static constexpr uint32_t AllBits = MainBit | RefreshBit | CaretBit | HeldButtonBit;

    TDocumentTimers() = default;
    ~TDocumentTimers();
    TDocumentTimers(const TDocumentTimers&) = delete;
    TDocumentTimers& operator=(const TDocumentTimers&) = delete;

    // Makes and starts the four timers, each posting to aEngineThreadID.
    void Create(uint32_t aEngineThreadID, uint32_t aInterval, uint32_t aCaretBlinkMs);
    // Terminates, stops and waits for each timer, then frees it.
    void Destroy();
    [[nodiscard]] bool Exists() const { return FMain != nullptr; }

    // A timer's ready message: sets its bit; true once all four reported.
    [[nodiscard]] bool CheckTimerThread(uint32_t aThreadID);
    [[nodiscard]] bool AllReady() const { return FInitialized == AllBits; }

    // Only values from MinInterval to MaxInterval, and only while the main timer exists.
    [[nodiscard]] bool SetTimerInterval(uint32_t aValue);
    void StartPulse(uint32_t aDelayMs);
    void StartTicking(uint32_t aIntervalMs);
    void StopTimer();
    // Counts a tick when the main timer is idle; its tick count.
    [[nodiscard]] uint32_t DecisionTick();

    // The refresh timer reports once, aDelayMs from now.
    void StartRefresh(uint32_t aDelayMs);

    // The held-button timer, which ticks while the left button is held on a scroll bar or control.
    void StartHeldButton();
    void StopHeldButton();

    // The one animation timer of the document, made when its first animated image arrives and
    // ticking every aIntervalMs; stopped when no image animates any more.
    void StartAnimation(uint32_t aIntervalMs);
    void StopAnimation();
    [[nodiscard]] bool IsAnimationTimer(uint32_t aThreadID) const;

private:
    std::unique_ptr<TEventThread> FMain;
    std::unique_ptr<TEventThread> FRefresh;
    std::unique_ptr<TEventThread> FCaret;
    std::unique_ptr<TEventThread> FHeldButton;
    std::unique_ptr<TEventThread> FAnimation;
    uint32_t FEngineThreadID = 0;
    uint32_t FInitialized = 0;
};
