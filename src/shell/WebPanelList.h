#pragma once

#include <cstdint>
#include <functional>

#include <QListWidget>
#include <QStringList>

// A list that drops down under the button bar's address edit: the auto-complete matches or the
// history. A plain list of text rows, placed by the web panel; a click on a row chooses it.
// User-interface thread.
class TWebPanelList : public QListWidget {
    Q_OBJECT

public:
    using TChooseEvent = std::function<void(int32_t aRow)>;

    explicit TWebPanelList(QWidget* aParent);

    // Fills the rows and shows the list with its top edge at aTop, from aLeft, aWidth wide, tall
    // enough for the rows up to a limit. The selection starts on no row.
    void ShowRows(const QStringList& aRows, int aLeft, int aTop, int aWidth);
    // Hides the list; its rows stay for the next showing.
    void HideRows();
    // The selected row; -1 none.
    [[nodiscard]] int32_t ItemIndex() const { return currentRow(); }
    void SetItemIndex(int32_t aIndex);
    void SetOnChoose(TChooseEvent aHandler) { FOnChoose = std::move(aHandler); }

private:
    TChooseEvent FOnChoose;
};
