#pragma once

#include <QLoggingCategory>

// The document's log of its loads; silent below warnings unless QT_LOGGING_RULES enables
// "corvalune.engine.document.debug".
Q_DECLARE_LOGGING_CATEGORY(lcEngineDocument)
