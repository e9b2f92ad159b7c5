#pragma once

#include <QLoggingCategory>

// The feeds tab's log; silent below warnings unless "corvalune.feeds.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcFeeds)
