#pragma once

#include <cstdint>
#include <memory>

#include <QSize>
#include <QWidget>

#include "platform/base/WinTypes.h"
#include "ui/FormPlacement.h"

namespace plat {
class TMessageReceiver;
}

// The base of the windows built entirely in code: the pop-up browser window, the bookmark manager,
// the contacts windows, the signature editor, the folder selectors and the announcement window.
// It shares the dialog base's placement (centred on the screen when first shown) and message boxes, starts
// with the dialog font (Tahoma 8, through its installed substitute) whatever the desktop's, asks CanCloseForm
// before it closes, and has a window handle: a posted WM_APP + 0x310 runs FormBoundsChanged (the embedded
// browser's page moved or resized the window).
//
// Creation has two stages: whoever creates the window calls AfterConstruction once, and
// AfterCreation once the window exists.
class TResourcelessChildForm : public QWidget {
    Q_OBJECT

public:
    static constexpr plat::UINT FormBoundsChangedMessage = 0x8310;

    explicit TResourcelessChildForm(QWidget* aParent = nullptr);
    ~TResourcelessChildForm() override;

    virtual void AfterConstruction();
    virtual void AfterCreation() {}
    virtual void UpdateTranslation() {}
    virtual void FormBoundsChanged() {}
    // Whether the window may close now; aMustClose is set when it has to. The pop-up browser answers
    // from its page and marks itself closing.
    [[nodiscard]] virtual bool CanCloseForm(bool aMustClose);

    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] const QSize& ScrollBarSize() const { return FScrollBarSize; }
    [[nodiscard]] bool UseThemes() const { return FUseThemes; }
    [[nodiscard]] bool DefaultMustClose() const { return FDefaultMustClose; }
    void SetDefaultMustClose(bool aValue) { FDefaultMustClose = aValue; }
    [[nodiscard]] bool DestroyingBrowser() const { return FDestroyingBrowser; }
    virtual void SetDestroyingBrowser(bool aValue) { FDestroyingBrowser = aValue; }
    [[nodiscard]] bool ClosingBrowser() const { return FClosingBrowser; }
    virtual void SetClosingBrowser(bool aValue) { FClosingBrowser = aValue; }

    void ShowErrorMsg(const QString& aCaption, const QString& aText);
    void ShowInfoMsg(const QString& aCaption, const QString& aText);
    void ShowWarningMsg(const QString& aCaption, const QString& aText);
    [[nodiscard]] bool AskYesNo(const QString& aCaption, const QString& aText);

    void SetPlacementStore(TFormPlacementStore* aStore, const QString& aFormName);
    void HideForm() { FPlacement.HideForm(); }
    void ShowForm() { FPlacement.ShowForm(); }
    void SaveFormSettings(uint8_t aNewWindowState) { FPlacement.SaveFormSettings(aNewWindowState); }
    void RestoreFormSettings();
    [[nodiscard]] const TFormPlacement& Placement() const { return FPlacement; }

protected:
    void changeEvent(QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    // A dialog closed or hidden tells its store where it was, for the next time it opens.
    void hideEvent(QHideEvent* aEvent) override;

private:
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    QSize FScrollBarSize {0, 0};
    bool FUseThemes = false;
    bool FDefaultMustClose = false;
    bool FDestroyingBrowser = false;
    bool FClosingBrowser = false;
    bool FPlaced = false; // centred or restored once
    TFormPlacement FPlacement {*this};
};
