/*
 * Puts a header above a virtual list and routes painting, texts and hints to a subclass by row
 * number. A small model reports the row count, and a delegate turns each paint request into a
 * DrawListItem call. AfterCreation must run before the list can be used; until then the methods do
 * nothing or answer neutral values. FUpdating is the shared switch that BeginUpdate and EndUpdate
 * set and that the click, key and hit-test paths consult. Focus and scroll position are saved and
 * restored as plain row numbers, since a new count resets the model.
 */
#include "mail/lists/CommonEnumerator.h"

#include <algorithm>

#include <QAbstractListModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// At 96 dots per inch.
constexpr int HeaderHeight = 28;
constexpr int MinItemHeight = 20;

} // namespace

// The list's rows: only their number; texts only for the keyboard search.
class TEnumeratorModel : public QAbstractListModel {
public:
    explicit TEnumeratorModel(TCommonEnumerator& aOwner) : QAbstractListModel(&aOwner), FOwner(aOwner) {}

    [[nodiscard]] int rowCount(const QModelIndex& aParent) const override {
        // The list is flat: a valid parent is a row, and rows have no children.
        return aParent.isValid() ? 0 : FCount;
    }
    [[nodiscard]] QVariant data(const QModelIndex& aIndex, int aRole) const override {
        if (aRole != Qt::DisplayRole || !aIndex.isValid())
            return {};
        return FOwner.ListItemText(aIndex.row());
    }
    void SetCount(int aCount) {
        // A reset makes the view drop its selection and current row, which is why owners save the
        // indexes before they change the count.
        beginResetModel();
        FCount = aCount;
        endResetModel();
    }
    [[nodiscard]] int Count() const { return FCount; }

private:
    TCommonEnumerator& FOwner;
    int FCount = 0;
};

// Hands every visible row to the enumerator's painter.
class TEnumeratorDelegate : public QStyledItemDelegate {
public:
    explicit TEnumeratorDelegate(TCommonEnumerator& aOwner) : QStyledItemDelegate(&aOwner), FOwner(aOwner) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        if (aIndex.row() < 0)
            return;
        // Save and restore keep the pen and font one row sets from leaking into the next. The base
        // class's paint is not called, so the background and the selection are up to DrawListItem.
        aPainter->save();
        FOwner.DrawListItem(*aPainter, aIndex.row(), aOption.rect,
                            aOption.state.testFlag(QStyle::State_Selected));
        aPainter->restore();
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& /*aOption*/,
                                 const QModelIndex& /*aIndex*/) const override {
        // The list has uniform item sizes, so the view may measure one row and use that height for
        // the others.
        return {FOwner.width(), FOwner.CalcItemHeight()};
    }

private:
    TCommonEnumerator& FOwner;
};

TCommonEnumerator::TCommonEnumerator(QWidget* aParent) : QWidget(aParent) {}

// Nothing is deleted by hand: the header, the list, the delegate and both models are Qt children
// of this widget.
TCommonEnumerator::~TCommonEnumerator() = default;

// Separate from the constructor because it calls CreateHeaderSections, which is pure virtual here
// and reaches the subclass only once that is constructed.
void TCommonEnumerator::AfterCreation() {
    if (FList != nullptr)
        return;
    FColumns = new QStandardItemModel(this);
    FHeader = new QHeaderView(Qt::Horizontal, this);
    FHeader->setObjectName(QStringLiteral("ItemListHC"));
    FHeader->setModel(FColumns);
    FHeader->setFocusPolicy(Qt::NoFocus);
    FHeader->setSectionsClickable(true);
    // The header already has its model, so the columns the subclass adds become sections it can
    // size at once.
    CreateHeaderSections(*FColumns);

    FModel = new TEnumeratorModel(*this);
    FList = new QListView(this);
    FList->setObjectName(QStringLiteral("ItemListLb"));
    FList->setModel(FModel);
    FList->setItemDelegate(new TEnumeratorDelegate(*this));
    FList->setUniformItemSizes(true);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setFrameShape(QFrame::NoFrame);
    FList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Rows are as wide as the list and the header sets the columns: nothing to scroll to sideways.
    FList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse and tooltip events arrive at the viewport, keys at the list itself, so the filter has
    // to sit on both.
    FList->viewport()->installEventFilter(this);
    FList->installEventFilter(this);
    connect(FList, &QListView::clicked, this, [this] {
        if (!FUpdating && OnListClick)
            OnListClick();
    });
    connect(FList, &QListView::doubleClicked, this, [this] {
        if (!FUpdating && OnListDblClick)
            OnListDblClick();
    });
    setFocusProxy(FList);
    LoadItemImages();
    // Places the children for the present size; the null event skips the base class's handler.
    resizeEvent(nullptr);
    // Children added to a widget that is already visible stay hidden until they are shown.
    FHeader->show();
    FList->show();
}

int TCommonEnumerator::CalcItemHeight() const {
    const QFontMetrics metrics(FList != nullptr ? FList->font() : font());
    // Two text lines with 2 pixels of air each, and 3 more for the edges and the separator. A text
    // height of 15 gives 2 * 17 + 3 = 37; a height of 6 gives 19, which is raised to 20.
    return std::max(MinItemHeight, 2 * (metrics.boundingRect(QStringLiteral("Wq")).height() + 2) + 3);
}

void TCommonEnumerator::resizeEvent(QResizeEvent* aEvent) {
    if (aEvent != nullptr)
        QWidget::resizeEvent(aEvent);
    if (FHeader == nullptr)
        return;
    // At 144 dots per inch the header is 28 * 144 / 96 = 42 pixels high. A widget lower than that
    // gets a list of height 0, not a negative one.
    const int header = HeaderHeight * logicalDpiY() / 96;
    FHeader->setGeometry(0, 0, width(), header);
    FList->setGeometry(0, header, width(), std::max(height() - header, 0));
}

bool TCommonEnumerator::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (FList == nullptr)
        return QWidget::eventFilter(aWatched, aEvent);
    switch (aEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Rows may be gone or changing while the owner updates them.
        return FUpdating;
    case QEvent::ToolTip:
        if (aWatched == FList->viewport()) {
            const auto* help = static_cast<QHelpEvent*>(aEvent);
            // The event was sent to the viewport, so its position is already in the coordinates
            // HintAt expects.
            const QString hint = HintAt(help->pos());
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, FList->viewport());
            // Handled here even without a hint, so the view does not go on to ask the model for a
            // tooltip.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

QString TCommonEnumerator::HintAt(const QPoint& aPoint) const {
    if (FUpdating || FList == nullptr)
        return {};
    const QModelIndex index = FList->indexAt(aPoint);
    return index.isValid() ? ItemHint(index.row()) : QString();
}

int TCommonEnumerator::ListCount() const {
    return FModel != nullptr ? FModel->Count() : 0;
}

void TCommonEnumerator::SetListCount(int aCount) {
    // With an equal count the rows are not redrawn either; changed contents then need
    // InvalidateList or EndUpdate.
    if (FModel == nullptr || aCount < 0 || aCount == FModel->Count())
        return;
    FModel->SetCount(aCount);
}

int TCommonEnumerator::ListSelCount() const {
    return FList != nullptr ? static_cast<int>(FList->selectionModel()->selectedRows().size()) : 0;
}

bool TCommonEnumerator::ListSelItem(int aIndex) const {
    return FList != nullptr && FList->selectionModel()->isRowSelected(aIndex, {});
}

void TCommonEnumerator::SetListSelItem(int aIndex, bool aSelected) {
    if (FList == nullptr || aIndex < 0 || aIndex >= ListCount())
        return;
    // Changes this one row's selection and leaves the other rows and the focused row alone.
    FList->selectionModel()->select(FModel->index(aIndex),
                                    aSelected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int TCommonEnumerator::ListItemIndex() const {
    return FList != nullptr && FList->currentIndex().isValid() ? FList->currentIndex().row() : -1;
}

void TCommonEnumerator::SetListItemIndex(int aIndex) {
    if (FList == nullptr)
        return;
    // NoUpdate moves the focus without touching the selection. A row outside the model gives an
    // invalid index, so -1 clears the focus.
    FList->selectionModel()->setCurrentIndex(FModel->index(aIndex), QItemSelectionModel::NoUpdate);
}

int TCommonEnumerator::ListTopIndex() const {
    if (FList == nullptr)
        return 0;
    const QModelIndex top = FList->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

void TCommonEnumerator::SaveItemListIndexes() {
    FSavedItemIndex = ListItemIndex();
    FSavedTopIndex = ListTopIndex();
}

void TCommonEnumerator::RestoreItemListIndexes(int aCount) {
    if (FList == nullptr) {
        FSavedItemIndex = 0;
        FSavedTopIndex = 0;
        return;
    }
    // Call this after SetListCount, as the rows are looked up in the model. With row 40 focused
    // and row 35 on top, a count of 41 restores both, while 40 goes to the top. A saved focus of
    // -1 passes the test and leaves no row focused.
    if (FSavedItemIndex < aCount && FSavedTopIndex < aCount) {
        SetListItemIndex(FSavedItemIndex);
        FList->scrollTo(FModel->index(FSavedTopIndex), QAbstractItemView::PositionAtTop);
        return;
    }
    SelectTopIndex();
}

void TCommonEnumerator::SelectTopIndex() {
    FSavedItemIndex = 0;
    FSavedTopIndex = 0;
    if (FList == nullptr)
        return;
    SetListItemIndex(0);
    FList->scrollToTop();
}

void TCommonEnumerator::BeginUpdate() {
    // A flag, not a counter: with nested pairs the first EndUpdate ends the update. While the
    // viewport does not paint, the owner is not asked to draw rows it is still changing.
    FUpdating = true;
    if (FList != nullptr)
        FList->viewport()->setUpdatesEnabled(false);
}

void TCommonEnumerator::EndUpdate() {
    FUpdating = false;
    if (FList != nullptr) {
        FList->viewport()->setUpdatesEnabled(true);
        FList->viewport()->update();
    }
}

void TCommonEnumerator::InvalidateList() {
    if (FList != nullptr && isVisible())
        FList->viewport()->update();
}

int TCommonEnumerator::ItemAtPos(const QPoint& aPoint) const {
    if (FUpdating || FList == nullptr)
        return -1;
    const QPoint inList = FList->viewport()->mapFrom(this, aPoint);
    // A point on the header maps to a negative height in the viewport, which in a scrolled list
    // could match a row hidden above the top edge.
    if (aPoint.y() < FList->y())
        return -1;
    const QModelIndex index = FList->indexAt(inList);
    return index.isValid() ? index.row() : -1;
}

void TCommonEnumerator::GetItemColors(QPainter& aPainter, const QRect& aRect, bool aSelected,
                                      QColor& aPrimary, QColor& aSecondary) const {
    const QPalette& colours = FList != nullptr ? FList->palette() : palette();
    if (aSelected) {
        // The highlight stops one pixel short at the right and bottom, and both text lines share
        // one colour on it.
        aPainter.fillRect(aRect.adjusted(0, 0, -1, -1), colours.color(QPalette::Highlight));
        aPrimary = colours.color(QPalette::HighlightedText);
        aSecondary = aPrimary;
        return;
    }
    aPainter.fillRect(aRect, colours.color(QPalette::Base));
    aPrimary = colours.color(QPalette::Text);
    aSecondary = colours.color(QPalette::Disabled, QPalette::Text);
}

void TCommonEnumerator::DrawSeparator(QPainter& aPainter, const QRect& aRect, const QColor& aSecondary) {
    // Lightens dark channels more than light ones: 0 becomes 178, 120 becomes 120 + 178 - 84 =
    // 214, and 255 would give 258 and is capped at 255.
    const auto tint = [](int aChannel) { return std::min(255, aChannel + 178 - 7 * (aChannel / 10)); };
    aPainter.setPen(QColor(tint(aSecondary.red()), tint(aSecondary.green()), tint(aSecondary.blue())));
    // QRect::bottom() is the last pixel row inside the rectangle, so the line lies on the one
    // before it: 35 for a row of 37 pixels starting at 0.
    const int y = aRect.bottom() - 1;
    aPainter.drawLine(aRect.left(), y, aRect.right(), y);
}

void TCommonEnumerator::DrawImageFitted(QPainter& aPainter, const QRect& aRect, const QImage& aImage) {
    if (aImage.isNull() || aRect.isEmpty())
        return;
    QSize size = aImage.size();
    // Smaller pictures keep their size. A picture of 200 x 100 in a space of 48 x 34 is limited by
    // the width and drawn at 48 x 24.
    if (size.width() > aRect.width() || size.height() > aRect.height())
        size.scale(aRect.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(aRect.center());
    aPainter.drawImage(target, aImage);
}
