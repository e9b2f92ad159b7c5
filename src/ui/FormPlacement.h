#pragma once

#include "ui/FormPlacementStore.h"

class QWidget;

// The placement a dialog base keeps for its window: hiding and showing it as a group with the main
// window (maximised windows come back maximised), and saving and restoring its state and normal
// bounds, through a placement store when one is set. A restored placement never puts the window
// where no screen shows it: such bounds keep their size and are centred on the primary screen.
class TFormPlacement {
public:
    explicit TFormPlacement(QWidget& aWindow) : FWindow(aWindow) {}

    // aStore may be nullptr: the placement is then kept only while the dialog lives, unless the
    // program keeps placements (below).
    void SetStore(TFormPlacementStore* aStore, const QString& aFormName);
    // Where the program keeps the placements of the dialogs that were given no store of their own,
    // each under its window's object name (a window without one keeps its placement to itself).
    // nullptr, the default, keeps none. GUI thread; the store must outlive its use here.
    static void SetProgramStore(TFormPlacementStore* aStore);
    [[nodiscard]] static TFormPlacementStore* ProgramStore();

    // Restores the placement the store keeps for the window when it keeps one; false otherwise,
    // the window then untouched.
    [[nodiscard]] bool RestoreKept();
    // Tells the store the window's state and normal bounds, leaving the window as it is.
    void Keep();

    void HideForm();
    void ShowForm();
    // Records the state and normal bounds, then shows the window as aNewWindowState asks when that
    // is minimised (1) or maximised (2); a normal one leaves the window normal.
    void SaveFormSettings(uint8_t aNewWindowState);
    void RestoreFormSettings();

    [[nodiscard]] const TFormPlacementValues& Values() const { return FValues; }
    [[nodiscard]] bool WasMaximized() const { return FWasMaximized; }

    // aRect moved, when no screen would show enough of it, to the centre of the primary screen.
    [[nodiscard]] static QRect VisibleBounds(const QRect& aRect);

private:
    // The dialog's own store and name, else the program's under the window's object name; a null
    // store when there is neither.
    [[nodiscard]] TFormPlacementStore* Store() const;
    [[nodiscard]] QString FormName() const;
    void Record();
    void ApplyValues();

    QWidget& FWindow;
    TFormPlacementStore* FStore = nullptr;
    QString FFormName;
    TFormPlacementValues FValues;
    bool FWasMaximized = false;
};
