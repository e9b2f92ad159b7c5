/*
 * Routes commands and questions about the selected tab to whatever can answer them. RunCommand
 * starts from SelectedPage, then hands the command to the tab header, to the page's panel through
 * TPanelCommands, or to the main window's full-screen hook. The selected page is not remembered
 * between calls but looked up again, so a change of tab or of active window takes effect at once.
 */
#include "shell/SelectedPageCommands.h"

#include <QPoint>
#include <QRect>

#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/PageKinds.h"
#include "shell/ShellLog.h"
#include "shell/TabContentsPanel.h"
#include "shell/WebTabPage.h"

namespace {

bool IsCEFPageType(int32_t aPageType) {
    return aPageType == PageType::HTTPCEF || aPageType == PageType::HTTPCEFPrivate;
}

} // namespace

TSelectedPageCommands::TSelectedPageCommands(THooks aHooks) : FHooks(std::move(aHooks)) {}

void TSelectedPageCommands::SetTabs(TBrowserTabHeader* aHeader, TBrowserTabBody* aBody) {
    FHeader = aHeader;
    FBody = aBody;
}

// The tab widgets are held by QPointer, so one that has been destroyed reads as null here. A
// MainFormInFront hook that was not set counts as not in front.
TBrowserTabPage* TSelectedPageCommands::SelectedPage() const {
    if (FHeader == nullptr || FBody == nullptr || !FHooks.MainFormInFront || !FHooks.MainFormInFront())
        return nullptr;
    return qobject_cast<TBrowserTabPage*>(FBody->PageOfID(FHeader->SelectedPageID()));
}

// Null stands both for no page and for a panel that does not implement TPanelCommands, so callers
// need one test.
TPanelCommands* TSelectedPageCommands::PanelCommandsOf(const TBrowserTabPage* aPage) {
    return aPage != nullptr ? dynamic_cast<TPanelCommands*>(aPage->Panel()) : nullptr;
}

bool TSelectedPageCommands::SelectedPageIsBrowser() const {
    return qobject_cast<const TWebTabPage*>(SelectedPage()) != nullptr;
}

// Goes by the page type, while SelectedPageIsBrowser goes by the page's class.
bool TSelectedPageCommands::SelectedPageIsCEFBrowser() const {
    const TBrowserTabPage* page = SelectedPage();
    return page != nullptr && IsCEFPageType(page->PageType());
}

bool TSelectedPageCommands::SelectedPageCanShowDevTools() const {
    const auto* page = qobject_cast<const TWebTabPage*>(SelectedPage());
    return page != nullptr && page->CanShowDevTools();
}

bool TSelectedPageCommands::SelectedPageCanZoom() const {
    const auto* page = qobject_cast<const TWebTabPage*>(SelectedPage());
    return page != nullptr && page->CanZoom();
}

// True only while the main window is in full screen, not for a media player page as such; leaving
// full screen in RunFullScreen depends on that.
bool TSelectedPageCommands::SelectedPageIsMediaPlayer() const {
    const TBrowserTabPage* page = SelectedPage();
    return page != nullptr && page->PageType() == PageType::MediaPlayer && FHooks.IsFullScreen &&
           FHooks.IsFullScreen();
}

// The three header and window commands are answered without looking at the selected page, so
// RunCommand can still return false for them, as when another window is in front.
bool TSelectedPageCommands::CanRunCommand(TBrowserCommand aCommand) const {
    switch (aCommand) {
    case TBrowserCommand::CloseTab:
    case TBrowserCommand::NewTab:
    case TBrowserCommand::FullScreen:
        return true;
    default:
        return PanelCommandsOf(SelectedPage()) != nullptr;
    }
}

bool TSelectedPageCommands::RunCommand(TBrowserCommand aCommand, int32_t aParam) {
    TBrowserTabPage* page = SelectedPage();
    if (page == nullptr)
        return false;
    switch (aCommand) {
    case TBrowserCommand::CloseTab:
        // FHeader needs no test here: SelectedPage returns a page only when it is set.
        FHeader->SendCloseCurrentTab();
        return true;
    case TBrowserCommand::NewTab:
        FHeader->SendOpenNewTab(aParam, false);
        return true;
    case TBrowserCommand::FullScreen:
        return RunFullScreen(aParam);
    // Restricted by page type, where the default branch accepts the panel of any TWebTabPage.
    case TBrowserCommand::Downloads: {
        TPanelCommands* panel = IsCEFPageType(page->PageType()) ? PanelCommandsOf(page) : nullptr;
        return panel != nullptr && panel->RunPanelCommand(aCommand, aParam);
    }
    default:
        return RunOnWebPanel(aCommand, aParam);
    }
}

bool TSelectedPageCommands::RunOnWebPanel(TBrowserCommand aCommand, int32_t aParam) {
    const auto* page = qobject_cast<const TWebTabPage*>(SelectedPage());
    TPanelCommands* panel = PanelCommandsOf(page);
    return panel != nullptr && panel->RunPanelCommand(aCommand, aParam);
}

bool TSelectedPageCommands::RunFullScreen(int32_t aAction) {
    const TBrowserTabPage* page = SelectedPage();
    // Esc gives a media player back its window, and only while the main window fills the screen.
    if (aAction == 2) {
        TPanelCommands* panel = SelectedPageIsMediaPlayer() ? PanelCommandsOf(page) : nullptr;
        return panel != nullptr && panel->RunPanelCommand(TBrowserCommand::FullScreen, aAction);
    }
    // A panel with a full-screen mode of its own takes the switch; the main window's serves the rest.
    if (TPanelCommands* panel = PanelCommandsOf(page);
        panel != nullptr && panel->RunPanelCommand(TBrowserCommand::FullScreen, aAction))
        return true;
    // Reached when the panel takes no commands or declined this one; without the hook the switch
    // counts as not done.
    return FHooks.SwitchToFullScreen && FHooks.SwitchToFullScreen(aAction);
}

bool TSelectedPageCommands::WheelZoom(bool aPercentage, const QPoint& aPointer, int32_t aDelta,
                                      const QRect& aForeground) {
    if (!SelectedPageIsCEFBrowser() || !aForeground.contains(aPointer))
        return false;
    // Only the sign matters: 120 zooms in, -120 zooms out, and 0 would count as down.
    const bool up = aDelta > 0;
    if (aPercentage)
        return RunCommand(up ? TBrowserCommand::ZoomPctUp : TBrowserCommand::ZoomPctDown, 0);
    return RunCommand(up ? TBrowserCommand::ZoomIn : TBrowserCommand::ZoomOut, 0);
}
