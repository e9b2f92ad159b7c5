/*
 * Defines the logging category, with QtWarningMsg as its default threshold.
 */
#include "platform/cef/CefLog.h"

Q_LOGGING_CATEGORY(lcPlatformCef, "corvalune.platform.cef", QtWarningMsg)
