#include "platform/cef/CustomKeyboardHandler.h"

#include <QKeyEvent>

#include "platform/cef/CefKeyEvent.h"

namespace plat {

TCustomKeyboardHandler::TCustomKeyboardHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                               TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {}

void TCustomKeyboardHandler::AttachView(QWidget* aView) {
    FTap = std::make_unique<TCefViewEventTap>(
        aView, [this](QWidget*, QEvent* aEvent, bool aIsView) { return ViewEvent(aEvent, aIsView); });
}

bool TCustomKeyboardHandler::ViewEvent(QEvent* aEvent, bool aIsView) {
    if (aEvent->type() != QEvent::KeyPress && aEvent->type() != QEvent::KeyRelease)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(aEvent);
    const TCefKeyEvent event = TCefKeyEvent::FromQt(*keyEvent);
    const ICefBrowser browser = Browser();
    if (aIsView) {
        // Back from the page unhandled.
        return Ask("TCustomKeyboardHandler.OnKeyEvent", false, [&](IChromiumEvents& aTarget) {
            return aTarget.Internal_OnKeyEvent(browser, &event, keyEvent);
        });
    }
    bool isKeyboardShortcut = false;
    return Ask("TCustomKeyboardHandler.OnPreKeyEvent", false, [&](IChromiumEvents& aTarget) {
        return aTarget.Internal_OnPreKeyEvent(browser, &event, keyEvent, isKeyboardShortcut);
    });
}

} // namespace plat
