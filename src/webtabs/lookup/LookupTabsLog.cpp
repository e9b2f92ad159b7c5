/*
 * Defines the lookup tabs' logging category with warnings as its default threshold.
 */
#include "webtabs/lookup/LookupTabsLog.h"

Q_LOGGING_CATEGORY(lcLookupTabs, "corvalune.webtabs.lookup", QtWarningMsg)
