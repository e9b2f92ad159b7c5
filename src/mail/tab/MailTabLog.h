#pragma once

#include <QLoggingCategory>

// The mail tab's log; silent below warnings unless "corvalune.mail.tab.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcMailTab)
