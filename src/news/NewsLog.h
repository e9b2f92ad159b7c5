#pragma once

#include <QLoggingCategory>

// The news tab's log; silent below warnings unless "corvalune.news.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcNews)
