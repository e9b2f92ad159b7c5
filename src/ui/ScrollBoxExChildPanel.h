#pragma once

#include "ui/WinControlEx.h"

// A full-width row of a TScrollBoxEx. A hidden row (HiddenPanel) is left out of the box's
// MaxPanelBottom. Whoever creates a row calls AfterCreation once it has its parent.
class TScrollBoxExChildPanel : public TWinControlEx {
    Q_OBJECT

public:
    explicit TScrollBoxExChildPanel(QWidget* aParent = nullptr);

    [[nodiscard]] bool HiddenPanel() const { return FHiddenPanel; }
    void SetHiddenPanel(bool aValue) { FHiddenPanel = aValue; }

    virtual void AfterCreation();
    // Empties what the row shows.
    virtual void Reset() {}

protected:
    virtual void CreateObjects() {}

private:
    bool FHiddenPanel = false;
};
