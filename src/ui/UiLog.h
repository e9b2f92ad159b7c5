#pragma once

#include <QLoggingCategory>

// The toolkit's log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.ui.debug".
Q_DECLARE_LOGGING_CATEGORY(lcUi)
