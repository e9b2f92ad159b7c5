/*
 * Moves the close forward through a status kept under a lock, where most stages are started by one
 * call and ended by a later event. CloseQuery begins the close or picks it up again, and the
 * private steps start the cookie work, the flush and the browser's close, recording what is
 * awaited. CookiesFiltered and CookiesFlushed go on only from the status that waits for them. Once
 * the browser has closed, Pulse waits for the child processes and requests the pass that
 * CloseQuery finally grants.
 */
#include "app/BrowserCloseSequence.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/BrowserCloseSteps.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/SwallowedError.h"

TBrowserCloseSequence::TBrowserCloseSequence(TBrowserCloseSteps& aSteps) : FSteps(aSteps) {}

bool TBrowserCloseSequence::CloseQuery(bool aMustClose) {
    {
        {
            const TCriticalSectionLock lock(FBrowserStatusCS);
            if (!lock.Owned())
                return false;
            switch (FBrowserStatus) {
            case TBkgBrowserStatus::bsUninitialized:
            case TBkgBrowserStatus::bsInitialized:
            case TBkgBrowserStatus::bsLoaded:
                // Kept for a refusal: a close begun in bsLoaded goes back to bsLoaded.
                FStatusBeforeClose = FBrowserStatus;
                FBrowserStatus = TBkgBrowserStatus::bsClosingTabs;
                break;
            case TBkgBrowserStatus::bsClosingTabs:
                // A repeated request goes on only when the last tab and the last popup are gone;
                // with one left, it changes nothing.
                if (FSteps.VisibleTabCount() == 0 && FSteps.PopupCount() == 0)
                    ApplyCookiePolicy();
                return false;
            case TBkgBrowserStatus::bsFiltering:
            case TBkgBrowserStatus::bsFlushing:
            case TBkgBrowserStatus::bsClosing:
                return false;
            case TBkgBrowserStatus::bsDestroyed:
                FSteps.FinishClose();
                return true;
            }
        }
        // The header may ask the user; Chromium's threads must not wait for the answer.
        const TBrowserCloseSteps::TTabsAnswer answer = FSteps.TabsCloseQuery(aMustClose);
        // The lock was free during the question, so another pass may also have moved the close on
        // to a later stage, and this answer then no longer counts.
        const TCriticalSectionLock lock(FBrowserStatusCS);
        // A tab added meanwhile ended this close.
        if (!lock.Owned() || FBrowserStatus != TBkgBrowserStatus::bsClosingTabs)
            return false;
        switch (answer) {
        case TBrowserCloseSteps::TTabsAnswer::Agreed:
            ApplyCookiePolicy();
            break;
        // The status stays bsClosingTabs, and a later CloseQuery carries on once both counts are
        // zero.
        case TBrowserCloseSteps::TTabsAnswer::ClosingTabs:
            break;
        case TBrowserCloseSteps::TTabsAnswer::Refused:
            // Nothing closes, so the next close request starts afresh.
            FBrowserStatus = FStatusBeforeClose;
            break;
        }
    }
    return false;
}

// Only the tab stage can be undone; from bsFiltering on, a new tab no longer stops the close.
void TBrowserCloseSequence::ResetBrowserStatus() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (lock.Owned() && FBrowserStatus == TBkgBrowserStatus::bsClosingTabs)
        FBrowserStatus = FStatusBeforeClose;
}

void TBrowserCloseSequence::BrowserCreated() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (!lock.Owned())
        return;
    // During the tab stage the news goes into the saved status. Otherwise a refusal would bring
    // back bsUninitialized for a browser that exists by now.
    if (FBrowserStatus == TBkgBrowserStatus::bsUninitialized)
        FBrowserStatus = TBkgBrowserStatus::bsInitialized;
    else if (FBrowserStatus == TBkgBrowserStatus::bsClosingTabs &&
             FStatusBeforeClose == TBkgBrowserStatus::bsUninitialized)
        FStatusBeforeClose = TBkgBrowserStatus::bsInitialized;
}

void TBrowserCloseSequence::BrowserLoaded() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (!lock.Owned())
        return;
    if (FBrowserStatus == TBkgBrowserStatus::bsInitialized)
        FBrowserStatus = TBkgBrowserStatus::bsLoaded;
    else if (FBrowserStatus == TBkgBrowserStatus::bsClosingTabs &&
             FStatusBeforeClose == TBkgBrowserStatus::bsInitialized)
        FStatusBeforeClose = TBkgBrowserStatus::bsLoaded;
}

// Accepted in every status but bsDestroyed, so a repeated report cannot restart the process
// checks.
void TBrowserCloseSequence::BrowserClosed() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (!lock.Owned() || FBrowserStatus == TBkgBrowserStatus::bsDestroyed)
        return;
    FBrowserStatus = TBkgBrowserStatus::bsDestroyed;
    FProcessCheckCount = 0;
    FSteps.StartPulse(FirstPulseMs);
}

void TBrowserCloseSequence::CookiesFiltered() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (!lock.Owned() || FBrowserStatus != TBkgBrowserStatus::bsFiltering)
        return;
    FlushCookies();
}

void TBrowserCloseSequence::CookiesFlushed() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (!lock.Owned() || FBrowserStatus != TBkgBrowserStatus::bsFlushing)
        return;
    DestroyBkgBrowser();
}

void TBrowserCloseSequence::Pulse() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    if (!lock.Owned() || FBrowserStatus != TBkgBrowserStatus::bsDestroyed)
        return;
    // With three children left, the first pulse after 1000 ms leads to up to ten more at 100 ms,
    // so the close is requested after about two seconds at the latest. With two or fewer it is
    // requested at once.
    if (FProcessCheckCount < MaxProcessChecks && FSteps.ChildProcessCount() > RemainingChildProcesses) {
        ++FProcessCheckCount;
        FSteps.StartPulse(CheckPulseMs);
        return;
    }
    FSteps.RequestClose();
}

TBkgBrowserStatus TBrowserCloseSequence::Status() {
    const TCriticalSectionLock lock(FBrowserStatusCS);
    return FBrowserStatus;
}

// For example, 7 becomes 2 and filters, while -3 becomes 0 and leaves only the flush.
int32_t TBrowserCloseSequence::ClampedFilterValue(int32_t aValue) {
    return std::clamp(aValue, 0, 2);
}

void TBrowserCloseSequence::ApplyCookiePolicy() {
    // Without a browser there is nothing to filter, flush or wait for.
    if (!FSteps.BackgroundBrowserReady()) {
        // Skips the pulses: the requested pass finds bsDestroyed and agrees.
        FBrowserStatus = TBkgBrowserStatus::bsDestroyed;
        FSteps.RequestClose();
        return;
    }
    // This choice goes straight to closing the browser, with neither the filter nor the flush.
    if (FSteps.DeleteCookiesAtClose()) {
        DestroyBkgBrowser();
        return;
    }
    switch (ClampedFilterValue(FSteps.FilterCookiesAtClose())) {
    case 1:
        if (FSteps.DeleteAllCookies()) {
            FBrowserStatus = TBkgBrowserStatus::bsFiltering;
            return;
        }
        // Work that could not start reports no end, so the close goes on with the flush and does
        // not wait.
        break;
    case 2:
        if (FSteps.FilterCookies()) {
            FBrowserStatus = TBkgBrowserStatus::bsFiltering;
            return;
        }
        break;
    default:
        break;
    }
    FlushCookies();
}

// The status changes only after the step returns true, so the end of the flush must be reported
// later than that to be accepted.
void TBrowserCloseSequence::FlushCookies() {
    if (FSteps.FlushCookieStore()) {
        FBrowserStatus = TBkgBrowserStatus::bsFlushing;
        return;
    }
    DestroyBkgBrowser();
}

void TBrowserCloseSequence::DestroyBkgBrowser() {
    // Only BrowserClosed leads on from here.
    if (FSteps.CloseWebBrowser())
        FBrowserStatus = TBkgBrowserStatus::bsClosing;
}
