#include "engine/dom/DomLog.h"

Q_LOGGING_CATEGORY(lcEngineDom, "corvalune.engine.dom", QtWarningMsg)
