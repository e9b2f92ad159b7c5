/*
 * Runs a POP3 session from greeting to QUIT. Connect reads the greeting and the capabilities,
 * upgrades to TLS where the account asks for it and logs in; the mailbox calls need that to have
 * succeeded. Command sends one line and leaves the status line in FLastReply, and calls with a
 * longer answer then read the body from FLine. Fail turns an error into the text in FLastError.
 * Messages are numbered from 1 on the wire, while the lists returned are indexed from 0.
 */
#include "platform/net/POP3Client.h"

#include "platform/net/SASL.h"

namespace plat {
namespace {

bool IsOK(const QByteArray& aLine) {
    return aLine.startsWith("+OK");
}

// "N REST" of a listing line: the message number and the rest; number 0 for a line without one.
int ListingNumber(const QByteArray& aLine, QByteArray& aRest) {
    const QByteArray trimmed = aLine.trimmed();
    const qsizetype blank = trimmed.indexOf(' ');
    bool ok = false;
    const int number = trimmed.left(blank < 0 ? trimmed.size() : blank).toInt(&ok);
    aRest = blank < 0 ? QByteArray() : trimmed.mid(blank + 1).trimmed();
    // POP3 numbers start at 1, which leaves 0 free to mean an unreadable line. "3 1200 more" gives
    // 3 and the rest "1200 more".
    return ok && number > 0 ? number : 0;
}

} // namespace

// After a refusal up to 200 characters of the server's reply are copied into the text, so a reply
// that may repeat the password has to be masked before this is called.
TNetError TPOP3Client::Fail(TNetError aError, const QString& aWhat) {
    FLastError = QStringLiteral("POP3: %1 (%2)").arg(aWhat, QString::fromLatin1(NetErrorName(aError)));
    if (aError == TNetError::ServerRefused || aError == TNetError::LoginFailed)
        FLastError += QStringLiteral(": ") + QString::fromUtf8(FLastReply).left(200);
    return aError;
}

TNetError TPOP3Client::ReadStatus() {
    if (const TNetError error = FLine.ReadLine(FLastReply); error != TNetError::None)
        return error;
    if (IsOK(FLastReply))
        return TNetError::None;
    // "-ERR" is a proper refusal after which the session can go on; anything else is not a POP3
    // status.
    return FLastReply.startsWith("-ERR") ? TNetError::ServerRefused : TNetError::ProtocolError;
}

// Reads the status line only. When a body follows, the caller has to read it before the next
// command, or its lines would be taken for that command's status.
TNetError TPOP3Client::Command(const QByteArray& aCommand) {
    if (const TNetError error = FLine.SendLine(aCommand); error != TNetError::None)
        return error;
    return ReadStatus();
}

TNetError TPOP3Client::ReadCapabilities() {
    FCapabilities.clear();
    const TNetError error = Command("CAPA");
    if (error == TNetError::ServerRefused)
        return TNetError::None; // a server without CAPA has no optional capabilities
    if (error != TNetError::None)
        return error;
    // At most 200 capabilities are kept; the lines after them are read and dropped.
    return FLine.ReadMultiLine([this](const QByteArray& aLine) {
        // A capability with arguments stays one entry, so the lookups for "STLS" and "UIDL" match
        // only lines of just that word.
        FCapabilities.append(aLine.trimmed().toUpper());
        return FCapabilities.size() < 200;
    });
}

TNetError TPOP3Client::Connect(const TProtocolAccount& aAccount) {
    FLastError.clear();
    FLastReply.clear();
    FHasUIDL = false;
    if (const TNetError error = ConnectAccount(FLine, aAccount); error != TNetError::None)
        return Fail(error, QStringLiteral("cannot connect to %1:%2").arg(aAccount.Host).arg(aAccount.Port));
    if (const TNetError error = ReadStatus(); error != TNetError::None)
        return Fail(error, QStringLiteral("no greeting"));
    // Taken now because the next command overwrites FLastReply. The server sends no second
    // greeting after STLS, so APOP uses this value inside TLS as well.
    FTimestamp = sasl::APOPTimestamp(FLastReply);
    if (const TNetError error = ReadCapabilities(); error != TNetError::None)
        return Fail(error, QStringLiteral("capabilities"));

    const bool offered = FCapabilities.contains("STLS");
    // Required tries STLS even when it was not listed; a refusal then ends the connection with
    // TLSUnavailable instead of logging in unencrypted.
    if (aAccount.TLS == TTLSUse::Required || (aAccount.TLS == TTLSUse::WhenOffered && offered)) {
        TNetError error = Command("STLS");
        if (error == TNetError::ServerRefused)
            error = TNetError::TLSUnavailable;
        if (error == TNetError::None)
            error = FLine.StartTLS();
        if (error != TNetError::None) {
            FLine.Disconnect();
            return Fail(error, QStringLiteral("cannot start TLS"));
        }
        // What the server said before TLS may have been changed on the way.
        if (error = ReadCapabilities(); error != TNetError::None)
            return Fail(error, QStringLiteral("capabilities"));
    }
    // Set after a possible upgrade, so it reflects the list read inside TLS.
    FHasUIDL = FCapabilities.contains("UIDL");
    // Login has already put its reason into FLastError, so the error is returned without another
    // Fail.
    if (const TNetError error = Login(aAccount); error != TNetError::None) {
        FLine.Disconnect();
        return error;
    }
    return TNetError::None;
}

TNetError TPOP3Client::Login(const TProtocolAccount& aAccount) {
    const bool encrypted = FLine.Socket().Encrypted();
    const QByteArray user = aAccount.User.toUtf8();
    const QByteArray password = aAccount.Password.toUtf8();
    switch (aAccount.Auth) {
    // Only a digest made from the timestamp and the password is sent, so MaySendPassword is not
    // asked. Without a timestamp in the greeting there is nothing to build it from.
    case TAuthMethod::APOP: {
        if (FTimestamp.isEmpty())
            return Fail(TNetError::LoginFailed, QStringLiteral("the server does not offer APOP"));
        const TNetError error = Command("APOP " + user + ' ' + sasl::APOPDigest(FTimestamp, password));
        // A refusal here concerns the user name or password, so it is reported as LoginFailed;
        // time-outs and other errors keep their own value.
        return error == TNetError::None
                   ? error
                   : Fail(error == TNetError::ServerRefused ? TNetError::LoginFailed : error,
                          QStringLiteral("login refused"));
    }
    // The password itself does not travel here either, only an answer computed from the server's
    // challenge.
    case TAuthMethod::CRAMMD5:
        return SASL("CRAM-MD5", aAccount);
    case TAuthMethod::Login:
    case TAuthMethod::Plain:
        // Both mechanisms send the password merely Base64 encoded, which anyone can decode, so
        // they need the same permission as PASS.
        if (!aAccount.MaySendPassword(encrypted))
            return Fail(TNetError::TLSUnavailable,
                        UnencryptedPasswordRefusal(FCapabilities.contains("STLS")));
        return SASL(aAccount.Auth == TAuthMethod::Login ? QByteArray("LOGIN") : QByteArray("PLAIN"),
                    aAccount);
    case TAuthMethod::Default:
    case TAuthMethod::None:
        break;
    }
    // Asked before USER, so nothing about the account is sent when the password may not follow.
    if (!aAccount.MaySendPassword(encrypted))
        return Fail(TNetError::TLSUnavailable, UnencryptedPasswordRefusal(FCapabilities.contains("STLS")));
    TNetError error = Command("USER " + user);
    if (error == TNetError::None)
        error = Command("PASS " + password);
    // Has to come before Fail, which copies the reply into FLastError.
    FLastReply.replace(password, "***"); // some servers repeat what they refused
    return error == TNetError::None ? error
                                    : Fail(error == TNetError::ServerRefused ? TNetError::LoginFailed : error,
                                           QStringLiteral("login refused"));
}

TNetError TPOP3Client::SASL(const QByteArray& aMechanism, const TProtocolAccount& aAccount) {
    const QByteArray user = aAccount.User.toUtf8();
    const QByteArray password = aAccount.Password.toUtf8();
    // Holds the answers known in advance, one per step. CRAM-MD5 has none, as its answer depends
    // on the challenge.
    QList<QByteArray> answers;
    if (aMechanism == "PLAIN")
        answers = {sasl::PlainResponse(user, password)};
    else if (aMechanism == "LOGIN")
        answers = {user, password};
    TNetError error = FLine.SendLine("AUTH " + aMechanism);
    // Each round reads one server line and answers it. For LOGIN, step 0 sends the user name and
    // step 1 the password, whatever the prompts say; a third prompt gets the cancelling "*", and
    // the server's reply to that ends the loop.
    for (qsizetype step = 0; error == TNetError::None; ++step) {
        if (error = FLine.ReadLine(FLastReply); error != TNetError::None)
            break;
        // A line starting with "+ ", or a bare "+", asks for the next answer. Any other line is
        // the final result: "+OK" is success, the rest a failed login.
        if (!FLastReply.startsWith("+ ") && FLastReply != "+") {
            error = IsOK(FLastReply) ? TNetError::None : TNetError::LoginFailed;
            break;
        }
        if (aMechanism == "CRAM-MD5" && step == 0)
            error = FLine.SendLine(
                sasl::CRAMMD5Response(user, password, QByteArray::fromBase64(FLastReply.mid(2))).toBase64());
        else if (step < answers.size())
            error = FLine.SendLine(answers.at(step).toBase64());
        else
            error = FLine.SendLine("*"); // a step the mechanism does not have: cancel
    }
    return error == TNetError::None ? error : Fail(error, QStringLiteral("login refused"));
}

TNetError TPOP3Client::Stat(int& aCount, int64_t& aSize) {
    FLine.StartOperation();
    aCount = 0;
    aSize = 0;
    if (const TNetError error = Command("STAT"); error != TNetError::None)
        return Fail(error, QStringLiteral("STAT"));
    // "+OK 3 1200" gives 3 messages and 1200 bytes; further words are ignored.
    const QList<QByteArray> words = FLastReply.split(' ');
    bool countOK = false;
    bool sizeOK = false;
    if (words.size() >= 3) {
        aCount = words.at(1).toInt(&countOK);
        aSize = words.at(2).toLongLong(&sizeOK);
    }
    // The outputs go back to 0, so a half-read answer such as a good count with a bad size is not
    // passed on.
    if (!countOK || !sizeOK || aCount < 0 || aSize < 0) {
        aCount = 0;
        aSize = 0;
        return Fail(TNetError::ProtocolError, QStringLiteral("STAT answer unreadable"));
    }
    return TNetError::None;
}

TNetError TPOP3Client::List(QList<int64_t>& aSizes) {
    FLine.StartOperation();
    aSizes.clear();
    if (const TNetError error = Command("LIST"); error != TNetError::None)
        return Fail(error, QStringLiteral("LIST"));
    const TNetError error = FLine.ReadMultiLine([&](const QByteArray& aLine) {
        QByteArray rest;
        const int number = ListingNumber(aLine, rest);
        bool ok = false;
        // A server may follow the size with more information of its own.
        const qsizetype blank = rest.indexOf(' ');
        const int64_t size = rest.left(blank < 0 ? rest.size() : blank).toLongLong(&ok);
        // The upper bound matters because the list is padded up to number: one line with a huge
        // number would otherwise fill memory.
        if (number > 0 && number <= FMaxListing && ok && size >= 0) {
            // Numbers the server leaves out get -1. "1 120" and "3 300" give 120, -1, 300; if a
            // number comes twice, the later size stays.
            while (aSizes.size() < number)
                aSizes.append(-1);
            aSizes[number - 1] = size;
        }
        // An unusable line is passed over without ending the listing.
        return true;
    });
    return error == TNetError::None ? error : Fail(error, QStringLiteral("LIST"));
}

TNetError TPOP3Client::UIDL(QList<QByteArray>& aIds) {
    FLine.StartOperation();
    aIds.clear();
    if (const TNetError error = Command("UIDL"); error != TNetError::None)
        return Fail(error, QStringLiteral("UIDL"));
    const TNetError error = FLine.ReadMultiLine([&](const QByteArray& aLine) {
        QByteArray id;
        const int number = ListingNumber(aLine, id);
        // Lines without an id are skipped, so an empty entry in aIds always means that no id was
        // given for that number.
        if (number > 0 && number <= FMaxListing && !id.isEmpty()) {
            while (aIds.size() < number)
                aIds.append(QByteArray());
            // Uses the same index as List, number - 1. Each list ends at its own highest number,
            // so their lengths can differ.
            aIds[number - 1] = id;
        }
        return true;
    });
    return error == TNetError::None ? error : Fail(error, QStringLiteral("UIDL"));
}

TNetError TPOP3Client::Retrieve(int aNumber, QByteArray& aMessage, int64_t aMaxSize) {
    FLine.StartOperation();
    aMessage.clear();
    TNetError error = Command("RETR " + QByteArray::number(aNumber));
    // A message over aMaxSize is read to its end and dropped, so the session can go on after
    // TooLarge.
    if (error == TNetError::None)
        error = FLine.ReadMultiLine(aMessage, aMaxSize);
    return error == TNetError::None ? error : Fail(error, QStringLiteral("RETR %1").arg(aNumber));
}

TNetError TPOP3Client::Top(int aNumber, int aLines, QByteArray& aHead, int64_t aMaxSize) {
    FLine.StartOperation();
    aHead.clear();
    // Asks for the header and aLines lines of the body; 0 gets the header alone. The size cap
    // works as in Retrieve.
    TNetError error = Command("TOP " + QByteArray::number(aNumber) + ' ' + QByteArray::number(aLines));
    if (error == TNetError::None)
        error = FLine.ReadMultiLine(aHead, aMaxSize);
    return error == TNetError::None ? error : Fail(error, QStringLiteral("TOP %1").arg(aNumber));
}

// The server only marks the message and removes it at QUIT. If the connection ends without one,
// the message stays.
TNetError TPOP3Client::Delete(int aNumber) {
    FLine.StartOperation();
    const TNetError error = Command("DELE " + QByteArray::number(aNumber));
    return error == TNetError::None ? error : Fail(error, QStringLiteral("DELE %1").arg(aNumber));
}

TNetError TPOP3Client::Quit() {
    FLine.StartOperation();
    const TNetError error = Command("QUIT");
    // Closed even after a refusal or a failed read, so a new Connect is needed afterwards; the
    // error is still returned.
    FLine.Disconnect();
    return error == TNetError::None ? error : Fail(error, QStringLiteral("QUIT"));
}

} // namespace plat
