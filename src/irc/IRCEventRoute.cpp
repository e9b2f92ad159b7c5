/*
 * Picks the tab for a server event from the type of its message and, for a private message, from
 * its target and sender too. Of looks at MsgType first and only then casts the message to the
 * matching class. No state is kept between calls, and a type without a case of its own goes to the
 * server tab.
 */
#include "irc/IRCEventRoute.h"

#include "irc/IRCMessage.h"

bool IsIRCChannelTarget(const QString& aTarget) {
    // The test for empty comes first because aTarget[0] needs a character to read.
    return !aTarget.isEmpty() && QStringLiteral("#&+!").contains(aTarget[0]);
}

namespace {
// The cast is unchecked: the caller must have matched MsgType with TKind::TYPE before.
template <typename TKind> const TKind& As(const TIRCMessage& aMessage) {
    return static_cast<const TKind&>(aMessage);
}

TIRCEventRoute ToChannel(const QString& aChannel) {
    return {TIRCEventRoute::TTarget::Channel, aChannel};
}
} // namespace

TIRCEventRoute TIRCEventRoute::Of(const TIRCMessage& aMessage, const QString& aOwnNickname,
                                  const TIRCCaseMapping& aMapping) {
    switch (aMessage.MsgType()) {
    case TIRCMessageJoin::TYPE:
        return ToChannel(As<TIRCMessageJoin>(aMessage).Channel);
    case TIRCMessageChannelMode::TYPE:
        return ToChannel(As<TIRCMessageChannelMode>(aMessage).Channel);
    case TIRCMessageTopic::TYPE:
        return ToChannel(As<TIRCMessageTopic>(aMessage).Channel);
    case TIRCMessageKick::TYPE:
        return ToChannel(As<TIRCMessageKick>(aMessage).Channel);
    case TIRCMessagePart::TYPE:
        return ToChannel(As<TIRCMessagePart>(aMessage).Channel);
    case TIRCMessageWho::TYPE:
        return ToChannel(As<TIRCMessageWho>(aMessage).Channel);
    case TIRCMessageNicknamesList::TYPE:
        return ToChannel(As<TIRCMessageNicknamesList>(aMessage).Channel);
    case TIRCMessageQuit::TYPE:
    case TIRCMessageUserMode::TYPE:
        return {TTarget::AllChannels, {}};
    case TIRCMessageWhoIs::TYPE:
        return {TTarget::UserInfoBox, {}};
    case TIRCMessagePrivateMessage::TYPE: {
        const auto& message = As<TIRCMessagePrivateMessage>(aMessage);
        if (message.Target == u"*")
            return {TTarget::AllChannels, {}};
        if (IsIRCChannelTarget(message.Target))
            return ToChannel(message.Target);
        // The conversation is named after the sender, since the target is the user's own nickname:
        // "bob" writing to "me" gives Private with "bob".
        if (!message.Nickname.isEmpty() && aMapping.Equal(message.Target, aOwnNickname))
            return {TTarget::Private, message.Nickname};
        return {TTarget::Nowhere, {}};
    }
    default:
        return {TTarget::Server, {}};
    }
}
