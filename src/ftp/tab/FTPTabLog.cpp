#include "ftp/tab/FTPTabLog.h"

Q_LOGGING_CATEGORY(lcFTPTab, "corvalune.ftp.tab", QtWarningMsg)
