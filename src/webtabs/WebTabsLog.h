#pragma once

#include <QLoggingCategory>

// The web tabs' log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.webtabs.debug".
Q_DECLARE_LOGGING_CATEGORY(lcWebTabs)
