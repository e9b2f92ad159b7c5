#pragma once

#include <cstdint>

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/net/LineClient.h"
#include "platform/net/ProtocolAccount.h"

namespace plat {

// A blocking POP3 client for one worker thread: connects, secures the connection as the account
// says, logs in (USER/PASS, APOP, SASL PLAIN, LOGIN or CRAM-MD5) and reads and deletes messages.
// Message numbers count from 1 as on the wire. Messages are raw bytes, unstuffed, lines ended by CRLF.
class TPOP3Client {
public:
    static constexpr int DefaultMaxListing = 100000;

    // Connects and logs in. A password that would travel without TLS is not sent unless the account
    // allows it: the result is then TLSUnavailable.
    [[nodiscard]] TNetError Connect(const TProtocolAccount& aAccount);
    // Whether the server listed UIDL among its capabilities.
    [[nodiscard]] bool HasUIDL() const { return FHasUIDL; }
    [[nodiscard]] bool Connected() { return FLine.Socket().Connected(); }
    [[nodiscard]] bool Encrypted() { return FLine.Socket().Encrypted(); }
    // Entries a listing keeps; message numbers above are dropped (the listing is still read whole).
    void SetMaxListing(int aCount) { FMaxListing = aCount > 0 ? aCount : DefaultMaxListing; }

    [[nodiscard]] TNetError Stat(int& aCount, int64_t& aSize);
    // The size of each message, at index number - 1; -1 for a number the server did not list.
    [[nodiscard]] TNetError List(QList<int64_t>& aSizes);
    // The unique id of each message, at index number - 1; empty for a number the server did not list.
    [[nodiscard]] TNetError UIDL(QList<QByteArray>& aIds);
    // Reads message aNumber. A message over aMaxSize is read to its end and dropped (TooLarge).
    [[nodiscard]] TNetError Retrieve(int aNumber, QByteArray& aMessage, int64_t aMaxSize);
    // Reads the header of message aNumber and aLines lines of its body.
    [[nodiscard]] TNetError Top(int aNumber, int aLines, QByteArray& aHead, int64_t aMaxSize);
    // Marks message aNumber deleted; the server deletes it when the session ends with Quit.
    [[nodiscard]] TNetError Delete(int aNumber);
    // Ends the session politely, which commits deletions, and closes the connection.
    [[nodiscard]] TNetError Quit();
    // Drops the connection; deletions of this session are not committed.
    void Disconnect() { FLine.Disconnect(); }
    // From any thread: ends the call in progress.
    void Abort() { FLine.Socket().Abort(); }

    // The server's last answer line, and what went wrong in the last failed call.
    [[nodiscard]] const QByteArray& LastReply() const { return FLastReply; }
    [[nodiscard]] const QString& LastError() const { return FLastError; }

private:
    // Sends aCommand and reads its status line; ServerRefused for -ERR.
    [[nodiscard]] TNetError Command(const QByteArray& aCommand);
    [[nodiscard]] TNetError ReadStatus();
    [[nodiscard]] TNetError ReadCapabilities();
    [[nodiscard]] TNetError Login(const TProtocolAccount& aAccount);
    [[nodiscard]] TNetError SASL(const QByteArray& aMechanism, const TProtocolAccount& aAccount);
    [[nodiscard]] TNetError Fail(TNetError aError, const QString& aWhat);

    TLineClient FLine;
    QByteArray FLastReply;
    QString FLastError;
    QByteArray FTimestamp;
    QList<QByteArray> FCapabilities;
    bool FHasUIDL {false};
    int FMaxListing {DefaultMaxListing};
};

} // namespace plat
