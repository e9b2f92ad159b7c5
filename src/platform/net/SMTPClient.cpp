/*
 * Speaks SMTP as a strict sequence of one command and one reply over a line client. Connect runs
 * greeting, EHLO, optional STARTTLS with a second EHLO, then login, and has to succeed before
 * Send; Quit ends the session. Commands leave their outcome in FLastCode and FLastReply, which the
 * next reply overwrites, so callers use them at once. The extension list filled by Hello decides
 * both the TLS upgrade and the login mechanism. Public calls turn failures into a readable
 * FLastError through Fail.
 */
#include "platform/net/SMTPClient.h"

#include "platform/net/SASL.h"

namespace plat {
namespace {

// Bounds ReadReply, so a server that keeps sending continuation lines cannot hold the caller in
// the loop.
constexpr int MaxReplyLines = 1000;

// An address for MAIL FROM or RCPT TO; anything that could end the brackets or the command is refused.
bool IsSafeAddress(const QByteArray& aAddress) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, compare
    // below 0x20 and be refused as a control character.
    for (const char c : aAddress)
        if (c == '<' || c == '>' || c == ' ' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    // An empty address passes, which lets Send issue MAIL FROM:<> with the null sender; callers
    // that need a non-empty value test for that themselves.
    return true;
}

} // namespace

TNetError TSMTPClient::Fail(TNetError aError, const QString& aWhat) {
    FLastError = QStringLiteral("SMTP: %1 (%2)").arg(aWhat, QString::fromLatin1(NetErrorName(aError)));
    // Only these two errors carry the server's own words, cut to 200 characters; for others, such
    // as a time-out, FLastReply may be empty or incomplete.
    if (aError == TNetError::ServerRefused || aError == TNetError::LoginFailed)
        FLastError += QStringLiteral(": ") + QString::fromUtf8(FLastReply).left(200);
    return aError;
}

// Reads until a line whose code is followed by a blank or nothing: "250-SIZE" continues, "250
// HELP" or a bare "250" ends the reply. FLastCode stays 0 until that last line arrives, so a reply
// that breaks off never looks like a success. FLastReply ends up holding the last line only; a
// caller that needs the others passes aLines.
TNetError TSMTPClient::ReadReply(QList<QByteArray>* aLines) {
    FLastReply.clear();
    FLastCode = 0;
    QByteArray line;
    for (int count = 0; count < MaxReplyLines; ++count) {
        if (const TNetError error = FLine.ReadLine(line); error != TNetError::None)
            return error;
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        if (!ok || code < 100 || code > 599 || (line.size() > 3 && line.at(3) != '-' && line.at(3) != ' '))
            return ProtocolFault();
        if (aLines != nullptr)
            aLines->append(line.mid(4));
        FLastReply = line;
        if (line.size() == 3 || line.at(3) == ' ') {
            FLastCode = code;
            return TNetError::None;
        }
    }
    return ProtocolFault();
}

TNetError TSMTPClient::ProtocolFault() {
    // The rest of the reply would be read as the answer to the next command.
    FLine.Disconnect();
    return TNetError::ProtocolError;
}

TNetError TSMTPClient::Command(const QByteArray& aCommand, int aExpected, int aAlso) {
    if (const TNetError error = FLine.SendLine(aCommand); error != TNetError::None)
        return error;
    if (const TNetError error = ReadReply(); error != TNetError::None)
        return error;
    // An aAlso of 0 means no second code is accepted.
    return FLastCode == aExpected || (aAlso != 0 && FLastCode == aAlso) ? TNetError::None
                                                                        : TNetError::ServerRefused;
}

TNetError TSMTPClient::Hello(const QByteArray& aHelloName) {
    FExtensions.clear();
    QList<QByteArray> lines;
    if (const TNetError error = FLine.SendLine("EHLO " + aHelloName); error != TNetError::None)
        return error;
    if (const TNetError error = ReadReply(&lines); error != TNetError::None)
        return error;
    // Any other code falls through to HELO, with FExtensions left empty: afterwards neither
    // STARTTLS nor a login mechanism counts as offered.
    if (FLastCode == 250) {
        for (qsizetype i = 1; i < lines.size(); ++i) // the first line greets
            FExtensions.append(lines.at(i).trimmed().toUpper());
        return TNetError::None;
    }
    return Command("HELO " + aHelloName, 250);
}

TNetError TSMTPClient::Connect(const TProtocolAccount& aAccount, const QByteArray& aHelloName) {
    FLastError.clear();
    // The name goes into a command line just as an address does, so it must pass the same test.
    if (aHelloName.isEmpty() || !IsSafeAddress(aHelloName))
        return Fail(TNetError::ProtocolError, QStringLiteral("no usable name to greet with"));
    if (const TNetError error = ConnectAccount(FLine, aAccount); error != TNetError::None)
        return Fail(error, QStringLiteral("cannot connect to %1:%2").arg(aAccount.Host).arg(aAccount.Port));
    TNetError error = ReadReply();
    if (error == TNetError::None && FLastCode != 220)
        error = TNetError::ServerRefused;
    if (error == TNetError::None)
        error = Hello(aHelloName);
    if (error != TNetError::None) {
        FLine.Disconnect();
        return Fail(error, QStringLiteral("greeting"));
    }
    const bool offered = FExtensions.contains("STARTTLS");
    // Required sends STARTTLS even when it was not listed, and a refusal fails the connection.
    // WhenOffered without an offer goes on unencrypted; Login then decides whether a password may
    // travel.
    if (aAccount.TLS == TTLSUse::Required || (aAccount.TLS == TTLSUse::WhenOffered && offered)) {
        error = Command("STARTTLS", 220);
        if (error == TNetError::ServerRefused)
            error = TNetError::TLSUnavailable;
        if (error == TNetError::None)
            error = FLine.StartTLS();
        // What the server offered before TLS may have been changed on the way: greet again.
        if (error == TNetError::None)
            error = Hello(aHelloName);
        if (error != TNetError::None) {
            FLine.Disconnect();
            return Fail(error, QStringLiteral("cannot start TLS"));
        }
    }
    if (error = Login(aAccount); error != TNetError::None) {
        FLine.Disconnect();
        return error;
    }
    return TNetError::None;
}

TNetError TSMTPClient::Login(const TProtocolAccount& aAccount) {
    TAuthMethod method = aAccount.Auth;
    if (method == TAuthMethod::None || (method == TAuthMethod::Default && aAccount.User.isEmpty()))
        return TNetError::None;
    QList<QByteArray> offered;
    // Both prefixes are five characters long, so "AUTH PLAIN LOGIN" yields "PLAIN" and "LOGIN".
    // Hello has already made the names upper case, which the comparisons below rely on.
    for (const QByteArray& extension : FExtensions)
        if (extension.startsWith("AUTH ") || extension.startsWith("AUTH="))
            offered += extension.mid(5).split(' ');
    if (method == TAuthMethod::Default || method == TAuthMethod::APOP) {
        // The strongest offered; PLAIN before LOGIN as it takes one step.
        if (offered.contains("CRAM-MD5"))
            method = TAuthMethod::CRAMMD5;
        else if (offered.contains("PLAIN"))
            method = TAuthMethod::Plain;
        else if (offered.contains("LOGIN"))
            method = TAuthMethod::Login;
        else
            return Fail(TNetError::LoginFailed, QStringLiteral("the server offers no known login"));
    }
    // Has to come after the choice of mechanism and before any AUTH command, since "AUTH PLAIN"
    // carries the password in its first line. CRAM-MD5 is exempt because it sends a digest.
    if (method != TAuthMethod::CRAMMD5 && !aAccount.MaySendPassword(FLine.Socket().Encrypted()))
        return Fail(TNetError::TLSUnavailable, UnencryptedPasswordRefusal(FExtensions.contains("STARTTLS")));

    const QByteArray user = aAccount.User.toUtf8();
    const QByteArray password = aAccount.Password.toUtf8();
    TNetError error = TNetError::None;
    switch (method) {
    case TAuthMethod::Plain:
        error = Command("AUTH PLAIN " + sasl::PlainResponse(user, password).toBase64(), 235);
        break;
    case TAuthMethod::Login:
        // The user name answers the first 334 and the password the second; the prompts' texts are
        // not looked at.
        error = Command("AUTH LOGIN", 334);
        if (error == TNetError::None)
            error = Command(user.toBase64(), 334);
        if (error == TNetError::None)
            error = Command(password.toBase64(), 235);
        break;
    default:
        error = Command("AUTH CRAM-MD5", 334);
        // The challenge is read from FLastReply, where mid(4) skips "334 "; the argument is built
        // before Command sends and overwrites it.
        if (error == TNetError::None)
            error = Command(
                sasl::CRAMMD5Response(user, password, QByteArray::fromBase64(FLastReply.mid(4).trimmed()))
                    .toBase64(),
                235);
        break;
    }
    if (error == TNetError::ServerRefused)
        error = TNetError::LoginFailed;
    return error == TNetError::None ? error : Fail(error, QStringLiteral("login refused"));
}

TNetError TSMTPClient::Send(const QByteArray& aFrom, const QList<QByteArray>& aRecipients,
                            const QByteArray& aMessage, const TProgress& aProgress) {
    FLastError.clear();
    FLine.StartOperation();
    if (!IsSafeAddress(aFrom) || aRecipients.isEmpty())
        return Fail(TNetError::ProtocolError, QStringLiteral("unusable sender or no recipient"));
    // All recipients are checked before MAIL FROM, so a bad one fails the call with nothing sent.
    for (const QByteArray& recipient : aRecipients)
        if (recipient.isEmpty() || !IsSafeAddress(recipient))
            return Fail(TNetError::ProtocolError, QStringLiteral("unusable recipient"));
    if (const TNetError error = Command("MAIL FROM:<" + aFrom + '>', 250); error != TNetError::None)
        return Fail(error, QStringLiteral("sender refused"));
    // One refused recipient ends the call before DATA, so the message goes to nobody. 251 also
    // counts as accepted: the server will forward.
    for (const QByteArray& recipient : aRecipients)
        if (const TNetError error = Command("RCPT TO:<" + recipient + '>', 250, 251);
            error != TNetError::None)
            return Fail(error, QStringLiteral("recipient refused"));
    if (const TNetError error = Command("DATA", 354); error != TNetError::None)
        return Fail(error, QStringLiteral("DATA refused"));

    if (const TNetError error = FLine.SendMultiLine(aMessage, aProgress); error != TNetError::None)
        return Fail(error, QStringLiteral("message not sent"));
    // The server's verdict on the message comes only after its whole text, so success means this
    // 250. A read error keeps its own code; another reply becomes ServerRefused.
    if (const TNetError error = ReadReply(); error != TNetError::None || FLastCode != 250)
        return Fail(error == TNetError::None ? TNetError::ServerRefused : error,
                    QStringLiteral("message refused"));
    return TNetError::None;
}

TNetError TSMTPClient::Quit() {
    FLine.StartOperation();
    const TNetError error = Command("QUIT", 221);
    // Closes the connection even when QUIT failed; the error is still reported.
    FLine.Disconnect();
    return error == TNetError::None ? error : Fail(error, QStringLiteral("QUIT"));
}

} // namespace plat
