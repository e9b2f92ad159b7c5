#pragma once

#include <QLoggingCategory>

// The stores' log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.storage.debug".
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
