#pragma once

#include <functional>

#include "ui/PanelEx.h"

class QKeyEvent;

// A flat panel that takes the keyboard focus and hands its keys to its owner.
class TPanelEx2 : public TPanelEx {
public:
    using TKeyEvent = std::function<void(TPanelEx2* aSender, QKeyEvent* aEvent)>;

    explicit TPanelEx2(QWidget* aParent = nullptr);

    void SetOnKeyDown(TKeyEvent aHandler) { FOnKeyDown = std::move(aHandler); }
    // The typed character's key (only keys that produce text).
    void SetOnKeyPress(TKeyEvent aHandler) { FOnKeyPress = std::move(aHandler); }
    void SetOnKeyUp(TKeyEvent aHandler) { FOnKeyUp = std::move(aHandler); }

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;

private:
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyPress;
    TKeyEvent FOnKeyUp;
};
