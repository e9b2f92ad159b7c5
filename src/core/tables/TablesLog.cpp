/*
 * Defines the log category of the name tables, with warnings and above enabled by default.
 */
#include "core/tables/TablesLog.h"

Q_LOGGING_CATEGORY(lcCoreTables, "corvalune.core.tables", QtWarningMsg)
