#pragma once

#include <QObject>

#include "platform/base/WinTypes.h"

// Watches every wheel turn of the application, wherever the pointer is, and posts the turn's
// message (TWheelMessage) to one window, the main window core. The turn itself goes on to the
// window under the pointer as usual: the hook never takes an event away. GUI thread only; while
// it exists it is installed on the application, and destroying it removes it.
class TMouseWheelHook : public QObject {
public:
    explicit TMouseWheelHook(plat::HWND aCompHandle, QObject* aParent = nullptr);
    ~TMouseWheelHook() override;
    TMouseWheelHook(const TMouseWheelHook&) = delete;
    TMouseWheelHook& operator=(const TMouseWheelHook&) = delete;

    plat::HWND CompHandle() const { return FCompHandle; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    plat::HWND FCompHandle = 0;
};
