/*
 * Defines the one lcCore object that the header declares for includers.
 */
#include "core/CoreLog.h"

Q_LOGGING_CATEGORY(lcCore, "corvalune.core", QtWarningMsg)
