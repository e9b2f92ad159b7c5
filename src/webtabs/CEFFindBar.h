#pragma once

#include <cstdint>

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;
class TCEFFindBarHost;
class TPanelIconSource;

// The find bar of a Chromium tab: a "Search" label, a combo box with the searched texts, the result
// label ("3 / 12") and, from the right edge leftwards, close, top and bottom layout, find next and
// find previous. Hidden, and 0 high, until the tab shows it. GUI thread.
class TCEFFindBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int32_t ButtonWidth = 23;
    static constexpr int32_t ButtonHeight = 22;
    static constexpr int32_t Gap = 6;

    // aHost is observed and must outlive the bar.
    TCEFFindBar(QWidget* aParent, TCEFFindBarHost& aHost);

    [[nodiscard]] QString SearchText() const;
    // Adds the typed text to the combo box's list, once.
    void AddSearchHistory();
    // The layout button of aLayout (0 top, 1 bottom) is down.
    void SetSearchBarLayout(int32_t aLayout);
    // The active match and the number of matches.
    void ShowFindResult(int32_t aActiveMatchOrdinal, int32_t aCount);
    // The buttons' 16 x 16 glyphs from aIcons; a button whose icon the set lacks keeps none.
    void LoadImages(const TPanelIconSource& aIcons);
    void UpdateTranslation();

    [[nodiscard]] QComboBox* SearchBox() const { return FSearchCb; }
    [[nodiscard]] QLabel* SearchInfoLabel() const { return FSearchInfoLbl; }
    [[nodiscard]] QToolButton* CloseButton() const { return FSearchCloseBtn; }
    [[nodiscard]] QToolButton* LayoutTopButton() const { return FSearchLayoutTopBtn; }
    [[nodiscard]] QToolButton* LayoutBottomButton() const { return FSearchLayoutBottomBtn; }
    [[nodiscard]] QToolButton* FindNextButton() const { return FFindNextBtn; }
    [[nodiscard]] QToolButton* FindPreviousButton() const { return FFindPrevBtn; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    [[nodiscard]] QToolButton* NewButton(int32_t aHint);
    void PlaceControls();

    TCEFFindBarHost& FHost;
    QLabel* FSearchLbl = nullptr;
    QComboBox* FSearchCb = nullptr;
    QLabel* FSearchInfoLbl = nullptr;
    QToolButton* FFindPrevBtn = nullptr;
    QToolButton* FFindNextBtn = nullptr;
    QToolButton* FSearchLayoutBottomBtn = nullptr;
    QToolButton* FSearchLayoutTopBtn = nullptr;
    QToolButton* FSearchCloseBtn = nullptr;
};
