/*
 * Defines the logging category, whose default threshold is the warning level.
 */
#include "platform/base/PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatformBase, "corvalune.platform.base", QtWarningMsg)
