#pragma once

#include <QLoggingCategory>

// The program's start-up and main-window log; silent below warnings unless QT_LOGGING_RULES
// enables "corvalune.app.debug".
Q_DECLARE_LOGGING_CATEGORY(lcCorvalune)
