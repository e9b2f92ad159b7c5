#pragma once

#include <chrono>

#include "platform/base/RecursiveTimedMutex.h"
#include "ui/BackBufferPanel.h"

// A back-buffer panel whose buffer is drawn from other threads (the own HTML engine paints
// documents into it). Everyone who touches the buffer takes BkgMutex first, for at most two
// seconds: clearing, snapshots and painting here, the owners' drawing, and the rebuilds on resize
// and trim, so that no thread draws into a buffer being replaced. When the wait fails, clearing and
// rebuilding do nothing, a snapshot answers false and painting is asked for again later.
class TBackBufferPanelMutex : public TBackBufferPanel {
    Q_OBJECT

public:
    explicit TBackBufferPanelMutex(QWidget* aParent = nullptr);

    // Re-entrant for the thread that holds it, so drawing code that holds it may clear or snapshot.
    [[nodiscard]] plat::TRecursiveTimedMutex& BkgMutex() { return FBkgMutex; }

    void ClearBackBuffer() override;
    [[nodiscard]] bool TakeSnapshot(QImage& aBitmap) override;

protected:
    // How long the panel waits for BkgMutex.
    [[nodiscard]] virtual std::chrono::milliseconds BkgWaitLimit() const {
        return std::chrono::milliseconds(2000);
    }

    [[nodiscard]] bool RebuildBackBuffer(int32_t aWidth, int32_t aHeight) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    plat::TRecursiveTimedMutex FBkgMutex;
};
