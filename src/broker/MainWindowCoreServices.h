#pragma once

#include "platform/base/WinTypes.h"

// What the hub needs of the main window core that owns it. The core implements it, so the hub
// never includes the shell.
class TMainWindowCoreServices {
public:
    TMainWindowCoreServices(const TMainWindowCoreServices&) = delete;
    TMainWindowCoreServices& operator=(const TMainWindowCoreServices&) = delete;

    // The core's window, 0 while it has none. Called from any thread, so it only reads a stored
    // handle.
    [[nodiscard]] virtual plat::HWND CoreWindowHandle() const = 0;
    // Whether the core is tearing the browser down.
    [[nodiscard]] virtual bool DestroyingBrowser() const = 0;
    // The hub is shutting down: the core drops its reference and stops calling it.
    virtual void ReleaseDownloadManager() = 0;

protected:
    TMainWindowCoreServices() = default;
    // The hub only observes its owner.
    virtual ~TMainWindowCoreServices() = default;
};
