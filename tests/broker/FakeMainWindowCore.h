#pragma once

#include <vector>

#include "broker/MainWindowCoreServices.h"
#include "platform/base/MessageReceiver.h"

// Stands in for the main window core: records, on the test's thread, the messages the hub posts to
// its window.
class TFakeMainWindowCore final : public TMainWindowCoreServices {
public:
    struct TMessage {
        plat::UINT Msg = 0;
        plat::WPARAM WParam = 0;
    };

    TFakeMainWindowCore();
    ~TFakeMainWindowCore() override = default;

    [[nodiscard]] plat::HWND CoreWindowHandle() const override { return FWindow.Handle(); }
    [[nodiscard]] bool DestroyingBrowser() const override { return false; }
    void ReleaseDownloadManager() override { FReleased = true; }

    // Handles every message posted to this thread before the call, and whatever those post in
    // turn to the hub's window and from there to this core.
    [[nodiscard]] bool Flush();
    [[nodiscard]] int Count(plat::UINT aMsg) const;
    // Waits for the first message aMsg; false when none came.
    [[nodiscard]] bool WaitFor(plat::UINT aMsg);
    [[nodiscard]] const std::vector<TMessage>& Messages() const { return FMessages; }
    [[nodiscard]] bool Released() const { return FReleased; }

private:
    plat::LRESULT Record(plat::UINT aMsg, plat::WPARAM aWParam);

    std::vector<TMessage> FMessages;
    int FFlushesSeen = 0;
    bool FReleased = false;
    plat::TMessageReceiver FWindow;
};
