#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>
#include <QTimer>

#include "platform/gui/CanvasTypes.h"
#include "ui/BackBufferPanel.h"
#include "ui/Colors.h"

class TTabGlyphPainter;

// The side of the content on which a tab strip lies; stored as 0..3.
enum class TTabPosition : int32_t { tpLeft = 0, tpTop = 1, tpRight = 2, tpBottom = 3 };

// The owner-drawn strip of tabs under every tab set: equal cells along one side of the content,
// scrolled by resting the cursor on a scroll button, an add-tab button after the last tab, an
// optional menu button at the start and a close icon on each tab. It knows no tabs itself: their
// number, positions and looks come from the virtual operations that the tab header overrides.
//
// Positions (page indexes) are places along the strip; list indexes are places in the header's list.
// Rectangles include their right and bottom edges. Sizes are Qt's device-independent pixels, which
// Qt already scales for the screen, so nothing here scales them again. GUI thread only.
class TTabRow : public TBackBufferPanel {
    Q_OBJECT

public:
    // Location codes of HitTest and LastLocation; a tab at position p is TabLocation + p.
    static constexpr int32_t OutsideLocation = 0;
    static constexpr int32_t BackgroundLocation = 1;
    static constexpr int32_t ScrollBackHorzLocation = 2;
    static constexpr int32_t ScrollBackVertLocation = 3;
    static constexpr int32_t ScrollForwardHorzLocation = 4;
    static constexpr int32_t ScrollForwardVertLocation = 5;
    static constexpr int32_t AddTabLocation = 6;
    static constexpr int32_t MenuLocation = 7;
    static constexpr int32_t TabLocation = 8;

    using TMouseEvent = std::function<void(TTabRow* aSender, Qt::MouseButton aButton,
                                           Qt::KeyboardModifiers aShift, int32_t aX, int32_t aY)>;

    explicit TTabRow(QWidget* aParent = nullptr);
    ~TTabRow() override;

    // The back buffer, the owned objects and, unless creation is delayed, the font; then the hover poll.
    void AfterConstruction() override;
    // Called by the owner once the strip has a parent, for delayed creation.
    virtual void AfterCreation();

    // Paints into the back buffer and repaints at once or later; nothing while destroying or hidden.
    void RefreshTabs(bool aRefreshNow);
    void TrimAndDraw();
    void PaintTabs();
    // The cell of a position, scrolled as the strip is now.
    void GetTabRect(int32_t aPageIndex, plat::RECT& aRsltRect) const;
    void ScrollToPageIndex(int32_t aPageIndex);
    void ScrollToSelected();
    // The location code of a client point; also sets OverCloseIcon.
    [[nodiscard]] int32_t HitTest(int32_t aX, int32_t aY);
    // Hit test and hover update; scrolls while the point rests on a scroll button.
    void SetLocation(int32_t aX, int32_t aY);
    // Moves the selection to the hovered tab; true when the hover differed from the selection.
    bool UpdateVisualIndexes();
    // Pixels of content still hidden past the far end; positive when the strip overflows.
    [[nodiscard]] int32_t ScrollOverflow() const;
    [[nodiscard]] TColor GetTabColor(int32_t aPageIndex) const;

    [[nodiscard]] virtual int32_t TabCount() const { return 0; }
    [[nodiscard]] virtual int32_t VisibleTabCount() const { return 0; }
    [[nodiscard]] virtual bool GetTabVisible(int32_t /*aPageID*/) const { return true; }
    [[nodiscard]] virtual bool GetTabHighlighted(int32_t /*aPageID*/) const { return false; }
    virtual void SetTabColor(int32_t /*aPageIndex*/, TColor /*aValue*/) {}
    virtual void SetTabVisible(int32_t /*aPageID*/, bool /*aValue*/) {}
    virtual void SetTabHighlighted(int32_t /*aPageID*/, bool /*aValue*/) {}
    virtual void SetDestroyingBrowser(bool aValue) { FDestroyingBrowser = aValue; }
    virtual void SetClosingBrowser(bool aValue) { FClosingBrowser = aValue; }
    // The hover poll's tick: the cursor's position becomes the hover.
    virtual void UpdateHoverFromCursor();
    virtual void RefreshIfNeeded();

    // Sizes and state.
    [[nodiscard]] int32_t TabWidth() const { return FTabWidth; }
    void SetTabWidth(int32_t aValue) { FTabWidth = aValue; }
    [[nodiscard]] int32_t TabHeight() const { return FTabHeight; }
    void SetTabHeight(int32_t aValue) { FTabHeight = aValue; }
    [[nodiscard]] int32_t AddTabWidth() const { return FAddTabWidth; }
    void SetAddTabWidth(int32_t aValue) { FAddTabWidth = aValue; }
    [[nodiscard]] int32_t AddTabHeight() const { return FAddTabHeight; }
    void SetAddTabHeight(int32_t aValue) { FAddTabHeight = aValue; }
    [[nodiscard]] int32_t ScrollPos() const { return FScrollPos; }
    [[nodiscard]] int32_t ScrollSpeed() const { return FScrollSpeed; }
    void SetScrollSpeed(int32_t aValue) { FScrollSpeed = aValue; }
    [[nodiscard]] int32_t PrevSelectIdx() const { return FPrevSelectIdx; }
    void SetPrevSelectIdx(int32_t aValue) { FPrevSelectIdx = aValue; }
    [[nodiscard]] int32_t LastSelectIdx() const { return FLastSelectIdx; }
    void SetLastSelectIdx(int32_t aValue) { FLastSelectIdx = aValue; }
    [[nodiscard]] int32_t LastHoverIdx() const { return FLastHoverIdx; }
    void SetLastHoverIdx(int32_t aValue) { FLastHoverIdx = aValue; }
    [[nodiscard]] int32_t DragIdx() const { return FDragIdx; }
    [[nodiscard]] int32_t LastLocation() const { return FLastLocation; }
    [[nodiscard]] int32_t BkgTabOffset() const { return FBkgTabOffset; }
    [[nodiscard]] const plat::RECT& ClipRect() const { return FClipRect; }
    [[nodiscard]] const plat::RECT& MenuClipRect() const { return FMenuClipRect; }
    [[nodiscard]] TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition aValue);
    [[nodiscard]] bool IsHorizontal() const;
    [[nodiscard]] bool OverCloseIcon() const { return FOverCloseIcon; }
    [[nodiscard]] bool AllowTabClose() const { return FAllowTabClose; }
    void SetAllowTabClose(bool aValue) { FAllowTabClose = aValue; }
    [[nodiscard]] bool AllowTabAdd() const { return FAllowTabAdd; }
    void SetAllowTabAdd(bool aValue) { FAllowTabAdd = aValue; }
    [[nodiscard]] bool HasMenu() const { return FHasMenu; }
    void SetHasMenu(bool aValue);
    [[nodiscard]] bool DestroyingBrowser() const { return FDestroyingBrowser; }
    [[nodiscard]] bool ClosingBrowser() const { return FClosingBrowser; }
    [[nodiscard]] bool MenuClicked() const { return FMenuClicked; }
    void SetMenuClicked(bool aValue) { FMenuClicked = aValue; }
    [[nodiscard]] bool CanUseThemes() const { return FCanUseThemes; }
    void SetCanUseThemes(bool aValue) { FCanUseThemes = aValue; }
    [[nodiscard]] bool NeedsRedraw() const { return FNeedsRedraw; }
    [[nodiscard]] bool OutOfSyncRefresh() const { return FOutOfSyncRefresh; }
    void SetOutOfSyncRefresh(bool aValue) { FOutOfSyncRefresh = aValue; }
    // The close icon's side: the painter's, or 12 without a painter.
    [[nodiscard]] int32_t TabCloseIconWidth() const;
    // Takes ownership; nullptr leaves the strip without glyphs.
    void SetGlyphPainter(std::unique_ptr<TTabGlyphPainter> aPainter);
    [[nodiscard]] bool HoverPollActive() const { return FTimer.isActive(); }

    TColor SelectedBkg = 0xFFFFFF;
    TColor HoverBkg = 0xE0E0E0;
    TColor NormalBkg = clBtnFace;
    TColor SelectedBorder = 0x808080;
    TColor NormalBorder = 0xC0C0C0;

    TMouseEvent OnItemMouseDown;
    TMouseEvent OnItemMouseUp;
    TMouseEvent OnItemRightClick;
    TMouseEvent OnBkgRightClick;

protected:
    // The row has just been drawn again into the back buffer, so it shows the tabs as they are now.
    virtual void TabsPainted() {}
    virtual void CreateComponents();
    virtual void CreateObjects();
    virtual void DestroyObjects();
    virtual void LoadBitmaps() {}
    virtual void GetAddTabHint(QString& aText) { aText.clear(); }
    virtual void GetMenuHint(QString& aText) { aText.clear(); }
    virtual void GetHoverTabHint(QString& aText) { aText.clear(); }
    [[nodiscard]] virtual bool IsTabHighlighted(int32_t /*aListIndex*/) const { return false; }
    [[nodiscard]] virtual TColor GetTabBkgColor(int32_t aListIndex, int32_t aPageIndex, bool aIsTab) const;
    virtual void SelectHoveredTab();
    virtual void CloseTabAt(int32_t aListIndex, bool aRefresh, bool aMustClose);
    virtual void MarkMenuClicked() { FMenuClicked = true; }
    [[nodiscard]] virtual int32_t PageIndexOfItem(int32_t aListIndex) const { return aListIndex; }
    [[nodiscard]] virtual bool IsItemVisible(int32_t /*aListIndex*/) const { return true; }
    [[nodiscard]] virtual bool GetItemPosition(int32_t aListIndex, int32_t& aPageIndex) const;
    virtual void DrawSkipArrow(const plat::RECT& aRect, int32_t aDirection);
    virtual void DrawSkipButtonBkg(const plat::RECT& aRect, int32_t aDirection);
    virtual void DrawMenuButton();
    virtual void DrawMenuButtonBkg();
    virtual void DrawMenuButtonGlyph();
    virtual void DrawAddButtonBkg(const plat::RECT& aRect, const plat::RECT& aClipRect);
    virtual void DrawOneTab(int32_t aListIndex, int32_t aPageIndex, const plat::RECT& aClipRect,
                            const plat::RECT& aRect);
    virtual void DrawTabBkg(int32_t aListIndex, int32_t aPageIndex, bool aIsTab, const plat::RECT& aClipRect,
                            const plat::RECT& aRect);
    virtual void DrawRowBkg();
    void DrawTabCloseIcon(int32_t aPageIndex, const plat::RECT& aClipRect, const plat::RECT& aRect);

    [[nodiscard]] int32_t InitialDCWidth() const override;
    [[nodiscard]] int32_t InitialDCHeight() const override;

    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

    [[nodiscard]] bool DelayedCreation() const { return FDelayedCreation; }
    void SetNeedsRedraw() { FNeedsRedraw = true; }

private:
    [[nodiscard]] int32_t TabAreaWidth() const;
    [[nodiscard]] int32_t TabAreaHeight() const;
    [[nodiscard]] int32_t AddTabAreaWidth() const;
    [[nodiscard]] int32_t AddTabAreaHeight() const;
    [[nodiscard]] int32_t CellStep() const;
    [[nodiscard]] int32_t AddCellStep() const;
    void UpdateMenuClipRect();
    void PaintAlong();
    void ScrollBack();
    void ScrollForward();
    void DrawSmoothTabBorder(const plat::RECT& aRect, const plat::RECT& aClipRect, TColor aFill);
    void StartHoverTimer();
    void StopHoverTimer();

    int32_t FTabWidth = 180;
    int32_t FTabHeight = 28;
    int32_t FAddTabWidth = 28;
    int32_t FAddTabHeight = 28;
    int32_t FScrollPos = 0;
    int32_t FScrollSpeed = 10;
    int32_t FPrevSelectIdx = -1;
    int32_t FLastSelectIdx = -1;
    int32_t FLastHoverIdx = -1;
    int32_t FDragIdx = -1;
    int32_t FLastLocation = 0;
    int32_t FBkgTabOffset = 2;
    int32_t FDoubleTabPadding = 8;
    plat::RECT FClipRect;
    plat::RECT FMenuClipRect {0, 0, -1, -1};
    QTimer FTimer;
    std::unique_ptr<TTabGlyphPainter> FGlyphPainter;
    TTabPosition FTabPosition = TTabPosition::tpTop;
    bool FOverCloseIcon = false;
    bool FAllowTabClose = true;
    bool FAllowTabAdd = true;
    bool FHasMenu = false;
    bool FDestroyingBrowser = false;
    bool FClosingBrowser = false;
    bool FMenuClicked = false;
    bool FDelayedCreation = true;
    bool FCanUseThemes = false;
    bool FNeedsRedraw = true;
    bool FOutOfSyncRefresh = false;
    bool FFontSelected = false;
    plat::TFontSpec FOldFont;
};
