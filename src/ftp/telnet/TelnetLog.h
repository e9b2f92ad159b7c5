#pragma once

#include <QLoggingCategory>

// The Telnet tab's and the ping's log; silent below warnings unless "corvalune.ftp.telnet.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcTelnet)
