/*
 * Defines the single category object that the header's declaration refers to.
 */
#include "storage/settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcStorageSettings, "corvalune.storage.settings", QtWarningMsg)
