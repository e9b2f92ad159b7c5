/*
 * Lays out, hit-tests, scrolls and paints a strip of equally sized tab cells, running across or
 * down. Mouse events and a polling timer feed SetLocation, which turns a point into a location
 * code, stores the hover state and sets FNeedsRedraw; RefreshIfNeeded then paints into the back
 * buffer and has the widget shown again. Positions, colours and the visible count come from
 * virtual methods, so a derived strip can hide or reorder its items. Rectangles here include their
 * right and bottom edges. Cells and hit tests are measured from FClipRect, so UpdateMenuClipRect
 * must run after a change of size, orientation or menu.
 */
#include "ui/TabRow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QScreen>

#include "platform/gui/Canvas.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/DrawingRoutines.h"
#include "ui/PlainTabGlyphPainter.h"

using plat::POINT;
using plat::RECT;

namespace {

constexpr int32_t HoverPollMs = 100;
constexpr int32_t CloseIconInset = 4;
constexpr int32_t VerticalMenuHeight = 28;
// The selected tab's corner radius; the corners away from the content are rounded.
constexpr int32_t CornerRadius = 6;

// Both ranges include their ends, so 0 to 99 and 99 to 150 overlap in one pixel.
bool Overlaps(int32_t aFirst, int32_t aLast, int32_t aLow, int32_t aHigh) {
    return aLast >= aLow && aFirst <= aHigh;
}

// Rectangles that don't meet give an inverted result, which IsEmptyInclusive recognises; equal
// left and right still mean one column of pixels.
RECT Intersection(const RECT& aFirst, const RECT& aSecond) {
    return RECT {std::max(aFirst.left, aSecond.left), std::max(aFirst.top, aSecond.top),
                 std::min(aFirst.right, aSecond.right), std::min(aFirst.bottom, aSecond.bottom)};
}

bool IsEmptyInclusive(const RECT& aRect) {
    return aRect.right < aRect.left || aRect.bottom < aRect.top;
}

} // namespace

TTabRow::TTabRow(QWidget* aParent) : TBackBufferPanel(aParent) {
    // Without tracking, Qt reports mouse moves only while a button is held, and hovering would go
    // unnoticed between timer ticks.
    setMouseTracking(true);
    FTimer.setInterval(HoverPollMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { UpdateHoverFromCursor(); });
}

TTabRow::~TTabRow() {
    // Derived parts are already gone at this point, so the call names this class's own version.
    TTabRow::DestroyObjects();
}

void TTabRow::AfterConstruction() {
    TBackBufferPanel::AfterConstruction();
    CreateObjects();
    // With delayed creation the font and bitmaps wait for AfterCreation, which makes them under
    // the same flag; so only one of the two methods does it.
    if (!FDelayedCreation) {
        CreateComponents();
        LoadBitmaps();
    }
    UpdateMenuClipRect();
    StartHoverTimer();
}

void TTabRow::AfterCreation() {
    if (FDelayedCreation) {
        CreateComponents();
        LoadBitmaps();
    }
    UpdateMenuClipRect();
}

void TTabRow::CreateComponents() {
    plat::TCanvas* dc = MemDC();
    // A second run would store the menu font itself as FOldFont, and DestroyObjects could no
    // longer put the first font back.
    if (dc == nullptr || FFontSelected)
        return;
    const QFont menuFont = QApplication::font("QMenu");
    plat::TFontSpec font;
    // A font sized in points reports a pixel size of -1 and gets height 0 here.
    font.Height = menuFont.pixelSize() > 0 ? -menuFont.pixelSize() : 0;
    font.FaceName = menuFont.family().left(31);
    FOldFont = dc->SelectFont(font);
    FFontSelected = true;
}

void TTabRow::CreateObjects() {
    // A painter set earlier through SetGlyphPainter is kept.
    if (!FGlyphPainter)
        FGlyphPainter = std::make_unique<TPlainTabGlyphPainter>();
}

void TTabRow::DestroyObjects() {
    // Raised first, because hover polling and painting test it and return. A repeated call finds
    // FFontSelected false and leaves the font alone.
    FDestroyingBrowser = true;
    if (FFontSelected && MemDC() != nullptr)
        MemDC()->SelectFont(FOldFont);
    FFontSelected = false;
    StopHoverTimer();
}

void TTabRow::StartHoverTimer() {
    FTimer.start();
}

void TTabRow::StopHoverTimer() {
    FTimer.stop();
}

// A null painter is allowed: the glyphs are then left out, and TabCloseIconWidth falls back to 12.
void TTabRow::SetGlyphPainter(std::unique_ptr<TTabGlyphPainter> aPainter) {
    FGlyphPainter = std::move(aPainter);
    SetNeedsRedraw();
}

int32_t TTabRow::TabCloseIconWidth() const {
    return FGlyphPainter ? FGlyphPainter->CloseIconSize() : 12;
}

bool TTabRow::IsHorizontal() const {
    return FTabPosition == TTabPosition::tpTop || FTabPosition == TTabPosition::tpBottom;
}

void TTabRow::SetTabPosition(TTabPosition aValue) {
    FTabPosition = aValue;
    UpdateMenuClipRect();
}

void TTabRow::SetHasMenu(bool aValue) {
    FHasMenu = aValue;
    UpdateMenuClipRect();
}

int32_t TTabRow::InitialDCWidth() const {
    return 2 * width();
}

int32_t TTabRow::InitialDCHeight() const {
    return 2 * height();
}

int32_t TTabRow::TabAreaWidth() const {
    return IsHorizontal() ? FTabWidth : width();
}

int32_t TTabRow::TabAreaHeight() const {
    return IsHorizontal() ? height() : FTabHeight;
}

int32_t TTabRow::AddTabAreaWidth() const {
    return IsHorizontal() ? FAddTabWidth : width();
}

int32_t TTabRow::AddTabAreaHeight() const {
    return IsHorizontal() ? height() : FAddTabHeight;
}

// Distance between the starts of neighbouring cells along the strip. Layout, hit test and
// scrolling share it, so they agree on where a position begins.
int32_t TTabRow::CellStep() const {
    return IsHorizontal() ? TabAreaWidth() : TabAreaHeight();
}

int32_t TTabRow::AddCellStep() const {
    return IsHorizontal() ? AddTabAreaWidth() : AddTabAreaHeight();
}

// Splits the client area between the menu button and the tabs. In a horizontal strip 400 wide with
// an add button of 30, the menu takes 0 to 29 and the tabs 30 to 399. Without a menu its rectangle
// ends at -1, which counts as empty.
void TTabRow::UpdateMenuClipRect() {
    const RECT client {0, 0, width() - 1, height() - 1};
    if (!FHasMenu) {
        FClipRect = client;
        FMenuClipRect = RECT {0, 0, -1, -1};
        return;
    }
    if (IsHorizontal()) {
        FMenuClipRect = RECT {0, 0, AddTabAreaWidth() - 1, client.bottom};
        FClipRect = RECT {AddTabAreaWidth(), 0, client.right, client.bottom};
    } else {
        FMenuClipRect = RECT {0, 0, client.right, VerticalMenuHeight - 1};
        FClipRect = RECT {0, VerticalMenuHeight, client.right, client.bottom};
    }
}

// The result is not clipped and may lie outside the strip. With a tab width of 100, a clip
// rectangle starting at 30 and a scroll position of 50, position 2 runs from 200 + 30 - 50 = 180
// to 279.
void TTabRow::GetTabRect(int32_t aPageIndex, RECT& aRsltRect) const {
    if (IsHorizontal()) {
        aRsltRect.left = aPageIndex * TabAreaWidth() + FClipRect.left - FScrollPos;
        aRsltRect.right = aRsltRect.left + TabAreaWidth() - 1;
        aRsltRect.top = 0;
        aRsltRect.bottom = height() - 1;
    } else {
        aRsltRect.top = aPageIndex * TabAreaHeight() + FClipRect.top - FScrollPos;
        aRsltRect.bottom = aRsltRect.top + TabAreaHeight() - 1;
        aRsltRect.left = 0;
        aRsltRect.right = width() - 1;
    }
}

// Pixels by which the content runs past the end of the strip; zero or less means it fits. Room is
// counted for the add button and for the scroll button at the end. Five tabs of 100, both buttons
// 30 and a clip rectangle from 30 to 399 give 500 + 30 + 30 + 30 - 399 - 1 = 190 at scroll
// position 0, and 0 once scrolled by 190.
int32_t TTabRow::ScrollOverflow() const {
    if (IsHorizontal())
        return VisibleTabCount() * TabAreaWidth() + AddTabAreaWidth() + FAddTabWidth + FClipRect.left -
               FScrollPos - FClipRect.right - 1;
    return VisibleTabCount() * TabAreaHeight() + AddTabAreaHeight() + FAddTabWidth + FClipRect.top -
           FScrollPos - FClipRect.bottom - 1;
}

// Besides returning the code this rewrites FOverCloseIcon, so a caller that needs the old value
// must read it first. The order of the tests matters: the scroll zones lie over the tabs and must
// be ruled out before a cell is worked out.
int32_t TTabRow::HitTest(int32_t aX, int32_t aY) {
    FOverCloseIcon = false;
    const bool horizontal = IsHorizontal();
    // The menu button is an inclusive rectangle: its last row (or column) belongs to it too.
    if (FHasMenu && aX >= 0 && aY >= 0 &&
        (horizontal ? aX < FClipRect.left && aY <= FClipRect.bottom
                    : aY < FClipRect.top && aX <= FClipRect.right))
        return MenuLocation;
    if (aX < FClipRect.left || aX > FClipRect.right || aY < FClipRect.top || aY > FClipRect.bottom)
        return OutsideLocation;
    const int32_t along = horizontal ? aX : aY;
    const int32_t start = horizontal ? FClipRect.left : FClipRect.top;
    const int32_t extent = horizontal ? width() : height();
    if (FScrollPos > 0 && along - start <= FAddTabWidth)
        return horizontal ? ScrollBackHorzLocation : ScrollBackVertLocation;
    if (along >= extent - FAddTabWidth)
        return horizontal ? ScrollForwardHorzLocation : ScrollForwardVertLocation;
    const int32_t step = CellStep();
    if (step <= 0)
        return OutsideLocation;
    // The reverse of GetTabRect: with cells of 100, start 30 and scroll position 50, a point at
    // 195 gives offset 215, so position 2, 15 pixels into the cell.
    const int32_t offset = along + FScrollPos - start;
    const int32_t p = offset / step;
    // Division truncates toward zero, so an offset of -5 would otherwise pass for position 0.
    if (offset < 0)
        return OutsideLocation;
    const int32_t visible = VisibleTabCount();
    if (p > visible)
        return BackgroundLocation;
    const int32_t intoCell = offset - p * step;
    // The cell after the last visible tab holds the add button, which may be shorter than a tab;
    // the rest of that cell is background.
    if (p == visible)
        return FAllowTabAdd && intoCell <= AddCellStep() ? AddTabLocation : BackgroundLocation;
    // In a vertical strip the icon zone is measured across the strip, from aX; in a horizontal one
    // it is measured within the cell. With an icon of 12, a padding of 8 and tabs 100 wide, it
    // starts 80 pixels into the cell.
    const int32_t zone = TabCloseIconWidth() + FDoubleTabPadding;
    if (FAllowTabClose) {
        switch (FTabPosition) {
        case TTabPosition::tpLeft:
            FOverCloseIcon = aX <= zone;
            break;
        case TTabPosition::tpRight:
            FOverCloseIcon = aX >= TabAreaWidth() - zone;
            break;
        default:
            FOverCloseIcon = intoCell >= TabAreaWidth() - zone;
            break;
        }
    }
    // Codes from TabLocation upwards carry the tab's position, which SetLocation gets back by
    // subtraction.
    return TabLocation + p;
}

void TTabRow::ScrollBack() {
    if (FScrollPos < 1)
        return;
    // The step is cut so the position stops at 0: speed 40 at position 15 moves by 15.
    FScrollPos -= std::min(FScrollSpeed, FScrollPos);
}

void TTabRow::ScrollForward() {
    // HitTest reports the forward zone even when the tabs fit, so without overflow the position
    // has to stay as it is.
    const int32_t overflow = ScrollOverflow();
    if (overflow > 0)
        FScrollPos += std::min(FScrollSpeed, overflow);
}

void TTabRow::SetLocation(int32_t aX, int32_t aY) {
    if (!isVisible()) {
        FLastLocation = OutsideLocation;
        FOverCloseIcon = false;
        setToolTip(QString());
        FLastHoverIdx = -1;
        return;
    }
    // Read before HitTest overwrites it. Moving on or off the close icon within one tab keeps the
    // code the same, yet the icon must be redrawn.
    const bool wasOverClose = FOverCloseIcon;
    const int32_t code = HitTest(aX, aY);
    QString hint;
    if (code >= TabLocation) {
        const int32_t p = code - TabLocation;
        // Only the same location is no change: the add button that became a new tab under the
        // cursor has the same hover index but must now report the tab.
        if (code == FLastLocation) {
            if (wasOverClose != FOverCloseIcon)
                FNeedsRedraw = true;
            return;
        }
        FLastLocation = code;
        FLastHoverIdx = p;
        // The hint method is given no index, so the hover members have to be up to date before it
        // is called.
        GetHoverTabHint(hint);
        setToolTip(hint);
        FNeedsRedraw = true;
        return;
    }
    switch (code) {
    case ScrollBackHorzLocation:
    case ScrollBackVertLocation:
    case ScrollForwardHorzLocation:
    case ScrollForwardVertLocation:
        // There is no early return for an unchanged code here: while the cursor rests on the
        // button, each timer tick scrolls one step further.
        if (code == ScrollBackHorzLocation || code == ScrollBackVertLocation)
            ScrollBack();
        else
            ScrollForward();
        FLastLocation = code;
        setToolTip(QString());
        FLastHoverIdx = -1;
        FNeedsRedraw = true;
        return;
    case AddTabLocation:
        // A tab opened while the cursor rests on the add button moves the button's index on.
        if (code == FLastLocation && FLastHoverIdx == VisibleTabCount())
            return;
        FLastLocation = code;
        GetAddTabHint(hint);
        setToolTip(hint);
        // One past the last tab, so the add button also counts as hovered in tests for an index of
        // 0 or more.
        FLastHoverIdx = VisibleTabCount();
        FNeedsRedraw = true;
        return;
    case MenuLocation:
        if (code == FLastLocation)
            return;
        FLastLocation = code;
        GetMenuHint(hint);
        setToolTip(hint);
        FLastHoverIdx = -1;
        FNeedsRedraw = true;
        return;
    default:
        if (code == FLastLocation)
            return;
        FLastLocation = code;
        setToolTip(QString());
        FLastHoverIdx = -1;
        FNeedsRedraw = true;
        return;
    }
}

// True means that hover and selection differ, not that the selection changed: over the add button
// the indexes stay as they are and the result is still true. With tab 1 selected and tab 3
// hovered, 1 becomes the previous selection and 3 the current one.
bool TTabRow::UpdateVisualIndexes() {
    if (FLastHoverIdx == FLastSelectIdx)
        return false;
    if (FLastHoverIdx >= 0 && FLastHoverIdx < VisibleTabCount()) {
        FPrevSelectIdx = FLastSelectIdx;
        FLastSelectIdx = FLastHoverIdx;
    }
    return true;
}

void TTabRow::SelectHoveredTab() {
    if (UpdateVisualIndexes())
        RefreshTabs(false);
}

// The base closes nothing; it only forgets the previous selection, since that position may name
// another tab after a close.
void TTabRow::CloseTabAt(int32_t /*aListIndex*/, bool /*aRefresh*/, bool /*aMustClose*/) {
    FPrevSelectIdx = -1;
}

// In the base, list order is strip order and no item is left out. An override answers false for an
// item without a cell, and PaintAlong skips it.
bool TTabRow::GetItemPosition(int32_t aListIndex, int32_t& aPageIndex) const {
    aPageIndex = aListIndex;
    return true;
}

// Polling catches what brings no mouse event: tabs that moved under a resting cursor, or a cursor
// held on a scroll button. When the cursor can't be read, the hover state stays as it was.
void TTabRow::UpdateHoverFromCursor() {
    if (FDestroyingBrowser || FClosingBrowser)
        return;
    QPoint cursor;
    if (!GetCursorScreenPos(cursor))
        return;
    const QPoint local = mapFromGlobal(cursor);
    SetLocation(local.x(), local.y());
    RefreshIfNeeded();
}

void TTabRow::RefreshIfNeeded() {
    if (!FNeedsRedraw)
        return;
    if (FOutOfSyncRefresh)
        QMetaObject::invokeMethod(
            this, [this] { RefreshTabs(true); }, Qt::QueuedConnection);
    else
        RefreshTabs(true);
}

void TTabRow::RefreshTabs(bool aRefreshNow) {
    if (FDestroyingBrowser || !isVisible())
        return;
    // The buffer is redrawn in both cases; the flag only decides whether the widget shows it
    // within this call or on its next paint event.
    PaintTabs();
    if (aRefreshNow)
        repaint();
    else
        update();
}

void TTabRow::TrimAndDraw() {
    TrimDC();
    UpdateMenuClipRect();
    PaintTabs();
    update();
}

// Scrolls just far enough to bring the cell into view. With steps of 100, a strip from 30 to 399
// and scroll position 0, position 4 would run from 430 to 529. An add button of 30 reserves 60,
// leaving an end of 339, so the position grows by 190 and the tab ends exactly there.
void TTabRow::ScrollToPageIndex(int32_t aPageIndex) {
    const int32_t step = CellStep();
    const int32_t start = IsHorizontal() ? FClipRect.left : FClipRect.top;
    const int32_t end = IsHorizontal() ? FClipRect.right : FClipRect.bottom;
    const int32_t s = aPageIndex * step + start - FScrollPos;
    if (s < start) {
        FScrollPos = aPageIndex * step;
        return;
    }
    const int32_t reserved = FAllowTabAdd ? 2 * AddCellStep() : 0;
    if (end - reserved < s + step - 1)
        FScrollPos += s + step - 1 - (end - reserved);
}

void TTabRow::ScrollToSelected() {
    if (FDestroyingBrowser || FLastSelectIdx < 0 || FLastSelectIdx >= VisibleTabCount())
        return;
    ScrollToPageIndex(FLastSelectIdx);
}

// Selection is tested first, so a hovered selected tab keeps the selected colour.
TColor TTabRow::GetTabBkgColor(int32_t /*aListIndex*/, int32_t aPageIndex, bool /*aIsTab*/) const {
    if (aPageIndex == FLastSelectIdx)
        return SelectedBkg;
    if (aPageIndex == FLastHoverIdx)
        return HoverBkg;
    return NormalBkg;
}

TColor TTabRow::GetTabColor(int32_t aPageIndex) const {
    // Only the position is known here, so an override of GetTabBkgColor must cope with a list
    // index of -1.
    return GetTabBkgColor(-1, aPageIndex, true);
}

// Redraws the whole buffer, whatever asked for it, and clears the redraw flag. TabsPainted is
// called once the picture is complete.
void TTabRow::PaintTabs() {
    if (MemDC() == nullptr || FDestroyingBrowser)
        return;
    PaintAlong();
    FNeedsRedraw = false;
    TabsPainted();
}

// What is drawn later covers what came before: background, menu, ordinary tabs, add button,
// selected tab, then the scroll buttons.
void TTabRow::PaintAlong() {
    const bool horizontal = IsHorizontal();
    if (horizontal ? FTabHeight <= 0 : FTabWidth <= 0)
        return;
    DrawRowBkg();
    if (FHasMenu)
        DrawMenuButton();
    const int32_t low = horizontal ? FClipRect.left : FClipRect.top;
    const int32_t high = horizontal ? FClipRect.right : FClipRect.bottom;
    const auto along = [horizontal](const RECT& aRect, bool aFirst) {
        return horizontal ? (aFirst ? aRect.left : aRect.right) : (aFirst ? aRect.top : aRect.bottom);
    };
    int32_t selectedList = -1;
    RECT cell;
    // The flag is tested again for each tab, so painting stops if a drawing call has begun the
    // teardown.
    for (int32_t i = 0; i < TabCount() && !FDestroyingBrowser; ++i) {
        int32_t position = -1;
        if (!GetItemPosition(i, position))
            continue;
        // Held back until its neighbours are done, so that their separators and edge lines can't
        // cut into its outline.
        if (position == FLastSelectIdx) {
            selectedList = i;
            continue;
        }
        GetTabRect(position, cell);
        if (Overlaps(along(cell, true), along(cell, false), low, high))
            DrawOneTab(i, position, FClipRect, cell);
    }
    const int32_t visible = VisibleTabCount();
    if (FAllowTabAdd) {
        // The add button borrows the cell after the last visible tab, cut to its own length.
        GetTabRect(visible, cell);
        if (horizontal)
            cell.right = cell.left + AddTabAreaWidth() - 1;
        else
            cell.bottom = cell.top + AddTabAreaHeight() - 1;
        if (Overlaps(along(cell, true), along(cell, false), low, high))
            DrawAddButtonBkg(cell, FClipRect);
    }
    if (selectedList >= 0 && FLastSelectIdx >= 0 && FLastSelectIdx < visible) {
        GetTabRect(FLastSelectIdx, cell);
        if (Overlaps(along(cell, true), along(cell, false), low, high))
            DrawOneTab(selectedList, FLastSelectIdx, FClipRect, cell);
    }
    // Drawn over the tabs, just as HitTest gives the scroll zones precedence. The back button
    // appears only once something is scrolled away.
    if (FScrollPos > 0) {
        const RECT button =
            horizontal
                ? RECT {FClipRect.left, FClipRect.top, FClipRect.left + FAddTabWidth - 1, FClipRect.bottom}
                : RECT {FClipRect.left, FClipRect.top, FClipRect.right, FClipRect.top + FAddTabWidth - 1};
        // Directions 0 and 1 are back in a horizontal and a vertical strip; 2 and 3 are forward.
        DrawSkipButtonBkg(button, horizontal ? 0 : 1);
        DrawSkipArrow(button, horizontal ? 0 : 1);
    }
    if (ScrollOverflow() > 0) {
        const RECT button = horizontal ? RECT {FClipRect.right - FAddTabWidth + 1, FClipRect.top,
                                               FClipRect.right, FClipRect.bottom}
                                       : RECT {FClipRect.left, FClipRect.bottom - FAddTabWidth + 1,
                                               FClipRect.right, FClipRect.bottom};
        DrawSkipButtonBkg(button, horizontal ? 2 : 3);
        DrawSkipArrow(button, horizontal ? 2 : 3);
    }
}

void TTabRow::DrawRowBkg() {
    plat::TCanvas& dc = *MemDC();
    const RECT client {0, 0, width() - 1, height() - 1};
    FillSolidRect(dc, client, clWhite);
    // Making two opposite edges equal leaves a line one pixel thick, on the side that faces the
    // content. The selected tab later paints over its part, so it looks joined to its page.
    RECT line = client;
    switch (FTabPosition) {
    case TTabPosition::tpTop:
        line.top = client.bottom;
        break;
    case TTabPosition::tpBottom:
        line.bottom = client.top;
        break;
    case TTabPosition::tpLeft:
        line.left = client.right;
        break;
    case TTabPosition::tpRight:
        line.right = client.left;
        break;
    }
    FillSolidRect(dc, line, SelectedBorder);
}

void TTabRow::DrawMenuButton() {
    if (FLastLocation == MenuLocation)
        DrawMenuButtonBkg();
    DrawMenuButtonGlyph();
}

void TTabRow::DrawMenuButtonBkg() {
    plat::TCanvas& dc = *MemDC();
    FillSolidRect(dc, FMenuClipRect, HoverBkg);
    // The hover fill has just covered the row's edge line, so this stretch of it is drawn again.
    RECT edge = FMenuClipRect;
    switch (FTabPosition) {
    case TTabPosition::tpTop:
        edge.top = edge.bottom;
        break;
    case TTabPosition::tpBottom:
        edge.bottom = edge.top;
        break;
    case TTabPosition::tpLeft:
        edge.left = edge.right;
        break;
    case TTabPosition::tpRight:
        edge.right = edge.left;
        break;
    }
    FillSolidRect(dc, edge, SelectedBorder);
}

void TTabRow::DrawMenuButtonGlyph() {
    if (FGlyphPainter)
        FGlyphPainter->DrawMenuGlyph(*MemDC(), FMenuClipRect);
}

void TTabRow::DrawSkipButtonBkg(const RECT& aRect, int32_t /*aDirection*/) {
    FillSolidRect(*MemDC(), aRect, HoverBkg);
}

void TTabRow::DrawSkipArrow(const RECT& aRect, int32_t aDirection) {
    if (FGlyphPainter)
        FGlyphPainter->DrawSkipArrow(*MemDC(), aRect, aDirection);
}

void TTabRow::DrawAddButtonBkg(const RECT& aRect, const RECT& aClipRect) {
    const int32_t visible = VisibleTabCount();
    // Passing false for aIsTab keeps the button from being drawn with the selected tab's rounded
    // outline.
    DrawTabBkg(visible, visible, false, aClipRect, aRect);
    // A plus sign, so the button reads as one without a themed glyph.
    const int32_t cx = (aRect.left + aRect.right) / 2;
    // The centre comes from the unclipped rectangle, so the sign moves with a button that is
    // partly scrolled out, and the clip rectangle cuts its arms.
    const int32_t cy = (aRect.top + aRect.bottom) / 2;
    DrawClippedLine(POINT {cx - 5, cy}, POINT {cx + 6, cy}, aClipRect, 0x505050, *MemDC());
    DrawClippedLine(POINT {cx, cy - 5}, POINT {cx, cy + 6}, aClipRect, 0x505050, *MemDC());
}

void TTabRow::DrawOneTab(int32_t aListIndex, int32_t aPageIndex, const RECT& aClipRect, const RECT& aRect) {
    DrawTabBkg(aListIndex, aPageIndex, true, aClipRect, aRect);
    // The icon goes on last, since the background fill would cover it.
    if (FAllowTabClose && aPageIndex < VisibleTabCount())
        DrawTabCloseIcon(aPageIndex, aClipRect, aRect);
}

void TTabRow::DrawTabBkg(int32_t aListIndex, int32_t aPageIndex, bool aIsTab, const RECT& aClipRect,
                         const RECT& aRect) {
    plat::TCanvas& dc = *MemDC();
    TColor fill = ColorToRGB(GetTabBkgColor(aListIndex, aPageIndex, aIsTab));
    if (IsTabHighlighted(aListIndex)) {
        // Adds a fifth to the channel and stops at 255: 200 becomes 240, while 230 would reach 276
        // and becomes 255. A channel of 0 stays 0.
        const auto lighten = [](int32_t aChannel) {
            return std::min(255, aChannel + int32_t(std::lround(aChannel * 0.2)));
        };
        fill = TColor(plat::RGB(uint8_t(lighten(plat::GetRValue(plat::COLORREF(fill)))),
                                uint8_t(lighten(plat::GetGValue(plat::COLORREF(fill)))),
                                uint8_t(lighten(plat::GetBValue(plat::COLORREF(fill))))));
    }
    const RECT visible = Intersection(aRect, aClipRect);
    if (IsEmptyInclusive(visible))
        return;
    if (aIsTab && aPageIndex == FLastSelectIdx) {
        // The corners outside the rounded outline keep this colour, so they look like the
        // unselected tabs beside them.
        FillSolidRect(dc, visible, NormalBkg);
        DrawSmoothTabBorder(aRect, aClipRect, fill);
        return;
    }
    FillSolidRect(dc, visible, fill);
    const bool horizontal = IsHorizontal();
    // The tab just before the selected one gets no separator, as the selected tab's outline
    // already divides the two.
    if (aPageIndex + 1 != FLastSelectIdx) {
        const RECT separator = horizontal ? RECT {aRect.right, aRect.top, aRect.right, aRect.bottom}
                                          : RECT {aRect.left, aRect.bottom, aRect.right, aRect.bottom};
        const RECT cut = Intersection(separator, aClipRect);
        if (!IsEmptyInclusive(cut))
            FillSolidRect(dc, cut, NormalBorder);
    }
    // The fill covered the row's line toward the content, so it is redrawn below the cell, or on
    // whichever side faces the page.
    RECT base = aRect;
    switch (FTabPosition) {
    case TTabPosition::tpTop:
        base.top = base.bottom;
        break;
    case TTabPosition::tpBottom:
        base.bottom = base.top;
        break;
    case TTabPosition::tpLeft:
        base.left = base.right;
        break;
    case TTabPosition::tpRight:
        base.right = base.left;
        break;
    }
    const RECT cut = Intersection(base, aClipRect);
    if (!IsEmptyInclusive(cut))
        FillSolidRect(dc, cut, SelectedBorder);
}

void TTabRow::DrawSmoothTabBorder(const RECT& aRect, const RECT& aClipRect, TColor aFill) {
    // The outline in the tab's own frame: x runs along the strip, y from the far side (0) toward the
    // content; the content side stays open.
    const bool horizontal = IsHorizontal();
    const int32_t length = horizontal ? aRect.right - aRect.left : aRect.bottom - aRect.top;
    const int32_t depth = horizontal ? aRect.bottom - aRect.top : aRect.right - aRect.left;
    // Half the length is the limit that lets both arcs fit: at length 8 the radius is 4 and they
    // meet in the middle.
    const int32_t radius = std::min({CornerRadius, length / 2, depth});
    std::vector<POINT> local;
    local.push_back(POINT {0, depth});
    constexpr int32_t ArcSteps = 6;
    for (int32_t i = 0; i <= ArcSteps; ++i) {
        // The angle runs from pi to 1.5 pi, which with radius 6 leads from (0, 6) to (6, 0). The
        // second arc goes on to 2 pi, for length 99 from (93, 0) to (99, 6).
        const double angle = std::numbers::pi * (1.0 + 0.5 * i / ArcSteps);
        local.push_back(POINT {int32_t(std::lround(radius + radius * std::cos(angle))),
                               int32_t(std::lround(radius + radius * std::sin(angle)))});
    }
    for (int32_t i = 0; i <= ArcSteps; ++i) {
        const double angle = std::numbers::pi * (1.5 + 0.5 * i / ArcSteps);
        local.push_back(POINT {int32_t(std::lround(length - radius + radius * std::cos(angle))),
                               int32_t(std::lround(radius + radius * std::sin(angle)))});
    }
    local.push_back(POINT {length, depth});
    std::vector<POINT> points;
    points.reserve(local.size());
    for (const POINT& p : local) {
        // Turns the local frame to the strip's side: at the bottom y is counted upwards, and in a
        // vertical strip x and y change places.
        switch (FTabPosition) {
        case TTabPosition::tpTop:
            points.push_back(POINT {aRect.left + p.x, aRect.top + p.y});
            break;
        case TTabPosition::tpBottom:
            points.push_back(POINT {aRect.left + p.x, aRect.bottom - p.y});
            break;
        case TTabPosition::tpLeft:
            points.push_back(POINT {aRect.left + p.y, aRect.top + p.x});
            break;
        case TTabPosition::tpRight:
            points.push_back(POINT {aRect.right - p.y, aRect.top + p.x});
            break;
        }
    }
    plat::TCanvas& dc = *MemDC();
    const int32_t saved = dc.SaveDC();
    const RECT clip = Intersection(aRect, aClipRect);
    // The canvas takes exclusive right and bottom edges, hence the added 1. Clipping keeps a
    // partly scrolled tab off the menu button.
    dc.IntersectClipRect(RECT {clip.left, clip.top, clip.right + 1, clip.bottom + 1});
    const plat::COLORREF fill = plat::COLORREF(aFill);
    // Polygon closes the shape, so its edge is drawn in the fill colour; the open Polyline then
    // adds the border and leaves the content side without a line.
    const auto oldPen = dc.SelectPen(plat::TCanvas::TPenSpec {.Color = fill});
    const auto oldBrush = dc.SelectBrush(plat::TCanvas::TBrushSpec {.Color = fill});
    dc.Polygon(points);
    dc.SelectPen(plat::TCanvas::TPenSpec {.Color = plat::COLORREF(ColorToRGB(SelectedBorder))});
    dc.Polyline(points);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    static_cast<void>(dc.RestoreDC(saved));
}

void TTabRow::DrawTabCloseIcon(int32_t aPageIndex, const RECT& aClipRect, const RECT& aRect) {
    if (!FGlyphPainter)
        return;
    const int32_t h = FGlyphPainter->CloseIconSize();
    if (h <= 0)
        return;
    int32_t x =
        FTabPosition == TTabPosition::tpLeft ? aRect.left + CloseIconInset : aRect.right - h - CloseIconInset;
    // Centres the icon, rounding up: a cell from 0 to 27 and an icon of 12 give (28 - 12 + 1) / 2
    // = 8.
    int32_t y = aRect.top + (aRect.bottom - aRect.top + 1 - h + 1) / 2;
    // With themes on, the icon of an unselected tab is moved toward the content by FBkgTabOffset.
    if (FCanUseThemes && aPageIndex != FLastSelectIdx) {
        switch (FTabPosition) {
        case TTabPosition::tpTop:
            y += FBkgTabOffset;
            break;
        case TTabPosition::tpBottom:
            y -= FBkgTabOffset;
            break;
        case TTabPosition::tpLeft:
            x += FBkgTabOffset;
            break;
        case TTabPosition::tpRight:
            x -= FBkgTabOffset;
            break;
        }
    }
    // FOverCloseIcon is one flag for the whole strip, so the hover position must match as well, or
    // every close icon would light up.
    const bool hovered = FOverCloseIcon && FLastHoverIdx == aPageIndex;
    FGlyphPainter->DrawCloseIcon(*MemDC(), RECT {x, y, x + h - 1, y + h - 1}, aClipRect, hovered);
}

void TTabRow::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    SetLocation(p.x(), p.y());
    RefreshIfNeeded();
    TBackBufferPanel::mouseMoveEvent(aEvent);
}

void TTabRow::mousePressEvent(QMouseEvent* aEvent) {
    TBackBufferPanel::mousePressEvent(aEvent);
    if (aEvent->button() != Qt::LeftButton)
        return;
    const QPoint p = aEvent->position().toPoint();
    SetLocation(p.x(), p.y());
    // The add button has a hover index too, so the callback also runs there, with FDragIdx one
    // past the last tab.
    if (FLastLocation != MenuLocation && FLastHoverIdx >= 0 && !FOverCloseIcon && OnItemMouseDown) {
        FDragIdx = FLastHoverIdx;
        OnItemMouseDown(this, aEvent->button(), aEvent->modifiers(), p.x(), p.y());
    }
}

void TTabRow::mouseReleaseEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    const Qt::MouseButton button = aEvent->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        TBackBufferPanel::mouseReleaseEvent(aEvent);
        return;
    }
    SetLocation(p.x(), p.y());
    // Kept in a local because selecting the tab may run code that moves the hover state. A release
    // over the close icon still selects, but the item callback is withheld.
    const bool overClose = FOverCloseIcon;
    if (button == Qt::LeftButton) {
        if (FLastLocation == MenuLocation) {
            MarkMenuClicked();
        } else if (FLastHoverIdx >= 0) {
            SelectHoveredTab();
            if (!overClose && OnItemMouseUp)
                OnItemMouseUp(this, button, aEvent->modifiers(), p.x(), p.y());
        }
        return;
    }
    // Saved for the same reason: selection and callbacks run before the location is used below.
    const int32_t location = FLastLocation;
    if (location != AddTabLocation && location != MenuLocation && FLastHoverIdx >= 0) {
        // A right click selects its tab before OnItemRightClick runs, so a handler finds that tab
        // already selected.
        SelectHoveredTab();
        if (!overClose && OnItemMouseUp)
            OnItemMouseUp(this, button, aEvent->modifiers(), p.x(), p.y());
    }
    if (overClose)
        return;
    if (location >= TabLocation) {
        if (OnItemRightClick)
            OnItemRightClick(this, button, aEvent->modifiers(), p.x(), p.y());
    } else if (location == BackgroundLocation && OnBkgRightClick) {
        OnBkgRightClick(this, button, aEvent->modifiers(), p.x(), p.y());
    }
}

void TTabRow::leaveEvent(QEvent* aEvent) {
    FLastLocation = OutsideLocation;
    FLastHoverIdx = -1;
    // Nothing is painted here; the next timer tick finds the flag and removes the hover colour.
    FNeedsRedraw = true;
    TBackBufferPanel::leaveEvent(aEvent);
}

void TTabRow::resizeEvent(QResizeEvent* aEvent) {
    TBackBufferPanel::resizeEvent(aEvent);
    // ScrollToSelected reads the clip rectangle, so it must be brought up to date first.
    UpdateMenuClipRect();
    // While the window is minimised the scroll position is left alone, instead of being fitted to
    // a size nobody sees.
    if (window() == nullptr || !window()->isMinimized()) {
        ScrollToSelected();
        PaintTabs();
    }
}
