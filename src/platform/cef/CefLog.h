#pragma once

#include <QLoggingCategory>

// The Chromium layer's log: start errors and caught failures show as warnings; the rest is silent
// unless QT_LOGGING_RULES enables "corvalune.platform.cef.debug".
Q_DECLARE_LOGGING_CATEGORY(lcPlatformCef)
