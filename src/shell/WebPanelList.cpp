#include "shell/WebPanelList.h"

#include <algorithm>

#include <QCursor>
#include <QEnterEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "platform/base/WinTypes.h"
#include "shell/GDIRoundShape.h"
#include "shell/ShellLog.h"

namespace {

// The line along a row's foot: the separator colour lightened as the round shapes' highlight.
QColor WebPanelRowLineColor(const QColor& aSeparator) {
    const plat::COLORREF light = plat::COLORREF(TGDIRoundShape::HighlightColor(TColor(
        plat::RGB(uint8_t(aSeparator.red()), uint8_t(aSeparator.green()), uint8_t(aSeparator.blue())))));
    return {plat::GetRValue(light), plat::GetGValue(light), plat::GetBValue(light)};
}

// Paints the rows of a TWebPanelList in its layout.
class TWebPanelRowPainter final : public QStyledItemDelegate {
public:
    explicit TWebPanelRowPainter(TWebPanelList& aList) : QStyledItemDelegate(&aList), FList(aList) {}

    QSize sizeHint(const QStyleOptionViewItem& /*aOption*/, const QModelIndex& /*aIndex*/) const override {
        return {FList.viewport()->width(), FList.RowHeight()};
    }

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const bool selected =
            aOption.state.testFlag(QStyle::State_Selected) || aIndex.row() == FList.currentRow();
        const QPalette& palette = aOption.palette;
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QColor separator = selected ? text : palette.color(QPalette::Disabled, QPalette::Text);
        const QRect row = aOption.rect;
        aPainter->save();
        aPainter->setClipRect(row);
        aPainter->fillRect(row, palette.color(QPalette::Base));
        if (selected)
            aPainter->fillRect(row.adjusted(0, 0, -1, -1), palette.color(QPalette::Highlight));
        aPainter->setPen(WebPanelRowLineColor(separator));
        aPainter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        aPainter->setPen(text);
        aPainter->setLayoutDirection(aOption.direction);
        const QString address = aIndex.data(Qt::DisplayRole).toString();
        switch (FList.Layout()) {
        case TWebPanelListLayout::Text:
            DrawText(*aPainter, QRect(row.left() + FList.Scaled(2), row.top(), row.width(), row.height()),
                     address);
            break;
        case TWebPanelListLayout::IconTitleAddress:
            PaintIconTitleAddress(*aPainter, row, aIndex, address);
            break;
        case TWebPanelListLayout::AddressTitleDate:
            PaintAddressTitleDate(*aPainter, row, aIndex, address);
            break;
        }
        aPainter->restore();
    }

private:
    static void DrawText(QPainter& aPainter, const QRect& aRect, const QString& aText) {
        if (aText.isEmpty() || aRect.width() <= 0)
            return;
        const QString shown = aPainter.fontMetrics().elidedText(aText, Qt::ElideRight, aRect.width());
        aPainter.drawText(aRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }

    void PaintIconTitleAddress(QPainter& aPainter, const QRect& aRow, const QModelIndex& aIndex,
                               const QString& aAddress) const {
        const int iconSize = FList.Scaled(16);
        const int gap = FList.Scaled(4);
        const QPixmap icon = aIndex.data(Qt::DecorationRole).value<QPixmap>();
        if (!icon.isNull())
            aPainter.drawPixmap(
                QRect(aRow.left() + gap, aRow.top() + (aRow.height() - iconSize) / 2, iconSize, iconSize),
                icon);
        const int textLeft = aRow.left() + iconSize + 2 * gap;
        const int half = aRow.height() / 2;
        QFont bold = aPainter.font();
        bold.setBold(true);
        aPainter.save();
        aPainter.setFont(bold);
        DrawText(aPainter, QRect(textLeft, aRow.top(), aRow.right() + 1 - textLeft, half),
                 aIndex.data(TWebPanelList::TitleRole).toString());
        aPainter.restore();
        DrawText(aPainter,
                 QRect(textLeft, aRow.top() + half, aRow.right() + 1 - textLeft, aRow.height() - half),
                 aAddress);
    }

    void PaintAddressTitleDate(QPainter& aPainter, const QRect& aRow, const QModelIndex& aIndex,
                               const QString& aAddress) const {
        const int dateWidth = FList.Scaled(150);
        const int column = (aRow.width() - dateWidth) / 2;
        const auto between = [&](int aLeft, int aRight) {
            return QRect(aLeft, aRow.top(), aRight - aLeft + 1, aRow.height());
        };
        DrawText(aPainter, between(aRow.left() + FList.Scaled(2), aRow.left() + column - 1), aAddress);
        DrawText(aPainter, between(aRow.left() + column + 1, aRow.right() - dateWidth),
                 aIndex.data(TWebPanelList::TitleRole).toString());
        DrawText(aPainter, between(aRow.right() - dateWidth + 1, aRow.right()),
                 aIndex.data(TWebPanelList::DateRole).toString());
    }

    TWebPanelList& FList;
};

} // namespace

TWebPanelList::TWebPanelList(QWidget* aParent, TWebPanelListLayout aLayout, int aShownRows,
                             int32_t aFirstSelected)
    : QListWidget(aParent), FLayout(aLayout), FShownRows(std::max(aShownRows, 1)),
      FFirstSelected(aFirstSelected) {
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setItemDelegate(new TWebPanelRowPainter(*this));
    // A step of the scroll bar is a row.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    hide();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* aItem) {
        const int32_t row = this->row(aItem);
        if (row >= 0 && FOnChoose)
            FOnChoose(row);
    });
}

int TWebPanelList::Scaled(int aValue) const {
    return aValue * std::max(logicalDpiX(), 1) / 96;
}

int TWebPanelList::SingleLineHeight() const {
    // The style's own rows are a line of the font with a pixel above and below.
    return std::max(fontMetrics().height() + 2,
                    fontMetrics().boundingRect(QStringLiteral("Wq")).height() + 4);
}

int TWebPanelList::RowHeight() const {
    return FLayout == TWebPanelListLayout::IconTitleAddress ? 2 * SingleLineHeight() : SingleLineHeight();
}

void TWebPanelList::ShowRows(const QStringList& aRows, int aLeft, int aTop, int aWidth) {
    const bool wasShown = isVisible();
    const int32_t wasSelected = currentRow();
    clear();
    addItems(aRows);
    ShowFilled(aLeft, aTop, aWidth, wasShown, wasSelected);
}

void TWebPanelList::ShowRows(const std::vector<TWebPanelListRow>& aRows, int aLeft, int aTop, int aWidth) {
    const bool wasShown = isVisible();
    const int32_t wasSelected = currentRow();
    clear();
    for (const TWebPanelListRow& row : aRows) {
        auto* item = new QListWidgetItem(row.Address, this);
        item->setData(TitleRole, row.Title);
        item->setData(DateRole, row.Date);
        if (!row.Icon.isNull())
            item->setData(Qt::DecorationRole, row.Icon);
    }
    ShowFilled(aLeft, aTop, aWidth, wasShown, wasSelected);
}

void TWebPanelList::ShowFilled(int aLeft, int aTop, int aWidth, bool aWasShown, int32_t aWasSelected) {
    if (aWasShown) {
        SetItemIndex(aWasSelected);
        return;
    }
    setGeometry(aLeft, aTop, std::max(aWidth, 100), FShownRows * RowHeight() + 2 * frameWidth());
    SetItemIndex(FFirstSelected);
    show();
    raise();
}

void TWebPanelList::HideRows() {
    hide();
}

void TWebPanelList::SetItemIndex(int32_t aIndex) {
    setCurrentRow(aIndex >= 0 && aIndex < count() ? aIndex : -1);
}

void TWebPanelList::enterEvent(QEnterEvent* aEvent) {
    QListWidget::enterEvent(aEvent);
    if (FOnMouseEnter)
        FOnMouseEnter();
}

void TWebPanelList::wheelEvent(QWheelEvent* aEvent) {
    const QPoint delta = aEvent->angleDelta();
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    verticalScrollBar()->triggerAction(turn > 0 ? QAbstractSlider::SliderSingleStepSub
                                                : QAbstractSlider::SliderSingleStepAdd);
    aEvent->accept();
    qCDebug(lcShell) << "a list scrolls to row" << indexAt(QPoint(0, 0)).row() << "of" << count();
}

TWebPanelListCloser::TWebPanelListCloser(QObject* aParent, std::vector<TWebPanelList*> aLists,
                                         std::function<void()> aCloseLists)
    : QObject(aParent), FLists(std::move(aLists)), FCloseLists(std::move(aCloseLists)) {
    FListBoxTimer.setInterval(ListBoxInterval);
    FMouseExitTimer.setInterval(MouseExitInterval);
    connect(&FListBoxTimer, &QTimer::timeout, this, [this] { CheckCursor(); });
    connect(&FMouseExitTimer, &QTimer::timeout, this, [this] {
        Stop();
        if (FCloseLists)
            FCloseLists();
    });
    for (TWebPanelList* list : FLists)
        list->SetOnMouseEnter([this] { MouseEntered(); });
}

void TWebPanelListCloser::MouseEntered() {
    if (!FListBoxTimer.isActive())
        FListBoxTimer.start();
}

void TWebPanelListCloser::Stop() {
    FListBoxTimer.stop();
    FMouseExitTimer.stop();
}

void TWebPanelListCloser::CheckCursor() {
    const auto shown = std::find_if(FLists.begin(), FLists.end(),
                                    [](const TWebPanelList* aList) { return aList->isVisible(); });
    if (shown == FLists.end()) {
        Stop();
        return;
    }
    const bool inside = (*shown)->rect().contains((*shown)->mapFromGlobal(QCursor::pos()));
    if (inside)
        FMouseExitTimer.stop();
    else if (!FMouseExitTimer.isActive())
        // A count already running goes on: the cursor staying outside does not put off the closing.
        FMouseExitTimer.start();
}
