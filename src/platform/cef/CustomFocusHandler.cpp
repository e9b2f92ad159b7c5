#include "platform/cef/CustomFocusHandler.h"

#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace plat {

TCustomFocusHandler::TCustomFocusHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                         TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {}

void TCustomFocusHandler::AttachView(QWidget* aView) {
    FTap = std::make_unique<TCefViewEventTap>(
        aView, [this](QWidget* aWatched, QEvent* aEvent, bool) { return ViewEvent(aWatched, aEvent); });
}

bool TCustomFocusHandler::ViewEvent(QWidget* aWatched, QEvent* aEvent) {
    const ICefBrowser browser = Browser();
    if (aEvent->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(aEvent)->reason();
        const TCefFocusSource source = reason == Qt::OtherFocusReason
                                           ? TCefFocusSource::FOCUS_SOURCE_NAVIGATION
                                           : TCefFocusSource::FOCUS_SOURCE_SYSTEM;
        const bool refuse = Ask("TCustomFocusHandler.OnSetFocus", false, [&](IChromiumEvents& aTarget) {
            return aTarget.Internal_OnSetFocus(browser, source);
        });
        if (refuse) {
            // Qt has already moved the focus: give it back from the event loop, not inside the move.
            const QPointer<QWidget> watched = aWatched;
            QTimer::singleShot(0, aWatched, [watched] {
                if (watched != nullptr)
                    watched->clearFocus();
            });
            return false;
        }
        Forward("TCustomFocusHandler.OnGotFocus",
                [&](IChromiumEvents& aTarget) { aTarget.Internal_OnGotFocus(browser); });
        return false;
    }
    if (aEvent->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(aEvent)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            const bool next = reason == Qt::TabFocusReason;
            Forward("TCustomFocusHandler.OnTakeFocus",
                    [&](IChromiumEvents& aTarget) { aTarget.Internal_OnTakeFocus(browser, next); });
        }
    }
    return false;
}

} // namespace plat
