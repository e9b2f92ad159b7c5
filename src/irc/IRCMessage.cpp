/*
 * Turns chat messages into lines of display text, creates messages from their type number and
 * deep-copies lists of them. Each AsString builds its line from the message's own fields, most
 * often behind a lead text that UIText fetches by number. NewIRCMessage looks up a type number in
 * a table of creating functions, and CopyFromList depends on it: it makes an empty message of the
 * source's kind, then lets the virtual CopyFromIRCMsg fill it in. The table order must therefore
 * match the type numbers given in the header.
 */
#include "irc/IRCMessage.h"

#include <array>
#include <functional>

#include "core/UITextSource.h"
#include "core/text/TextHelpers.h"

namespace {

// Numbers of the chat texts in the translations.
constexpr int32_t TextUserJoined = 205;
constexpr int32_t TextUserInfo = 206;
constexpr int32_t TextUserQuit = 207;
constexpr int32_t TextUserAway = 208;
constexpr int32_t TextUserReturned = 209;
constexpr int32_t TextUserKicked = 210;
constexpr int32_t TextUserKilled = 211;
constexpr int32_t TextNicknameChange = 212;
constexpr int32_t TextUserLeft = 213;
constexpr int32_t TextUserMode = 214;
constexpr int32_t TextUserInvited = 215;
constexpr int32_t TextUserIsOn = 216;
constexpr int32_t TextUserOp = 217;
constexpr int32_t TextUserVoice = 218;
constexpr int32_t TextChannelMode = 219;
constexpr int32_t TextChannelTopic = 220;
constexpr int32_t TextServerQuit = 221;
constexpr int32_t TextServerError = 222;
// The numbers jump here from 222 to 227, so this value can't be had by counting on from the line
// before.
constexpr int32_t TextServerInfo = 227;

// Built once and shared by the functions below. The blanks on both sides are part of the
// separator, so callers add none of their own.
const QString Colon = QStringLiteral(" : ");
const QString Space = QStringLiteral(" ");

// aLead, " : ", aText.
QString Labelled(int32_t aLead, const QString& aText) {
    return UIText(aLead) + Colon + aText;
}

// Gives every kind a creating function of one and the same signature, so that their addresses fit
// in one table. The result is held as the base type, whose virtual destructor lets the owner
// delete it correctly.
template <typename TKind> std::unique_ptr<TIRCMessage> Make() {
    return std::make_unique<TKind>();
}

} // namespace

// The override in TIRCMessageKind runs this first and then assigns its own fields, so a source of
// another kind still hands over these three values. PostProcessed keeps the target's value, which
// is false in a newly made copy.
void TIRCMessage::CopyFromIRCMsg(const TIRCMessage* aSrcMsg) {
    if (aSrcMsg == nullptr)
        return;
    ID = aSrcMsg->ID;
    Processed = aSrcMsg->Processed;
    Error = aSrcMsg->Error;
}

QString TIRCMessageJoin::AsString() const {
    return Labelled(TextUserJoined, Nickname);
}
// The sender takes the place of a translated lead text, which is why Labelled isn't used: "ann"
// and "hello" give "ann : hello".
QString TIRCMessagePrivateMessage::AsString() const {
    return Nickname + QStringLiteral(" : ") + Msg;
}
// Works on the message alone, without the nickname that AsString puts in front. AsString leaves
// formatting codes in the text, so callers that need plain words take this one.
QString TIRCMessagePrivateMessage::CleanMsg() const {
    return StripIRCFormatting(Msg);
}
QString TIRCMessageServerWelcome::AsString() const {
    return Msg;
}
QString TIRCMessageStatus::AsString() const {
    return StatusText;
}
// The parts are joined by single blanks whether or not they are filled, so a mode without
// parameters leaves a blank at the end of the line.
QString TIRCMessageChannelMode::AsString() const {
    return UIText(TextChannelMode) + Space + Channel + Space + Mode + Space + Params;
}
QString TIRCMessageNotice::AsString() const {
    return Notice;
}
QString TIRCMessageRaw::AsString() const {
    return Msg;
}
QString TIRCMessageTopic::AsString() const {
    return Labelled(TextChannelTopic, Topic);
}
// The topic without formatting codes and without the lead text that AsString adds.
QString TIRCMessageTopic::CleanTopic() const {
    return StripIRCFormatting(Topic);
}
QString TIRCMessageUserMode::AsString() const {
    return UIText(TextUserMode) + Space + Nickname + Space + Mode;
}
QString TIRCMessageWallops::AsString() const {
    return Msg;
}
QString TIRCMessageWallops::CleanMsg() const {
    return StripIRCFormatting(Msg);
}
QString TIRCMessageYourHost::AsString() const {
    return Msg;
}
QString TIRCMessageUserInfo::AsString() const {
    return Labelled(TextUserInfo, UserInfo);
}
QString TIRCMessageServerVersion::AsString() const {
    return Version + Space + Comments;
}
QString TIRCMessageServerTime::AsString() const {
    return Time;
}
QString TIRCMessageServerQuit::AsString() const {
    return Labelled(TextServerQuit, Reason);
}
// The code stands in brackets between the lead text and the message: code 433 with "In use" gives
// the lead text followed by " (433) : In use".
QString TIRCMessageServerError::AsString() const {
    return UIText(TextServerError) + QStringLiteral(" (") + QString::number(ErrorCode) +
           QStringLiteral(") : ") + ErrorMessage;
}
QString TIRCMessageServerCreated::AsString() const {
    return Msg;
}
QString TIRCMessageQuit::AsString() const {
    return Labelled(TextUserQuit, Nickname + Space + Reason);
}
QString TIRCMessageAway::AsString() const {
    // An away message equal to the nickname is shown once instead of twice. With nickname "ann",
    // the message "ann" gives "ann", while "lunch" gives "ann lunch".
    const QString who = Nickname == AwayMessage ? Nickname : Nickname + Space + AwayMessage;
    // One kind covers both leaving and coming back; UserAway alone picks the lead text.
    return Labelled(UserAway ? TextUserAway : TextUserReturned, who);
}
// Names the invited user and the channel; the sender in Nickname isn't part of the line.
QString TIRCMessageInvite::AsString() const {
    return UIText(TextUserInvited) + Space + Target + Space + Channel;
}
QString TIRCMessageIsOnIRC::AsString() const {
    return Labelled(TextUserIsOn, Nickname);
}
// For an event with Nickname "op", Target "bob" and Reason "spam" the line ends in "bob spam"; a
// request with "bob" in Nickname and an empty Target gives the same.
QString TIRCMessageKick::AsString() const {
    // An event names the kicked user in Target; a request names it in Nickname.
    return Labelled(TextUserKicked, (Target.isEmpty() ? Nickname : Target) + Space + Reason);
}
QString TIRCMessageKill::AsString() const {
    return Labelled(TextUserKilled, Nickname + Space + Reason);
}
QString TIRCMessageMyInfo::AsString() const {
    return UIText(TextServerInfo) + Space + Server + Space + Version + Space + UserModes + Space + ChanModes +
           Space + Extra;
}
// Old name first: "ann" becoming "ann2" reads "ann > ann2" after the lead text.
QString TIRCMessageNicknameChange::AsString() const {
    return Labelled(TextNicknameChange, OldNickname + QStringLiteral(" > ") + NewNickname);
}
QString TIRCMessageOp::AsString() const {
    return UIText(TextUserOp) + Space + Nickname + Space + Channel;
}
QString TIRCMessagePart::AsString() const {
    return Labelled(TextUserLeft, Nickname + Space + PartMessage);
}
// Uses " > " where a private message has " : ", so the two kinds look different in the chat text.
QString TIRCMessageSay::AsString() const {
    return Nickname + QStringLiteral(" > ") + Msg;
}
QString TIRCMessageSay::CleanMsg() const {
    return StripIRCFormatting(Msg);
}
QString TIRCMessageUserVoice::AsString() const {
    return UIText(TextUserVoice) + Space + Nickname;
}

std::unique_ptr<TIRCMessage> NewIRCMessage(int32_t aMsgType) {
    using TMaker = std::unique_ptr<TIRCMessage> (*)();
    // The slot is the type number less one: type 1 is in slot 0 and type 43 in slot 42. A kind put
    // in the wrong slot would still be created, but copying would then lose its fields, because
    // the source's kind no longer matches. A new kind needs the array size raised too; a size
    // larger than the list leaves null pointers at the end, and calling one is undefined.
    static constexpr std::array<TMaker, 43> Makers = {Make<TIRCMessageServerList>,
                                                      Make<TIRCMessageJoin>,
                                                      Make<TIRCMessagePrivateMessage>,
                                                      Make<TIRCMessageServerWelcome>,
                                                      Make<TIRCMessageStatus>,
                                                      Make<TIRCMessageAdminInfo>,
                                                      Make<TIRCMessageChannelMode>,
                                                      Make<TIRCMessageNotice>,
                                                      Make<TIRCMessageRaw>,
                                                      Make<TIRCMessageTopic>,
                                                      Make<TIRCMessageUserMode>,
                                                      Make<TIRCMessageWallops>,
                                                      Make<TIRCMessageYourHost>,
                                                      Make<TIRCMessageWho>,
                                                      Make<TIRCMessageWhoIs>,
                                                      Make<TIRCMessageWhoWas>,
                                                      Make<TIRCMessageUserInfo>,
                                                      Make<TIRCMessageTrace>,
                                                      Make<TIRCMessageSummon>,
                                                      Make<TIRCMessageServerVersion>,
                                                      Make<TIRCMessageServerTime>,
                                                      Make<TIRCMessageServerStats>,
                                                      Make<TIRCMessageServerQuit>,
                                                      Make<TIRCMessageServerError>,
                                                      Make<TIRCMessageServerCreated>,
                                                      Make<TIRCMessageRehash>,
                                                      Make<TIRCMessageQuit>,
                                                      Make<TIRCMessageAway>,
                                                      Make<TIRCMessageInvite>,
                                                      Make<TIRCMessageInviting>,
                                                      Make<TIRCMessageIsOnIRC>,
                                                      Make<TIRCMessageISupport>,
                                                      Make<TIRCMessageKick>,
                                                      Make<TIRCMessageKill>,
                                                      Make<TIRCMessageMOTD>,
                                                      Make<TIRCMessageMyInfo>,
                                                      Make<TIRCMessageNicknameChange>,
                                                      Make<TIRCMessageOp>,
                                                      Make<TIRCMessagePart>,
                                                      Make<TIRCMessageNicknamesList>,
                                                      Make<TIRCMessageSay>,
                                                      Make<TIRCMessageServerListReceived>,
                                                      Make<TIRCMessageUserVoice>};
    // Must come before the subtraction below: type 0, which a plain TIRCMessage has, would become
    // -1 and then a huge index.
    if (aMsgType < 1 || aMsgType > static_cast<int32_t>(Makers.size()))
        return nullptr;
    return Makers[static_cast<size_t>(aMsgType - 1)]();
}

bool TIRCMessageList::CopyFromList(const TIRCMessageList* aSrcList) {
    if (aSrcList == nullptr)
        return false;
    // The copies are gathered apart from FItems, so the old list stays whole until all are made,
    // and a list may even be given itself as the source.
    std::vector<std::unique_ptr<TIRCMessage>> copies;
    copies.reserve(aSrcList->FItems.size());
    for (const auto& source : aSrcList->FItems) {
        // Add takes a null pointer as it comes, so an entry may be empty; it is left out of the
        // copy.
        if (source == nullptr)
            continue;
        // A message of type 0 has no creating function and is skipped, so the new list can be
        // shorter than the source.
        std::unique_ptr<TIRCMessage> copy = NewIRCMessage(source->MsgType());
        if (copy == nullptr)
            continue;
        // The virtual call reaches the new object's own kind, which is the source's kind too, so
        // its fields are copied along with the common ones.
        copy->CopyFromIRCMsg(source.get());
        copies.push_back(std::move(copy));
    }
    // Destroys the messages held until now; pointers obtained earlier from Item are no longer
    // valid.
    FItems = std::move(copies);
    return true;
}
