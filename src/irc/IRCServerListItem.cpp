/*
 * Strips IRC formatting on demand, leaving the stored topic as received.
 */
#include "irc/IRCServerListItem.h"

#include "core/text/TextHelpers.h"

QString TIRCServerListItem::CleanTopic() const {
    return StripIRCFormatting(Topic);
}
