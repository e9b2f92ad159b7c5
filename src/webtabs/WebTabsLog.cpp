/*
 * Defines the web tabs' log category with warnings as its default threshold.
 */
#include "webtabs/WebTabsLog.h"

Q_LOGGING_CATEGORY(lcWebTabs, "corvalune.webtabs", QtWarningMsg)
