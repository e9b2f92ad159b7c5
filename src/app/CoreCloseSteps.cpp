/*
 * Answers the close sequence's questions by passing each to its source: hooks of the main window
 * core, the hub's settings, the background browser or the Chromium runtime. Each source may be
 * absent, and the answer is then the one that lets the close go on without it. The class keeps no
 * progress of its own, so the order of the steps rests with the caller.
 */
#include "app/CoreCloseSteps.h"

#include <utility>

#include "app/BkgBrowser.h"
#include "broker/downloads/DownloadAccess.h"
#include "i18n/TranslationsEx.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "platform/cef/CefApplicationCore.h"

TCoreCloseSteps::TCoreCloseSteps(THooks aHooks, std::function<THubAccess*()> aHub)
    : FHooks(std::move(aHooks)), FHub(std::move(aHub)) {}

namespace {

constexpr int32_t TextActiveDownloads = 15;
constexpr int32_t TextSureToExit = 16;

} // namespace

TBrowserCloseSteps::TTabsAnswer TCoreCloseSteps::TabsCloseQuery(bool aMustClose) {
    // Downloads are asked about before the tabs, so a No returns before any tab is told to close.
    // A close that must happen skips the question.
    if (!aMustClose && !ConfirmRunningDownloads())
        return TTabsAnswer::Refused;
    return FHooks.TabsCloseQuery ? FHooks.TabsCloseQuery(aMustClose) : TTabsAnswer::Agreed;
}

bool TCoreCloseSteps::ConfirmRunningDownloads() const {
    THubAccess* hub = FHub ? FHub() : nullptr;
    // A true from CheckRunningDownloads skips the question, as does a missing hub or hook.
    if (hub == nullptr || hub->Downloads().CheckRunningDownloads() || !FHooks.AskRunningDownloads)
        return true;
    const TTranslationsEx& texts = GlobalTranslations();
    // The two translated texts are joined with a blank line between them.
    return FHooks.AskRunningDownloads(texts.GetItem(TextActiveDownloads) + QStringLiteral("\r\n\r\n") +
                                      texts.GetItem(TextSureToExit));
}

int32_t TCoreCloseSteps::VisibleTabCount() const {
    return FHooks.VisibleTabCount ? FHooks.VisibleTabCount() : 0;
}

bool TCoreCloseSteps::DeleteCookiesAtClose() const {
    THubAccess* hub = FHub ? FHub() : nullptr;
    return hub != nullptr && hub->Settings().Values().CEF.DeleteCookies;
}

int32_t TCoreCloseSteps::FilterCookiesAtClose() const {
    THubAccess* hub = FHub ? FHub() : nullptr;
    // 0 keeps the cookies, so nothing is filtered when the hub has already gone.
    return hub != nullptr ? hub->Settings().Values().CEF.FilterCookies : 0;
}

bool TCoreCloseSteps::BackgroundBrowserReady() const {
    return FBkgBrowser != nullptr && FBkgBrowser->Ready();
}

bool TCoreCloseSteps::DeleteAllCookies() {
    // False means nothing was started, so no end report will follow; the three steps below answer
    // the same way without a browser.
    return FBkgBrowser != nullptr && FBkgBrowser->DeleteAllCookies();
}

bool TCoreCloseSteps::FilterCookies() {
    return FBkgBrowser != nullptr && FBkgBrowser->FilterCookies();
}

bool TCoreCloseSteps::FlushCookieStore() {
    return FBkgBrowser != nullptr && FBkgBrowser->FlushCookieStore();
}

bool TCoreCloseSteps::CloseWebBrowser() {
    return FBkgBrowser != nullptr && FBkgBrowser->CloseWebBrowser();
}

int32_t TCoreCloseSteps::ChildProcessCount() const {
    const plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
    // Without a runtime the count is 0, so there is no sub-process to wait for.
    return chromium != nullptr ? chromium->ChildProcessesCount() : 0;
}

void TCoreCloseSteps::StartPulse(int32_t aIntervalMs) {
    if (FHooks.StartPulse)
        FHooks.StartPulse(aIntervalMs);
}

void TCoreCloseSteps::RequestClose() {
    if (FHooks.RequestClose)
        FHooks.RequestClose();
}

void TCoreCloseSteps::FinishClose() {
    if (FHooks.FinishClose)
        FHooks.FinishClose();
}
