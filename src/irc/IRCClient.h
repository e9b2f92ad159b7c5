#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "irc/IRCLine.h"
#include "platform/net/SocketClient.h"

class TIRCMessage;
class TIRCMessageTopic;

// The lines of one reply, gathered until its end numeric. A server that never sends the end
// cannot grow it without bound: beyond MaxLines lines (the nicknames of a large channel fit) or
// MaxChars characters (8 MiB of text) the rest is dropped.
class TIRCReplyLines {
public:
    static constexpr qsizetype MaxLines = 100000;
    static constexpr qsizetype MaxChars = 4 * 1024 * 1024;

    void Append(const QString& aLine);
    void Append(const QStringList& aLines);
    // The lines gathered, leaving none.
    [[nodiscard]] QStringList Take();
    void Clear();
    [[nodiscard]] bool IsEmpty() const { return FLines.isEmpty(); }

private:
    QStringList FLines;
    qsizetype FChars = 0;
};

// CTCP queries answered: a burst of Burst, then Burst every BurstSeconds; the rest go unanswered,
// so a flood of queries cannot make the client flood the server (and get it thrown out).
class TCTCPReplyBudget {
public:
    static constexpr int Burst = 4;
    static constexpr int BurstSeconds = 2;

    // True when a reply may go now; counts it.
    [[nodiscard]] bool Take(std::chrono::steady_clock::time_point aNow);
    void Reset() { FUsed = 0; }

private:
    std::chrono::steady_clock::time_point FStart;
    int FUsed = 0;
};

// What an IRC connection registers with.
struct TIRCIdentity {
    QString Host;
    uint16_t Port = 6667;
    bool UseTLS = false;
    QString Username;
    QString Password;
    QString Nickname;
    QString AltNickname;
    QString Realname;
    // 1 and 2 (8 bit, ASCII): Latin-1 both ways; anything else UTF-8, Latin-1 for received bytes
    // that are not UTF-8.
    int32_t TextEncoding = 0;
};

// One IRC connection on the thread that made it: registration with the nickname and then the
// alternative one, the server's lines turned into chat messages, PING answered, and commands sent.
// The server cannot hold the thread: a line has a length cap, registration a deadline, and a
// silent connection is probed with PING and dropped when the probe goes unanswered.
class TIRCClient {
public:
    using TMessageSink = std::function<void(std::unique_ptr<TIRCMessage> aMessage)>;
    // One channel of a channel-list reply: name, user count, topic.
    using TListSink =
        std::function<void(const QString& aChannel, const QString& aUsers, const QString& aTopic)>;

    static constexpr int MaxLineLength = 16 * 1024;

    TIRCClient(TMessageSink aMessages, TListSink aListItems);
    ~TIRCClient();
    TIRCClient(const TIRCClient&) = delete;
    TIRCClient& operator=(const TIRCClient&) = delete;

    // The socket, for its TLS trust and time-outs and for Abort from another thread.
    [[nodiscard]] plat::TSocketClient& Socket() { return FSocket; }
    void SetRegistrationTimeout(std::chrono::milliseconds aTimeout) { FRegistrationTimeout = aTimeout; }
    // Silence after which the server is probed; the same again without an answer drops it.
    void SetSilenceTimeout(std::chrono::milliseconds aTimeout) { FSilenceTimeout = aTimeout; }

    // Connects and sends the registration (PASS when there is a password, NICK, USER). A nickname
    // or user name the server could not take as one word is refused before connecting.
    [[nodiscard]] plat::TNetError Connect(const TIRCIdentity& aIdentity);
    // Reads what arrives within aWaitMs and handles every complete line. Not None once the
    // connection ended (the socket is then closed): the reason stays in ErrorText.
    [[nodiscard]] plat::TNetError Poll(int aWaitMs);
    // Sends a command; false when it is not connected, the line cannot be composed (CR, LF or NUL in
    // a parameter) or the write fails.
    [[nodiscard]] bool Send(const QString& aCommand, const QStringList& aParams = {});
    // Sends a line as it is (a command with its parameters already joined); false as Send, and for
    // a line holding CR, LF or NUL.
    [[nodiscard]] bool SendRaw(const QString& aLine);
    // Sends QUIT with aReason (when connected) and closes.
    void Disconnect(const QString& aReason = {});

    [[nodiscard]] bool Connected() const { return FSocket.Connected(); }
    [[nodiscard]] bool Registered() const { return FRegistered; }
    [[nodiscard]] const QString& Nickname() const { return FNickname; }
    [[nodiscard]] const QString& Host() const { return FIdentity.Host; }
    [[nodiscard]] const TIRCIdentity& Identity() const { return FIdentity; }
    // Why the connection failed or ended; empty while all is well.
    [[nodiscard]] const QString& ErrorText() const { return FErrorText; }
    // The channel of the last WHO request: WHO replies are stamped with it.
    void SetLastWhoChannel(const QString& aChannel) { FLastWhoChannel = aChannel; }

private:
    using TClock = std::chrono::steady_clock;

    void HandleLine(const TIRCLine& aLine);
    void HandleNumeric(const TIRCLine& aLine, int aNumeric);
    void HandlePrivateMessage(const TIRCLine& aLine);
    // During registration: tries the next nickname, or ends the connection with a clear error.
    void NicknameRefused(const TIRCLine& aLine, int aNumeric);
    void Emit(std::unique_ptr<TIRCMessage> aMessage);
    void FlushTopic();
    [[nodiscard]] plat::TNetError Fail(plat::TNetError aError, const QString& aText);
    [[nodiscard]] plat::TNetError CheckTimers();
    [[nodiscard]] QString Decode(QByteArrayView aBytes) const;

    TMessageSink FMessages;
    TListSink FListItems;
    plat::TSocketClient FSocket;
    TIRCIdentity FIdentity;
    QByteArray FBuffer;
    TIRCSharedStrings FShared;
    QString FNickname;
    // Nicknames not yet tried during registration.
    QStringList FSpareNicknames;
    QString FErrorText;
    QString FLastWhoChannel;
    void ClearReplies();

    // Replies gathered until their end numeric.
    TIRCReplyLines FNames;
    TIRCReplyLines FMOTD;
    TIRCReplyLines FWho;
    TIRCReplyLines FWhoIs;
    TIRCReplyLines FWhoWas;
    TIRCReplyLines FStats;
    TIRCReplyLines FAdminInfo;
    TCTCPReplyBudget FCTCPBudget;
    // A topic reply (332) waits for the line naming who set it (333).
    std::unique_ptr<TIRCMessageTopic> FPendingTopic;
    bool FRegistered = false;
    bool FLoggedOff = false;
    std::chrono::milliseconds FRegistrationTimeout {60000};
    std::chrono::milliseconds FSilenceTimeout {120000};
    TClock::time_point FConnectedAt;
    TClock::time_point FLastReceived;
    bool FProbeSent = false;
};
