#pragma once

#include <QLoggingCategory>

// The name tables' log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.core.tables.debug".
Q_DECLARE_LOGGING_CATEGORY(lcCoreTables)
