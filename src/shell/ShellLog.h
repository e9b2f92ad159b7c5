#pragma once

#include <QLoggingCategory>

// The shell's log; silent below warnings unless QT_LOGGING_RULES enables "corvalune.shell.debug".
Q_DECLARE_LOGGING_CATEGORY(lcShell)
