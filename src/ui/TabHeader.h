#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>
#include <QTimer>

#include "ui/TabRow.h"

class TTabBody;
class TTabInfo;

// The strip of a tab set that knows its tabs by page ID: it keeps one record per tab, opens pages
// through its body, selects, moves and closes tabs, and ends the application when the last tab
// closes and LastTabCloseForm holds. A tab dragged onto another tab, or moved with Ctrl and an arrow
// key, takes that tab's position; the arrow keys select the neighbours. GUI thread only.
class TTabHeader : public TTabRow {
    Q_OBJECT

public:
    explicit TTabHeader(QWidget* aParent = nullptr);
    ~TTabHeader() override;

    [[nodiscard]] TTabBody* TabBody() const { return FTabBody; }
    void SetTabBody(TTabBody* aBody);

    // Updates the position of the tab of that ID, or adds a tab for it.
    bool AddTabInfo(int32_t aPageID, int32_t aPageIndex, bool aTabVisible);
    // Opens a page of that type after the last visible tab (or hidden); false when none was made.
    [[nodiscard]] bool AddPageType(int32_t aType, bool aSwitchToNewPage, int32_t& aPageID,
                                   int32_t& aPageIndex, const QString& aTabName, int32_t aTask, bool aHidden);
    // The body must agree; then the tabs after it close up. False without a body or when it refuses.
    [[nodiscard]] virtual bool RemovePageID(int32_t aPageID);
    void UpdatePageIndex(int32_t aPageID, int32_t aPageIndex);
    void DecPageIndex(int32_t aToPageIndex);
    [[nodiscard]] virtual int32_t IndexOfPageID(int32_t aPageID) const;
    [[nodiscard]] bool FindPageIndexOfID(int32_t aPageID, int32_t& aPageIndex, int32_t& aListIndex) const;
    [[nodiscard]] int32_t SearchTabInfoIndex(int32_t aPageIndex) const;
    // Moves the visible tab at aOldPageIndex to aNewPageIndex; the tabs between close up.
    void ReorderPageIndex(int32_t aNewPageIndex, int32_t aOldPageIndex);
    void ShowPageID(int32_t aPageID);
    void ShowPageIndex(int32_t aPageIndex);
    void ShowFirst();
    void ShowSecond();
    void ShowTabIdx(int32_t aIndex);
    void SelectNextTab();
    void SelectPrevTab();
    void RefreshAll();
    void CloseCurrentTab();
    void ClosePageIndex(int32_t aPageIndex, bool aRefresh);
    void ClosePageID(int32_t aPageID, bool aRefresh, bool aMustClose);
    [[nodiscard]] virtual bool CloseQuery(bool aMustClose);
    void TerminateApp();
    // Starts the header's own destructor timer: after aIntervalMs the body drops every page, any
    // delayed destruction cancelled, and then checks for the last tab. False while one is running.
    [[nodiscard]] bool CreateDestructorThread(int32_t aIntervalMs);
    virtual void UpdateCfg() {}
    virtual void UpdateTranslation();
    // Opens a new tab from the add button; the base opens none.
    virtual int32_t AddNewTab(int32_t /*aType*/, int32_t /*aTask*/) { return -1; }
    [[nodiscard]] virtual TColor GetTabTextColor(int32_t aListIndex, int32_t aPageIndex) const;

    [[nodiscard]] int32_t SelectedPageID() const;
    [[nodiscard]] int32_t PrevSelectedPageID() const;
    [[nodiscard]] int32_t HoverPageID() const;
    [[nodiscard]] int32_t LastPageID() const;
    [[nodiscard]] int32_t MaxPageIndex() const;
    [[nodiscard]] int32_t MinPageIndex() const;
    // False while a closed page still waits for its destruction.
    [[nodiscard]] bool AcceptDragAndDrop() const;
    [[nodiscard]] bool AllowTabClosing() const { return FAllowTabClosing; }
    void SetAllowTabClosing(bool aValue) { FAllowTabClosing = aValue; }
    [[nodiscard]] bool LastTabCloseForm() const { return FLastTabCloseForm; }
    void SetLastTabCloseForm(bool aValue) { FLastTabCloseForm = aValue; }
    [[nodiscard]] const TTabInfo* TabInfo(int32_t aListIndex) const;

    [[nodiscard]] int32_t TabCount() const override;
    [[nodiscard]] int32_t VisibleTabCount() const override;
    [[nodiscard]] bool GetTabVisible(int32_t aPageID) const override;
    [[nodiscard]] bool GetTabHighlighted(int32_t aPageID) const override;
    void SetTabColor(int32_t aPageIndex, TColor aValue) override;
    void SetTabVisible(int32_t aPageID, bool aValue) override;
    void SetTabHighlighted(int32_t aPageID, bool aValue) override;

    std::function<void(TTabHeader*)> OnTerminateApplication;
    std::function<void(TTabHeader*)> OnClosingLastTab;

    // Text colour that stays readable on aBackground: aText, or black or white when the two are too
    // close in brightness.
    [[nodiscard]] static TColor ContrastColor(TColor aBackground, TColor aText);

protected:
    void GetHoverTabHint(QString& aText) override;
    [[nodiscard]] bool IsTabHighlighted(int32_t aListIndex) const override;
    [[nodiscard]] TColor GetTabBkgColor(int32_t aListIndex, int32_t aPageIndex, bool aIsTab) const override;
    void SelectHoveredTab() override;
    void CloseTabAt(int32_t aListIndex, bool aRefresh, bool aMustClose) override;
    [[nodiscard]] int32_t PageIndexOfItem(int32_t aListIndex) const override;
    [[nodiscard]] bool IsItemVisible(int32_t aListIndex) const override;
    [[nodiscard]] bool GetItemPosition(int32_t aListIndex, int32_t& aPageIndex) const override;
    void DrawOneTab(int32_t aListIndex, int32_t aPageIndex, const plat::RECT& aClipRect,
                    const plat::RECT& aRect) override;
    virtual void DoTerminateApplication();
    virtual void DoClosingLastTab();
    virtual void BeforeClosingLastTab() {}

    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    // Stops the destructor timer before the strip's objects go.
    void DestroyObjects() override;

private:
    [[nodiscard]] int32_t PageIDAtPosition(int32_t aPageIndex) const;
    void MoveSelectedTab(int32_t aStep);

    std::vector<std::unique_ptr<TTabInfo>> FTabInfoList; // list index = creation order
    QPointer<TTabBody> FTabBody;
    QTimer FDestructorTimer;
    int32_t FMouseDownPageID = -1;
    int32_t FMouseUpPageID = -1;
    bool FMouseDownOverClose = false;
    bool FAllowTabClosing = true;
    bool FLastTabCloseForm = true;
};
