/*
 * Defines the feeds tab's log category, with warnings as its default threshold.
 */
#include "feeds/FeedsLog.h"

Q_LOGGING_CATEGORY(lcFeeds, "corvalune.feeds", QtWarningMsg)
