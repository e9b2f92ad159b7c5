#pragma once

// The main window core as a tab body reaches it for full screen, for the tests of the chain from a
// tab to the main window: the test's window switches its mode for real, the tab strip is a widget
// of the test's, and every switch the core was asked for is recorded.

#include <cstdint>
#include <vector>

#include <QObject>
#include <QWidget>

#include "shell/FullScreenHost.h"
#include "shell/FullScreenState.h"
#include "support/SpinUntil.h"

class TWindowFullScreenCore final : public TFullScreenHost {
public:
    TWindowFullScreenCore(QWidget& aWindow, QWidget& aStrip) : FState(&aWindow), FStrip(aStrip) {}
    TWindowFullScreenCore(const TWindowFullScreenCore&) = delete;
    TWindowFullScreenCore& operator=(const TWindowFullScreenCore&) = delete;

    [[nodiscard]] bool IsFullScreen() const override { return FState.IsFullScreen(); }
    bool SwitchToFullScreen(int32_t aAction) override {
        Requests.push_back(aAction);
        return FState.SwitchToFullScreen(aAction);
    }
    [[nodiscard]] bool VisibleTabs() const override { return !FStrip.isHidden(); }
    void SetVisibleTabs(bool aValue) override { FStrip.setVisible(aValue); }

    std::vector<int32_t> Requests;

private:
    TFullScreenState FState;
    QWidget& FStrip;
};

// Runs what was posted to the thread before this call; true once it has.
inline bool RunPostedSoFar(QObject& aContext) {
    bool reached = false;
    QMetaObject::invokeMethod(
        &aContext, [&] { reached = true; }, Qt::QueuedConnection);
    return SpinUntil([&] { return reached; });
}
