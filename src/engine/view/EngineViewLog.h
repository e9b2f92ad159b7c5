#pragma once

#include <QLoggingCategory>

// The document host window's log; silent below warnings unless "corvalune.engine.view.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcEngineView)
