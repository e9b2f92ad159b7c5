/*
 * Asks the owner about each drag that enters the view and blocks those it refuses. The event tap
 * hands the view's events to ViewEvent, which lets everything but a drag's entry pass and leaves
 * the decision to RefusesDrag.
 */
#include "platform/cef/CustomDragHandler.h"

#include <QDragEnterEvent>

#include "platform/cef/CefDragData.h"

namespace plat {

namespace {

// The runtime's drag operations.
constexpr uint32_t DragOperationCopy = 1;
constexpr uint32_t DragOperationLink = 2;
constexpr uint32_t DragOperationMove = 16;

} // namespace

TCustomDragHandler::TCustomDragHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                       TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {}

void TCustomDragHandler::AttachView(QWidget* aView) {
    FTap = std::make_unique<TCefViewEventTap>(
        aView, [this](QWidget*, QEvent* aEvent, bool) { return ViewEvent(aEvent); });
}

bool TCustomDragHandler::RefusesDrag(const QMimeData* aData, Qt::DropActions aActions) {
    // Qt's flags are translated one by one because the numbers differ: copy and move together give
    // 1 | 16 = 17.
    const uint32_t mask = (aActions.testFlag(Qt::CopyAction) ? DragOperationCopy : 0U) |
                          (aActions.testFlag(Qt::LinkAction) ? DragOperationLink : 0U) |
                          (aActions.testFlag(Qt::MoveAction) ? DragOperationMove : 0U);
    const ICefBrowser browser = Browser();
    return Ask("TCustomDragHandler.OnDragEnter", false, [&](IChromiumEvents& aEvents) {
        return aEvents.Internal_OnDragEnter(browser, TCefDragData::FromMimeData(aData), mask);
    });
}

bool TCustomDragHandler::ViewEvent(QEvent* aEvent) {
    if (aEvent->type() != QEvent::DragEnter)
        return false;
    // The type check above is what makes this cast valid.
    auto* drag = static_cast<QDragEnterEvent*>(aEvent);
    if (!RefusesDrag(drag->mimeData(), drag->possibleActions()))
        return false;
    // Both steps are needed: ignore() tells Qt the drag is not welcome, and true reports the event
    // as dealt with.
    drag->ignore();
    return true;
}

} // namespace plat
