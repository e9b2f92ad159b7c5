#pragma once

#include <QLoggingCategory>

// The WHOIS and DNS tabs' log; silent below warnings unless "corvalune.webtabs.lookup.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcLookupTabs)
