#pragma once

#include <QLoggingCategory>

class QWidget;

// The mail dialogs' log; silent below warnings unless "corvalune.mail.dialogs.info" is on. It
// never carries a password.
Q_DECLARE_LOGGING_CATEGORY(lcMailDialogs)

// Logs at debug level where aDialog's visible named controls, page tabs and list rows are on the
// screen, as "<dialog>: <name> at X,Y", "<dialog>: page N at X,Y", "<dialog>: <list> row N at X,Y" and
// "<dialog>: <list> item "<text>" at X,Y", for the program tests that click them. Does nothing
// unless that level is on.
void LogDialogLayout(const QWidget& aDialog);
