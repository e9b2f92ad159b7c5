#pragma once

#include <cstdint>

// What the Chromium tab's status bar and its menus ask of the tab beyond the hub's settings.
// GUI thread.
class TCEFStatusBarHost {
public:
    virtual ~TCEFStatusBarHost() = default;

    // Whether the tab shows its status bar now; a hidden bar answers no mouse.
    [[nodiscard]] virtual bool VisibleStatusBar() const = 0;
    virtual void StartTor() = 0;
    virtual void ShutdownTor() = 0;
    // The tab page repaints its caption and icons after a setting changed.
    virtual void RefreshParentTabPage() = 0;
    virtual void HidePopDownPanels() = 0;
    // The tab's settings dialog at tab aTabIdx (-1: its second tab).
    virtual void ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) = 0;
    virtual void ShowBlockedDomains() = 0;
    virtual void ShowCookieViewer() = 0;
    // The hub switches the ad blocker on or off.
    virtual void ToggleAdBlocker() = 0;
    // Every web page follows a changed ad-blocker setting.
    virtual void UpdateWebPages() = 0;
    // Opens the page that shows the user's external address in a new tab.
    virtual void ShowConnectionInfo() = 0;

protected:
    TCEFStatusBarHost() = default;
    TCEFStatusBarHost(const TCEFStatusBarHost&) = default;
    TCEFStatusBarHost& operator=(const TCEFStatusBarHost&) = default;
};
