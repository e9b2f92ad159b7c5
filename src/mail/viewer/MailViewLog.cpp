/*
 * Defines the log category lcMailView; its debug output is off by default.
 */
#include "mail/viewer/MailViewLog.h"

Q_LOGGING_CATEGORY(lcMailView, "corvalune.mail.view", QtWarningMsg)
