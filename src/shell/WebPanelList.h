#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QListWidget>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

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
// rows itself in its layout, each with a light line along its foot; a click on a row chooses it,
// a notch of the wheel scrolls it by one row. User-interface thread.
class TWebPanelList : public QListWidget {
    Q_OBJECT

public:
    using TChooseEvent = std::function<void(int32_t aRow)>;
    using TNotifyEvent = std::function<void()>;

    // The data roles of a row besides its text (Qt::DisplayRole, the address) and its icon
    // (Qt::DecorationRole).
    static constexpr int TitleRole = Qt::UserRole + 1;
    static constexpr int DateRole = Qt::UserRole + 2;

    // aShownRows: how many rows the list is tall; aFirstSelected: the row selected on showing, -1
    // none.
    TWebPanelList(QWidget* aParent, TWebPanelListLayout aLayout, int aShownRows, int32_t aFirstSelected);

    // Fills the rows and shows the list with its top edge at aTop, from aLeft, aWidth wide and
    // ShownRows rows tall. A list already shown takes the rows and keeps its place and its
    // selected row.
    void ShowRows(const QStringList& aRows, int aLeft, int aTop, int aWidth);
    void ShowRows(const std::vector<TWebPanelListRow>& aRows, int aLeft, int aTop, int aWidth);
    // Hides the list; its rows stay for the next showing.
    void HideRows();
    // The selected row; -1 none.
    [[nodiscard]] int32_t ItemIndex() const { return currentRow(); }
    void SetItemIndex(int32_t aIndex);
    void SetOnChoose(TChooseEvent aHandler) { FOnChoose = std::move(aHandler); }
    // The mouse came over the list.
    void SetOnMouseEnter(TNotifyEvent aHandler) { FOnMouseEnter = std::move(aHandler); }

    [[nodiscard]] TWebPanelListLayout Layout() const { return FLayout; }
    // The height of a row of one line: the text "Wq" with 4 pixels to spare, at least the
    // style's; the auto-complete layout's rows are twice as high.
    [[nodiscard]] int SingleLineHeight() const;
    [[nodiscard]] int RowHeight() const;
    // aValue pixels at 96 dots per inch, on this screen.
    [[nodiscard]] int Scaled(int aValue) const;

protected:
    void enterEvent(QEnterEvent* aEvent) override;
    // One row up for a turn away from the user, one row down otherwise (a delta of 0 included).
    void wheelEvent(QWheelEvent* aEvent) override;

private:
    void ShowFilled(int aLeft, int aTop, int aWidth, bool aWasShown, int32_t aWasSelected);

    TWebPanelListLayout FLayout;
    int FShownRows;
    int32_t FFirstSelected;
    TChooseEvent FOnChoose;
    TNotifyEvent FOnMouseEnter;
};

// Closes the lists of a web panel when the mouse leaves them: once the mouse came over a list, a
// check every 100 ms looks whether the cursor is still over the first list shown; 750 ms after it
// was first seen outside, with no check finding it back in between, the lists close.
// User-interface thread.
class TWebPanelListCloser final : public QObject {
    Q_OBJECT

public:
    // aLists in the order they are checked; aCloseLists closes them all (and calls Stop).
    TWebPanelListCloser(QObject* aParent, std::vector<TWebPanelList*> aLists,
                        std::function<void()> aCloseLists);

    // The mouse came over a list: the checks start.
    void MouseEntered();
    // No more checks and no closing; a list just shown or hidden starts afresh.
    void Stop();
    // The closing count runs no more (the cursor is back, or a list was hidden).
    void StopMouseExit() { FMouseExitTimer.stop(); }
    [[nodiscard]] bool MouseTimerEnabled() const { return FMouseExitTimer.isActive(); }
    [[nodiscard]] bool ListBoxTimerEnabled() const { return FListBoxTimer.isActive(); }

    static constexpr int ListBoxInterval = 100;
    static constexpr int MouseExitInterval = 750;

private:
    void CheckCursor();

    std::vector<TWebPanelList*> FLists;
    std::function<void()> FCloseLists;
    QTimer FListBoxTimer;
    QTimer FMouseExitTimer;
};
