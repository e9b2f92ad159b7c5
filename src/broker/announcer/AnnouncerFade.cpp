/*
 * Runs the fade as a state machine: each timer message goes to Step, whose answer tells the caller
 * what to do with its timer next. Until Start has run, Step changes nothing.
 */
#include "broker/announcer/AnnouncerFade.h"

TAnnouncerFade::TTimerAction TAnnouncerFade::Start() {
    FState = TState::FadingIn;
    return {TTimerAction::TKind::Pulse, StepMs, static_cast<uint32_t>(TState::FadingIn)};
}

TAnnouncerFade::TTimerAction TAnnouncerFade::Step(uint32_t aValue) {
    if (aValue != static_cast<uint32_t>(FState))
        return {};
    switch (FState) {
    case TState::FadingIn:
        if (FAlpha == 255) {
            FState = TState::Holding;
            return {TTimerAction::TKind::Pulse, HoldMs, static_cast<uint32_t>(TState::Holding)};
        }
        // 30 does not divide 255, so the last step is cut short: from 0, the eighth gives 240 and
        // the ninth 255.
        FAlpha = FAlpha > 255 - AlphaStep ? 255 : static_cast<uint8_t>(FAlpha + AlphaStep);
        return {TTimerAction::TKind::Pulse, StepMs, static_cast<uint32_t>(TState::FadingIn)};
    case TState::Holding:
        FState = TState::FadingOut;
        // A ticking timer repeats by itself, so the fade-out steps answer None where the fade-in
        // asks for a new pulse.
        return {TTimerAction::TKind::Ticking, StepMs, static_cast<uint32_t>(TState::FadingOut)};
    case TState::FadingOut:
        if (FAlpha == 0)
            return {TTimerAction::TKind::Close, 0, 0};
        FAlpha = FAlpha <= AlphaStep ? 0 : static_cast<uint8_t>(FAlpha - AlphaStep);
        return {};
    case TState::NotStarted:
        break;
    }
    return {};
}
