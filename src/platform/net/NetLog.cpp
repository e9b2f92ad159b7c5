/*
 * Defines the category once, for every user of its declaration.
 */
#include "platform/net/NetLog.h"

Q_LOGGING_CATEGORY(lcPlatformNet, "corvalune.platform.net", QtWarningMsg)
