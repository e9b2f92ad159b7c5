#pragma once

#include <QPointer>

#include "platform/cef/CEFWinControl.h"

namespace plat {

class TChromium;

// The browser host of the web tabs and pop-up windows: it knows its component and gives the
// browser the focus through it. A component freed first is forgotten.
class TCEFLinkedWindowParent : public TCEFWinControl {
    Q_OBJECT

public:
    explicit TCEFLinkedWindowParent(QWidget* aParent = nullptr);

    [[nodiscard]] TChromium* Chromium() const { return FChromium.data(); }
    void SetChromium(TChromium* aChromium) { FChromium = aChromium; }
    // The linked component's view when it has one.
    [[nodiscard]] QWidget* ChildWindowHandle() const override;

protected:
    void focusInEvent(QFocusEvent* aEvent) override;

private:
    QPointer<TChromium> FChromium;
};

} // namespace plat
