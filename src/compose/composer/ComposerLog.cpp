/*
 * Defines the composer's log category, which by default lets only warnings and worse through.
 */
#include "compose/composer/ComposerLog.h"

Q_LOGGING_CATEGORY(lcComposer, "corvalune.compose.composer", QtWarningMsg)
