/*
 * Defines the logging category through which TTorProcess reports failed starts.
 */
#include "tor/TorLog.h"

Q_LOGGING_CATEGORY(lcTor, "corvalune.tor", QtWarningMsg)
