#include "mail/dialogs/MailDialogsLog.h"

Q_LOGGING_CATEGORY(lcMailDialogs, "corvalune.mail.dialogs", QtWarningMsg)
