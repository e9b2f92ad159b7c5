#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class QString;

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
    // Posts to the body of the browser tabs; false when nothing took the message.
    [[nodiscard]] virtual bool PostBrowserTabBodyMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                                         plat::LPARAM aLParam) = 0;
    // Hands a download to the core's background browser; false when the core has none to take
    // it (the hub's own worker then fetches it). Any thread.
    [[nodiscard]] virtual bool StartDownload(const QString& aURL) = 0;
    // Where to save a download the user asked for: a dialog proposes aFileName in aDirectory. The
    // chosen full path, empty when the user cancelled. User-interface thread.
    [[nodiscard]] virtual QString AskDownloadPath(const QString& aDirectory, const QString& aFileName) = 0;
    // A finished download asked to be opened: the core asks the user and opens it only on a yes.
    // User-interface thread.
    virtual void OfferToOpenDownload(const QString& aPath) = 0;
    // A tray balloon shown for aTimeoutMs. User-interface thread.
    virtual void ShowBalloon(const QString& aTitle, const QString& aText, uint32_t aTimeoutMs) = 0;
    // A fetch worker waits for the user's answer to a login or certificate question; the core
    // takes the hub's pending questions on its own thread and answers each. Any thread; must not
    // block.
    virtual void QuestionsPending() = 0;

protected:
    TMainWindowCoreServices() = default;
    // The hub only observes its owner.
    virtual ~TMainWindowCoreServices() = default;
};
