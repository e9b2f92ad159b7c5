/*
 * Runs one IRC connection: registers with the server, splits the received bytes into lines and
 * turns these into message objects for the sinks. Connect resets all state and sends the
 * registration; after that the caller has to keep calling Poll, which reads, dispatches through
 * HandleLine and HandleNumeric, and checks the timers. Replies that span several lines gather in
 * TIRCReplyLines until their closing numeric arrives. Failures go through Fail, which closes the
 * socket and keeps the first error text.
 */
#include "irc/IRCClient.h"

#include <utility>

#include "irc/IRCLine.h"
#include "irc/IRCMessage.h"

using plat::TNetError;

namespace {

// What the client answers a CTCP VERSION query with.
const QString VersionReply = QStringLiteral("Corvalune");
// A read takes what a flood's coalesced writes hold: smaller ones only made more turns of the
// worker's loop, each handing events over and waking the window.
constexpr int ReadChunk = 64 * 1024;

// Tells the two forms of MODE apart: a target that starts with one of these signs is a channel,
// any other, including an empty one, is treated as a user.
bool IsChannel(const QString& aTarget) {
    return !aTarget.isEmpty() && QStringLiteral("#&+!").contains(aTarget.front());
}

// The parameters from aFrom on, joined by blanks.
QString JoinedFrom(const TIRCLine& aLine, int aFrom) {
    return aLine.Params.mid(aFrom).join(u' ');
}

// Refusals of a nickname, such as 433 for one already in use. Before registration they lead to the
// spare nickname, afterwards they are ordinary errors.
bool IsNicknameError(int aNumeric) {
    return aNumeric == 431 || aNumeric == 432 || aNumeric == 433 || aNumeric == 436 || aNumeric == 437;
}

} // namespace

// Lines beyond either cap are dropped silently, so a server that never sends the closing numeric
// cannot make the list grow without end. A line too long for the remaining characters is skipped,
// yet a shorter one after it may still fit.
void TIRCReplyLines::Append(const QString& aLine) {
    if (FLines.size() >= MaxLines || FChars + aLine.size() > MaxChars)
        return;
    FLines.append(aLine);
    FChars += aLine.size();
}

void TIRCReplyLines::Append(const QStringList& aLines) {
    // Added one at a time so that the caps apply inside a batch too.
    for (const QString& line : aLines)
        Append(line);
}

QStringList TIRCReplyLines::Take() {
    // FChars has to be reset together with the list, or the next reply would start with part of
    // its allowance gone.
    FChars = 0;
    return std::exchange(FLines, {});
}

void TIRCReplyLines::Clear() {
    FLines = {};
    FChars = 0;
}

// Counts answers in a window that opens with the first one. After Burst answers the rest are
// refused until BurstSeconds have passed since that opening; refused queries neither count nor
// lengthen the window.
bool TCTCPReplyBudget::Take(std::chrono::steady_clock::time_point aNow) {
    if (FUsed == 0 || aNow - FStart >= std::chrono::seconds(BurstSeconds)) {
        FStart = aNow;
        FUsed = 0;
    }
    if (FUsed >= Burst)
        return false;
    ++FUsed;
    return true;
}

// Either sink may be empty; what would have gone to it is then dropped.
TIRCClient::TIRCClient(TMessageSink aMessages, TListSink aListItems)
    : FMessages(std::move(aMessages)), FListItems(std::move(aListItems)) {}

TIRCClient::~TIRCClient() = default;

// Can be called again on a used client: the old socket is closed first, and buffer, error text,
// flags, pending topic and half-collected replies are cleared so that nothing of the old session
// shows up in the new one. Returning None means the registration was sent, not that the server
// accepted it; that comes with numeric 001 during Poll.
TNetError TIRCClient::Connect(const TIRCIdentity& aIdentity) {
    FSocket.Disconnect();
    FIdentity = aIdentity;
    FBuffer.clear();
    FErrorText.clear();
    FRegistered = false;
    FLoggedOff = false;
    FProbeSent = false;
    FPendingTopic.reset();
    ClearReplies();
    FCTCPBudget.Reset();
    FNickname = aIdentity.Nickname;
    FSpareNicknames.clear();
    // An alternative equal to the first nickname would just be refused again.
    if (!aIdentity.AltNickname.isEmpty() && aIdentity.AltNickname != aIdentity.Nickname)
        FSpareNicknames.append(aIdentity.AltNickname);
    const QString user = aIdentity.Username.isEmpty() ? aIdentity.Nickname : aIdentity.Username;
    // Checked before connecting: a registration line that cannot be sent would leave the server
    // waiting for it.
    const std::optional<QString> nick = ComposeIRCLine(QStringLiteral("NICK"), {FNickname});
    const std::optional<QString> userLine = ComposeIRCLine(
        QStringLiteral("USER"), {user, QStringLiteral("0"), QStringLiteral("*"), aIdentity.Realname});
    const std::optional<QString> pass = ComposeIRCLine(QStringLiteral("PASS"), {aIdentity.Password});
    if (FNickname.isEmpty() || !nick || !userLine || !pass)
        return Fail(TNetError::ProtocolError,
                    QStringLiteral("The nickname, user name or password cannot be sent."));
    FSocket.StartOperation();
    const TNetError error = FSocket.Connect(aIdentity.Host, aIdentity.Port,
                                            aIdentity.UseTLS ? plat::TSocketClient::TTLSStart::Implicit
                                                             : plat::TSocketClient::TTLSStart::Plain);
    if (error != TNetError::None)
        return Fail(error, QString::fromLatin1(plat::NetErrorName(error)));
    // Both timers start here. FConnectedAt limits the wait for the welcome, FLastReceived the
    // silence afterwards.
    FConnectedAt = FLastReceived = TClock::now();
    // The protocol wants PASS before NICK and USER, because the server checks the password when
    // these two complete the registration. An empty password sends no PASS at all.
    if ((!aIdentity.Password.isEmpty() && !Send(QStringLiteral("PASS"), {aIdentity.Password})) ||
        !Send(QStringLiteral("NICK"), {FNickname}) ||
        !Send(QStringLiteral("USER"), {user, QStringLiteral("0"), QStringLiteral("*"), aIdentity.Realname}))
        return Fail(TNetError::Closed, QStringLiteral("The registration could not be sent."));
    return TNetError::None;
}

// One turn of the connection: a read of at most ReadChunk bytes, then every complete line in the
// buffer, then the timers. A result other than None means the connection is over. Messages go to
// the sinks from inside this call.
TNetError TIRCClient::Poll(int aWaitMs) {
    // A failure that was already recorded keeps its text; "Not connected." is set when there is
    // none.
    if (!FSocket.Connected())
        return FErrorText.isEmpty() ? Fail(TNetError::Closed, QStringLiteral("Not connected."))
                                    : TNetError::Closed;
    FSocket.StartOperation();
    const qsizetype before = FBuffer.size();
    const TNetError error = FSocket.ReadSome(FBuffer, ReadChunk, aWaitMs);
    if (error != TNetError::None)
        return Fail(error, FLoggedOff ? QString() : QStringLiteral("The server closed the connection."));
    // Bytes that arrived prove the server alive and settle an outstanding probe. A read that added
    // nothing leaves the silence timer running.
    if (FBuffer.size() > before) {
        FLastReceived = TClock::now();
        FProbeSent = false;
    }
    qsizetype start = 0;
    for (;;) {
        // Lines end at LF, with a CR before it removed. For "PING :a\r\nPRIV" end is 8 and start
        // becomes 9: "PING :a" is handled and "PRIV" stays in the buffer for the next read.
        const qsizetype end = FBuffer.indexOf('\n', start);
        if (end < 0)
            break;
        QByteArrayView raw(FBuffer.constData() + start, end - start);
        start = end + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.size() > MaxLineLength)
            return Fail(TNetError::LineTooLong, QStringLiteral("The server sent a line that is too long."));
        if (const std::optional<TIRCLine> line = ParseIRCLine(Decode(raw), &FShared))
            HandleLine(*line);
        // Going on would also use an offset that no longer fits, since a sink that calls
        // Disconnect empties FBuffer.
        if (!FSocket.Connected()) // the line ended the connection (refused registration, ERROR)
            return TNetError::Closed;
    }
    // The handled lines are removed in one go, which spares moving the rest of the buffer after
    // each line.
    FBuffer.remove(0, start);
    // What is left has no line end yet. Without this limit a server that sends no LF could fill
    // memory.
    if (FBuffer.size() > MaxLineLength)
        return Fail(TNetError::LineTooLong, QStringLiteral("The server sent a line that is too long."));
    // The unfinished line may be the 333 that names who set the topic, so the topic waits for it.
    // With an empty buffer it is shown at once, and a 333 that arrives later finds nothing to
    // complete.
    if (FPendingTopic != nullptr && !FBuffer.isEmpty())
        return CheckTimers();
    FlushTopic();
    return CheckTimers();
}

// Runs as part of Poll, so the timeouts are noticed no sooner than the next call.
TNetError TIRCClient::CheckTimers() {
    const TClock::time_point now = TClock::now();
    if (!FRegistered && now - FConnectedAt > FRegistrationTimeout)
        return Fail(TNetError::TimedOut,
                    QStringLiteral("The server did not complete the registration in time."));
    // Silence is handled in two rounds. The first timeout sends a PING and restarts the clock; if
    // nothing at all arrives during the second, the connection fails. A dead connection is thus
    // given up after about twice FSilenceTimeout. Any data counts as an answer, not just a PONG.
    if (now - FLastReceived > FSilenceTimeout) {
        if (FProbeSent)
            return Fail(TNetError::TimedOut, QStringLiteral("The server stopped answering."));
        FProbeSent = true;
        FLastReceived = now;
        if (!Send(QStringLiteral("PING"), {FIdentity.Host}))
            return Fail(TNetError::Closed, QStringLiteral("The server closed the connection."));
    }
    return TNetError::None;
}

// False covers both a line that cannot be composed, in which case nothing is sent, and a failed
// write.
bool TIRCClient::Send(const QString& aCommand, const QStringList& aParams) {
    const std::optional<QString> line = ComposeIRCLine(aCommand, aParams);
    return line && SendRaw(*line);
}

bool TIRCClient::SendRaw(const QString& aLine) {
    // One call must send one line. A CR or LF inside the text would end it early and let the
    // server read the rest as another command.
    if (!FSocket.Connected() || aLine.isEmpty() || aLine.contains(u'\r') || aLine.contains(u'\n') ||
        aLine.contains(QChar(u'\0')))
        return false;
    // Values 1 and 2 select Latin-1 here and in Decode; the two must agree, or the client could
    // not read back what it wrote. Characters outside Latin-1 are lost in this conversion.
    const bool latin1 = FIdentity.TextEncoding == 1 || FIdentity.TextEncoding == 2;
    QByteArray bytes = latin1 ? aLine.toLatin1() : aLine.toUtf8();
    bytes += "\r\n";
    FSocket.StartOperation();
    return FSocket.Write(bytes) == TNetError::None;
}

// Says goodbye if there is a connection and closes the socket without waiting for the server's
// answer. A failed QUIT is ignored because the connection ends anyway.
void TIRCClient::Disconnect(const QString& aReason) {
    if (FSocket.Connected()) {
        // Marks the end as the client's own wish, so that it is not recorded as an error by the
        // ERROR branch when a sink disconnects from there.
        FLoggedOff = true;
        static_cast<void>(Send(QStringLiteral("QUIT"), {aReason}));
    }
    FSocket.Disconnect();
    FBuffer.clear();
    FRegistered = false;
    ClearReplies();
}

void TIRCClient::ClearReplies() {
    // A reply cut off by the end of a connection must not be mixed into the first reply of the
    // next.
    for (TIRCReplyLines* list : {&FNames, &FMOTD, &FWho, &FWhoIs, &FWhoWas, &FStats, &FAdminInfo})
        list->Clear();
}

QString TIRCClient::Decode(QByteArrayView aBytes) const {
    if (FIdentity.TextEncoding == 1 || FIdentity.TextEncoding == 2)
        return QString::fromLatin1(aBytes);
    return DecodeIRCBytes(aBytes);
}

// Ends the connection and gives aError back, so that callers can return it directly. The first
// text wins: later failures are often consequences, and the cause should stay visible until
// Connect clears it.
TNetError TIRCClient::Fail(TNetError aError, const QString& aText) {
    if (FErrorText.isEmpty())
        FErrorText = aText;
    FSocket.Disconnect();
    FRegistered = false;
    ClearReplies();
    return aError;
}

void TIRCClient::Emit(std::unique_ptr<TIRCMessage> aMessage) {
    if (FMessages)
        FMessages(std::move(aMessage));
}

void TIRCClient::FlushTopic() {
    // The move empties FPendingTopic before the sink runs, so a topic cannot go out twice.
    if (FPendingTopic != nullptr)
        Emit(std::move(FPendingTopic));
}

void TIRCClient::HandleLine(const TIRCLine& aLine) {
    const int numeric = aLine.Numeric();
    // The line naming who set a topic completes the topic just received; anything else shows it as
    // it is.
    if (numeric != 333)
        FlushTopic();
    if (numeric > 0) {
        HandleNumeric(aLine, numeric);
        return;
    }
    const QString& command = aLine.Command;
    if (command == u"PING") {
        // The token goes back unchanged, since the server uses it to match the answer to its
        // question.
        static_cast<void>(Send(QStringLiteral("PONG"), {aLine.Param(0)}));
    } else if (command == u"PRIVMSG") {
        HandlePrivateMessage(aLine);
    } else if (command == u"NOTICE") {
        if (ParseCTCP(aLine.Param(1)))
            return; // CTCP replies show nowhere
        auto message = std::make_unique<TIRCMessageNotice>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Target = aLine.Param(0);
        message->Notice = aLine.Param(1);
        Emit(std::move(message));
    } else if (command == u"JOIN") {
        auto message = std::make_unique<TIRCMessageJoin>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Channel = aLine.Param(0);
        Emit(std::move(message));
    } else if (command == u"PART") {
        auto message = std::make_unique<TIRCMessagePart>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Channel = aLine.Param(0);
        message->PartMessage = aLine.Param(1);
        Emit(std::move(message));
    } else if (command == u"TOPIC") {
        auto message = std::make_unique<TIRCMessageTopic>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Channel = aLine.Param(0);
        message->Topic = aLine.Param(1);
        Emit(std::move(message));
    } else if (command == u"MODE") {
        if (IsChannel(aLine.Param(0))) {
            // "MODE #test +ov anna bert" yields Mode "+ov" and Params "anna bert", the split that
            // TIRCChannelModes::Apply expects.
            auto message = std::make_unique<TIRCMessageChannelMode>();
            message->Nickname = aLine.Nick;
            message->Host = aLine.UserHost;
            message->Channel = aLine.Param(0);
            message->Mode = aLine.Param(1);
            message->Params = JoinedFrom(aLine, 2);
            Emit(std::move(message));
        } else {
            auto message = std::make_unique<TIRCMessageUserMode>();
            // For a user mode this is the user whose mode changes, taken from the parameters, not
            // the sender in the prefix.
            message->Nickname = aLine.Param(0);
            message->Host = aLine.UserHost;
            message->Mode = aLine.Param(1);
            Emit(std::move(message));
        }
    } else if (command == u"KICK") {
        auto message = std::make_unique<TIRCMessageKick>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Channel = aLine.Param(0);
        message->Target = aLine.Param(1);
        message->Reason = aLine.Param(2);
        Emit(std::move(message));
    } else if (command == u"NICK") {
        // The own nickname has to follow the change before the message goes out, because FNickname
        // later identifies this client in away replies and further NICK lines.
        if (aLine.Nick == FNickname)
            FNickname = aLine.Param(0);
        auto message = std::make_unique<TIRCMessageNicknameChange>();
        message->OldNickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->NewNickname = aLine.Param(0);
        Emit(std::move(message));
    } else if (command == u"QUIT") {
        auto message = std::make_unique<TIRCMessageQuit>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Reason = aLine.Param(0);
        Emit(std::move(message));
    } else if (command == u"KILL") {
        auto message = std::make_unique<TIRCMessageKill>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->TargetNickname = aLine.Param(0);
        message->Reason = aLine.Param(1);
        Emit(std::move(message));
    } else if (command == u"INVITE") {
        auto message = std::make_unique<TIRCMessageInvite>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Target = aLine.Param(0);
        message->Channel = aLine.Param(1);
        Emit(std::move(message));
    } else if (command == u"WALLOPS") {
        auto message = std::make_unique<TIRCMessageWallops>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Msg = aLine.Param(0);
        Emit(std::move(message));
    } else if (command == u"SQUIT") {
        auto message = std::make_unique<TIRCMessageServerQuit>();
        message->Nickname = aLine.Nick;
        message->Host = aLine.UserHost;
        message->Server = aLine.Param(0);
        message->Reason = aLine.Param(1);
        Emit(std::move(message));
    } else if (command == u"ERROR") {
        // The message goes out before the socket is closed, so the receiver learns the server's
        // words first.
        auto message = std::make_unique<TIRCMessageServerError>();
        message->ErrorMessage = aLine.Param(0);
        Emit(std::move(message));
        // The server closes the connection after ERROR; a QUIT the client sent ends that way too.
        if (!FLoggedOff)
            static_cast<void>(Fail(TNetError::Closed, aLine.Param(0)));
        else
            FSocket.Disconnect();
    }
}

// Splits CTCP queries from ordinary messages. Answers go out as NOTICE, the form that by IRC
// convention gets no automatic reply, so two clients cannot keep answering each other.
void TIRCClient::HandlePrivateMessage(const TIRCLine& aLine) {
    if (const std::optional<TCTCPMessage> ctcp = ParseCTCP(aLine.Param(1))) {
        // Queries are answered where a plain answer exists; none reaches the chat.
        const QString marker(QChar(0x01));
        const bool answered = ctcp->Command == u"VERSION" || ctcp->Command == u"PING";
        // Just the queries that get an answer use up the budget. Beyond it they are ignored, which
        // keeps a flood of queries from making this client flood the server.
        if (answered && !FCTCPBudget.Take(TClock::now()))
            return;
        if (ctcp->Command == u"VERSION")
            static_cast<void>(
                Send(QStringLiteral("NOTICE"),
                     {aLine.Nick, marker + QStringLiteral("VERSION ") + VersionReply + marker}));
        else if (ctcp->Command == u"PING")
            static_cast<void>(Send(QStringLiteral("NOTICE"),
                                   {aLine.Nick, marker + QStringLiteral("PING ") + ctcp->Argument + marker}));
        return;
    }
    auto message = std::make_unique<TIRCMessagePrivateMessage>();
    message->Nickname = aLine.Nick;
    message->Host = aLine.UserHost;
    message->Target = aLine.Param(0);
    message->Msg = aLine.Param(1);
    Emit(std::move(message));
}

// Called while registration is still open. With "anna" and the spare "anna_" the first refusal
// sends NICK anna_, the second gives up. Each spare is removed as it is tried, so this cannot go
// round in circles.
void TIRCClient::NicknameRefused(const TIRCLine& aLine, int aNumeric) {
    if (!FSpareNicknames.isEmpty()) {
        FNickname = FSpareNicknames.takeFirst();
        if (Send(QStringLiteral("NICK"), {FNickname}))
            return;
    }
    // Reached when no spare is left or the new NICK could not be sent. The message carries the
    // numeric, then the client quits and records the reason.
    auto message = std::make_unique<TIRCMessageServerError>();
    message->ErrorCode = aNumeric;
    message->ErrorMessage = JoinedFrom(aLine, 1);
    Emit(std::move(message));
    FLoggedOff = true;
    static_cast<void>(Send(QStringLiteral("QUIT")));
    // The error code is dropped here: Poll sees the closed socket and returns Closed, while
    // FErrorText tells that the nickname was the cause.
    static_cast<void>(Fail(TNetError::LoginFailed,
                           QStringLiteral("The server refused the nickname: ") + JoinedFrom(aLine, 1)));
}

// In numeric replies parameter 0 is the client's own nickname, so the content starts at parameter
// 1. Each case with code of its own returns; a numeric without a case goes on to the ranges below
// the switch, and one outside those is ignored.
void TIRCClient::HandleNumeric(const TIRCLine& aLine, int aNumeric) {
    if (!FRegistered && IsNicknameError(aNumeric)) {
        NicknameRefused(aLine, aNumeric);
        return;
    }
    switch (aNumeric) {
    case 1: {
        // Stops the registration timeout and makes later nickname errors ordinary ones.
        FRegistered = true;
        // The server's spelling replaces the requested one, as it may have shortened the nickname.
        FNickname = aLine.Param(0);
        auto message = std::make_unique<TIRCMessageServerWelcome>();
        message->Nickname = aLine.Param(0);
        message->Msg = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 2: {
        auto message = std::make_unique<TIRCMessageYourHost>();
        message->Nickname = aLine.Param(0);
        message->Msg = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 3: {
        auto message = std::make_unique<TIRCMessageServerCreated>();
        message->Nickname = aLine.Param(0);
        message->Msg = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 4: {
        auto message = std::make_unique<TIRCMessageMyInfo>();
        message->Server = aLine.Param(1);
        message->Version = aLine.Param(2);
        message->UserModes = aLine.Param(3);
        message->ChanModes = aLine.Param(4);
        message->Extra = JoinedFrom(aLine, 5);
        Emit(std::move(message));
        return;
    }
    case 5: {
        // The tokens, without the closing "are supported by this server".
        auto message = std::make_unique<TIRCMessageISupport>();
        // Four parameters "anna", "PREFIX=(ov)@+", "CHANTYPES=#" and the closing text give mid(1,
        // 2), the two tokens in between.
        message->Parameters = aLine.Params.mid(1, aLine.Params.size() - 2);
        Emit(std::move(message));
        return;
    }
    case 301:
    case 305:
    case 306: {
        auto message = std::make_unique<TIRCMessageAway>();
        // 301 is about another user, named in parameter 1. 305 and 306 tell this client that it is
        // back or away, so the own nickname is used and the text sits one parameter earlier.
        message->Nickname = aNumeric == 301 ? aLine.Param(1) : FNickname;
        message->AwayMessage = aNumeric == 301 ? aLine.Param(2) : aLine.Param(1);
        message->UserAway = aNumeric != 305;
        // 301 can also come in the middle of a WHOIS reply. If lines of one are already collected
        // it joins them, otherwise it is shown as a message of its own.
        if (aNumeric == 301 && !FWhoIs.IsEmpty())
            FWhoIs.Append(JoinedFrom(aLine, 1));
        else
            Emit(std::move(message));
        return;
    }
    case 302:
    case 374: {
        auto message = std::make_unique<TIRCMessageUserInfo>();
        message->UserInfo = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 303: {
        auto message = std::make_unique<TIRCMessageIsOnIRC>();
        message->Nickname = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 322:
        // Channel list entries have their own sink and create no message object; a LIST can bring
        // thousands of them.
        if (FListItems)
            FListItems(aLine.Param(1), aLine.Param(2), aLine.Param(3));
        return;
    // The answer to a question about a channel's modes uses the same message as a MODE line, but
    // Nickname stays unset because nobody changed anything.
    case 324: {
        auto message = std::make_unique<TIRCMessageChannelMode>();
        message->Channel = aLine.Param(1);
        message->Mode = aLine.Param(2);
        message->Params = JoinedFrom(aLine, 3);
        Emit(std::move(message));
        return;
    }
    case 331:
    case 332: {
        auto message = std::make_unique<TIRCMessageTopic>();
        message->Channel = aLine.Param(1);
        message->Topic = aNumeric == 332 ? aLine.Param(2) : QString();
        // 332 is held back because 333 usually follows with the name of the setter. 331 means that
        // no topic is set, so there is nothing to wait for.
        if (aNumeric == 332)
            FPendingTopic = std::move(message);
        else
            Emit(std::move(message));
        return;
    }
    case 333:
        // The channel must match, or the setter of one channel's topic would be put on another's.
        if (FPendingTopic != nullptr && FPendingTopic->Channel == aLine.Param(1)) {
            const QString setter = aLine.Param(2);
            const qsizetype bang = setter.indexOf(u'!');
            // "anna!user@host" gives Nickname "anna" and Host "user@host"; a setter without "!" is
            // taken whole as the nickname.
            FPendingTopic->Nickname = bang < 0 ? setter : setter.left(bang);
            FPendingTopic->Host = bang < 0 ? QString() : setter.mid(bang + 1);
        }
        // HandleLine skips its flush for 333, so the topic has to go out here, completed or not.
        FlushTopic();
        return;
    case 341: {
        auto message = std::make_unique<TIRCMessageInviting>();
        message->Nickname = aLine.Param(1);
        message->Host = aLine.Param(2);
        Emit(std::move(message));
        return;
    }
    case 342: {
        auto message = std::make_unique<TIRCMessageSummon>();
        message->Nickname = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 351: {
        auto message = std::make_unique<TIRCMessageServerVersion>();
        message->Version = aLine.Param(1);
        message->Host = aLine.Param(2);
        message->Comments = aLine.Param(3);
        Emit(std::move(message));
        return;
    }
    case 352:
        FWho.Append(JoinedFrom(aLine, 1));
        return;
    // 315 closes the reply. The channel comes from FLastWhoChannel instead of this line, and Take
    // leaves the list empty for the next query.
    case 315: {
        auto message = std::make_unique<TIRCMessageWho>();
        message->WhoResults = FWho.Take();
        message->Channel = FLastWhoChannel;
        message->Nickname = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 311:
    case 312:
    case 313:
    case 317:
    case 319:
    case 330:
    case 338:
    case 671:
        // The lines of one WHOIS reply are gathered as text without the own nickname, and handed
        // over together when 318 ends it.
        FWhoIs.Append(JoinedFrom(aLine, 1));
        return;
    case 318: {
        auto message = std::make_unique<TIRCMessageWhoIs>();
        message->WhoIsResults = FWhoIs.Take();
        message->Nickname = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 314:
        FWhoWas.Append(JoinedFrom(aLine, 1));
        return;
    case 369: {
        auto message = std::make_unique<TIRCMessageWhoWas>();
        message->WhoWasResults = FWhoWas.Take();
        Emit(std::move(message));
        return;
    }
    case 353:
        // "= #channel :names": the names are the last parameter.
        FNames.Append(aLine.Params.isEmpty() ? QStringList()
                                             : aLine.Params.last().split(u' ', Qt::SkipEmptyParts));
        return;
    // A large channel is spread over several 353 lines; 366 hands all collected names over as one
    // list. FNames is not kept per channel, so the channel is read from this closing line.
    case 366: {
        auto message = std::make_unique<TIRCMessageNicknamesList>();
        message->Channel = aLine.Param(1);
        message->NicknameList = FNames.Take();
        Emit(std::move(message));
        return;
    }
    case 372:
    case 375:
        FMOTD.Append(aLine.Param(1));
        return;
    case 376:
    case 422: {
        auto message = std::make_unique<TIRCMessageMOTD>();
        message->MOTD = FMOTD.Take();
        // 422 says there is no message of the day. Its text becomes the content, so the receiver
        // gets the same kind of message in both cases.
        if (aNumeric == 422)
            message->MOTD.append(aLine.Param(1));
        Emit(std::move(message));
        return;
    }
    case 382: {
        auto message = std::make_unique<TIRCMessageRehash>();
        message->Nickname = aLine.Param(1);
        Emit(std::move(message));
        return;
    }
    case 391: {
        auto message = std::make_unique<TIRCMessageServerTime>();
        message->Host = aLine.Param(1);
        message->Time = aLine.Param(2);
        Emit(std::move(message));
        return;
    }
    case 256:
    case 257:
    case 258:
    case 259:
        FAdminInfo.Append(JoinedFrom(aLine, 1));
        // This reply has no separate closing numeric: 259 is its last line and is collected before
        // the list is sent.
        if (aNumeric == 259) {
            auto message = std::make_unique<TIRCMessageAdminInfo>();
            message->AdminInfo = FAdminInfo.Take();
            Emit(std::move(message));
        }
        return;
    // Lies inside the range tested below the switch but returns here, so the closing line is not
    // collected as a statistics line.
    case 219: {
        auto message = std::make_unique<TIRCMessageServerStats>();
        message->Status = FStats.Take();
        Emit(std::move(message));
        return;
    }
    default:
        break;
    }
    // Statistics lines are collected by range instead of one by one, and stay in FStats until 219
    // arrives.
    if (aNumeric >= 211 && aNumeric <= 250) {
        FStats.Append(JoinedFrom(aLine, 1));
    } else if (aNumeric >= 400 && aNumeric < 600) {
        // Refusals (a full, invite-only or keyed channel, a taken nickname ...): the server's words
        // after the own nickname, such as "#test Cannot join channel (+l)".
        auto message = std::make_unique<TIRCMessageServerError>();
        // The numeric goes along with the text, so a receiver can tell the cases apart without
        // reading the server's wording.
        message->ErrorCode = aNumeric;
        message->ErrorMessage = JoinedFrom(aLine, 1);
        Emit(std::move(message));
    }
}
