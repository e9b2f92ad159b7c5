/*
 * Defines the single log category that the header only declares for its users.
 */
#include "webtabs/own/OwnTabsLog.h"

Q_LOGGING_CATEGORY(lcWebTabsOwn, "corvalune.webtabs.own", QtWarningMsg)
