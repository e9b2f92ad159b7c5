#pragma once

#include <QLoggingCategory>

// The settings store's log; silent below warnings unless QT_LOGGING_RULES enables
// "corvalune.storage.settings.debug".
Q_DECLARE_LOGGING_CATEGORY(lcStorageSettings)
