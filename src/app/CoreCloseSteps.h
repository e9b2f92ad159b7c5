#pragma once

#include <functional>

#include <QString>

#include "app/BrowserCloseSteps.h"

class TBkgBrowser;
class THubAccess;

// The close steps of the program: the tab answers and the end of the close come from the main
// window core, the cookie policy from the hub's settings, the cookie work and the browser to close
// from the background browser, the sub-process count from the Chromium runtime. Without a
// background browser (no runtime, or not made yet) there is none to filter, flush or wait for.
class TCoreCloseSteps final : public TBrowserCloseSteps {
public:
    struct THooks {
        std::function<TTabsAnswer(bool aMustClose)> TabsCloseQuery;
        std::function<int32_t()> VisibleTabCount;
        // Both run later from the event loop, never inside the pass that asks for them.
        std::function<void(int32_t aIntervalMs)> StartPulse;
        std::function<void()> RequestClose;
        std::function<void()> FinishClose;
        // The user's answer to closing while downloads run (the question's text given); true goes on.
        std::function<bool(const QString& aText)> AskRunningDownloads;
    };

    // aHub is read at every call, as the hub may go first. Unless the close must happen, a download
    // that waits or runs asks the user first; a No keeps everything open.
    TCoreCloseSteps(THooks aHooks, std::function<THubAccess*()> aHub);

    [[nodiscard]] TTabsAnswer TabsCloseQuery(bool aMustClose) override;
    [[nodiscard]] int32_t VisibleTabCount() const override;
    [[nodiscard]] int32_t PopupCount() const override { return 0; }
    [[nodiscard]] bool DeleteCookiesAtClose() const override;
    [[nodiscard]] int32_t FilterCookiesAtClose() const override;
    [[nodiscard]] bool BackgroundBrowserReady() const override;
    [[nodiscard]] bool DeleteAllCookies() override;
    [[nodiscard]] bool FilterCookies() override;
    [[nodiscard]] bool FlushCookieStore() override;
    [[nodiscard]] bool CloseWebBrowser() override;
    [[nodiscard]] int32_t ChildProcessCount() const override;
    void StartPulse(int32_t aIntervalMs) override;
    void RequestClose() override;
    void FinishClose() override;

    // Observed, null for none.
    void SetBkgBrowser(TBkgBrowser* aBrowser) { FBkgBrowser = aBrowser; }

private:
    [[nodiscard]] bool ConfirmRunningDownloads() const;

    THooks FHooks;
    std::function<THubAccess*()> FHub;
    TBkgBrowser* FBkgBrowser = nullptr;
};
