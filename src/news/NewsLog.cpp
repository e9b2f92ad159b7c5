#include "news/NewsLog.h"

Q_LOGGING_CATEGORY(lcNews, "corvalune.news", QtWarningMsg)
