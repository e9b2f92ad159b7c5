/*
 * Puts a timed lock on FBkgMutex around the base panel's buffer operations. The base rebuild calls
 * the virtual ClearBackBuffer, which takes the mutex again on the same thread, so the mutex has to
 * be re-entrant.
 */
#include "ui/BackBufferPanelMutex.h"

#include <mutex>

#include <QPaintEvent>
#include <QPointer>
#include <QTimer>

TBackBufferPanelMutex::TBackBufferPanelMutex(QWidget* aParent) : TBackBufferPanel(aParent) {}

void TBackBufferPanelMutex::ClearBackBuffer() {
    std::unique_lock lock(FBkgMutex, std::defer_lock);
    if (lock.try_lock_for(BkgWaitLimit()))
        TBackBufferPanel::ClearBackBuffer();
}

bool TBackBufferPanelMutex::TakeSnapshot(QImage& aBitmap) {
    std::unique_lock lock(FBkgMutex, std::defer_lock);
    return lock.try_lock_for(BkgWaitLimit()) && TBackBufferPanel::TakeSnapshot(aBitmap);
}

bool TBackBufferPanelMutex::RebuildBackBuffer(int32_t aWidth, int32_t aHeight) {
    std::unique_lock lock(FBkgMutex, std::defer_lock);
    // On a timeout the base is not called, so the old buffer and its recorded size stay together.
    return lock.try_lock_for(BkgWaitLimit()) && TBackBufferPanel::RebuildBackBuffer(aWidth, aHeight);
}

void TBackBufferPanelMutex::paintEvent(QPaintEvent* aEvent) {
    std::unique_lock lock(FBkgMutex, std::defer_lock);
    if (lock.try_lock_for(BkgWaitLimit())) {
        PaintFromBuffer(aEvent);
        return;
    }
    // The area stays damaged: ask for it again once the event loop is free.
    const QRegion damaged = aEvent->region();
    // Passing this as the context drops the call if the panel is destroyed before the timer fires.
    QTimer::singleShot(0, this, [this, damaged] { update(damaged); });
}
