/*
 * Holds the single definition of the category that the header declares.
 */
#include "irc/ChatTabsLog.h"

Q_LOGGING_CATEGORY(lcChatTabs, "corvalune.irc.chat", QtWarningMsg)
