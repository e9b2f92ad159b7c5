#pragma once

#include <QLoggingCategory>

// The tor controller's log; silent below warnings unless QT_LOGGING_RULES enables
// "corvalune.tor.debug". What tor itself says goes to the program's tor log window instead.
Q_DECLARE_LOGGING_CATEGORY(lcTor)
