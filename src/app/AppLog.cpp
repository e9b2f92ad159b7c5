/*
 * Defines the category with a default threshold that lets warnings through.
 */
#include "app/AppLog.h"

Q_LOGGING_CATEGORY(lcCorvalune, "corvalune.app", QtWarningMsg)
