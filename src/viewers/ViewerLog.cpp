/*
 * Defines the viewers' log category, which by default lets through warnings and worse.
 */
#include "viewers/ViewerLog.h"

Q_LOGGING_CATEGORY(lcViewers, "corvalune.viewers", QtWarningMsg)
