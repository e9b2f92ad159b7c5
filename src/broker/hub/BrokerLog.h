#pragma once

#include <QLoggingCategory>

// The hub's log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.broker.debug".
Q_DECLARE_LOGGING_CATEGORY(lcBroker)
