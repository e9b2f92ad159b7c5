#include "i18n/I18nLog.h"

Q_LOGGING_CATEGORY(lcI18n, "corvalune.i18n", QtWarningMsg)
