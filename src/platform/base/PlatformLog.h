#pragma once

#include <QLoggingCategory>

// The platform layer's log; silent below warnings unless QT_LOGGING_RULES enables
// "corvalune.platform.base.debug".
Q_DECLARE_LOGGING_CATEGORY(lcPlatformBase)
