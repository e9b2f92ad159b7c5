#pragma once

#include <QString>

#include "webtabs/CEFPendingTasks.h"

// What the drain of the Chromium tab's pending tasks does to the tab and the shell, one call per
// step. Window thread.
class TCEFDrainTarget {
public:
    // The tab waits for destruction or its browser is going: nothing is applied.
    [[nodiscard]] virtual bool DrainBlocked() const = 0;
    virtual void UpdateLoadingStatus() = 0;
    // Puts the current address into the address edit.
    virtual void UpdateButtonBarURI() = 0;
    virtual void SetBackForwardEnabled(bool aCanGoBack, bool aCanGoForward) = 0;
    // The address edit's padlock.
    virtual void ShowLock(bool aSecure) = 0;
    // Writes the current page to the history when the history rules allow it.
    virtual void AddHistoryItem() = 0;
    virtual void SetStatusBarText(const QString& aText) = 0;
    virtual void RefreshTabs() = 0;
    virtual void OpenPendingURI(const TCEFPendingTasks::TOpenRequest& aRequest) = 0;
    virtual void LoadFavIcon() = 0;
    virtual void RepaintStatusBar() = 0;
    // The find bar shows the active match and the number of matches.
    virtual void ShowFindResult(const TCEFPendingTasks::TFindResult& aResult) = 0;

protected:
    ~TCEFDrainTarget() = default;
};

// The drain of the Chromium tab's pending tasks: takes every bit and value at once, then applies
// them in a fixed order, first what updates the tab's own controls and the history, then what may
// show a window, open a tab or start a fetch. Nothing is applied under the pending-task lock, so a
// step that shows a window never holds up Chromium's threads; and the word is cleared before any
// step runs, so a step that fails never stops the next events from being announced. A failing step
// ends its group; the second group runs in any case. Window thread.
class TCEFTaskDrain {
public:
    TCEFTaskDrain(TCEFPendingTasks& aTasks, TCEFDrainTarget& aTarget) : FTasks(aTasks), FTarget(aTarget) {}

    // The handler of the drain message; false when the tab no longer takes updates.
    bool Run();

private:
    void ApplyToControls(const TCEFPendingTasks::TTaken& aTaken);
    void ApplyToShell(const TCEFPendingTasks::TTaken& aTaken);

    TCEFPendingTasks& FTasks;
    TCEFDrainTarget& FTarget;
};
