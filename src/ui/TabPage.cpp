/*
 * Keeps one page's own ID, position and flags, and turns to the body, and through it to the
 * header, for what concerns the whole strip. The body is held by a guarded pointer, so the methods
 * that need it test it first and fall back to a default or do nothing. Creation ends in
 * AfterCreation; until then a new position is merely stored, afterwards it becomes a reorder
 * request. Closing takes two steps: RemovePageID starts a timer and answers false, and when the
 * timer fires the page drops its bitmap and posts its ID to the body.
 */
#include "ui/TabPage.h"

#include <algorithm>

#include "platform/gui/Canvas.h"
#include "ui/DialogTexts.h"
#include "ui/TabBody.h"
#include "ui/TabHeader.h"

using plat::RECT;

namespace {

constexpr int32_t TabPadding = 4;
constexpr int32_t TabIconSize = 16;
constexpr int32_t TextPage = 638;

} // namespace

TTabPage::TTabPage(QWidget* aParent) : TWinControlEx(aParent) {
    FDestructorTimer.setSingleShot(true);
    connect(&FDestructorTimer, &QTimer::timeout, this, [this] { DestroyAndNotify(); });
}

TTabPage::~TTabPage() {
    FDestructorTimer.stop();
}

void TTabPage::CreateObjects() {
    FTabBitmap = QImage(TabIconSize, TabIconSize, QImage::Format_ARGB32_Premultiplied);
    FTabBitmap.fill(Qt::transparent);
}

bool TTabPage::DestroyComponents() {
    FTabBitmap = QImage();
    return true;
}

// The pointer is stored before the body is called, because what the body sets on the page may need
// it: SetPageIndex, for one, reports back through FTabBody. Null only detaches the page.
void TTabPage::SetTabBody(TTabBody* aBody) {
    FTabBody = aBody;
    if (aBody != nullptr)
        aBody->SetNewPageSettings(this);
}

// True only records the wish; the page is shown later, through CheckSwitchToThisPage.
void TTabPage::SetSwitchToThisPage(bool aValue) {
    FSwitchToThisPage = aValue;
    if (!aValue) {
        setEnabled(false);
        hide();
    }
}

int32_t TTabPage::SelectedPageID() const {
    return FTabBody ? FTabBody->SelectedPageID() : -1;
}

int32_t TTabPage::NextPageIndex() const {
    return FTabBody ? FTabBody->MaxPageIndex() + 1 : 0;
}

bool TTabPage::SelectedPage() const {
    // An unregistered page has ID -1, the same value SelectedPageID gives without a body, so the
    // first test keeps the two from matching.
    return FPageID >= 0 && SelectedPageID() == FPageID;
}

TTabPosition TTabPage::TabPosition() const {
    return FTabBody && FTabBody->TabHeader() != nullptr ? FTabBody->TabHeader()->TabPosition()
                                                        : TTabPosition::tpTop;
}

int32_t TTabPage::TabCloseIconWidth() const {
    return FTabBody && FTabBody->TabHeader() != nullptr ? FTabBody->TabHeader()->TabCloseIconWidth() : 12;
}

bool TTabPage::AllowTabClosing() const {
    return FTabBody && FTabBody->TabHeader() != nullptr ? FTabBody->TabHeader()->AllowTabClosing() : true;
}

void TTabPage::SetPageIndex(int32_t aValue) {
    // A hidden page's position is negative too, so it takes its new position directly, like a page
    // still being created.
    if (!FInitialized || FPageIndex < 0) {
        FPageIndex = aValue;
        if (FTabBody)
            FTabBody->UpdatePageIndex(FPageID, aValue);
        return;
    }
    const int32_t next = NextPageIndex();
    // With tabs at 0 to 3, next is 4 and a value of 9 is cut to 4. FPageIndex is not written here;
    // the reorder is left to the body.
    const int32_t target = std::min(aValue, next);
    if (target != FPageIndex && FTabBody)
        FTabBody->ReorderPageIndex(target, FPageIndex);
}

// Unlike SetPageIndex this does not call the body, so it can't start another reorder. False means
// the ID belongs to another page.
bool TTabPage::AssignPageIndex(int32_t aPageIndex, int32_t aPageID) {
    if (aPageID != FPageID)
        return false;
    FPageIndex = aPageIndex;
    return true;
}

bool TTabPage::PageIndexExists(int32_t aPageIndex, int32_t aPageID) const {
    return aPageID != FPageID && aPageIndex == FPageIndex;
}

// Closes the gap left at aToPageIndex: for 2, a page at 3 moves to 2 and one at 1 stays. A hidden
// page holds the smallest integer, which is never greater, so it can't be decremented past the
// range.
void TTabPage::DecPageIndex(int32_t aToPageIndex) {
    if (FPageIndex > aToPageIndex)
        --FPageIndex;
}

// The bitmap must exist before LoadImages may draw into it, and FInitialized is set before the
// hook that asks for the page to be shown.
void TTabPage::AfterCreation() {
    CreateObjects();
    LoadImages();
    FInitialized = true;
    AfterInitialized();
}

void TTabPage::SetFocusedComponent() {
    setEnabled(true);
    show();
}

bool TTabPage::ShowPageID(int32_t /*aPageID*/) {
    raise();
    SetFocusedComponent();
    update();
    return true;
}

void TTabPage::UnFocus() {
    setEnabled(false);
    hide();
}

bool TTabPage::RemovePageID(int32_t /*aPageID*/) {
    if (!FDelayedDestruction)
        return true;
    // Set before the wait begins, so the page stops drawing its tab and opening new ones. If the
    // timer can't start, for want of a body or because it is running, the delay is given up and
    // the answer is true.
    FWaitingDestruction = true;
    if (CreateDestructorThread())
        return false;
    FDelayedDestruction = false;
    return true;
}

bool TTabPage::CreateDestructorThread() {
    if (!FTabBody || FDestructorTimer.isActive())
        return false;
    // Even a delay of 0 fires only from the event loop, after the current call has returned.
    FDestructorTimer.start(std::max(0, FTabBody->DestructionDelayMs()));
    return true;
}

void TTabPage::DestroyAndNotify() {
    const bool freed = DestroyComponents();
    if (FTabBody)
        FTabBody->PostPageDestroyed(freed, FPageID);
}

void TTabPage::CheckSwitchToThisPage() {
    if (!FMustSwitch || !FSwitchToThisPage || FHidden)
        return;
    // Cleared before the header is looked up, so the request is made at most once; a hidden page
    // returns earlier and keeps its request.
    FMustSwitch = false;
    if (!FTabBody || FTabBody->TabHeader() == nullptr)
        return;
    // Shown once the current event is done, so the page finishes its creation first.
    QPointer<TTabHeader> header = FTabBody->TabHeader();
    // Copied so that the queued call needs nothing from the page, which may be gone when it runs.
    const int32_t id = FPageID;
    QMetaObject::invokeMethod(
        header,
        [header, id] {
            if (header)
                header->ShowPageID(id);
        },
        Qt::QueuedConnection);
}

bool TTabPage::OpenNewTab(int32_t& aNewPageID, int32_t& aNewPageIndex, bool aSwitchToNewPage,
                          int32_t aPageType, int32_t aTask) {
    aNewPageID = -1;
    aNewPageIndex = -1;
    if (FWaitingDestruction || !FTabBody || FTabBody->TabHeader() == nullptr)
        return false;
    const int32_t type = aPageType == OwnPageType ? PageType() : aPageType;
    TTabHeader* header = FTabBody->TabHeader();
    if (!header->AddPageType(type, aSwitchToNewPage, aNewPageID, aNewPageIndex, QString(), aTask, false))
        return false;
    header->RefreshTabs(false);
    return true;
}

void TTabPage::ClosePage() {
    if (FTabBody)
        FTabBody->ClosePageIndex(FPageIndex);
}

void TTabPage::RefreshTabs() {
    if (FTabBody)
        FTabBody->RefreshTabs();
}

void TTabPage::RefreshAll() {
    if (FTabBody)
        FTabBody->RefreshAll();
}

QString TTabPage::GetTabCaption(int32_t aPageID) const {
    if (!FCustomCaption.isEmpty())
        return FCustomCaption;
    return DialogText(TextPage, "Page") + QLatin1Char(' ') + QString::number(aPageID);
}

bool TTabPage::DrawTabIcon(plat::TCanvas& /*aDC*/, int32_t /*aPageID*/, const RECT& /*aClipRect*/,
                           const RECT& /*aRect*/) {
    return false;
}

bool TTabPage::DrawSecondaryIcon(plat::TCanvas& /*aDC*/, int32_t /*aPageID*/, const RECT& /*aClipRect*/,
                                 const RECT& /*aRect*/) {
    return false;
}

void TTabPage::DrawTabItem(plat::TCanvas& aDC, int32_t aPageID, TColor aFontColor, bool aHighlighted,
                           const RECT& aClipRect, const RECT& aRect) {
    if (FWaitingDestruction)
        return;
    RECT cell = aRect;
    const TTabPosition position = TabPosition();
    const bool horizontal = position == TTabPosition::tpTop || position == TTabPosition::tpBottom;
    if (!AllowTabClosing()) {
        if (horizontal)
            cell.right -= TabPadding;
        else
            cell.left += TabPadding;
    } else if (position == TTabPosition::tpLeft) {
        cell.left += TabCloseIconWidth() + TabPadding;
    } else {
        cell.right -= TabCloseIconWidth() + 2 * TabPadding;
    }
    static_cast<void>(DrawTabIcon(aDC, aPageID, aClipRect, cell));
    // The icon's place is kept even when no icon was drawn: cell.left 100 puts the caption at 100
    // + 16 + 8 = 124. The secondary icon takes its 24 pixels only when it was drawn.
    const int32_t x = cell.left + TabIconSize + 2 * TabPadding;
    if (FHasSecondaryIcon && DrawSecondaryIcon(aDC, aPageID, aClipRect, cell))
        cell.right -= TabIconSize + 2 * TabPadding;
    DrawTabCaption(aDC, aPageID, aFontColor, aHighlighted, x, aClipRect, cell);
}

void TTabPage::DrawTabCaption(plat::TCanvas& aDC, int32_t aPageID, TColor aFontColor, bool aHighlighted,
                              int32_t aX, const RECT& aClipRect, const RECT& aRect) {
    // Inclusive edges; aX is one of the left limits, so the caption can't paint over the icon.
    const RECT visible {std::max({aRect.left, aClipRect.left, aX}), std::max(aRect.top, aClipRect.top),
                        std::min(aRect.right, aClipRect.right), std::min(aRect.bottom, aClipRect.bottom)};
    if (visible.right < visible.left || visible.bottom < visible.top)
        return;
    const int32_t saved = aDC.SaveDC();
    plat::TFontSpec font = aDC.CurrentFont();
    font.Weight = aHighlighted ? plat::FW_BOLD : plat::FW_NORMAL;
    aDC.SelectFont(font);
    aDC.SetTextColor(plat::COLORREF(ColorToRGB(aFontColor)));
    aDC.SetBkMode(plat::TRANSPARENT);
    const int32_t textHeight = aDC.GetTextMetrics().tmHeight;
    // Centres the text, rounding up: a cell from 0 to 27 and a height of 15 give (28 - 15 + 1) / 2
    // = 7.
    const int32_t y =
        textHeight > 0 ? aRect.top + (aRect.bottom - aRect.top + 1 - textHeight + 1) / 2 : aRect.top + 1;
    aDC.IntersectClipRect(RECT {visible.left, visible.top, visible.right + 1, visible.bottom + 1});
    static_cast<void>(aDC.TextOut(aX, y, GetTabCaption(aPageID)));
    static_cast<void>(aDC.RestoreDC(saved));
}
