/*
 * Keeps a strip's list of tab records in step with the pages of the attached body, and turns
 * clicks, keys and calls into selecting, adding, moving and closing tabs. A tab is addressed in
 * three ways: by its index in the list, by its position in the strip (the page index, which is
 * also how the selection and hover are stored) and by its page ID. Positions shift when tabs move
 * or go, so code that must follow one tab across a change holds its ID and looks the position up
 * again. Renumbering has to reach both the list here and the body.
 */
#include "ui/TabHeader.h"

#include <algorithm>
#include <cstdlib>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPoint>

#include "platform/gui/GuiHelpers.h"
#include "ui/TabBody.h"
#include "ui/TabInfo.h"
#include "ui/TabPage.h"

// Click focus lets the strip receive the arrow keys and shortcuts handled in keyPressEvent. The
// body is tested when the timer fires, not when it is started, because it is attached separately
// through SetTabBody and may be absent.
TTabHeader::TTabHeader(QWidget* aParent) : TTabRow(aParent) {
    setFocusPolicy(Qt::ClickFocus);
    FDestructorTimer.setSingleShot(true);
    connect(&FDestructorTimer, &QTimer::timeout, this, [this] {
        if (FTabBody)
            FTabBody->PostDropPages();
    });
}

TTabHeader::~TTabHeader() {
    FDestructorTimer.stop();
}

// The timer stops before the base tears down its objects, so a pending timeout can't ask the body
// to drop its pages afterwards.
void TTabHeader::DestroyObjects() {
    FDestructorTimer.stop();
    TTabRow::DestroyObjects();
}

// Starts a one-shot timer on the current thread's event loop; no thread is created. While a run is
// pending a second call returns false and leaves the first deadline as it was. A negative interval
// counts as 0, which fires as soon as the event loop gets to it.
bool TTabHeader::CreateDestructorThread(int32_t aIntervalMs) {
    if (FDestructorTimer.isActive())
        return false;
    FDestructorTimer.start(std::max(0, aIntervalMs));
    return true;
}

void TTabHeader::SetTabBody(TTabBody* aBody) {
    FTabBody = aBody;
}

// Takes a list index, not a position, and gives null outside the list. The record belongs to the
// list: the pointer survives the adding of other tabs, since the list holds pointers, but dies
// when its own tab is removed.
const TTabInfo* TTabHeader::TabInfo(int32_t aListIndex) const {
    if (aListIndex < 0 || aListIndex >= int32_t(FTabInfoList.size()))
        return nullptr;
    return FTabInfoList[size_t(aListIndex)].get();
}

int32_t TTabHeader::TabCount() const {
    return int32_t(FTabInfoList.size());
}

int32_t TTabHeader::VisibleTabCount() const {
    return int32_t(std::count_if(FTabInfoList.begin(), FTabInfoList.end(),
                                 [](const std::unique_ptr<TTabInfo>& t) { return t->TabVisible(); }));
}

// An ID that is already listed gets the new position and nothing else: aTabVisible is ignored
// then, and no second record is made. This keeps one record per page ID.
bool TTabHeader::AddTabInfo(int32_t aPageID, int32_t aPageIndex, bool aTabVisible) {
    const int32_t index = IndexOfPageID(aPageID);
    if (index >= 0) {
        FTabInfoList[size_t(index)]->SetPageIndex(aPageIndex);
        return true;
    }
    FTabInfoList.push_back(std::make_unique<TTabInfo>(aPageID, aPageIndex, aTabVisible));
    return true;
}

// Both outputs are set to -1 first, so every failure leaves them at -1. A visible page goes to the
// end: with positions 0 to 2 in use it gets 3, and in an empty strip MaxPageIndex is -1, so it
// gets 0.
bool TTabHeader::AddPageType(int32_t aType, bool aSwitchToNewPage, int32_t& aPageID, int32_t& aPageIndex,
                             const QString& aTabName, int32_t aTask, bool aHidden) {
    aPageID = -1;
    aPageIndex = -1;
    if (!FTabBody)
        return false;
    const int32_t position = aHidden ? HiddenPageIndex : MaxPageIndex() + 1;
    const int32_t id = FTabBody->AddPageType(aType, position, aSwitchToNewPage, aTabName, aTask, aHidden);
    if (id < 0)
        return false;
    aPageID = id;
    aPageIndex = position;
    return true;
}

// The body goes first; if it doesn't know the page, the tab stays and the result is false. A page
// without a tab record still counts as removed.
bool TTabHeader::RemovePageID(int32_t aPageID) {
    if (!FTabBody || !FTabBody->RemovePageID(aPageID))
        return false;
    const int32_t index = IndexOfPageID(aPageID);
    if (index >= 0) {
        const TTabInfo& info = *FTabInfoList[size_t(index)];
        // Copied before the erase, which frees the record that info refers to.
        const int32_t position = info.PageIndex();
        const bool visible = info.TabVisible();
        FTabInfoList.erase(FTabInfoList.begin() + index);
        // A hidden tab took no cell, so the others keep their places.
        if (visible) {
            // Body and strip close the gap in the same way. Removing position 1 from 0, 1, 2, 3
            // turns 2 into 1 and 3 into 2.
            FTabBody->DecPageIndex(position);
            DecPageIndex(position);
        }
    }
    return true;
}

// Changes the record here without telling the body. An unknown ID is ignored.
void TTabHeader::UpdatePageIndex(int32_t aPageID, int32_t aPageIndex) {
    const int32_t index = IndexOfPageID(aPageID);
    if (index >= 0)
        FTabInfoList[size_t(index)]->SetPageIndex(aPageIndex);
}

void TTabHeader::DecPageIndex(int32_t aToPageIndex) {
    for (const auto& info : FTabInfoList) {
        if (info->TabVisible() && info->PageIndex() > aToPageIndex)
            info->SetPageIndex(info->PageIndex() - 1);
    }
}

int32_t TTabHeader::IndexOfPageID(int32_t aPageID) const {
    for (int32_t i = int32_t(FTabInfoList.size()) - 1; i >= 0; --i) {
        if (FTabInfoList[size_t(i)]->PageID() == aPageID)
            return i;
    }
    return -1;
}

// On a miss both outputs are -1. A hidden tab is found too, with whatever position its record
// holds, so a true result doesn't mean that the tab is on the strip.
bool TTabHeader::FindPageIndexOfID(int32_t aPageID, int32_t& aPageIndex, int32_t& aListIndex) const {
    aListIndex = IndexOfPageID(aPageID);
    aPageIndex = aListIndex >= 0 ? FTabInfoList[size_t(aListIndex)]->PageIndex() : -1;
    return aListIndex >= 0;
}

// Turns a strip position into a list index. Hidden tabs are skipped because they hold
// HiddenPageIndex instead of a cell of their own; -1 when no visible tab has the position.
int32_t TTabHeader::SearchTabInfoIndex(int32_t aPageIndex) const {
    for (int32_t i = int32_t(FTabInfoList.size()) - 1; i >= 0; --i) {
        const TTabInfo& info = *FTabInfoList[size_t(i)];
        if (info.TabVisible() && info.PageIndex() == aPageIndex)
            return i;
    }
    return -1;
}

int32_t TTabHeader::PageIDAtPosition(int32_t aPageIndex) const {
    const int32_t index = SearchTabInfoIndex(aPageIndex);
    return index >= 0 ? FTabInfoList[size_t(index)]->PageID() : -1;
}

// Moves one visible tab and shifts those between the two places by one, so the set of positions
// stays the same. Moving 1 to 3 makes 2 into 1 and 3 into 2, then the moved tab gets 3; moving 3
// to 1 makes 1 into 2 and 2 into 3. Equal or out-of-range positions change nothing but still
// redraw the strip.
void TTabHeader::ReorderPageIndex(int32_t aNewPageIndex, int32_t aOldPageIndex) {
    const int32_t visible = VisibleTabCount();
    if (aNewPageIndex != aOldPageIndex && aOldPageIndex >= 0 && aOldPageIndex < visible &&
        aNewPageIndex >= 0 && aNewPageIndex < visible) {
        // The selection stays on its page, so the strip keeps showing the page that the body shows.
        const int32_t selectedID = SelectedPageID();
        // Looked up before the shifting starts: in the loop a neighbour can take the old position,
        // and a search by position could then find the wrong tab.
        const int32_t movedIndex = SearchTabInfoIndex(aOldPageIndex);
        for (const auto& info : FTabInfoList) {
            if (!info->TabVisible() || info.get() == FTabInfoList[size_t(movedIndex)].get())
                continue;
            const int32_t p = info->PageIndex();
            int32_t moved = p;
            if (aOldPageIndex < aNewPageIndex && p > aOldPageIndex && p <= aNewPageIndex)
                moved = p - 1;
            else if (aNewPageIndex < aOldPageIndex && p >= aNewPageIndex && p < aOldPageIndex)
                moved = p + 1;
            if (moved != p) {
                info->SetPageIndex(moved);
                if (FTabBody)
                    FTabBody->SetNewPageIndex(moved, info->PageID());
            }
        }
        if (movedIndex >= 0) {
            TTabInfo& moved = *FTabInfoList[size_t(movedIndex)];
            moved.SetPageIndex(aNewPageIndex);
            if (FTabBody)
                FTabBody->SetNewPageIndex(aNewPageIndex, moved.PageID());
        }
        // The selection is stored as a position, so it is set again from the remembered ID. If the
        // tab at 2 is selected and 1 moves to 3, the selection becomes 1.
        if (selectedID >= 0) {
            int32_t position = -1;
            int32_t listIndex = -1;
            if (FindPageIndexOfID(selectedID, position, listIndex))
                SetLastSelectIdx(position);
        }
        // The previous selection is a position too and may now name another tab, so it is dropped.
        SetPrevSelectIdx(-1);
    }
    RefreshTabs(false);
}

// Does nothing for an unknown ID or when the tab is already selected. The old selection is saved
// before it is overwritten, and the body shows the page before the strip scrolls and redraws.
void TTabHeader::ShowPageID(int32_t aPageID) {
    int32_t position = -1;
    int32_t listIndex = -1;
    if (!FindPageIndexOfID(aPageID, position, listIndex) || position == LastSelectIdx())
        return;
    SetPrevSelectIdx(LastSelectIdx());
    SetLastSelectIdx(position);
    if (FTabBody)
        static_cast<void>(FTabBody->ShowPageID(aPageID));
    ScrollToSelected();
    RefreshTabs(false);
}

void TTabHeader::ShowPageIndex(int32_t aPageIndex) {
    const int32_t id = PageIDAtPosition(aPageIndex);
    if (id >= 0)
        ShowPageID(id);
}

// Sets hover and selection together. Unlike ShowPageID it neither records the previous selection
// nor scrolls, and it goes on even if the tab is already selected.
void TTabHeader::ShowTabIdx(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= VisibleTabCount())
        return;
    SetLastHoverIdx(aIndex);
    SetLastSelectIdx(aIndex);
    RefreshAll();
}

void TTabHeader::ShowFirst() {
    if (VisibleTabCount() >= 1)
        ShowTabIdx(0);
}

void TTabHeader::ShowSecond() {
    if (VisibleTabCount() >= 2)
        ShowTabIdx(1);
}

// Stops at the last tab without wrapping round. Only the position changes here; RefreshAll then
// makes the body show the page that belongs to it.
void TTabHeader::SelectNextTab() {
    if (LastSelectIdx() >= VisibleTabCount() - 1)
        return;
    SetPrevSelectIdx(LastSelectIdx());
    SetLastSelectIdx(LastSelectIdx() + 1);
    ScrollToSelected();
    RefreshAll();
}

void TTabHeader::SelectPrevTab() {
    if (LastSelectIdx() <= 0)
        return;
    SetPrevSelectIdx(LastSelectIdx());
    SetLastSelectIdx(LastSelectIdx() - 1);
    ScrollToSelected();
    RefreshAll();
}

// Brings the body in line with the selected position, then redraws. With nothing selected the body
// is left alone.
void TTabHeader::RefreshAll() {
    const int32_t id = SelectedPageID();
    if (FTabBody && id >= 0)
        static_cast<void>(FTabBody->ShowPageID(id));
    RefreshTabs(false);
}

void TTabHeader::CloseCurrentTab() {
    ClosePageIndex(LastSelectIdx(), true);
}

void TTabHeader::ClosePageIndex(int32_t aPageIndex, bool aRefresh) {
    const int32_t index = SearchTabInfoIndex(aPageIndex);
    if (index >= 0)
        CloseTabAt(index, aRefresh, false);
}

void TTabHeader::ClosePageID(int32_t aPageID, bool aRefresh, bool aMustClose) {
    const int32_t index = IndexOfPageID(aPageID);
    if (index >= 0)
        CloseTabAt(index, aRefresh, aMustClose);
}

// Takes a list index. The steps depend on their order: the page may refuse, the last-tab handlers
// run while the tab is still listed, the new selection is worked out from the old positions, and
// only then is the tab removed.
void TTabHeader::CloseTabAt(int32_t aListIndex, bool aRefresh, bool aMustClose) {
    if (!FAllowTabClosing || aListIndex < 0 || aListIndex >= TabCount())
        return;
    const TTabInfo& info = *FTabInfoList[size_t(aListIndex)];
    if (!info.TabVisible())
        return;
    // ID and position are copied because RemovePageID frees the record; info must not be used
    // after that call.
    const int32_t id = info.PageID();
    const int32_t closing = info.PageIndex();
    TTabPage* page = FTabBody ? FTabBody->PageOfID(id) : nullptr;
    if (page != nullptr && !page->CanClosePageID(id, aMustClose))
        return;
    TTabRow::CloseTabAt(aListIndex, aRefresh, aMustClose);
    if (VisibleTabCount() == 1 && FLastTabCloseForm)
        DoClosingLastTab();
    // The count still includes the closing tab. With positions 0 to 3, closing 0 while 2 is
    // selected gives 1; closing the selected 2 keeps 2, where the tab from 3 moves in; closing the
    // selected 3 gives 2. Closing the sole tab gives -1, no selection.
    const int32_t current = LastSelectIdx();
    int32_t selection = current;
    if (closing < current)
        selection = current - 1;
    else if (closing == current && closing >= VisibleTabCount() - 1)
        selection = current <= 0 ? -1 : current - 1;
    if (!RemovePageID(id))
        return;
    // The tabs may have moved under a resting mouse, so the location is set again from the real
    // cursor; if that can't be read, the hover is cleared.
    QPoint cursor;
    if (GetCursorScreenPos(cursor)) {
        const QPoint local = mapFromGlobal(cursor);
        SetLocation(local.x(), local.y());
    } else {
        SetLastHoverIdx(-1);
    }
    SetLastSelectIdx(selection);
    ScrollToSelected();
    if (aRefresh || NeedsRedraw())
        RefreshAll();
}

// Without a body the answer is false, the same as a refusal by a page.
bool TTabHeader::CloseQuery(bool aMustClose) {
    return FTabBody ? FTabBody->CloseQuery(aMustClose) : false;
}

// The flag and the end of delayed destruction come before the callback, so whatever the handler
// closes already finds them in force.
void TTabHeader::TerminateApp() {
    SetDestroyingBrowser(true);
    if (FTabBody)
        FTabBody->CancelDelayedDestruction();
    DoTerminateApplication();
}

void TTabHeader::DoTerminateApplication() {
    if (OnTerminateApplication)
        OnTerminateApplication(this);
}

void TTabHeader::DoClosingLastTab() {
    BeforeClosingLastTab();
    if (OnClosingLastTab)
        OnClosingLastTab(this);
}

void TTabHeader::UpdateTranslation() {
    if (FTabBody)
        FTabBody->UpdateTranslation();
    RefreshAll();
}

int32_t TTabHeader::SelectedPageID() const {
    return PageIDAtPosition(LastSelectIdx());
}

int32_t TTabHeader::PrevSelectedPageID() const {
    return PageIDAtPosition(PrevSelectIdx());
}

int32_t TTabHeader::HoverPageID() const {
    return PageIDAtPosition(LastHoverIdx());
}

int32_t TTabHeader::LastPageID() const {
    return PageIDAtPosition(MaxPageIndex());
}

// Gives -1 when no tab is visible, which makes "maximum + 1" the right first position, 0.
int32_t TTabHeader::MaxPageIndex() const {
    int32_t result = -1;
    for (const auto& info : FTabInfoList) {
        if (info->TabVisible())
            result = std::max(result, info->PageIndex());
    }
    return result;
}

int32_t TTabHeader::MinPageIndex() const {
    int32_t result = -1;
    for (const auto& info : FTabInfoList) {
        if (info->TabVisible() && (result < 0 || info->PageIndex() < result))
            result = info->PageIndex();
    }
    return result;
}

// Needs as many pages as tabs. A page that carries several IDs has several tabs, so two pages with
// three tabs give false.
bool TTabHeader::AcceptDragAndDrop() const {
    return FTabBody && FTabBody->PageListCount() == TabCount();
}

// An unknown ID counts as visible, whereas GetTabHighlighted answers false for one.
bool TTabHeader::GetTabVisible(int32_t aPageID) const {
    const int32_t index = IndexOfPageID(aPageID);
    return index < 0 || FTabInfoList[size_t(index)]->TabVisible();
}

bool TTabHeader::GetTabHighlighted(int32_t aPageID) const {
    const int32_t index = IndexOfPageID(aPageID);
    return index >= 0 && FTabInfoList[size_t(index)]->Highlighted();
}

void TTabHeader::SetTabHighlighted(int32_t aPageID, bool aValue) {
    const int32_t index = IndexOfPageID(aPageID);
    if (index >= 0)
        FTabInfoList[size_t(index)]->SetHighlighted(aValue);
}

void TTabHeader::SetTabColor(int32_t aPageIndex, TColor aValue) {
    const int32_t index = SearchTabInfoIndex(aPageIndex);
    if (index >= 0)
        FTabInfoList[size_t(index)]->SetColor(aValue);
}

// A hidden tab that is shown again doesn't return to its old place but goes to the end: with 0 to
// 2 in use it gets 3. The body receives the same flag, inverted, and the same position.
void TTabHeader::SetTabVisible(int32_t aPageID, bool aValue) {
    const int32_t index = IndexOfPageID(aPageID);
    if (index < 0)
        return;
    TTabInfo& info = *FTabInfoList[size_t(index)];
    const int32_t position = aValue ? MaxPageIndex() + 1 : HiddenPageIndex;
    info.SetPageIndex(position);
    info.SetTabVisible(aValue);
    if (FTabBody) {
        FTabBody->SetNewPageHidden(!aValue, aPageID);
        FTabBody->SetNewPageIndex(position, aPageID);
    }
}

void TTabHeader::GetHoverTabHint(QString& aText) {
    aText.clear();
    if (FTabBody)
        FTabBody->GetTabHint(HoverPageID(), aText);
}

bool TTabHeader::IsTabHighlighted(int32_t aListIndex) const {
    const TTabInfo* info = TabInfo(aListIndex);
    return info != nullptr && info->Highlighted();
}

// The list index wins when it is given; a negative one falls back to the position. A tab colour of
// clNone means no colour of its own, and the base then decides.
TColor TTabHeader::GetTabBkgColor(int32_t aListIndex, int32_t aPageIndex, bool aIsTab) const {
    if (aIsTab) {
        const int32_t index = aListIndex >= 0 ? aListIndex : SearchTabInfoIndex(aPageIndex);
        const TTabInfo* info = TabInfo(index);
        if (info != nullptr && info->Color() != clNone)
            return info->Color();
    }
    return TTabRow::GetTabBkgColor(aListIndex, aPageIndex, aIsTab);
}

// Compares the plain mean of the three channels and keeps the text colour when the means are at
// least 86 apart. Black on a background of mean 240 stays. Pure red on pure blue has mean 85 on
// both sides, so the difference is 0 and the text turns white, as 85 is below 128.
TColor TTabHeader::ContrastColor(TColor aBackground, TColor aText) {
    const auto mean = [](TColor aColor) {
        const auto c = plat::COLORREF(ColorToRGB(aColor));
        return (int32_t(plat::GetRValue(c)) + plat::GetGValue(c) + plat::GetBValue(c)) / 3;
    };
    const int32_t background = mean(aBackground);
    if (std::abs(background - mean(aText)) < 86)
        return background >= 128 ? clBlack : clWhite;
    return aText;
}

TColor TTabHeader::GetTabTextColor(int32_t aListIndex, int32_t aPageIndex) const {
    return ContrastColor(GetTabBkgColor(aListIndex, aPageIndex, true), clWindowText);
}

int32_t TTabHeader::PageIndexOfItem(int32_t aListIndex) const {
    const TTabInfo* info = TabInfo(aListIndex);
    return info != nullptr ? info->PageIndex() : -1;
}

bool TTabHeader::IsItemVisible(int32_t aListIndex) const {
    const TTabInfo* info = TabInfo(aListIndex);
    return info != nullptr && info->TabVisible();
}

// The position is filled in for a hidden tab as well, though the result is false; an index outside
// the list gives -1.
bool TTabHeader::GetItemPosition(int32_t aListIndex, int32_t& aPageIndex) const {
    const TTabInfo* info = TabInfo(aListIndex);
    aPageIndex = info != nullptr ? info->PageIndex() : -1;
    return info != nullptr && info->TabVisible();
}

// The base paints the cell first, then the body draws the page's tab content over it.
void TTabHeader::DrawOneTab(int32_t aListIndex, int32_t aPageIndex, const plat::RECT& aClipRect,
                            const plat::RECT& aRect) {
    TTabRow::DrawOneTab(aListIndex, aPageIndex, aClipRect, aRect);
    const TTabInfo* info = TabInfo(aListIndex);
    if (info == nullptr || !info->TabVisible() || !FTabBody || MemDC() == nullptr)
        return;
    plat::RECT cell = aRect;
    // Under themes an unselected tab's content moves away from the edge named by the tab position.
    // Both sides shift equally, so the size stays: at the top, an offset of 2 turns 0 to 24 into 2
    // to 26. The clip rectangle isn't shifted.
    if (CanUseThemes() && aPageIndex != LastSelectIdx()) {
        const int32_t offset = BkgTabOffset();
        switch (TabPosition()) {
        case TTabPosition::tpTop:
            cell.top += offset;
            cell.bottom += offset;
            break;
        case TTabPosition::tpBottom:
            cell.top -= offset;
            cell.bottom -= offset;
            break;
        case TTabPosition::tpLeft:
            cell.left += offset;
            cell.right += offset;
            break;
        case TTabPosition::tpRight:
            cell.left -= offset;
            cell.right -= offset;
            break;
        }
    }
    FTabBody->DrawTab(*MemDC(), info->PageID(), GetTabTextColor(aListIndex, aPageIndex), info->Highlighted(),
                      aClipRect, cell);
}

void TTabHeader::SelectHoveredTab() {
    TTabRow::SelectHoveredTab();
    // Positions start at 0, so a hover index equal to the count is the cell after the last tab,
    // the one for a new tab: 3 when there are three tabs.
    if (LastHoverIdx() == VisibleTabCount()) {
        AddNewTab(0, 0);
        return;
    }
    const int32_t index = SearchTabInfoIndex(LastSelectIdx());
    if (index < 0)
        return;
    // Press and release must have hit the same tab, so pressing elsewhere and letting go over a
    // close icon closes nothing.
    if (OverCloseIcon() && FMouseDownPageID >= 0 && FMouseDownPageID == FMouseUpPageID) {
        CloseTabAt(index, true, false);
        return;
    }
    RefreshAll();
}

void TTabHeader::mousePressEvent(QMouseEvent* aEvent) {
    TTabRow::mousePressEvent(aEvent);
    const QPoint p = aEvent->position().toPoint();
    const int32_t code = HitTest(p.x(), p.y());
    // Hit codes from TabLocation upwards carry the position as an offset; lower codes aren't tabs.
    // The ID is kept rather than the position, and a cell without a tab gives -1.
    FMouseDownPageID = code >= TabLocation ? PageIDAtPosition(code - TabLocation) : -1;
    FMouseDownOverClose = OverCloseIcon();
    FMouseUpPageID = -1;
}

void TTabHeader::mouseReleaseEvent(QMouseEvent* aEvent) {
    const QPoint p = aEvent->position().toPoint();
    const int32_t code = HitTest(p.x(), p.y());
    // Set before the base handler runs, because SelectHoveredTab compares it with the pressed ID.
    FMouseUpPageID = code >= TabLocation ? PageIDAtPosition(code - TabLocation) : -1;
    // A tab dropped on another tab takes its place.
    if (aEvent->button() == Qt::LeftButton && FMouseDownPageID >= 0 && FMouseUpPageID >= 0 &&
        FMouseDownPageID != FMouseUpPageID && !FMouseDownOverClose && !OverCloseIcon()) {
        // A drop skips the base handler. The moved page's position is looked up now from its ID,
        // and the page is selected once it is in its new place.
        const int32_t movedID = FMouseDownPageID;
        int32_t from = -1;
        int32_t listIndex = -1;
        if (FindPageIndexOfID(movedID, from, listIndex)) {
            ReorderPageIndex(code - TabLocation, from);
            ShowPageID(movedID);
        }
    } else {
        TTabRow::mouseReleaseEvent(aEvent);
    }
    // Cleared on both paths, so a later SelectHoveredTab can't close a tab on the strength of an
    // old click.
    FMouseDownPageID = -1;
    FMouseUpPageID = -1;
    FMouseDownOverClose = false;
}

// A step past either end is ignored. ReorderPageIndex keeps the selection on the moved page, so
// the scroll follows the tab to its new place.
void TTabHeader::MoveSelectedTab(int32_t aStep) {
    const int32_t from = LastSelectIdx();
    const int32_t to = from + aStep;
    if (from < 0 || to < 0 || to >= VisibleTabCount())
        return;
    ReorderPageIndex(to, from);
    ScrollToSelected();
}

// The arrow keys follow the strip's direction: left and right when horizontal, up and down
// otherwise. With Control they move the selected tab instead of the selection. Handled keys are
// accepted even when nothing could move, such as at the last tab; other keys are left to the base,
// which decides on acceptance.
void TTabHeader::keyPressEvent(QKeyEvent* aEvent) {
    const bool horizontal = IsHorizontal();
    const bool control = aEvent->modifiers().testFlag(Qt::ControlModifier);
    const int key = aEvent->key();
    const int back = horizontal ? Qt::Key_Left : Qt::Key_Up;
    const int forward = horizontal ? Qt::Key_Right : Qt::Key_Down;
    if (aEvent->matches(QKeySequence::Close)) {
        CloseCurrentTab();
    } else if (aEvent->matches(QKeySequence::AddTab)) {
        AddNewTab(0, 0);
    } else if (key == back || key == forward) {
        const int32_t step = key == back ? -1 : 1;
        if (control)
            MoveSelectedTab(step);
        else if (step < 0)
            SelectPrevTab();
        else
            SelectNextTab();
    } else {
        TTabRow::keyPressEvent(aEvent);
        return;
    }
    aEvent->accept();
}

// Makes the body show the selected page again when the strip gains focus, even though the
// selection itself hasn't changed.
void TTabHeader::focusInEvent(QFocusEvent* aEvent) {
    TTabRow::focusInEvent(aEvent);
    const int32_t id = SelectedPageID();
    if (FTabBody && id >= 0)
        static_cast<void>(FTabBody->ShowPageID(id));
}
