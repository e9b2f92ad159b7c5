#pragma once

#include <QLoggingCategory>

// The own-engine tab's log; silent below warnings unless "corvalune.webtabs.own.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcWebTabsOwn)
