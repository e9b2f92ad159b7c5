#pragma once

#include <QLoggingCategory>

// The mail workers' log; silent below warnings unless "corvalune.mail.workers.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcMailWorkers)
