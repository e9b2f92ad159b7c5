/*
 * Turns the tab's collected pending tasks into calls on the drain target. Run first refreshes the
 * loading status, then takes one snapshot and passes it to both groups, so they act on the same
 * bits and values. Tasks announced after the take wait for the next drain.
 */
#include "webtabs/CEFTaskDrain.h"

#include "platform/base/SwallowedError.h"
#include "webtabs/WebTabsLog.h"

bool TCEFTaskDrain::Run() {
    // Leaving before Take keeps the pending bits and values where they are.
    if (FTarget.DrainBlocked())
        return false;
    try {
        FTarget.UpdateLoadingStatus();
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    const TCEFPendingTasks::TTaken taken = FTasks.Take();
    try {
        ApplyToControls(taken);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    try {
        ApplyToShell(taken);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return true;
}

void TCEFTaskDrain::ApplyToControls(const TCEFPendingTasks::TTaken& aTaken) {
    // With URIBit and TitleBit set, the address is updated and then the history written; if the
    // address step throws, the history step is skipped, yet ApplyToShell still runs.
    const uint32_t bits = aTaken.Bits;
    if ((bits & TCEFPendingTasks::URIBit) != 0)
        FTarget.UpdateButtonBarURI();
    if ((bits & TCEFPendingTasks::BackForwardBit) != 0)
        FTarget.SetBackForwardEnabled(aTaken.CanGoBack, aTaken.CanGoForward);
    if ((bits & TCEFPendingTasks::LockBit) != 0)
        FTarget.ShowLock(aTaken.SecureLock);
    if ((bits & TCEFPendingTasks::TitleBit) != 0)
        FTarget.AddHistoryItem();
    if ((bits & TCEFPendingTasks::StatusBarBit) != 0)
        FTarget.SetStatusBarText(aTaken.StatusText);
}

void TCEFTaskDrain::ApplyToShell(const TCEFPendingTasks::TTaken& aTaken) {
    const uint32_t bits = aTaken.Bits;
    // The caption and the icons are drawn again after every drain, whatever it carried.
    FTarget.RefreshTabs();
    if ((bits & TCEFPendingTasks::OpenURIBit) != 0)
        FTarget.OpenPendingURI(aTaken.Open);
    if ((bits & TCEFPendingTasks::FavIconBit) != 0)
        FTarget.LoadFavIcon();
    if ((bits & TCEFPendingTasks::ProgressBit) != 0)
        FTarget.RepaintStatusBar();
    if ((bits & TCEFPendingTasks::FindResultBit) != 0)
        FTarget.ShowFindResult(aTaken.Find);
}
