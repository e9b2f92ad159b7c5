#pragma once

#include "platform/cef/CEFWinControl.h"

namespace plat {

// A browser host that passes its focus on to the browser's view and lets the browser have every
// key but Return, Escape and the arrows, which stay with the window's own navigation.
class TCEFWindowParent : public TCEFWinControl {
    Q_OBJECT

public:
    explicit TCEFWindowParent(QWidget* aParent = nullptr);

protected:
    void focusInEvent(QFocusEvent* aEvent) override;
};

} // namespace plat
