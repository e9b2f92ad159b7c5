#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QListWidget>
#include <QPixmap>
#include <QStringList>

// How a list under the button bar draws its rows.
enum class TWebPanelListLayout {
    // One text a row: the search suggestions, the page's feeds.
    Text,
    // The page's icon, then its title in bold over its address; rows twice as high (auto-complete).
    IconTitleAddress,
    // Address, title and date side by side, the date in a column of its own (history).
    AddressTitleDate,
};

// A row of a list whose layout shows more than a text.
struct TWebPanelListRow {
    // The row's text in the Text layout.
    QString Address;
    QString Title;
    QString Date;
    QPixmap Icon;
};

// A list that drops down under the button bar's address or search edit: the auto-complete matches,
// the history, the page's feeds or the search suggestions. Placed by the web panel; it draws its
// rows itself in its layout, each with a light line along its foot; a click on a row chooses it.
// User-interface thread.
class TWebPanelList : public QListWidget {
    Q_OBJECT

public:
    using TChooseEvent = std::function<void(int32_t aRow)>;

    // The data roles of a row besides its text (Qt::DisplayRole, the address) and its icon
    // (Qt::DecorationRole).
    static constexpr int TitleRole = Qt::UserRole + 1;
    static constexpr int DateRole = Qt::UserRole + 2;

    // aShownRows: how many rows the list is tall; aFirstSelected: the row selected on showing, -1
    // none.
    TWebPanelList(QWidget* aParent, TWebPanelListLayout aLayout, int aShownRows, int32_t aFirstSelected);

    // Fills the rows and shows the list with its top edge at aTop, from aLeft, aWidth wide and
    // ShownRows rows tall.
    void ShowRows(const QStringList& aRows, int aLeft, int aTop, int aWidth);
    void ShowRows(const std::vector<TWebPanelListRow>& aRows, int aLeft, int aTop, int aWidth);
    // Hides the list; its rows stay for the next showing.
    void HideRows();
    // The selected row; -1 none.
    [[nodiscard]] int32_t ItemIndex() const { return currentRow(); }
    void SetItemIndex(int32_t aIndex);
    void SetOnChoose(TChooseEvent aHandler) { FOnChoose = std::move(aHandler); }

    [[nodiscard]] TWebPanelListLayout Layout() const { return FLayout; }
    // The height of a row of one line: the text "Wq" with 4 pixels to spare, at least the
    // style's; the auto-complete layout's rows are twice as high.
    [[nodiscard]] int SingleLineHeight() const;
    [[nodiscard]] int RowHeight() const;
    // aValue pixels at 96 dots per inch, on this screen.
    [[nodiscard]] int Scaled(int aValue) const;

private:
    void ShowFilled(int aLeft, int aTop, int aWidth);

    TWebPanelListLayout FLayout;
    int FShownRows;
    int32_t FFirstSelected;
    TChooseEvent FOnChoose;
};
