#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/net/LineClient.h"
#include "platform/net/ProtocolAccount.h"

namespace plat {

// A blocking SMTP client for one worker thread: greets with EHLO (HELO for an old server), secures
// the connection as the account says, logs in (SASL PLAIN, LOGIN or CRAM-MD5) and sends messages.
class TSMTPClient {
public:
    // Called as the message goes out with the bytes of it written so far; false stops the send
    // and drops the connection.
    using TProgress = TLineClient::TProgress;

    // Connects, greets the server as aHelloName and logs in unless the account says None (or has no
    // user with Default). A password that would travel without TLS is not sent unless the account
    // allows it: the result is then TLSUnavailable.
    [[nodiscard]] TNetError Connect(const TProtocolAccount& aAccount, const QByteArray& aHelloName);
    [[nodiscard]] bool Connected() { return FLine.Socket().Connected(); }
    [[nodiscard]] bool Encrypted() { return FLine.Socket().Encrypted(); }
    // The ESMTP extensions of the last EHLO answer, upper case ("STARTTLS", "AUTH PLAIN LOGIN").
    [[nodiscard]] const QList<QByteArray>& Extensions() const { return FExtensions; }

    // Sends aMessage (lines ended by CRLF; a bare LF is sent as CRLF) from aFrom to aRecipients.
    // Lines starting with a dot are stuffed on the wire; the server stores the message as given.
    [[nodiscard]] TNetError Send(const QByteArray& aFrom, const QList<QByteArray>& aRecipients,
                                 const QByteArray& aMessage, const TProgress& aProgress = {});
    // Ends the session politely and closes the connection.
    [[nodiscard]] TNetError Quit();
    void Disconnect() { FLine.Disconnect(); }
    // From any thread: ends the call in progress.
    void Abort() { FLine.Socket().Abort(); }

    // The server's last reply code and text, and what went wrong in the last failed call.
    [[nodiscard]] int LastCode() const { return FLastCode; }
    [[nodiscard]] const QByteArray& LastReply() const { return FLastReply; }
    [[nodiscard]] const QString& LastError() const { return FLastError; }

private:
    // Reads a reply (all its lines) into FLastCode and FLastReply, the lines' texts into aLines.
    [[nodiscard]] TNetError ReadReply(QList<QByteArray>* aLines = nullptr);
    // Closes the connection a reply left out of step.
    [[nodiscard]] TNetError ProtocolFault();
    // Sends aCommand and reads its reply; ServerRefused unless the code is aExpected (or aAlso).
    [[nodiscard]] TNetError Command(const QByteArray& aCommand, int aExpected, int aAlso = 0);
    [[nodiscard]] TNetError Hello(const QByteArray& aHelloName);
    [[nodiscard]] TNetError Login(const TProtocolAccount& aAccount);
    [[nodiscard]] TNetError Fail(TNetError aError, const QString& aWhat);

    TLineClient FLine;
    int FLastCode {0};
    QByteArray FLastReply;
    QString FLastError;
    QList<QByteArray> FExtensions;
};

} // namespace plat
