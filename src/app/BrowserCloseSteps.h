#pragma once

#include <cstdint>

// What the close sequence asks of the main window core: the tab header's answer, the cookie
// policy of the settings, the background browser's steps and the end of the sequence. All on the
// user-interface thread.
class TBrowserCloseSteps {
public:
    // The tab header's answer to a close request.
    enum class TTabsAnswer {
        // Every page agrees and nothing is left to close.
        Agreed,
        // The tabs are closing one by one; the header asks for another pass when they are gone.
        ClosingTabs,
        // The user declined the exit confirmation, or a page refused.
        Refused,
    };

    // May show the modal exit confirmation.
    [[nodiscard]] virtual TTabsAnswer TabsCloseQuery(bool aMustClose) = 0;
    [[nodiscard]] virtual int32_t VisibleTabCount() const = 0;
    [[nodiscard]] virtual int32_t PopupCount() const = 0;

    // The close-time cookie policy of the settings: delete every cookie without flushing, or the
    // filter value (0 keep, 1 delete all, 2 delete what the cookie policy refuses).
    [[nodiscard]] virtual bool DeleteCookiesAtClose() const = 0;
    [[nodiscard]] virtual int32_t FilterCookiesAtClose() const = 0;

    // Whether the hidden background browser exists and was initialised: only then is there a
    // browser to close and a close report to wait for.
    [[nodiscard]] virtual bool BackgroundBrowserReady() const = 0;
    // True when started; the browser then reports the end itself (CookiesFiltered, CookiesFlushed).
    [[nodiscard]] virtual bool DeleteAllCookies() = 0;
    [[nodiscard]] virtual bool FilterCookies() = 0;
    [[nodiscard]] virtual bool FlushCookieStore() = 0;
    // True when the browser was asked to close.
    [[nodiscard]] virtual bool CloseWebBrowser() = 0;

    // Running Chromium sub-processes; 0 without a runtime.
    [[nodiscard]] virtual int32_t ChildProcessCount() const = 0;
    // One pulse of the core's timer after aIntervalMs.
    virtual void StartPulse(int32_t aIntervalMs) = 0;
    // Asks the main window to close again, which gives the last pass.
    virtual void RequestClose() = 0;
    // The last pass: the header stops its work, Tor stops, the downloads window goes and the
    // windows are hidden.
    virtual void FinishClose() = 0;

protected:
    ~TBrowserCloseSteps() = default;
};
