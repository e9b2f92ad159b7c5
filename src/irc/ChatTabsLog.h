#pragma once

#include <QLoggingCategory>

// The chat tabs' log; silent below warnings unless "corvalune.irc.chat.debug" is on.
Q_DECLARE_LOGGING_CATEGORY(lcChatTabs)
