#include "shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "corvalune.shell", QtWarningMsg)
