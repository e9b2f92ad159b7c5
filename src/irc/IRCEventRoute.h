#pragma once

#include <QString>

#include "irc/IRCCaseMapping.h"

class TIRCMessage;

// Which tab of a connection shows a server event.
struct TIRCEventRoute {
    enum class TTarget {
        Server,      // the server tab
        Channel,     // the tab of the channel Name
        AllChannels, // every channel tab; only those the event concerns show it
        Private,     // the conversation with Name, opened when there is none
        UserInfoBox, // an information box (WHOIS answers)
        Nowhere,     // shown by no tab
    };
    TTarget Target = TTarget::Server;
    QString Name;

    // The route of an event from the server; aOwnNickname is the user's current nickname.
    [[nodiscard]] static TIRCEventRoute Of(const TIRCMessage& aMessage, const QString& aOwnNickname,
                                           const TIRCCaseMapping& aMapping);
};

// Whether a message target names a channel rather than a user.
[[nodiscard]] bool IsIRCChannelTarget(const QString& aTarget);
