#include "ftp/telnet/TelnetLog.h"

Q_LOGGING_CATEGORY(lcTelnet, "corvalune.ftp.telnet", QtWarningMsg)
