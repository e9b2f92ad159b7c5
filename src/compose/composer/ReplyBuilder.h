#pragma once

#include <cstdint>

#include <QString>

#include "storage/messages/ArticleInfo.h"

class TArticle;

// Why a composer opens: what the mail tab asks for a message.
namespace ComposeAction {
inline constexpr int32_t New = TArticleInfo::ActionNew;
inline constexpr int32_t Edit = TArticleInfo::ActionEdit;
inline constexpr int32_t Reply = TArticleInfo::ActionReply;
inline constexpr int32_t Forward = TArticleInfo::ActionForward;
// A reply to the sender and to every other recipient of the message.
inline constexpr int32_t ReplyAll = 5;
} // namespace ComposeAction

// How a reply or forward carries the received message (the settings EmailReplyOptions and
// EmailForwardOptions): not at all, zlib-compressed as "message.zleml", or as "message.eml".
namespace ReceivedAttachment {
inline constexpr int32_t None = 0;
inline constexpr int32_t Compressed = 1;
inline constexpr int32_t Message = 2;
} // namespace ReceivedAttachment

// The composer's message for aAction on aMessage (stored as aMessageID), from aOwnAddress:
// - New: empty, from aOwnAddress.
// - Edit: the stored message whole, its attachments and pictures included, keeping its id.
// - Reply and ReplyAll: to the sender (ReplyAll also To and CC to the other recipients, without
//   aOwnAddress), "Re: " before a subject that does not start with it, the text quoted line by line
//   under a line naming the date and the sender (escaped for HTML), In-Reply-To and References
//   chaining the received message.
// - Forward: no recipients, "Fwd: " before a subject that does not start with it, the text quoted.
// A reply or forward is a new message (id -1, dated now) and carries the received message as
// aReceivedAttachment says; its own attachments are not copied. False for an unknown action.
[[nodiscard]] bool BuildComposerInfo(int32_t aAction, const TArticle& aMessage, int32_t aMessageID,
                                     const QString& aOwnAddress, int32_t aReceivedAttachment,
                                     TArticleInfo& aInfo);

// aSubject with aPrefix ("Re: ", "Fwd: ") in front unless it starts with it, letter case aside.
[[nodiscard]] QString PrefixedSubject(const QString& aSubject, const QString& aPrefix);
