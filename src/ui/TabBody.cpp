/*
 * Keeps the list of tab pages and connects it with the tab header, which is asked for tab
 * positions and the selected page. Pages enter the list in SetNewPageSettings, which hands out IDs
 * from FLastID, and are looked up by ID, since one page can answer to several. Page destruction,
 * dropping all pages and the check for the last tab can be queued to the event loop, guarded
 * against the body going first. Without a header, queries answer false or -1 and forwarded calls
 * do nothing.
 */
#include "ui/TabBody.h"

#include <algorithm>

#include "ui/DialogTexts.h"
#include "ui/TabHeader.h"
#include "ui/TabPage.h"

namespace {

constexpr int32_t TextTab = 633;

} // namespace

TTabBody::TTabBody(QWidget* aParent) : TWinControlEx(aParent) {
    // Tells Qt that the body covers all its pixels itself, so Qt does not clear the background
    // before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TTabBody::~TTabBody() {
    // Qt deletes child widgets in the base destructor, after this body has run, so the page
    // pointers are still valid here.
    CancelDelayedDestruction();
    // The pages are child controls: Qt frees them with the body.
    FPageList.clear();
}

// CreateComponents runs either here or in AfterCreation, depending on FDelayedCreation. The flag
// must be set before this call and stay unchanged between the two, or the components would be
// created twice or not at all.
void TTabBody::AfterConstruction() {
    TWinControlEx::AfterConstruction();
    CreateObjects();
    if (!FDelayedCreation)
        CreateComponents();
}

void TTabBody::AfterCreation() {
    if (FDelayedCreation)
        CreateComponents();
}

void TTabBody::SetTabHeader(TTabHeader* aHeader) {
    FTabHeader = aHeader;
}

bool TTabBody::DestroyingBrowser() const {
    return FTabHeader ? FTabHeader->DestroyingBrowser() : false;
}

int32_t TTabBody::SelectedPageID() const {
    return FTabHeader ? FTabHeader->SelectedPageID() : -1;
}

int32_t TTabBody::MaxPageIndex() const {
    return FTabHeader ? FTabHeader->MaxPageIndex() : -1;
}

// Hidden pages are left out, so a body with nothing but hidden pages counts as empty in
// CheckLastTab.
int32_t TTabBody::VisiblePageCount() const {
    return int32_t(
        std::count_if(FPageList.begin(), FPageList.end(), [](const TTabPage* p) { return !p->Hidden(); }));
}

// Searches from the end, so the page listed last wins. Pages waiting for destruction are passed
// over, which keeps AddPageType from adding an ID to a page that is about to go.
TTabPage* TTabBody::FindPageOfType(int32_t aType, int32_t& aListIndex) const {
    for (int32_t i = int32_t(FPageList.size()) - 1; i >= 0; --i) {
        if (FPageList[size_t(i)]->PageType() == aType && !FPageList[size_t(i)]->WaitingDestruction()) {
            aListIndex = i;
            return FPageList[size_t(i)];
        }
    }
    aListIndex = -1;
    return nullptr;
}

TTabPage* TTabBody::CreateTabPage(int32_t /*aType*/, bool aSwitchToNewPage, bool aHidden, int32_t aTask) {
    auto* page = new TTabPage(this);
    // FLastID is the next ID to be given out, not the last one used.
    page->setObjectName(DialogText(TextTab, "Tab") + QString::number(FLastID));
    page->setGeometry(rect());
    page->SetSwitchToThisPage(aSwitchToNewPage);
    page->SetDefaultTask(aTask);
    // SetNewPageSettings reads this flag to choose the page index, so it has to be in place before
    // the page is registered.
    page->SetHidden(aHidden);
    page->SetTabBody(this);
    // Puts the new page beneath its siblings, so that creating it does not cover the page on view.
    page->lower();
    return page;
}

// Creates a page, unless the type already has one that takes several IDs; that page just gets a
// further ID, and the name, task, hidden and switch arguments are not used. aPageIndex matters in
// this second case alone. Answers the page's ID, or -1 when the page refuses the new one.
int32_t TTabBody::AddPageType(int32_t aType, int32_t aPageIndex, bool aSwitchToNewPage,
                              const QString& aTabName, int32_t aTask, bool aHidden) {
    int32_t listIndex = -1;
    TTabPage* page = FindPageOfType(aType, listIndex);
    bool created = false;
    if (page == nullptr || !page->HasMultiplePageIDs()) {
        page = CreateTabPage(aType, aSwitchToNewPage, aHidden, aTask);
        if (page == nullptr)
            return -1;
        page->SetTabName(aTabName);
        created = true;
    }
    int32_t result = -1;
    if (!page->HasMultiplePageIDs()) {
        result = page->PageID();
    } else if (created) {
        // SetNewPageSettings leaves multi-ID pages out of the header, so the first tab of such a
        // page is entered here.
        result = page->PageID();
        if (FTabHeader)
            FTabHeader->AddTabInfo(result, page->PageIndex(), true);
    } else {
        if (!page->AddPageID(FLastID, aPageIndex))
            return -1;
        if (FTabHeader)
            FTabHeader->AddTabInfo(FLastID, aPageIndex, true);
        // The number is used up only after the page has accepted it: with FLastID at 7, the page
        // and header get 7, the caller gets 7 and FLastID becomes 8.
        result = FLastID++;
    }
    if (created)
        page->AfterCreation();
    else
        page->CheckLoadDefault();
    return result;
}

// Can run more than once for a page: it is listed once, and index and ID are assigned only while
// negative. A visible page goes behind the last tab, so a MaxPageIndex of 4 gives 5, and -1, the
// answer without a header, gives 0.
void TTabBody::SetNewPageSettings(TTabPage* aPage) {
    if (aPage == nullptr)
        return;
    if (std::find(FPageList.begin(), FPageList.end(), aPage) == FPageList.end())
        FPageList.push_back(aPage);
    if (aPage->PageIndex() < 0)
        aPage->SetPageIndex(aPage->Hidden() ? HiddenPageIndex : MaxPageIndex() + 1);
    if (aPage->PageID() < 0)
        aPage->SetPageID(FLastID++);
    if (!aPage->HasMultiplePageIDs() && FTabHeader)
        FTabHeader->AddTabInfo(aPage->PageID(), aPage->PageIndex(), !aPage->Hidden());
}

// aArrayIndex must be a valid position, as it is not checked. The page leaves the list before it
// is deleted, so code reached from its destructor cannot find it there, and RememberClosedPage
// still gets it whole.
void TTabBody::FreePage(int32_t aArrayIndex) {
    TTabPage* page = FPageList[size_t(aArrayIndex)];
    FPageList.erase(FPageList.begin() + aArrayIndex);
    RememberClosedPage(page);
    if (FShownPageID == page->PageID())
        FShownPageID = -1;
    delete page;
}

bool TTabBody::RemovePageID(int32_t aPageID) {
    int32_t index = -1;
    TTabPage* page = SearchPageID(aPageID, index);
    const bool found = page != nullptr;
    // The page's own answer decides whether it is freed; on false it stays in the list. The check
    // for the last tab is queued even when the ID was not found.
    if (found && page->RemovePageID(aPageID))
        FreePage(index);
    PostCheckLastTab();
    return found;
}

void TTabBody::PostPageDestroyed(bool /*aComponentsFreed*/, int32_t aPageID) {
    // A page whose components could not be freed is freed all the same.
    QPointer<TTabBody> self = this;
    // Queued because the call may come from the page itself, which must not be deleted while its
    // code is running. The ID is carried instead of a pointer, so a page that has gone by then is
    // simply not found.
    QMetaObject::invokeMethod(
        this,
        [self, aPageID] {
            if (self)
                self->PageDestroyed(aPageID);
        },
        Qt::QueuedConnection);
}

void TTabBody::PageDestroyed(int32_t aPageID) {
    int32_t index = -1;
    if (SearchPageID(aPageID, index) != nullptr)
        FreePage(index);
    PostCheckLastTab();
}

void TTabBody::PostDropPages() {
    QPointer<TTabBody> self = this;
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->DropPages();
        },
        Qt::QueuedConnection);
}

// Each round must shorten the list, or the loop would not end. With three pages index is 2: if the
// header's removal leaves two, size - 1 is 1 and the round is over; if there are still three, the
// last page is freed directly.
void TTabBody::DropPages() {
    CancelDelayedDestruction();
    while (!FPageList.empty()) {
        const int32_t index = int32_t(FPageList.size()) - 1;
        const int32_t id = FPageList.back()->PageID();
        // Through the header, so that the tab goes with its page; a page it does not know (a
        // multi-ID page's extra IDs aside) is freed here.
        if (!FTabHeader || !FTabHeader->RemovePageID(id) || int32_t(FPageList.size()) - 1 == index)
            FreePage(index);
    }
    PostCheckLastTab();
}

// Queued so that the pages are counted after the current removal has finished. Several checks can
// be pending, and each one counts again.
void TTabBody::PostCheckLastTab() {
    QPointer<TTabBody> self = this;
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->CheckLastTab();
        },
        Qt::QueuedConnection);
}

void TTabBody::CheckLastTab() {
    // Once the application ends, a second pending check must not end it again.
    if (!FTabHeader || !FTabHeader->LastTabCloseForm() || FTabHeader->DestroyingBrowser() ||
        VisiblePageCount() > 0)
        return;
    if (OnLastTabClosed)
        OnLastTabClosed(this);
    // OnLastTabClosed runs outside code that could detach the header, so the pointer is tested
    // again.
    if (MustCloseApp() && FTabHeader)
        FTabHeader->TerminateApp();
}

void TTabBody::CancelDelayedDestruction() {
    for (TTabPage* page : FPageList)
        page->SetDelayedDestruction(false);
}

// FShownPageID changes only once the page has agreed to be shown; a refusal leaves the earlier one
// in place, though the tab's highlight is already cleared. The earlier page loses the focus only
// if it is another page with a single ID, so a switch between two IDs of one page does not take it
// away.
bool TTabBody::ShowPageID(int32_t aPageID) {
    int32_t index = -1;
    TTabPage* page = SearchPageID(aPageID, index);
    if (page == nullptr)
        return false;
    if (FTabHeader)
        FTabHeader->SetTabHighlighted(aPageID, false);
    if (!page->ShowPageID(aPageID))
        return false;
    const int32_t previous = FShownPageID;
    FShownPageID = aPageID;
    if (previous != aPageID) {
        TTabPage* old = SearchPageID(previous, index);
        if (old != nullptr && old != page && !old->HasMultiplePageIDs())
            old->UnFocus();
    }
    return true;
}

// On a miss aArrayIndex becomes -1, so it may be used as a position only when a page is returned.
TTabPage* TTabBody::SearchPageID(int32_t aPageID, int32_t& aArrayIndex) const {
    for (int32_t i = int32_t(FPageList.size()) - 1; i >= 0; --i) {
        if (FPageList[size_t(i)]->SearchPageID(aPageID)) {
            aArrayIndex = i;
            return FPageList[size_t(i)];
        }
    }
    aArrayIndex = -1;
    return nullptr;
}

TTabPage* TTabBody::PageOfID(int32_t aPageID) const {
    int32_t index = -1;
    return SearchPageID(aPageID, index);
}

// The position comes from the header's order of tabs, not from the page; an ID the header does not
// know gives -1.
int32_t TTabBody::GetPageIndex(int32_t aPageID) const {
    int32_t position = -1;
    int32_t listIndex = -1;
    if (FTabHeader && FTabHeader->FindPageIndexOfID(aPageID, position, listIndex))
        return position;
    return -1;
}

bool TTabBody::PageIndexExists(int32_t aPageIndex, int32_t aPageID) const {
    return std::any_of(FPageList.begin(), FPageList.end(),
                       [&](const TTabPage* p) { return p->PageIndexExists(aPageIndex, aPageID); });
}

// Offers the new index to one page after another and stops at the first that takes it.
void TTabBody::SetNewPageIndex(int32_t aNewPageIndex, int32_t aPageID) {
    for (TTabPage* page : FPageList) {
        if (page->AssignPageIndex(aNewPageIndex, aPageID))
            return;
    }
}

void TTabBody::SetNewPageHidden(bool aNewPageHidden, int32_t aPageID) {
    TTabPage* page = PageOfID(aPageID);
    if (page != nullptr)
        page->SetHidden(aNewPageHidden);
}

void TTabBody::ReorderPageIndex(int32_t aNewPageIndex, int32_t aOldPageIndex) {
    if (FTabHeader)
        FTabHeader->ReorderPageIndex(aNewPageIndex, aOldPageIndex);
}

void TTabBody::UpdatePageIndex(int32_t aPageID, int32_t aPageIndex) {
    if (FTabHeader)
        FTabHeader->UpdatePageIndex(aPageID, aPageIndex);
}

void TTabBody::DecPageIndex(int32_t aToPageIndex) {
    for (TTabPage* page : FPageList)
        page->DecPageIndex(aToPageIndex);
}

void TTabBody::RefreshAll() {
    if (FTabHeader)
        FTabHeader->RefreshAll();
}

void TTabBody::RefreshTabs() {
    if (FTabHeader)
        FTabHeader->RefreshTabs(false);
}

void TTabBody::CloseCurrentTab() {
    if (FTabHeader)
        FTabHeader->CloseCurrentTab();
}

void TTabBody::ClosePageIndex(int32_t aPageIndex) {
    if (FTabHeader)
        FTabHeader->ClosePageIndex(aPageIndex, false);
}

void TTabBody::ClosePageID(int32_t aPageID, bool aRefresh) {
    if (FTabHeader)
        FTabHeader->ClosePageID(aPageID, aRefresh, false);
}

// Asks the pages from last to first and stops at the first refusal, so the pages before that one
// are not asked. An empty list agrees.
bool TTabBody::CloseQuery(bool aMustClose) {
    for (auto it = FPageList.rbegin(); it != FPageList.rend(); ++it) {
        if (!(*it)->CloseQuery(aMustClose))
            return false;
    }
    return true;
}

void TTabBody::DrawTab(plat::TCanvas& aDC, int32_t aPageID, TColor aFontColor, bool aHighlighted,
                       const plat::RECT& aClipRect, const plat::RECT& aRect) {
    if (DestroyingBrowser())
        return;
    TTabPage* page = PageOfID(aPageID);
    if (page != nullptr)
        page->DrawTabItem(aDC, aPageID, aFontColor, aHighlighted, aClipRect, aRect);
}

// An unknown ID empties aText, so the hint of another tab cannot linger.
void TTabBody::GetTabHint(int32_t aPageID, QString& aText) const {
    const TTabPage* page = PageOfID(aPageID);
    aText = page != nullptr ? page->GetTabCaption(aPageID) : QString();
}

void TTabBody::UpdateCfg() {
    for (TTabPage* page : FPageList)
        page->UpdateCfg();
    if (FTabHeader)
        FTabHeader->UpdateCfg();
}

void TTabBody::UpdateTranslation() {
    for (TTabPage* page : FPageList)
        page->UpdateTranslation();
}

// Resizes the pages that are not on view as well, so they already fit when shown; CreateTabPage
// gives new pages the same rectangle.
void TTabBody::resizeEvent(QResizeEvent* aEvent) {
    TWinControlEx::resizeEvent(aEvent);
    for (TTabPage* page : FPageList)
        page->setGeometry(rect());
}
