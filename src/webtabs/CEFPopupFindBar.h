#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "webtabs/CEFFindBar.h"
#include "webtabs/CEFFindBarHost.h"
#include "webtabs/CEFPageFinder.h"

class QBoxLayout;
class QWidget;

// The find bar of a pop-up window: the tab's bar, above or below the page in the window's column,
// finding through the pop-up's browser with the tab's rules (a changed text starts a new find, the
// same text goes on with it). Closing it forgets the text and stops showing results. GUI thread.
class TCEFPopupFindBar final : private TCEFFindBarHost {
public:
    static constexpr int32_t LayoutTop = 0;
    static constexpr int32_t LayoutBottom = 1;

    // The bar goes into aColumn next to aPage, hidden until shown; aFind and aStop reach the browser.
    TCEFPopupFindBar(QWidget* aParent, QBoxLayout& aColumn, QWidget& aPage, TCEFPageFinder::TFind aFind,
                     TCEFPageFinder::TStop aStop);
    ~TCEFPopupFindBar() override;
    TCEFPopupFindBar(const TCEFPopupFindBar&) = delete;
    TCEFPopupFindBar& operator=(const TCEFPopupFindBar&) = delete;

    // Shows the bar with the focus in its text and finds it; aRemember (find next) stores the text
    // in the bar's list first.
    void Show(bool aRemember);
    [[nodiscard]] bool Visible() const;
    [[nodiscard]] int32_t Layout() const { return FLayout; }
    void ShowFindResult(int32_t aActiveMatchOrdinal, int32_t aCount);
    // A key or a context menu in the page ends the shown results, not the bar.
    void StopShowingResults() { FFinder.StopShowingResults(); }
    [[nodiscard]] TCEFFindBar* Bar() const { return FBar; }
    [[nodiscard]] const TCEFPageFinder& Finder() const { return FFinder; }

private:
    void FindAsTyped(const QString& aText) override;
    void FindNextInPage(bool aStoreText) override;
    void FindPreviousInPage(bool aStoreText) override;
    void CloseSearchBar() override;
    void SetSearchBarLayout(int32_t aLayout) override;
    // Puts the bar on the side of the page its layout names.
    void Place();

    QBoxLayout& FColumn;
    QPointer<QWidget> FPage;
    QPointer<TCEFFindBar> FBar;
    TCEFPageFinder FFinder;
    int32_t FLayout {LayoutBottom};
};
