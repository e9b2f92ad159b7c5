/*
 * Defines the logging category, with warnings as its default threshold.
 */
#include "engine/view/EngineViewLog.h"

Q_LOGGING_CATEGORY(lcEngineView, "corvalune.engine.view", QtWarningMsg)
