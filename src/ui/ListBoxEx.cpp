/*
 * Lets an owner draw the rows of a list and hear about the user's scrolling. For each row the view
 * calls the delegate, which offers it to DrawItem and paints it in the standard way when that
 * returns false. Scroll notices come from scroll bar actions and from wheel turns; both pass
 * through RaiseScroll, where FInWheel keeps one turn from being told twice.
 */
#include "ui/ListBoxEx.h"

#include <algorithm>

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

namespace {

// Sizes rows by the list's font and hands the drawing to the owner while it draws the items.
class TListBoxExDelegate : public QStyledItemDelegate {
public:
    explicit TListBoxExDelegate(TListBoxEx* aList) : QStyledItemDelegate(aList), FList(aList) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        // The focus flag is dropped from this copy before either path, so neither the owner's
        // handler nor the standard drawing sees it.
        QStyle::State state = aOption.state;
        if (!FList->ShowFocusRect())
            state &= ~QStyle::State_HasFocus;
        if (FList->DrawItem(aIndex.row(), *aPainter, aOption.rect, state))
            return;
        QStyleOptionViewItem option(aOption);
        option.state = state;
        QStyledItemDelegate::paint(aPainter, option, aIndex);
    }

    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        QSize size = QStyledItemDelegate::sizeHint(aOption, aIndex);
        size.setHeight(std::max(size.height(), FList->FontItemHeight()));
        return size;
    }

private:
    TListBoxEx* FList;
};

} // namespace

TListBoxEx::TListBoxEx(QWidget* aParent) : QListWidget(aParent) {
    setItemDelegate(new TListBoxExDelegate(this));
    setUniformItemSizes(true);
    // actionTriggered reports what the user does to the bar; a position set by setValue does not
    // raise it.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { RaiseScroll(); });
}

void TListBoxEx::SetCustomDrawItem(bool aValue) {
    FCustomDrawItem = aValue;
    viewport()->update();
}

void TListBoxEx::SetOnCustomDrawItem(TCustomItemDrawEvent aHandler) {
    FOnCustomDrawItem = std::move(aHandler);
    viewport()->update();
}

void TListBoxEx::SetShowFocusRect(bool aValue) {
    FShowFocusRect = aValue;
    viewport()->update();
}

int TListBoxEx::FontItemHeight() const {
    return fontMetrics().boundingRect(QStringLiteral("Wq")).height() + 4;
}

void TListBoxEx::BeginUpdate() {
    // A plain switch, not a counter: with nested pairs the first EndUpdate turns painting back on.
    setUpdatesEnabled(false);
}

void TListBoxEx::EndUpdate() {
    setUpdatesEnabled(true);
}

bool TListBoxEx::DrawItem(int aIndex, QPainter& aPainter, const QRect& aRect, QStyle::State aState) {
    if (!FCustomDrawItem || !FOnCustomDrawItem)
        return false;
    FOnCustomDrawItem(this, aIndex, aPainter, aRect, aState);
    return true;
}

void TListBoxEx::RaiseScroll() {
    if (FInWheel)
        return;
    if (FOnScroll)
        FOnScroll(this);
}

void TListBoxEx::wheelEvent(QWheelEvent* aEvent) {
    // The base handler passes the turn to the scroll bar, whose action would call RaiseScroll as
    // well. The flag mutes that, and one notice follows below; a purely horizontal turn gives
    // none.
    FInWheel = true;
    QListWidget::wheelEvent(aEvent);
    FInWheel = false;
    if (aEvent->angleDelta().y() != 0)
        RaiseScroll();
}

void TListBoxEx::focusOutEvent(QFocusEvent* aEvent) {
    QListWidget::focusOutEvent(aEvent);
    if (FHideSelection) {
        // clearSelection leaves the current item in place, so the current row is reset too.
        clearSelection();
        setCurrentRow(-1);
    }
}

void TListBoxEx::changeEvent(QEvent* aEvent) {
    QListWidget::changeEvent(aEvent);
    // Rows follow the font.
    if (aEvent->type() == QEvent::FontChange)
        doItemsLayout();
}
