/*
 * Stacks child panels vertically in a contents widget that the scroll area moves. Adding, hiding
 * or resizing a row does not restack by itself; SetChildPanelsTop has to be called afterwards. The
 * methods that change the layout end in FitContents, which sets the scrollable height.
 */
#include "ui/ScrollBoxEx.h"

#include <algorithm>

#include <QResizeEvent>
#include <QScrollBar>

#include "platform/base/SwallowedError.h"
#include "ui/ScrollBoxExChildPanel.h"
#include "ui/UiLog.h"

TScrollBoxEx::TScrollBoxEx(QWidget* aParent) : QScrollArea(aParent), FContents(new QWidget) {
    setWidget(FContents);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QList<TScrollBoxExChildPanel*> TScrollBoxEx::Rows() const {
    return FContents->findChildren<TScrollBoxExChildPanel*>(Qt::FindDirectChildrenOnly);
}

// The first child keeps its position and hidden ones take no room. With heights 20, 30 (hidden)
// and 40 from y 0, the third moves to 20 and the contents become 60 high.
void TScrollBoxEx::SetChildPanelsTop() {
    int bottom = 0;
    bool first = true;
    for (QWidget* child : FContents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!first && !child->isHidden())
            child->move(child->x(), bottom);
        if (!child->isHidden())
            bottom = child->y() + child->height();
        first = false;
    }
    FitContents();
}

void TScrollBoxEx::DestroyChildPanels() {
    const QList<QWidget*> children = FContents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The list is a copy, so it stays intact while each deleted child leaves its parent.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        delete *it;
    FitContents();
}

int TScrollBoxEx::MaxPanelBottom() const {
    int bottom = 0;
    for (const TScrollBoxExChildPanel* row : Rows())
        if (!row->isHidden() && !row->HiddenPanel())
            bottom = std::max(bottom, row->y() + row->height());
    return bottom;
}

void TScrollBoxEx::ResizeChildControls() {
    int width = viewport()->width();
    // Worked out from the outer width: 200 less a 16 pixel bar and two 1 pixel frames gives 182.
    if (verticalScrollBar()->isVisible())
        width = std::max(0, this->width() - verticalScrollBar()->width() - 2 * frameWidth());
    for (QWidget* child : FContents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->resize(width, child->height());
    FitContents();
}

void TScrollBoxEx::ResetChildPanels() {
    const QList<TScrollBoxExChildPanel*> rows = Rows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        (*it)->Reset();
    SetChildPanelsTop();
}

void TScrollBoxEx::FitContents() {
    int bottom = 0;
    for (const QWidget* child : FContents->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            bottom = std::max(bottom, child->y() + child->height());
    FContents->resize(viewport()->width(), bottom);
}

void TScrollBoxEx::resizeEvent(QResizeEvent* aEvent) {
    // The base class goes first so that the scroll bars are up to date before the width is read.
    QScrollArea::resizeEvent(aEvent);
    ResizeChildControls();
}
