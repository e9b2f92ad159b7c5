#pragma once

#include <QLoggingCategory>

// The mail dialogs' log; silent below warnings unless "corvalune.mail.dialogs.info" is on. It
// never carries a password.
Q_DECLARE_LOGGING_CATEGORY(lcMailDialogs)
