#pragma once

#include <cstdint>

#include <QDialog>
#include <QSize>

#include "ui/FormPlacement.h"

// The base of the dialogs laid out as forms: settings dialogs, editors, input boxes and viewers.
// Each is a window of its own (its own taskbar entry), centred on the screen when first shown,
// follows the active style, offers message boxes owned by it, and lets the main window hide,
// show, save and restore it together with the other dialogs. Escape closes it as cancelled.
//
// Creation has two stages: whoever creates the dialog calls AfterConstruction once before showing it.
class TChildForm : public QDialog {
    Q_OBJECT

public:
    // aHints add to the window's own: the small dialogs stay on top with only a close button.
    explicit TChildForm(QWidget* aParent = nullptr, Qt::WindowFlags aHints = {});

    virtual void AfterConstruction();

    [[nodiscard]] const QSize& ScrollBarSize() const { return FScrollBarSize; }
    [[nodiscard]] bool UseThemes() const { return FUseThemes; }

    // Set when the application is ending or the main window is closing; dialogs such as the
    // downloads window disable and hide themselves then.
    [[nodiscard]] bool DestroyingBrowser() const { return FDestroyingBrowser; }
    virtual void SetDestroyingBrowser(bool aValue) { FDestroyingBrowser = aValue; }
    [[nodiscard]] bool ClosingBrowser() const { return FClosingBrowser; }
    virtual void SetClosingBrowser(bool aValue) { FClosingBrowser = aValue; }

    // Each dialog reads its texts again in the language now in force.
    virtual void UpdateTranslation() {}

    // Boxes owned by the dialog and kept above other windows.
    void ShowErrorMsg(const QString& aCaption, const QString& aText);
    void ShowInfoMsg(const QString& aCaption, const QString& aText);
    [[nodiscard]] bool AskYesNo(const QString& aCaption, const QString& aText);

    // Where the placement is kept across runs, under a name of the dialog's kind; nullptr keeps it
    // only while the dialog lives.
    void SetPlacementStore(TFormPlacementStore* aStore, const QString& aFormName);
    void HideForm() { FPlacement.HideForm(); }
    void ShowForm() { FPlacement.ShowForm(); }
    // aNewWindowState: 0 normal, 1 minimised, 2 maximised.
    void SaveFormSettings(uint8_t aNewWindowState) { FPlacement.SaveFormSettings(aNewWindowState); }
    void RestoreFormSettings();
    [[nodiscard]] const TFormPlacement& Placement() const { return FPlacement; }

protected:
    void changeEvent(QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    // A dialog closed or hidden tells its store where it was, for the next time it opens.
    void hideEvent(QHideEvent* aEvent) override;

private:
    QSize FScrollBarSize {0, 0};
    bool FUseThemes = false;
    bool FDestroyingBrowser = false;
    bool FClosingBrowser = false;
    bool FPlaced = false; // centred or restored once
    TFormPlacement FPlacement {*this};
};
