#pragma once

#include <memory>

#include <Qt>

#include "platform/cef/CefPageHandler.h"
#include "platform/cef/CefViewEventTap.h"

class QMimeData;
class QWidget;

namespace plat {

// Drags from other programs entering a browser's view (OnDragEnter with the drag's data and the
// runtime's operations it allows: copy 1, link 2, move 16); an answer of true refuses the drag,
// which then neither moves over the page nor drops on it. A windowless browser takes no drags.
// GUI thread only.
class TCustomDragHandler final : public TCefPageHandler {
public:
    TCustomDragHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);

    void AttachView(QWidget* aView);
    // Whether the drag of aData that may be done as aActions is refused.
    [[nodiscard]] bool RefusesDrag(const QMimeData* aData, Qt::DropActions aActions);

private:
    bool ViewEvent(QEvent* aEvent);

    std::unique_ptr<TCefViewEventTap> FTap;
};

} // namespace plat
