#pragma once

#include <cstdint>

// What the main window core answers the tab body about its full-screen mode and its tab strip; the
// body passes its pages' and panels' questions and requests on to it. GUI thread.
class TFullScreenHost {
public:
    [[nodiscard]] virtual bool IsFullScreen() const = 0;
    // 1 enters, 2 leaves, any other value toggles; false when nothing changed.
    virtual bool SwitchToFullScreen(int32_t aAction) = 0;
    // Whether the tab strip shows.
    [[nodiscard]] virtual bool VisibleTabs() const = 0;
    virtual void SetVisibleTabs(bool aValue) = 0;

protected:
    // The core owns itself; nobody deletes it through the body.
    ~TFullScreenHost() = default;
};
