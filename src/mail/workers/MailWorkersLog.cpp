/*
 * Defines the category object that the header declares, enabled from warnings up.
 */
#include "mail/workers/MailWorkersLog.h"

Q_LOGGING_CATEGORY(lcMailWorkers, "corvalune.mail.workers", QtWarningMsg)
