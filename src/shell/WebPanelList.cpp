#include "shell/WebPanelList.h"

#include <algorithm>

namespace {

// Rows shown before the list scrolls.
constexpr int MaxVisibleRows = 12;

} // namespace

TWebPanelList::TWebPanelList(QWidget* aParent) : QListWidget(aParent) {
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* aItem) {
        const int32_t row = this->row(aItem);
        if (row >= 0 && FOnChoose)
            FOnChoose(row);
    });
}

void TWebPanelList::ShowRows(const QStringList& aRows, int aLeft, int aTop, int aWidth) {
    clear();
    addItems(aRows);
    setCurrentRow(-1);
    const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height());
    const int rows = std::clamp(int(aRows.size()), 1, MaxVisibleRows);
    setGeometry(aLeft, aTop, std::max(aWidth, 100), rows * rowHeight + 2 * frameWidth());
    show();
    raise();
}

void TWebPanelList::HideRows() {
    hide();
}

void TWebPanelList::SetItemIndex(int32_t aIndex) {
    setCurrentRow(aIndex >= 0 && aIndex < count() ? aIndex : -1);
}
