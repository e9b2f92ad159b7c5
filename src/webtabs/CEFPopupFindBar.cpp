/*
 * Runs the find bar of a pop-up window: it places the bar beside the page in the window's column
 * and turns the bar's events into searches through FFinder. The bar belongs to the window and may
 * go first, so methods check FBar before using it.
 */
#include "webtabs/CEFPopupFindBar.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include "shell/TabContentsPanel.h"

namespace {

// At 96 dots per inch, as the tab's bar.
constexpr int32_t BarHeight = 28;

} // namespace

TCEFPopupFindBar::TCEFPopupFindBar(QWidget* aParent, QBoxLayout& aColumn, QWidget& aPage,
                                   TCEFPageFinder::TFind aFind, TCEFPageFinder::TStop aStop)
    : FColumn(aColumn), FPage(&aPage), FBar(new TCEFFindBar(aParent, *this)),
      FFinder(std::move(aFind), std::move(aStop)) {
    if (const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource())
        FBar->LoadImages(*icons);
    FBar->UpdateTranslation();
    FBar->SetSearchBarLayout(FLayout);
    // Starts closed; Show and CloseSearchBar change height and visibility together.
    FBar->setFixedHeight(0);
    FBar->hide();
    Place();
}

// The bar is a child of the window, which deletes it.
TCEFPopupFindBar::~TCEFPopupFindBar() = default;

void TCEFPopupFindBar::Show(bool aRemember) {
    if (FBar == nullptr)
        return;
    FBar->setFixedHeight(BarHeight);
    FBar->show();
    FBar->setEnabled(true);
    if (FBar->SearchBox() != nullptr)
        FBar->SearchBox()->setFocus(Qt::ShortcutFocusReason);
    if (FBar->SearchInfoLabel() != nullptr)
        FBar->SearchInfoLabel()->clear();
    // Searches at once for whatever text the box still holds.
    FindNextInPage(aRemember);
}

bool TCEFPopupFindBar::Visible() const {
    // Tests the bar's own hidden state, so an open bar counts as visible even while its window is
    // not shown.
    return FBar != nullptr && !FBar->isHidden();
}

void TCEFPopupFindBar::ShowFindResult(int32_t aActiveMatchOrdinal, int32_t aCount) {
    if (FBar != nullptr)
        FBar->ShowFindResult(aActiveMatchOrdinal, aCount);
}

void TCEFPopupFindBar::FindAsTyped(const QString& /*aText*/) {
    // Text still being typed is kept out of the search history.
    FindNextInPage(false);
}

void TCEFPopupFindBar::FindNextInPage(bool aStoreText) {
    if (FBar == nullptr)
        return;
    if (aStoreText)
        FBar->AddSearchHistory();
    FFinder.FindInPage(FBar->SearchText(), true);
}

void TCEFPopupFindBar::FindPreviousInPage(bool aStoreText) {
    if (FBar == nullptr)
        return;
    if (aStoreText)
        FBar->AddSearchHistory();
    FFinder.FindInPage(FBar->SearchText(), false);
}

void TCEFPopupFindBar::CloseSearchBar() {
    // Comes before the check so that the search ends even when the bar has gone.
    FFinder.Reset();
    if (FBar == nullptr)
        return;
    FBar->setFixedHeight(0);
    FBar->hide();
}

void TCEFPopupFindBar::SetSearchBarLayout(int32_t aLayout) {
    // Any value other than LayoutTop counts as the bottom.
    const int32_t layout = aLayout == LayoutTop ? LayoutTop : LayoutBottom;
    if (layout == FLayout)
        return;
    FLayout = layout;
    if (FBar != nullptr)
        FBar->SetSearchBarLayout(FLayout);
    Place();
}

void TCEFPopupFindBar::Place() {
    if (FBar == nullptr || FPage == nullptr)
        return;
    // Removed before the page's index is taken. With the bar on top the page is at 1, but at 0
    // once the bar is out, so the bottom position is 0 + 1 = 1.
    FColumn.removeWidget(FBar);
    const int page = FColumn.indexOf(FPage.data());
    if (page < 0)
        return;
    FColumn.insertWidget(FLayout == LayoutTop ? page : page + 1, FBar);
}
