#pragma once

#include <QLoggingCategory>

// The engine DOM's log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.engine.dom.debug".
Q_DECLARE_LOGGING_CATEGORY(lcEngineDom)
