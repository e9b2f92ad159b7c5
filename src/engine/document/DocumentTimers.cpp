/*
 * Runs a document's timers as threads that post to its engine thread. Creation starts four of
 * them, the animation timer is added on first use, and destruction ends whichever exist. Ready
 * reports are gathered as bits until all four have arrived. The main and refresh timers get their
 * interval before their mode is started, and calls for a missing timer do nothing.
 */
#include "engine/document/DocumentTimers.h"

#include "platform/base/Messages.h"
#include "platform/base/Thread.h"

namespace {

// Target, interval and priority are set before Start, so the new thread has them from its first
// step.
std::unique_ptr<TEventThread> MakeTimer(uint32_t aEngineThreadID, uint32_t aInterval,
                                        plat::TThreadPriority aPriority) {
    auto timer = std::make_unique<TEventThread>();
    timer->SetDstThreadID(aEngineThreadID);
    timer->SetInterval(aInterval);
    timer->SetPriority(aPriority);
    timer->Start();
    return timer;
}

// The order matters: the terminate flag is set and the timer stopped before WM_QUIT is posted to
// end a message wait, and the object is freed only after its thread has ended. A null timer is
// passed over, so Destroy may run twice, as when the destructor follows an explicit call.
void StopAndFree(std::unique_ptr<TEventThread>& aTimer) {
    if (aTimer == nullptr)
        return;
    aTimer->Terminate();
    aTimer->StopTimer();
    static_cast<void>(plat::PostThreadMessage(aTimer->ThreadID(), plat::WM_QUIT, 0, 0));
    static_cast<void>(aTimer->WaitFor());
    aTimer.reset();
}

} // namespace

TDocumentTimers::~TDocumentTimers() {
    Destroy();
}

void TDocumentTimers::Create(uint32_t aEngineThreadID, uint32_t aInterval, uint32_t aCaretBlinkMs) {
    // Cleared before any thread starts, so bits of earlier timers can't count for the new ones.
    FInitialized = 0;
    FEngineThreadID = aEngineThreadID;
    FMain = MakeTimer(aEngineThreadID, aInterval, plat::TThreadPriority::tpHigher);
    FRefresh = MakeTimer(aEngineThreadID, aInterval, plat::TThreadPriority::tpHigher);
    FCaret = MakeTimer(aEngineThreadID, aCaretBlinkMs, plat::TThreadPriority::tpLower);
    // Integer division: a blink of 530 ms gives 66 ms here.
    FHeldButton = MakeTimer(aEngineThreadID, aCaretBlinkMs / 8, plat::TThreadPriority::tpLower);
}

void TDocumentTimers::Destroy() {
    StopAndFree(FMain);
    StopAndFree(FRefresh);
    StopAndFree(FCaret);
    StopAndFree(FHeldButton);
    StopAndFree(FAnimation);
    FInitialized = 0;
}

// The animation timer is not in the table, so its report sets no bit. With main, refresh and caret
// reported the bits make 7, and the held button brings them to 23, which is AllBits. A repeated
// report changes nothing.
bool TDocumentTimers::CheckTimerThread(uint32_t aThreadID) {
    const std::array<std::pair<TEventThread*, uint32_t>, 4> timers {{
        {FMain.get(), MainBit},
        {FRefresh.get(), RefreshBit},
        {FCaret.get(), CaretBit},
        {FHeldButton.get(), HeldButtonBit},
    }};
    for (const auto& [timer, bit] : timers)
        if (timer != nullptr && timer->ThreadID() == aThreadID)
            FInitialized |= bit;
    return AllReady();
}

bool TDocumentTimers::SetTimerInterval(uint32_t aValue) {
    // Both limits are accepted: 50 passes and 49 is refused. StartPulse and StartTicking don't
    // apply this range to their values.
    if (FMain == nullptr || aValue < MinInterval || aValue > MaxInterval)
        return false;
    FMain->SetInterval(aValue);
    return true;
}

void TDocumentTimers::StartPulse(uint32_t aDelayMs) {
    if (FMain == nullptr)
        return;
    FMain->SetInterval(aDelayMs);
    static_cast<void>(FMain->StartPulse());
}

void TDocumentTimers::StartTicking(uint32_t aIntervalMs) {
    if (FMain == nullptr)
        return;
    FMain->SetInterval(aIntervalMs);
    static_cast<void>(FMain->StartTicking());
}

void TDocumentTimers::StartRefresh(uint32_t aDelayMs) {
    if (FRefresh == nullptr)
        return;
    FRefresh->SetInterval(aDelayMs);
    static_cast<void>(FRefresh->StartRefreshing());
}

void TDocumentTimers::StopTimer() {
    if (FMain != nullptr)
        FMain->StopTimer();
}

uint32_t TDocumentTimers::DecisionTick() {
    if (FMain == nullptr)
        return 0;
    // Counting comes before reading, so the answer already includes the tick added for an idle
    // timer.
    static_cast<void>(FMain->IncTickCountIfIdle());
    return FMain->TickCount();
}

void TDocumentTimers::StartAnimation(uint32_t aIntervalMs) {
    // The main timer stands for Create having run, which is what sets the engine thread id used
    // below.
    if (FMain == nullptr)
        return;
    if (FAnimation == nullptr) {
        // Ticking starts by itself once the timer's thread is ready.
        FAnimation = std::make_unique<TEventThread>(TEventThread::TaskTicking);
        FAnimation->SetDstThreadID(FEngineThreadID);
        FAnimation->SetInterval(aIntervalMs);
        FAnimation->SetPriority(plat::TThreadPriority::tpLower);
        FAnimation->Start();
        return;
    }
    // An animation timer that is not idle keeps its present interval; the new one is taken only on
    // a restart.
    if (FAnimation->Status() == TEventThread::StatusIdle) {
        FAnimation->SetInterval(aIntervalMs);
        static_cast<void>(FAnimation->StartTicking());
    }
}

void TDocumentTimers::StopAnimation() {
    if (FAnimation != nullptr)
        FAnimation->StopTimer();
}

bool TDocumentTimers::IsAnimationTimer(uint32_t aThreadID) const {
    return FAnimation != nullptr && aThreadID != 0 && FAnimation->ThreadID() == aThreadID;
}

void TDocumentTimers::StartHeldButton() {
    if (FHeldButton != nullptr && FHeldButton->Status() == TEventThread::StatusIdle)
        static_cast<void>(FHeldButton->StartHeldBtnTicking());
}

void TDocumentTimers::StopHeldButton() {
    if (FHeldButton != nullptr)
        FHeldButton->StopTimer();
}
