/*
 * Defines the mail tab's logging category, with warnings as the lowest level on by default.
 */
#include "mail/tab/MailTabLog.h"

Q_LOGGING_CATEGORY(lcMailTab, "corvalune.mail.tab", QtWarningMsg)
