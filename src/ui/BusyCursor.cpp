/*
 * Sets and clears the busy cursor, for one window or the whole application.
 */
#include "ui/BusyCursor.h"

#include <QApplication>
#include <QWidget>

void ShowBusyCursor(QWidget& aWindow, bool aBusy) {
    if (aBusy)
        aWindow.setCursor(Qt::BusyCursor);
    else
        aWindow.unsetCursor();
}

// Qt stacks override cursors, so nested objects each remove one entry.
TBusyCursor::TBusyCursor() {
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

TBusyCursor::~TBusyCursor() {
    QApplication::restoreOverrideCursor();
}
