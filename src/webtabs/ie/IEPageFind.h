#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>

#include "webtabs/CEFFindBarHost.h"

class QWebEnginePage;
class QWidget;
class TCEFFindBar;

// Finding text in a third-engine page: the tabs' find bar (above or below the page) over the
// engine's own text search, which shows the active match and the count in the bar. The owner lays
// the bar and the page out again when it is shown, hidden or moved (aRelayout). GUI thread.
class TIEPageFind final : private TCEFFindBarHost {
public:
    static constexpr int32_t BarHeight = 28;

    TIEPageFind(QWidget* aParent, QWebEnginePage* aPage, std::function<void()> aRelayout);
    ~TIEPageFind() override;
    TIEPageFind(const TIEPageFind&) = delete;
    TIEPageFind& operator=(const TIEPageFind&) = delete;

    [[nodiscard]] TCEFFindBar* Bar() const { return FBar; }
    [[nodiscard]] bool Visible() const;
    // 0 above the page, 1 below.
    [[nodiscard]] int32_t Layout() const { return FLayout; }
    // Shows the bar with its text searched at once; aRemember keeps the text in the bar's list.
    void Show(bool aRemember);

private:
    void FindAsTyped(const QString& aText) override;
    void FindNextInPage(bool aStoreText) override;
    void FindPreviousInPage(bool aStoreText) override;
    void CloseSearchBar() override;
    void SetSearchBarLayout(int32_t aLayout) override;
    void Find(bool aForward, bool aStoreText);

    QPointer<QWebEnginePage> FPage;
    TCEFFindBar* FBar;
    std::function<void()> FRelayout;
    int32_t FLayout {1};
};
