/*
 * Places the WHOIS bar's label, edit and button, and does so again when a translation changes the
 * label.
 */
#include "webtabs/lookup/WhoIsPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

void TWhoIsPanel::LayoutBar() {
    QWidget* bar = Bar();
    if (bar == nullptr || DomainLabel() == nullptr || DomainEdit() == nullptr || QueryButton() == nullptr)
        return;
    DomainLabel()->adjustSize();
    DomainLabel()->move(Scaled(6), Scaled(6));
    QueryButton()->setGeometry(bar->width() - Scaled(26), Scaled(2), Scaled(23), Scaled(22));
    const int left = DomainLabel()->geometry().right() + 1 + Scaled(3);
    // The edit fills the room between label and button; in a very narrow tab it keeps a width of 1
    // instead of going negative.
    DomainEdit()->setGeometry(left, Scaled(3), std::max(QueryButton()->x() - Scaled(3) - left, 1),
                              bar->height() - Scaled(6));
}

void TWhoIsPanel::UpdateTranslation() {
    TLookupPanel::UpdateTranslation();
    if (DomainLabel() != nullptr) {
        DomainLabel()->setText(Text(89));
        // The new label text may have another width, which moves the edit's left side.
        LayoutBar();
    }
}

void TWhoIsPanel::mouseMoveEvent(QMouseEvent* aEvent) {
    TLookupPanel::mouseMoveEvent(aEvent);
    SetScreenCursor();
}
