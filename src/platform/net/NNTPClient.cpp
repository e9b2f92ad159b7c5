/*
 * Turns requests into NNTP commands, checks the three-digit status and passes the body of the
 * answer to the caller. Connect comes first: it stores the account for a later login and fills the
 * capability list and the posting flag. Requests such as Group and Article start an operation, go
 * through Command and report failures through Fail, which builds FLastError. FLastReply and
 * FLastCode describe the latest status line only, so what is needed from them must be taken before
 * another command. The selected group is kept by the server, and article numbers refer to it.
 */
#include "platform/net/NNTPClient.h"

#include <limits>

namespace plat {
namespace {

// The time is converted before formatting, to match the GMT added: 14:30:05 at UTC+2 is sent as
// 123005.
QByteArray DateArgument(const QDateTime& aSince) {
    return aSince.toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")).toLatin1() + " GMT";
}

// "name high low status" of a listing. As in a GROUP answer, negative numbers are no answer to go
// on from; an empty group may name a high below its low.
bool ParseListing(const QByteArray& aLine, TNNTPGroup& aGroup) {
    const QList<QByteArray> words = aLine.simplified().split(' ');
    if (words.size() < 3 || words.at(0).isEmpty())
        return false;
    bool highOK = false;
    bool lowOK = false;
    aGroup.Name = words.at(0);
    // A listing names the high number before the low one, the reverse of a GROUP answer.
    aGroup.High = words.at(1).toLongLong(&highOK);
    aGroup.Low = words.at(2).toLongLong(&lowOK);
    // The status may be missing; value(3) then gives an empty array where at(3) would be out of
    // range.
    aGroup.Status = words.value(3);
    if (!highOK || !lowOK || aGroup.High < 0 || aGroup.Low < 0)
        return false;
    // Both are at least 0, so the difference cannot overflow; only the one added can.
    const int64_t span = aGroup.High - aGroup.Low;
    // Both ends count: high 120 and low 101 give 20. High 100 and low 101 give a span of -1 and so
    // an empty group.
    aGroup.Count = span < 0 ? 0 : (span == std::numeric_limits<int64_t>::max() ? span : span + 1);
    return true;
}

} // namespace

// The reply is added only where the server's own words are the reason; after other errors
// FLastReply may be empty or belong to something else. The connection is left as it is.
TNetError TNNTPClient::Fail(TNetError aError, const QString& aWhat) {
    FLastError = QStringLiteral("NNTP: %1 (%2)").arg(aWhat, QString::fromLatin1(NetErrorName(aError)));
    if (aError == TNetError::ServerRefused || aError == TNetError::LoginFailed)
        FLastError += QStringLiteral(": ") + QString::fromUtf8(FLastReply).left(200);
    return aError;
}

TNetError TNNTPClient::ReadStatus() {
    // Cleared first, so that a failed read does not leave the code of an earlier command behind.
    FLastCode = 0;
    if (const TNetError error = FLine.ReadLine(FLastReply); error != TNetError::None)
        return error;
    bool ok = false;
    FLastCode = FLastReply.left(3).toInt(&ok);
    // Any code from 100 to 599 counts as a readable status here, refusals included. Whether it is
    // the wanted one is for the caller to judge.
    if (!ok || FLastCode < 100 || FLastCode > 599)
        return TNetError::ProtocolError;
    return TNetError::None;
}

TNetError TNNTPClient::Command(const QByteArray& aCommand, int aExpected) {
    // Runs at most twice. A first 480 leads to a login and the same command again; a second 480 is
    // returned as a refusal, so a server that keeps asking cannot cause an endless loop.
    for (int attempt = 0;; ++attempt) {
        if (const TNetError error = FLine.SendLine(aCommand); error != TNetError::None)
            return error;
        if (const TNetError error = ReadStatus(); error != TNetError::None)
            return error;
        if (FLastCode == aExpected)
            return TNetError::None;
        if (FLastCode != 480 || attempt > 0 || FAccount.User.isEmpty())
            return TNetError::ServerRefused;
        if (const TNetError error = Login(); error != TNetError::None)
            return error;
    }
}

TNetError TNNTPClient::Login() {
    // Checked before the user name goes out, so a refused login sends nothing at all.
    if (!FAccount.MaySendPassword(FLine.Socket().Encrypted()))
        return Fail(TNetError::TLSUnavailable,
                    UnencryptedPasswordRefusal(FCapabilities.contains("STARTTLS")));
    TNetError error = FLine.SendLine("AUTHINFO USER " + FAccount.User.toUtf8());
    if (error == TNetError::None)
        error = ReadStatus();
    // 381 asks for the password. A server content with the user name answers 281 at once, and the
    // password is then not sent.
    if (error == TNetError::None && FLastCode == 381) {
        error = FLine.SendLine("AUTHINFO PASS " + FAccount.Password.toUtf8());
        if (error == TNetError::None)
            error = ReadStatus();
    }
    if (error == TNetError::None && FLastCode != 281)
        error = TNetError::LoginFailed;
    return error == TNetError::None ? error : Fail(error, QStringLiteral("login refused"));
}

TNetError TNNTPClient::ReadCapabilities() {
    FCapabilities.clear();
    const TNetError error = Command("CAPABILITIES", 101);
    if (error == TNetError::ServerRefused)
        return TNetError::None; // an older server: no capability list
    if (error != TNetError::None)
        return error;
    // The sink answers false at the 200th entry, which bounds the list; the remaining lines are
    // read and dropped.
    return FLine.ReadMultiLine([this](const QByteArray& aLine) {
        // Upper case makes the later lookups independent of the server's spelling. Each line stays
        // one entry, so contains("READER") needs a line of just that word.
        FCapabilities.append(aLine.trimmed().toUpper());
        return FCapabilities.size() < 200;
    });
}

TNetError TNNTPClient::Connect(const TProtocolAccount& aAccount) {
    FLastError.clear();
    FAccount = aAccount;
    if (const TNetError error = ConnectAccount(FLine, aAccount); error != TNetError::None)
        return Fail(error, QStringLiteral("cannot connect to %1:%2").arg(aAccount.Host).arg(aAccount.Port));
    TNetError error = ReadStatus();
    if (error == TNetError::None && FLastCode != 200 && FLastCode != 201)
        error = TNetError::ServerRefused;
    // Greeting 200 allows posting and 201 does not. After a failed read the code is 0, which gives
    // false.
    FPostingAllowed = FLastCode == 200;
    if (error == TNetError::None)
        error = ReadCapabilities();
    // Required sends STARTTLS even when it was not listed, so that a missing upgrade ends as
    // TLSUnavailable instead of going on in the clear.
    if (error == TNetError::None &&
        (aAccount.TLS == TTLSUse::Required ||
         (aAccount.TLS == TTLSUse::WhenOffered && FCapabilities.contains("STARTTLS")))) {
        error = Command("STARTTLS", 382);
        if (error == TNetError::ServerRefused)
            error = TNetError::TLSUnavailable;
        if (error == TNetError::None)
            error = FLine.StartTLS();
        // What the server offered before TLS may have been changed on the way.
        if (error == TNetError::None)
            error = ReadCapabilities();
    }
    // A server that lists READER already serves readers and needs no switch.
    if (error == TNetError::None && !FCapabilities.contains("READER")) {
        error = Command("MODE READER", 200);
        // Command expects 200 and so reports 201 as refused, although it only means reader mode
        // without posting.
        if (error == TNetError::ServerRefused && FLastCode == 201)
            error = TNetError::None;
        if (error == TNetError::ServerRefused && FLastCode >= 500)
            error = TNetError::None; // a reader-only server does not know the command
        // Only these two codes say anything about posting; after an unknown command the greeting's
        // answer stands.
        if (FLastCode == 200 || FLastCode == 201)
            FPostingAllowed = FLastCode == 200;
    }
    // A session that is only partly set up is not kept, whichever step failed.
    if (error != TNetError::None) {
        FLine.Disconnect();
        return Fail(error, QStringLiteral("greeting"));
    }
    return TNetError::None;
}

TNetError TNNTPClient::ListGroups(const QByteArray& aCommand, int aExpected, const TGroupSink& aSink) {
    FLine.StartOperation();
    if (const TNetError error = Command(aCommand, aExpected); error != TNetError::None)
        return Fail(error, QString::fromLatin1(aCommand));
    // aSink runs while the answer is still arriving, so it must not send commands on this client:
    // their status would be looked for among the listing lines.
    const TNetError error = FLine.ReadMultiLine([&](const QByteArray& aLine) {
        TNNTPGroup group;
        // An unreadable line is skipped and the listing goes on; only a false from aSink stops the
        // delivery.
        return !ParseListing(aLine, group) || aSink(group);
    });
    return error == TNetError::None ? error : Fail(error, QString::fromLatin1(aCommand));
}

TNetError TNNTPClient::List(const TGroupSink& aSink) {
    return ListGroups("LIST", 215, aSink);
}

TNetError TNNTPClient::NewGroups(const QDateTime& aSince, const TGroupSink& aSink) {
    return ListGroups("NEWGROUPS " + DateArgument(aSince), 231, aSink);
}

TNetError TNNTPClient::NewNews(const QByteArray& aWildmat, const QDateTime& aSince, const TLineSink& aSink) {
    FLine.StartOperation();
    if (const TNetError error = Command("NEWNEWS " + aWildmat + ' ' + DateArgument(aSince), 230);
        error != TNetError::None)
        return Fail(error, QStringLiteral("NEWNEWS"));
    const TNetError error = FLine.ReadMultiLine(aSink);
    return error == TNetError::None ? error : Fail(error, QStringLiteral("NEWNEWS"));
}

TNetError TNNTPClient::Group(const QByteArray& aName, TNNTPGroup& aGroup) {
    FLine.StartOperation();
    // Reset before any check, so a failed call leaves no numbers of an earlier group.
    aGroup = {};
    // A blank would split the name into two arguments.
    if (aName.isEmpty() || aName.contains(' '))
        return Fail(TNetError::ProtocolError, QStringLiteral("unusable group name"));
    if (const TNetError error = Command("GROUP " + aName, 211); error != TNetError::None)
        return Fail(error, QStringLiteral("GROUP"));
    // "211 20 101 120 misc.test" gives Count 20, Low 101 and High 120. "211 0 101 100 misc.test"
    // passes as an empty group, while a count of 5 with that range is refused.
    const QList<QByteArray> words = FLastReply.simplified().split(' ');
    bool countOK = false;
    bool lowOK = false;
    bool highOK = false;
    if (words.size() >= 4) {
        aGroup.Count = words.at(1).toLongLong(&countOK);
        aGroup.Low = words.at(2).toLongLong(&lowOK);
        aGroup.High = words.at(3).toLongLong(&highOK);
    }
    aGroup.Name = aName;
    // The numbers size what callers ask for next: a negative one, or a range running backwards
    // while articles are claimed, is no answer to go on from.
    const bool sane = countOK && lowOK && highOK && aGroup.Count >= 0 && aGroup.Low >= 0 &&
                      aGroup.High >= 0 && (aGroup.Count == 0 || aGroup.Low <= aGroup.High);
    if (!sane) {
        aGroup = {};
        return Fail(TNetError::ProtocolError, QStringLiteral("GROUP answer unreadable"));
    }
    return TNetError::None;
}

TNetError TNNTPClient::XHDR(const QByteArray& aHeader, const QByteArray& aRange, const THeaderSink& aSink) {
    FLine.StartOperation();
    if (const TNetError error = Command("XHDR " + aHeader + ' ' + aRange, 221); error != TNetError::None)
        return Fail(error, QStringLiteral("XHDR"));
    const TNetError error = FLine.ReadMultiLine([&](const QByteArray& aLine) {
        // Only the first blank separates: "101 Re: hello" gives 101 and "Re: hello", and "101"
        // alone gives an empty value.
        const qsizetype blank = aLine.indexOf(' ');
        bool ok = false;
        const int64_t number = aLine.left(blank < 0 ? aLine.size() : blank).toLongLong(&ok);
        // A line without a number ends what the caller takes; the rest is still read.
        return ok && aSink(number, blank < 0 ? QByteArray() : aLine.mid(blank + 1));
    });
    return error == TNetError::None ? error : Fail(error, QStringLiteral("XHDR"));
}

TNetError TNNTPClient::Article(const QByteArray& aWhich, QByteArray& aArticle) {
    FLine.StartOperation();
    aArticle.clear();
    TNetError error = Command("ARTICLE " + aWhich, 220);
    // An article over the cap is still read to its end, so after TooLarge the next command can
    // follow on the same connection.
    if (error == TNetError::None)
        error = FLine.ReadMultiLine(aArticle, FMaxArticleSize);
    return error == TNetError::None ? error : Fail(error, QStringLiteral("ARTICLE"));
}

TNetError TNNTPClient::Head(const QByteArray& aWhich, QByteArray& aHead) {
    FLine.StartOperation();
    aHead.clear();
    // HEAD is answered with 221, where ARTICLE has 220. The article size cap holds here too.
    TNetError error = Command("HEAD " + aWhich, 221);
    if (error == TNetError::None)
        error = FLine.ReadMultiLine(aHead, FMaxArticleSize);
    return error == TNetError::None ? error : Fail(error, QStringLiteral("HEAD"));
}

TNetError TNNTPClient::Post(const QByteArray& aArticle, const TProgress& aProgress) {
    FLine.StartOperation();
    // The article goes out only after 340. A login the server asks for is settled inside Command,
    // before any of the article is sent.
    if (const TNetError error = Command("POST", 340); error != TNetError::None)
        return Fail(error, QStringLiteral("posting refused"));
    TNetError error = FLine.SendMultiLine(aArticle, aProgress);
    if (error != TNetError::None)
        return Fail(error, QStringLiteral("article not sent"));
    // Read directly and not through Command, so a 480 at this point is a refusal and the article
    // is not sent again.
    error = ReadStatus();
    if (error == TNetError::None && FLastCode != 240)
        error = TNetError::ServerRefused;
    return error == TNetError::None ? error : Fail(error, QStringLiteral("article refused"));
}

TNetError TNNTPClient::Quit() {
    FLine.StartOperation();
    TNetError error = FLine.SendLine("QUIT");
    if (error == TNetError::None)
        error = ReadStatus();
    // The connection is closed whether or not the server answered, and the code of the answer is
    // not checked.
    FLine.Disconnect();
    return error == TNetError::None ? error : Fail(error, QStringLiteral("QUIT"));
}

} // namespace plat
