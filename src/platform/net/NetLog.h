#pragma once

#include <QLoggingCategory>

// The network clients' log; silent below warnings unless QT_LOGGING_RULES enables
// "corvalune.platform.net.debug".
Q_DECLARE_LOGGING_CATEGORY(lcPlatformNet)
