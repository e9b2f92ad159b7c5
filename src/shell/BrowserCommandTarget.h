#pragma once

#include <cstdint>

#include "shell/PanelCommands.h"

// The tab in front as the keyboard shortcuts and the wheel see it: what kind of page it is, and the
// commands that reach it. Every answer is false when no tab is in front. GUI thread.
class TBrowserCommandTarget {
public:
    [[nodiscard]] virtual bool SelectedPageIsBrowser() const = 0;
    [[nodiscard]] virtual bool SelectedPageIsCEFBrowser() const = 0;
    [[nodiscard]] virtual bool SelectedPageCanShowDevTools() const = 0;
    [[nodiscard]] virtual bool SelectedPageCanZoom() const = 0;
    // Only while the main window is in full-screen mode.
    [[nodiscard]] virtual bool SelectedPageIsMediaPlayer() const = 0;
    // Whether something in front takes the command at all; a key whose command nothing takes is
    // left to the focused control.
    [[nodiscard]] virtual bool CanRunCommand(TBrowserCommand aCommand) const = 0;
    // True when the command reached its target.
    [[nodiscard]] virtual bool RunCommand(TBrowserCommand aCommand, int32_t aParam) = 0;

protected:
    ~TBrowserCommandTarget() = default;
};
