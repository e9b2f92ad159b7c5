#pragma once

#include <QLoggingCategory>

// The core library's log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.core.debug".
Q_DECLARE_LOGGING_CATEGORY(lcCore)
