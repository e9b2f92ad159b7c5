#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/net/LineClient.h"

namespace tor {

// A control-protocol value as a quoted string (backslash before every quote and backslash), or
// nothing when the value holds CR, LF or NUL: such a value would end the command and start another.
[[nodiscard]] std::optional<QByteArray> QuoteTorValue(const QString& aValue);

// One reply: the code of its end line and every line as received, codes included.
struct TTorReply {
    int Code {0};
    QStringList Lines;
    [[nodiscard]] bool Ok() const { return Code == 250; }
};

// One control connection to tor on loopback. Every command's reply is read to its end line
// ("250 ", or a data block ended by its lone dot first), however long tor takes between lines,
// so the next reply read is the next command's. Event lines (code 650) that arrive between
// replies go to the event sink; an event's data block is read and dropped. A reply must end within
// its deadline and its caps (events that keep coming count against the deadline too), or the
// connection is closed: it could not be read in step again.
class TTorControlConnection {
public:
    using TLogSink = std::function<void(const QStringList& aLines)>;
    using TEventSink = std::function<void(const QString& aLine)>;

    static constexpr int ReplyTimeoutMs = 30000;
    static constexpr int DefaultReplyDeadlineMs = 120000;
    // Far above tor's largest replies (the network status of every relay is a few megabytes).
    static constexpr qsizetype MaxReplyLines = 200000;
    static constexpr qsizetype MaxReplyBytes = 32 * 1024 * 1024;

    TTorControlConnection(TLogSink aLog, TEventSink aEvents);
    // How long a command's whole reply may take; below 1 takes the default.
    void SetReplyDeadline(int aMs);

    [[nodiscard]] bool Connect(const QString& aHost, uint16_t aPort, int aTimeoutMs);
    void Disconnect();
    [[nodiscard]] bool Connected() const;
    // From any thread: ends a read in progress, which then fails.
    void Abort();

    // The password is sent quoted; one holding CR or LF is refused unsent.
    [[nodiscard]] bool Authenticate(const QString& aPassword);
    // Sends aLine and reads its reply; a line holding CR or LF is refused unsent.
    [[nodiscard]] TTorReply Command(const QByteArray& aLine);
    // "+LOADCONF" with aText as its data block.
    [[nodiscard]] TTorReply LoadConf(const QString& aText);
    [[nodiscard]] bool Quit();
    // Waits for the next line as an event reader: false when the connection ends or is aborted.
    [[nodiscard]] bool ReadEventLine(QString& aLine);

private:
    [[nodiscard]] TTorReply Send(const QByteArray& aWire, const QString& aLogged);
    [[nodiscard]] TTorReply ReadReply();
    // Reads a data block to its lone dot, unstuffed lines to aLines unless null; false when the
    // connection fails first.
    [[nodiscard]] bool ReadDataBlock(QStringList* aLines);
    // Reads the next line of a reply, counted against the reply's caps; false (the connection
    // closed and the reason logged) when it fails or goes over them.
    [[nodiscard]] bool ReadReplyLine(QByteArray& aLine);
    void Close(const QString& aReason);

    plat::TLineClient FClient;
    int FReplyDeadlineMs {DefaultReplyDeadlineMs};
    qsizetype FReplyLines {0};
    qsizetype FReplyBytes {0};
    TLogSink FLog;
    TEventSink FEvents;
};

// The text a command line is logged as: the password of AUTHENTICATE and the values of the
// options that carry proxy passwords are replaced by "...".
[[nodiscard]] QString TorLoggedCommand(const QByteArray& aLine);
// The text a reply, data or event line is logged as: the values of the options that carry proxy
// passwords, as "Option=value" or as a torrc line "Option value", are replaced by "...".
[[nodiscard]] QString TorLoggedReplyLine(const QString& aLine);

} // namespace tor
