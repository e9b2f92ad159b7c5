#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

// What travels between the IRC worker thread and the chat tabs: one class per kind of server event
// or user command, told apart by MsgType. Objects cross threads only as copies (CopyFromIRCMsg,
// TIRCMessageList::CopyFromList), except a command handed once to the worker's pending list.
class TIRCMessage {
public:
    TIRCMessage() = default;
    virtual ~TIRCMessage() = default;
    TIRCMessage(const TIRCMessage&) = delete;
    TIRCMessage& operator=(const TIRCMessage&) = delete;

    // Copies ID, Processed and Error (never PostProcessed or MsgType); a kind also copies its own
    // fields when the source is of the same kind. Nothing for nullptr.
    virtual void CopyFromIRCMsg(const TIRCMessage* aSrcMsg);
    // One line for the chat text; empty for kinds that show nothing by themselves.
    [[nodiscard]] virtual QString AsString() const { return {}; }

    [[nodiscard]] int32_t MsgType() const { return FMsgType; }

    uint32_t ID = 0;
    bool Processed = false;
    bool PostProcessed = false;
    bool Error = false;

protected:
    explicit TIRCMessage(int32_t aMsgType) : FMsgType(aMsgType) {}

private:
    int32_t FMsgType = 0;
};

// A kind: its type number and its fields (a plain struct whose member defaults are a new message's).
template <int32_t Type, typename TFields> class TIRCMessageKind : public TIRCMessage, public TFields {
public:
    static constexpr int32_t TYPE = Type;

    TIRCMessageKind() : TIRCMessage(Type) {}
    void CopyFromIRCMsg(const TIRCMessage* aSrcMsg) override {
        TIRCMessage::CopyFromIRCMsg(aSrcMsg);
        if (const auto* source = dynamic_cast<const TIRCMessageKind*>(aSrcMsg))
            static_cast<TFields&>(*this) = static_cast<const TFields&>(*source);
    }
};

namespace irc_fields {
struct TNickMsg {
    QString Nickname;
    QString Msg;
};
struct TNickHost {
    QString Nickname;
    QString Host;
};
struct TServerList {
    QString Params;
};
struct TJoin {
    QString Nickname;
    QString Host;
    QString Channel;
    // The chat page opened for a join command.
    int32_t PageID = INT32_MIN;
};
struct TPrivateMessage {
    QString Nickname;
    QString Host;
    QString Target;
    QString Msg;
};
struct TStatus {
    // 0 resolving, 1 connecting, 2 connected, 3 disconnecting, 4 disconnected, 5 a status text.
    int32_t Status = 5;
    QString StatusText;
};
struct TAdminInfo {
    QStringList AdminInfo;
};
struct TChannelMode {
    QString Nickname;
    QString Host;
    QString Channel;
    QString Mode;
    QString Params;
};
struct TNotice {
    QString Nickname;
    QString Host;
    QString Target;
    QString Notice;
};
struct TRaw {
    bool MsgIn = false;
    QString Msg;
};
struct TTopic {
    QString Nickname;
    QString Host;
    QString Channel;
    QString Topic;
};
struct TUserMode {
    QString Nickname;
    // In a command: the channel.
    QString Host;
    // In a command: "0" gives operator status, anything else takes it.
    QString Mode;
};
struct TWallops {
    QString Nickname;
    QString Host;
    QString Msg;
};
struct TWho {
    QStringList WhoResults;
    QString Channel;
    QString Nickname;
};
struct TWhoIs {
    QStringList WhoIsResults;
    QString Nickname;
};
struct TWhoWas {
    QStringList WhoWasResults;
};
struct TUserInfo {
    QString UserInfo;
};
struct TTrace {
    QStringList TraceInfo;
};
struct TServerVersion {
    QString Version;
    QString Host;
    QString Comments;
};
struct TServerTime {
    QString Host;
    QString Time;
};
struct TServerStats {
    QStringList Status;
};
struct TServerQuit {
    QString Nickname;
    QString Host;
    QString Server;
    QString Reason;
};
struct TServerError {
    int32_t ErrorCode = 0;
    QString ErrorMessage;
};
struct TQuit {
    QString Nickname;
    QString Host;
    QString Reason;
};
struct TAway {
    QString Nickname;
    QString Host;
    QString AwayMessage;
    bool UserAway = false;
};
struct TInvite {
    QString Nickname;
    QString Host;
    QString Target;
    QString Channel;
};
struct TISupport {
    QStringList Parameters;
};
struct TKick {
    // In an event: who kicks; in a command: who is kicked.
    QString Nickname;
    QString Host;
    QString Channel;
    // In an event: who is kicked.
    QString Target;
    QString Reason;
};
struct TKill {
    QString Nickname;
    QString Host;
    QString TargetNickname;
    QString Reason;
};
struct TMOTD {
    QStringList MOTD;
};
struct TMyInfo {
    QString Server;
    QString Version;
    QString UserModes;
    QString ChanModes;
    QString Extra;
};
struct TNicknameChange {
    QString OldNickname;
    QString Host;
    QString NewNickname;
};
struct TOp {
    QString Nickname;
    QString Channel;
    QString Host;
};
struct TPart {
    QString Nickname;
    QString Host;
    QString Channel;
    QString PartMessage;
};
struct TNicknamesList {
    QString Channel;
    QStringList NicknameList;
};
struct TSay {
    QString Nickname;
    QString Channel;
    QString Msg;
};
struct TServerListReceived {
    QStringList ServerList;
};
struct TUserVoice {
    QString Nickname;
    QString Channel;
    bool Activate = false;
};
} // namespace irc_fields

// A kind that shows nothing by itself.
#define CORVALUNE_IRC_KIND(Name, Type, Fields)                                                               \
    class Name final : public TIRCMessageKind<Type, irc_fields::Fields> {}
// A kind with its own chat line.
#define CORVALUNE_IRC_SHOWN_KIND(Name, Type, Fields)                                                         \
    class Name final : public TIRCMessageKind<Type, irc_fields::Fields> {                                    \
    public:                                                                                                  \
        [[nodiscard]] QString AsString() const override;                                                     \
    }

CORVALUNE_IRC_KIND(TIRCMessageServerList, 1, TServerList);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageJoin, 2, TJoin);
class TIRCMessagePrivateMessage final : public TIRCMessageKind<3, irc_fields::TPrivateMessage> {
public:
    [[nodiscard]] QString AsString() const override;
    [[nodiscard]] QString CleanMsg() const;
};
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageServerWelcome, 4, TNickMsg);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageStatus, 5, TStatus);
CORVALUNE_IRC_KIND(TIRCMessageAdminInfo, 6, TAdminInfo);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageChannelMode, 7, TChannelMode);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageNotice, 8, TNotice);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageRaw, 9, TRaw);
class TIRCMessageTopic final : public TIRCMessageKind<10, irc_fields::TTopic> {
public:
    [[nodiscard]] QString AsString() const override;
    [[nodiscard]] QString CleanTopic() const;
};
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageUserMode, 11, TUserMode);
class TIRCMessageWallops final : public TIRCMessageKind<12, irc_fields::TWallops> {
public:
    [[nodiscard]] QString AsString() const override;
    [[nodiscard]] QString CleanMsg() const;
};
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageYourHost, 13, TNickMsg);
CORVALUNE_IRC_KIND(TIRCMessageWho, 14, TWho);
CORVALUNE_IRC_KIND(TIRCMessageWhoIs, 15, TWhoIs);
CORVALUNE_IRC_KIND(TIRCMessageWhoWas, 16, TWhoWas);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageUserInfo, 17, TUserInfo);
CORVALUNE_IRC_KIND(TIRCMessageTrace, 18, TTrace);
CORVALUNE_IRC_KIND(TIRCMessageSummon, 19, TNickHost);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageServerVersion, 20, TServerVersion);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageServerTime, 21, TServerTime);
CORVALUNE_IRC_KIND(TIRCMessageServerStats, 22, TServerStats);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageServerQuit, 23, TServerQuit);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageServerError, 24, TServerError);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageServerCreated, 25, TNickMsg);
CORVALUNE_IRC_KIND(TIRCMessageRehash, 26, TNickHost);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageQuit, 27, TQuit);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageAway, 28, TAway);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageInvite, 29, TInvite);
CORVALUNE_IRC_KIND(TIRCMessageInviting, 30, TNickHost);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageIsOnIRC, 31, TNickHost);
CORVALUNE_IRC_KIND(TIRCMessageISupport, 32, TISupport);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageKick, 33, TKick);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageKill, 34, TKill);
CORVALUNE_IRC_KIND(TIRCMessageMOTD, 35, TMOTD);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageMyInfo, 36, TMyInfo);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageNicknameChange, 37, TNicknameChange);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageOp, 38, TOp);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessagePart, 39, TPart);
CORVALUNE_IRC_KIND(TIRCMessageNicknamesList, 40, TNicknamesList);
class TIRCMessageSay final : public TIRCMessageKind<41, irc_fields::TSay> {
public:
    [[nodiscard]] QString AsString() const override;
    [[nodiscard]] QString CleanMsg() const;
};
CORVALUNE_IRC_KIND(TIRCMessageServerListReceived, 42, TServerListReceived);
CORVALUNE_IRC_SHOWN_KIND(TIRCMessageUserVoice, 43, TUserVoice);

#undef CORVALUNE_IRC_KIND
#undef CORVALUNE_IRC_SHOWN_KIND

// A new message of the kind aMsgType (1 to 43); nullptr for any other number.
[[nodiscard]] std::unique_ptr<TIRCMessage> NewIRCMessage(int32_t aMsgType);

// A list of messages that owns them.
class TIRCMessageList {
public:
    // Replaces the list by copies of aSrcList's messages of a known kind, in order; false for
    // nullptr.
    bool CopyFromList(const TIRCMessageList* aSrcList);
    void Add(std::unique_ptr<TIRCMessage> aMessage) { FItems.push_back(std::move(aMessage)); }
    void Clear() { FItems.clear(); }
    void Swap(TIRCMessageList& aOther) noexcept { FItems.swap(aOther.FItems); }
    // Moves aOther's messages to the end of this list; aOther is left empty.
    void TakeAll(TIRCMessageList& aOther) {
        if (FItems.empty())
            FItems.swap(aOther.FItems);
        else
            FItems.insert(FItems.end(), std::make_move_iterator(aOther.FItems.begin()),
                          std::make_move_iterator(aOther.FItems.end()));
        aOther.FItems.clear();
    }
    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] TIRCMessage* Item(int aIndex) const { return FItems[static_cast<size_t>(aIndex)].get(); }
    // Removes the messages for which aDrop answers true.
    template <typename TPredicate> void RemoveIf(TPredicate aDrop) { std::erase_if(FItems, aDrop); }
    [[nodiscard]] auto begin() const { return FItems.begin(); }
    [[nodiscard]] auto end() const { return FItems.end(); }

private:
    std::vector<std::unique_ptr<TIRCMessage>> FItems;
};
