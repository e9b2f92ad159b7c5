#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QSize>
#include <QStringList>

#include "engine/css/SystemColorSnapshot.h"
#include "platform/base/TimedMutex.h"
#include "platform/base/WinTypes.h"

class TInspectorHost;

// The host's side of a document, besides the parameters record: the window that takes the
// document's messages, the back buffer it paints into with that buffer's mutex, and what the
// document reads of the host while it runs.
struct TDocHost {
    // 0: no messages are posted.
    plat::HWND Window = 0;
    // None: nothing is painted. Both are the host's; the document only observes them.
    QImage* BackBuffer = nullptr;
    plat::TTimedMutex* BkgMutex = nullptr;
    // The longest wait for the mutex; a paint that cannot get it is skipped.
    uint32_t DrawWaitMs = 2000;
    // The host's viewport size in device pixels, read when the document is resized; none keeps the
    // size the parameters gave.
    std::function<QSize()> ViewPortSize;
    // The installed font families, sorted; the parameters name the generic ones.
    QStringList FontNameList;
    TSystemColorSnapshot SystemColors;
    // The DOM inspector's helper of the host; none answers no inspector request.
    TInspectorHost* Inspector = nullptr;
    // The width of a vertical and the height of a horizontal scroll bar, device pixels.
    QSize ScrollBarSize {17, 17};
    // The document shows in a browser tab: links open in place there, elsewhere in a new tab.
    bool InsideBrowserTab = false;
};
