#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QScrollArea>
#include <QLabel>

#include "ui/Colors.h"
#include "ui/ScrollBoxExChildPanel.h"
#include "ui/PanelEx.h"

class TChildPanel;
class TImgLibrary;

// An editable group of rows: a title bar with an add button over a list of TChildPanel rows in an
// inner scroll box, each with a remove button. The owner hands out row identifiers through
// OnAddChildPanel and hears of removals through OnRemoveChildPanel. Modified flows up from a row
// to the manager and to a TScrollBoxEx around it; a reset flows down.
class TPanelManager : public TScrollBoxExChildPanel {
    Q_OBJECT

public:
    using TAddChildPanelEvent = std::function<void(QWidget* aSender, int32_t aCode, int32_t& aID)>;
    using TRemoveChildPanelEvent = std::function<void(QWidget* aSender, int32_t aID)>;
    // Makes a row of the manager's kind; the base makes plain rows.
    using TChildPanelFactory = std::function<TChildPanel*(QWidget* aParent)>;

    explicit TPanelManager(QWidget* aParent = nullptr);
    ~TPanelManager() override;

    void AfterCreation() override;
    void SetImages(const TImgLibrary* aImages) { FImages = aImages; }
    void SetChildPanelFactory(TChildPanelFactory aFactory) { FFactory = std::move(aFactory); }

    [[nodiscard]] QString Title() const;
    void SetTitle(const QString& aValue);
    // clNone without a title bar.
    [[nodiscard]] TColor TitleBkg() const;
    void SetTitleBkg(TColor aValue);
    [[nodiscard]] bool AutoStretch() const { return FAutoStretch; }
    void SetAutoStretch(bool aValue);
    [[nodiscard]] int32_t PanelType() const { return FPanelType; }
    void SetPanelType(int32_t aValue) { FPanelType = aValue; }
    [[nodiscard]] bool Loading() const { return FLoading; }
    void SetLoading(bool aValue) { FLoading = aValue; }
    [[nodiscard]] bool Modified() const { return FModified; }
    virtual void SetModified(bool aValue);
    [[nodiscard]] int32_t ChildPanelCount() const { return int32_t(FChildList.size()); }
    [[nodiscard]] TChildPanel* GetChildPanel(int32_t aIndex) const;
    [[nodiscard]] int32_t ChildPanelIndex(const TChildPanel* aPanel) const;

    // What the add button does: a new row at the end; null when none was made.
    TChildPanel* AddChildPanel();
    // What the remove button asks for, after its click: the row with that identifier goes.
    void PostRemoveChildPanel(int32_t aID);
    void RemoveChildPanelByID(int32_t aID);

    // Not modified; every row but the first goes, and the first is reset.
    void Reset() override;
    virtual void UpdateTranslation();

    TAddChildPanelEvent OnAddChildPanel;
    TRemoveChildPanelEvent OnRemoveChildPanel;

    [[nodiscard]] QToolButton* AddButton() const { return FAddBtn; }
    [[nodiscard]] QWidget* PanelBox() const;

protected:
    void CreateObjects() override;
    [[nodiscard]] virtual bool CreateChildPanel(TChildPanel*& aPanel);
    virtual bool RemoveChildPanel(TChildPanel* aPanel);
    virtual void LoadImages();
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    [[nodiscard]] int32_t DoAddChildPanel();
    [[nodiscard]] int ChildPanelsHeight() const;
    void StretchToContents(bool aNotify);
    void FitChildPanelWidths();
    void RestackChildPanels();
    void PlaceAddButton();
    [[nodiscard]] TColor BaseColour() const;

    TChildPanelFactory FFactory;
    std::vector<TChildPanel*> FChildList; // the rows are children of the inner box
    QPointer<TPanelEx> FTitlePnl;
    QPointer<QLabel> FTitleLbl;
    QPointer<QScrollArea> FPanelSBx;
    QPointer<QToolButton> FAddBtn;
    const TImgLibrary* FImages = nullptr;
    int32_t FPanelType = -1;
    bool FLoading = false;
    bool FAutoStretch = false;
    bool FModified = false;
    bool FTryUseThemes = true;
};
