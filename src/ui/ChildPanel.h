#pragma once

#include <cstdint>

#include <QPointer>
#include <QToolButton>

#include "ui/PanelEx.h"
#include "ui/PanelManager.h"

class TImgLibrary;

// One row of a TPanelManager, with a remove button at its right; descendants add their controls
// on a grid of lines 34 pixels apart. The last row of a manager cannot be removed.
class TChildPanel : public TPanelEx {
public:
    explicit TChildPanel(QWidget* aParent = nullptr);

    // The row's identifier given by the owner; -1 until given.
    [[nodiscard]] int32_t ID() const { return FID; }
    void SetID(int32_t aValue) { FID = aValue; }
    [[nodiscard]] TPanelManager* ParentMgr() const { return FParentMgr; }
    void SetParentMgr(TPanelManager* aValue) { FParentMgr = aValue; }
    [[nodiscard]] bool Modified() const { return FModified; }
    // True also marks the manager modified.
    virtual void SetModified(bool aValue);
    [[nodiscard]] bool Initializing() const { return FInitializing; }
    void SetInitializing(bool aValue) { FInitializing = aValue; }
    void SetTryUseThemes(bool aValue) { FTryUseThemes = aValue; }

    [[nodiscard]] virtual bool CanClose() const;
    [[nodiscard]] int32_t SiblingsCount() const;
    [[nodiscard]] int32_t SiblingIndex() const;
    [[nodiscard]] bool ParentLoading() const;
    [[nodiscard]] int MaxComponentBottom() const;

    virtual void AfterCreation(const TImgLibrary* aImages = nullptr);
    virtual void Reset();
    virtual void UpdateTranslation();

    // The top of line n (from 1).
    [[nodiscard]] static int RowTop(int aLine);
    [[nodiscard]] QToolButton* RemoveButton() const { return FRemoveBtn; }

protected:
    virtual void CreateControls();
    virtual void ArrangeVertically();
    virtual void ArrangeHorizontally(int& aRight);
    virtual void CreateExtraComponents() {}
    virtual void LoadImages(const TImgLibrary* aImages);

    // Centres a control on line n of the grid; nothing for a null control.
    static void CenterInRow(QWidget* aControl, int aLine);

    void resizeEvent(QResizeEvent* aEvent) override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    int32_t FID = -1;
    QPointer<QToolButton> FRemoveBtn;
    QPointer<TPanelManager> FParentMgr;
    bool FModified = false;
    bool FInitializing = true;
    bool FTryUseThemes = true;
};
