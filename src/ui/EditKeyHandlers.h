#pragma once

#include <functional>

#include <Qt>

class QKeyEvent;
class QObject;

// The key events an edit control hands its owner from its inner text field: key down, key up and
// the typed character. A handler may change the key or character; clearing it to 0 swallows the
// key, so the text field never sees it. Shared by the address and search edits.
struct TEditKeyHandlers {
    using TKeyEvent = std::function<void(QObject* aSender, int& aKey, Qt::KeyboardModifiers aShift)>;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyEvent OnKeyPress;

    // Hands a key press or release of aSender to the handlers; true when a handler swallowed it.
    [[nodiscard]] bool Forward(QObject* aSender, const QKeyEvent& aKey) const;
};
