#pragma once

#include <cstdint>

// The life of an announcer pop-up: it fades in by steps of 150 ms, stays fully opaque for 1000 ms and
// fades out by steps of 150 ms, then closes. The pop-up's timer carries the state it was started for,
// and a timer message for a state that has passed is ignored. User-interface thread only.
class TAnnouncerFade {
public:
    enum class TState : uint32_t { NotStarted = 0, FadingIn = 2, Holding = 3, FadingOut = 4 };

    // What the pop-up does with its timer after a step.
    struct TTimerAction {
        enum class TKind {
            // Nothing changes: a stale message, or a tick of the fade-out.
            None,
            // One message after IntervalMs carrying Value.
            Pulse,
            // A message every IntervalMs carrying Value.
            Ticking,
            // The pop-up closes; its timer stops.
            Close,
        };
        TKind Kind = TKind::None;
        uint32_t IntervalMs = 0;
        uint32_t Value = 0;
    };

    static constexpr uint32_t StepMs = 150;
    static constexpr uint32_t HoldMs = 1000;
    static constexpr uint8_t AlphaStep = 30;
    // 2 × 150 × ceil(255 / 30) + 1000.
    static constexpr uint32_t LifeExpectancyMs = 2 * StepMs * ((255 + AlphaStep - 1) / AlphaStep) + HoldMs;

    explicit TAnnouncerFade(uint8_t aStartAlpha = 0) : FAlpha(aStartAlpha) {}

    // Shown: fading in, with the first pulse.
    [[nodiscard]] TTimerAction Start();
    // A timer message carrying aValue.
    [[nodiscard]] TTimerAction Step(uint32_t aValue);

    [[nodiscard]] TState State() const { return FState; }
    [[nodiscard]] uint8_t Alpha() const { return FAlpha; }

private:
    TState FState = TState::NotStarted;
    uint8_t FAlpha;
};
