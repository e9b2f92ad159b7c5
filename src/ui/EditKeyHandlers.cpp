/*
 * Passes key events to the owner's handlers and reports whether one was swallowed.
 */
#include "ui/EditKeyHandlers.h"

#include <QKeyEvent>

bool TEditKeyHandlers::Forward(QObject* aSender, const QKeyEvent& aKey) const {
    const bool press = aKey.type() == QEvent::KeyPress;
    const TKeyEvent& handler = press ? OnKeyDown : OnKeyUp;
    int code = aKey.key();
    if (handler)
        handler(aSender, code, aKey.modifiers());
    // Only a press with text has a character; its first UTF-16 unit is passed.
    if (press && !aKey.text().isEmpty() && OnKeyPress) {
        int character = aKey.text().at(0).unicode();
        OnKeyPress(aSender, character, aKey.modifiers());
        if (character == 0)
            return true;
    }
    return code == 0;
}
