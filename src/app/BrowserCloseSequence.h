#pragma once

#include <cstdint>

#include "core/CriticalSectionWrapper.h"

class TBrowserCloseSteps;

// The state of the background browser and of the close sequence.
enum class TBkgBrowserStatus {
    bsUninitialized,
    bsInitialized,
    bsLoaded,
    bsClosingTabs,
    bsFiltering,
    bsFlushing,
    bsClosing,
    bsDestroyed,
};

// Closing the main window in passes: the tabs first, then the close-time cookie policy, the flush
// of the cookie store (the browser is closed only once the store has every change, as the profile
// goes right after the close) and the background browser, then, once Chromium has reported the browser closed
// and its sub-processes have ended (or ten checks have passed), the last pass agrees. The status is guarded
// by a lock that Chromium's threads take too; it is never held while the user is asked.
//
// Unlike a sequence that only waits for the background browser, this one also ends when there is
// no browser to wait for (it never initialised, or the close came before it existed), and a
// declined exit confirmation leaves later close requests working.
class TBrowserCloseSequence {
public:
    static constexpr int32_t FirstPulseMs = 1000;
    static constexpr int32_t CheckPulseMs = 100;
    static constexpr uint32_t MaxProcessChecks = 10;
    // Sub-processes that may remain when the window closes.
    static constexpr int32_t RemainingChildProcesses = 2;

    explicit TBrowserCloseSequence(TBrowserCloseSteps& aSteps);

    // One pass; true only in the last.
    [[nodiscard]] bool CloseQuery(bool aMustClose);
    // A tab was added: an interrupted close is over.
    void ResetBrowserStatus();

    // From any thread: the background browser was created, finished its first load, has closed.
    void BrowserCreated();
    void BrowserLoaded();
    void BrowserClosed();
    // The cookie deletion or filtering visit has ended; the store is flushed now.
    void CookiesFiltered();
    // The cookie store has every change; the browser is closed now.
    void CookiesFlushed();
    // The core's timer pulse.
    void Pulse();

    [[nodiscard]] TBkgBrowserStatus Status();
    // The cookie filter value as the sequence applies it: a value outside 0 to 2, as a hand-edited
    // settings file may hold, is clamped.
    [[nodiscard]] static int32_t ClampedFilterValue(int32_t aValue);

private:
    // Runs under the status lock.
    void ApplyCookiePolicy();
    // Flushes the cookie store, then closes the browser when the flush reports its end.
    void FlushCookies();
    void DestroyBkgBrowser();

    TBrowserCloseSteps& FSteps;
    TCriticalSectionWrapper FBrowserStatusCS;
    TBkgBrowserStatus FBrowserStatus = TBkgBrowserStatus::bsUninitialized;
    // The status to go back to when the close is declined.
    TBkgBrowserStatus FStatusBeforeClose = TBkgBrowserStatus::bsUninitialized;
    uint32_t FProcessCheckCount = 0;
};
