#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>

#include "shell/BrowserCommandTarget.h"

class QPoint;
class QRect;
class TBrowserTabBody;
class TBrowserTabHeader;
class TBrowserTabPage;
class TPanelCommands;

// The main window's selected tab as the target of its shortcuts, wheel and menus: the kind of the
// selected page and the commands that reach it (the tab header's for new and closed tabs, the
// page's contents panel for the rest, through TPanelCommands). Nothing reaches a tab while another
// window is in front. GUI thread.
class TSelectedPageCommands final : public TBrowserCommandTarget {
public:
    struct THooks {
        // The main window is the active window.
        std::function<bool()> MainFormInFront;
        std::function<bool()> IsFullScreen;
        // The main window's own full-screen switch (1 enter, 2 leave, else toggle).
        std::function<bool(int32_t aAction)> SwitchToFullScreen;
    };

    explicit TSelectedPageCommands(THooks aHooks);

    // Observed; either may go first.
    void SetTabs(TBrowserTabHeader* aHeader, TBrowserTabBody* aBody);

    [[nodiscard]] bool SelectedPageIsBrowser() const override;
    [[nodiscard]] bool SelectedPageIsCEFBrowser() const override;
    [[nodiscard]] bool SelectedPageCanShowDevTools() const override;
    [[nodiscard]] bool SelectedPageCanZoom() const override;
    [[nodiscard]] bool SelectedPageIsMediaPlayer() const override;
    // The header's commands and the main window's full screen always; the rest when the selected
    // page's panel takes commands.
    [[nodiscard]] bool CanRunCommand(TBrowserCommand aCommand) const override;
    [[nodiscard]] bool RunCommand(TBrowserCommand aCommand, int32_t aParam) override;

    // A Ctrl+wheel turn from the wheel hook: a zoom step (or, with aPercentage, a zoom percentage)
    // up for a turn away from the user, down otherwise, in a Chromium tab, when the pointer lies in
    // the window in front (aForeground, edges included).
    [[nodiscard]] bool WheelZoom(bool aPercentage, const QPoint& aPointer, int32_t aDelta,
                                 const QRect& aForeground);

private:
    // The selected page while the main window is in front; nullptr otherwise.
    [[nodiscard]] TBrowserTabPage* SelectedPage() const;
    [[nodiscard]] static TPanelCommands* PanelCommandsOf(const TBrowserTabPage* aPage);
    [[nodiscard]] bool RunOnWebPanel(TBrowserCommand aCommand, int32_t aParam);
    [[nodiscard]] bool RunFullScreen(int32_t aAction);

    THooks FHooks;
    QPointer<TBrowserTabHeader> FHeader;
    QPointer<TBrowserTabBody> FBody;
};
