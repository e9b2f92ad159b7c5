#pragma once

#include <QLoggingCategory>

// The translations' log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.i18n.debug".
Q_DECLARE_LOGGING_CATEGORY(lcI18n)
