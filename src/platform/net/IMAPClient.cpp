#include "platform/net/IMAPClient.h"

#include <algorithm>

#include "platform/net/SASL.h"

namespace plat {

// One answer: its text, in which each literal stands as a zero byte and its index, and the literals.
struct TIMAPClient::TResponse {
    QByteArray Text;
    QList<QByteArray> Literals;
    QList<bool> Dropped;
    // The bytes of the literals kept.
    int64_t LiteralBytes {0};

    [[nodiscard]] int64_t Held() const { return Text.size() + LiteralBytes; }
};

namespace {

constexpr int MaxDepth = 32;
constexpr int MaxLiteralsPerResponse = 1000;
// Room one answer has beside the largest message kept: its text and the small strings around a
// message (flags, names, header fields). A FETCH answer carries one message, so a whole message at
// the size cap fits, while a server sending literal after literal cannot pile up memory.
constexpr int64_t ResponseRoom = int64_t {4} * 1024 * 1024;

// A parsed value of an answer.
struct TItem {
    enum class TKind { Atom, String, List, Nil };
    TKind Kind {TKind::Atom};
    QByteArray Bytes;
    QList<TItem> Items;
    bool Dropped {false};
};

class TItemParser {
public:
    // Reads aText from aStart on.
    TItemParser(const QByteArray& aText, const QList<QByteArray>& aLiterals, const QList<bool>& aDropped,
                qsizetype aStart = 0)
        : FText(aText), FLiterals(aLiterals), FDropped(aDropped), FPos(aStart) {}

    // Reads values up to the end or a closing parenthesis at aDepth > 0; false on malformed text.
    bool Parse(QList<TItem>& aItems, int aDepth = 0) {
        for (;;) {
            while (FPos < FText.size() && FText.at(FPos) == ' ')
                ++FPos;
            if (FPos >= FText.size())
                return aDepth == 0;
            const char c = FText.at(FPos);
            if (c == ')') {
                ++FPos;
                return aDepth > 0;
            }
            TItem item;
            if (c == '(') {
                if (aDepth >= MaxDepth)
                    return false;
                ++FPos;
                item.Kind = TItem::TKind::List;
                if (!Parse(item.Items, aDepth + 1))
                    return false;
            } else if (c == '"') {
                item.Kind = TItem::TKind::String;
                if (!Quoted(item.Bytes))
                    return false;
            } else if (c == '\0') {
                const qsizetype end = Scan(++FPos);
                bool ok = false;
                const int index = FText.mid(FPos, end - FPos).toInt(&ok);
                FPos = end;
                if (!ok || index < 0 || index >= FLiterals.size())
                    return false;
                item.Kind = TItem::TKind::String;
                item.Bytes = FLiterals.at(index);
                item.Dropped = FDropped.at(index);
            } else {
                const qsizetype end = Scan(FPos);
                item.Bytes = FText.mid(FPos, end - FPos);
                FPos = end;
                if (item.Bytes.isEmpty())
                    return false;
                // NIL stands for no value: a LIST without a hierarchy delimiter, a FETCH without
                // the item's content. It never reads as the three letters.
                if (item.Bytes.compare("NIL", Qt::CaseInsensitive) == 0) {
                    item.Kind = TItem::TKind::Nil;
                    item.Bytes.clear();
                }
            }
            aItems.append(std::move(item));
        }
    }

private:
    // The end of an atom from aStart; a section in brackets ("BODY[HEADER.FIELDS (FROM)]") belongs to it.
    qsizetype Scan(qsizetype aStart) const {
        qsizetype pos = aStart;
        int brackets = 0;
        while (pos < FText.size()) {
            const char c = FText.at(pos);
            if (c == '[')
                ++brackets;
            else if (c == ']' && brackets > 0)
                --brackets;
            else if (brackets == 0 && (c == ' ' || c == '(' || c == ')' || c == '\0'))
                break;
            ++pos;
        }
        return pos;
    }

    bool Quoted(QByteArray& aBytes) {
        ++FPos;
        while (FPos < FText.size()) {
            const char c = FText.at(FPos++);
            if (c == '"')
                return true;
            if (c == '\\' && FPos < FText.size())
                aBytes.append(FText.at(FPos++));
            else
                aBytes.append(c);
        }
        return false;
    }

    const QByteArray& FText;
    const QList<QByteArray>& FLiterals;
    const QList<bool>& FDropped;
    qsizetype FPos;
};

// What a tagged answer whose tag takes aTagLength bytes says: OK, a refusal, or neither.
[[nodiscard]] TNetError TaggedStatus(const QByteArray& aText, qsizetype aTagLength) {
    const QByteArray status = aText.mid(aTagLength + 1, 3).toUpper();
    if (status == "OK ")
        return TNetError::None;
    return status == "NO " || status == "BAD" ? TNetError::ServerRefused : TNetError::ProtocolError;
}

// A mailbox name or password as a quoted string; nothing in it can end the command.
QByteArray Quote(const QByteArray& aText) {
    QByteArray quoted = "\"";
    for (const char c : aText) {
        if (c == '"' || c == '\\')
            quoted.append('\\');
        quoted.append(c);
    }
    return quoted + '"';
}

// The number in a response code "[NAME n]" of aText; 0 when absent.
uint32_t ResponseCodeNumber(const QByteArray& aText, const QByteArray& aName) {
    const qsizetype start = aText.indexOf("[" + aName + ' ');
    if (start < 0)
        return 0;
    const qsizetype from = start + aName.size() + 2;
    const qsizetype end = aText.indexOf(']', from);
    return end < 0 ? 0 : aText.mid(from, end - from).toUInt();
}

// A UID set of numbers, ranges and "*"; nothing else can reach the command line.
bool PlainSet(const QByteArray& aSet) {
    return !aSet.isEmpty() && std::all_of(aSet.begin(), aSet.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == ':' || c == '*';
    });
}

// A flag as an atom, "\\" allowed in front: no blank, bracket, quote or line break.
bool PlainFlag(const QByteArray& aFlag) {
    return !aFlag.isEmpty() && std::all_of(aFlag.begin(), aFlag.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '(' && c != ')' && c != '{' && c != '"' && c != '%' && c != '*' &&
               c != ']';
    });
}

bool PrintableASCII(char16_t aUnit) {
    return aUnit >= 0x20 && aUnit <= 0x7E;
}

// The modified base64 run between "&" and "-" as UTF-16 units; false when it is not one.
bool DecodeShiftedRun(QByteArrayView aRun, QString& aText) {
    if (aRun.isEmpty())
        return false;
    QByteArray standard = aRun.toByteArray();
    standard.replace(',', '/');
    if (standard.contains('=') || standard.size() % 4 == 1)
        return false;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(standard, QByteArray::AbortOnBase64DecodingErrors);
    // The bits left over after the last whole unit must be zero, and a unit is two bytes.
    if (!decoded || decoded.decoded.size() % 2 != 0 ||
        decoded.decoded.toBase64(QByteArray::OmitTrailingEquals) != standard)
        return false;
    const QByteArray& bytes = decoded.decoded;
    const qsizetype start = aText.size();
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto unit =
            static_cast<char16_t>((static_cast<uint8_t>(bytes[i]) << 8) | static_cast<uint8_t>(bytes[i + 1]));
        // A run only carries what could not stand for itself.
        if (PrintableASCII(unit))
            return false;
        aText.append(QChar(unit));
    }
    // Surrogates come in pairs.
    const QStringView added = QStringView(aText).mid(start);
    for (qsizetype i = 0; i < added.size(); ++i) {
        if (added[i].isHighSurrogate() && i + 1 < added.size() && added[i + 1].isLowSurrogate())
            ++i;
        else if (added[i].isSurrogate())
            return false;
    }
    return true;
}

void AppendShiftedRun(QStringView aRun, QByteArray& aWire) {
    QByteArray bytes;
    bytes.reserve(aRun.size() * 2);
    for (const QChar unit : aRun) {
        bytes.append(static_cast<char>(unit.unicode() >> 8));
        bytes.append(static_cast<char>(unit.unicode() & 0xFF));
    }
    QByteArray encoded = bytes.toBase64(QByteArray::OmitTrailingEquals);
    encoded.replace('/', ',');
    aWire += '&' + encoded + '-';
}

} // namespace

QString DecodeMailboxName(const QByteArray& aWireName) {
    QString text;
    text.reserve(aWireName.size());
    qsizetype i = 0;
    while (i < aWireName.size()) {
        const char c = aWireName[i];
        if (!PrintableASCII(static_cast<uint8_t>(c)))
            return QString::fromUtf8(aWireName);
        if (c != '&') {
            text.append(QLatin1Char(c));
            ++i;
            continue;
        }
        const qsizetype end = aWireName.indexOf('-', i + 1);
        if (end < 0)
            return QString::fromUtf8(aWireName);
        if (end == i + 1)
            text.append(u'&');
        else if (!DecodeShiftedRun(QByteArrayView(aWireName).sliced(i + 1, end - i - 1), text))
            return QString::fromUtf8(aWireName);
        i = end + 1;
    }
    return text;
}

QByteArray EncodeMailboxName(const QString& aName) {
    QByteArray wire;
    wire.reserve(aName.size());
    qsizetype i = 0;
    while (i < aName.size()) {
        const char16_t unit = aName[i].unicode();
        if (PrintableASCII(unit)) {
            if (unit == u'&')
                wire.append("&-");
            else
                wire.append(static_cast<char>(unit));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < aName.size() && !PrintableASCII(aName[end].unicode()))
            ++end;
        AppendShiftedRun(QStringView(aName).sliced(i, end - i), wire);
        i = end;
    }
    return wire;
}

QByteArray TIMAPClient::NextTag() {
    FTag = "A" + QByteArray::number(++FTagNumber).rightJustified(4, '0');
    return FTag;
}

TNetError TIMAPClient::Fail(TNetError aError, const QString& aWhat) {
    FLastError = QStringLiteral("IMAP: %1 (%2)").arg(aWhat, QString::fromLatin1(NetErrorName(aError)));
    if (aError == TNetError::ServerRefused || aError == TNetError::LoginFailed)
        FLastError += QStringLiteral(": ") + QString::fromUtf8(FLastReply).left(200);
    return aError;
}

int64_t TIMAPClient::MaxResponseBytes() const {
    return FMaxMessageSize + ResponseRoom;
}

TNetError TIMAPClient::Drop(TNetError aError) {
    FLine.Disconnect();
    return aError;
}

TNetError TIMAPClient::ReadResponse(TResponse& aResponse) {
    aResponse = {};
    QByteArray line;
    for (;;) {
        if (const TNetError error = FLine.ReadLine(line); error != TNetError::None)
            return error;
        // A literal is announced as "{n}" (or "{n+}") at the end of the line.
        qsizetype open = -1;
        int64_t size = -1;
        if (line.endsWith('}') && (open = line.lastIndexOf('{')) >= 0) {
            QByteArray count = line.mid(open + 1, line.size() - open - 2);
            if (count.endsWith('+'))
                count.chop(1);
            bool ok = false;
            size = count.toLongLong(&ok);
            if (!ok || size < 0)
                size = -1;
        }
        if (size < 0) {
            aResponse.Text += line;
            return aResponse.Held() > MaxResponseBytes() ? Drop(TNetError::TooLarge) : TNetError::None;
        }
        // The announced literal is not read: the connection is out of step and goes.
        if (aResponse.Literals.size() >= MaxLiteralsPerResponse)
            return Drop(TNetError::ProtocolError);
        aResponse.Text += line.left(open) + '\0' + QByteArray::number(aResponse.Literals.size());
        QByteArray literal;
        const bool keep = size <= FMaxMessageSize;
        if (keep && aResponse.Held() + size > MaxResponseBytes())
            return Drop(TNetError::TooLarge);
        const TNetError error = keep ? FLine.ReadBytes(literal, size) : FLine.SkipBytes(size);
        if (error != TNetError::None)
            return error;
        aResponse.LiteralBytes += literal.size();
        aResponse.Literals.append(literal);
        aResponse.Dropped.append(!keep);
    }
}

TNetError TIMAPClient::Command(const QByteArray& aCommand, const TUntaggedSink& aSink) {
    const QByteArray tag = NextTag();
    if (const TNetError error = FLine.SendLine(tag + ' ' + aCommand); error != TNetError::None)
        return error;
    TResponse response;
    for (;;) {
        if (const TNetError error = ReadResponse(response); error != TNetError::None)
            return error;
        if (response.Text.startsWith("* ")) {
            NoteExists(response.Text);
            if (aSink)
                aSink(response);
            continue;
        }
        if (response.Text.startsWith("+"))
            return TNetError::ProtocolError; // no command here waits for a continuation
        if (!response.Text.startsWith(tag + ' '))
            continue; // another tag: not ours to answer
        FLastReply = response.Text;
        return TaggedStatus(response.Text, tag.size());
    }
}

TNetError TIMAPClient::ReadCapabilities() {
    FCapabilities.clear();
    return Command("CAPABILITY", [this](TResponse& aResponse) {
        if (!aResponse.Text.toUpper().startsWith("* CAPABILITY "))
            return;
        for (const QByteArray& word : aResponse.Text.mid(13).split(' '))
            if (!word.isEmpty() && FCapabilities.size() < 500)
                FCapabilities.append(word.toUpper());
    });
}

TNetError TIMAPClient::Connect(const TProtocolAccount& aAccount) {
    FLastError.clear();
    FLastReply.clear();
    FCapabilities.clear();
    if (const TNetError error = ConnectAccount(FLine, aAccount); error != TNetError::None)
        return Fail(error, QStringLiteral("cannot connect to %1:%2").arg(aAccount.Host).arg(aAccount.Port));
    TResponse greeting;
    if (const TNetError error = ReadResponse(greeting); error != TNetError::None)
        return Fail(error, QStringLiteral("no greeting"));
    FLastReply = greeting.Text;
    const bool preauthenticated = greeting.Text.toUpper().startsWith("* PREAUTH");
    if (!preauthenticated && !greeting.Text.toUpper().startsWith("* OK")) {
        FLine.Disconnect();
        return Fail(TNetError::ServerRefused, QStringLiteral("greeting"));
    }
    if (const TNetError error = ReadCapabilities(); error != TNetError::None)
        return Fail(error, QStringLiteral("capabilities"));

    const bool offered = FCapabilities.contains("STARTTLS");
    if (!preauthenticated &&
        (aAccount.TLS == TTLSUse::Required || (aAccount.TLS == TTLSUse::WhenOffered && offered))) {
        TNetError error = Command("STARTTLS", {});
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
    if (preauthenticated)
        return TNetError::None;
    if (const TNetError error = Login(aAccount); error != TNetError::None) {
        FLine.Disconnect();
        return error;
    }
    return TNetError::None;
}

TNetError TIMAPClient::Login(const TProtocolAccount& aAccount) {
    const bool encrypted = FLine.Socket().Encrypted();
    switch (aAccount.Auth) {
    case TAuthMethod::CRAMMD5:
        return Authenticate("CRAM-MD5", aAccount);
    case TAuthMethod::Plain:
    case TAuthMethod::Login:
        if (!aAccount.MaySendPassword(encrypted))
            return Fail(TNetError::TLSUnavailable,
                        UnencryptedPasswordRefusal(FCapabilities.contains("STARTTLS")));
        return Authenticate(aAccount.Auth == TAuthMethod::Plain ? QByteArray("PLAIN") : QByteArray("LOGIN"),
                            aAccount);
    case TAuthMethod::Default:
    case TAuthMethod::APOP:
    case TAuthMethod::None:
        break;
    }
    if (!aAccount.MaySendPassword(encrypted))
        return Fail(TNetError::TLSUnavailable,
                    UnencryptedPasswordRefusal(FCapabilities.contains("STARTTLS")));
    if (FCapabilities.contains("LOGINDISABLED"))
        return Fail(TNetError::LoginFailed, QStringLiteral("the server does not allow LOGIN here"));
    const TNetError error =
        Command("LOGIN " + Quote(aAccount.User.toUtf8()) + ' ' + Quote(aAccount.Password.toUtf8()), {});
    if (error == TNetError::None)
        return ReadCapabilities(); // they may change once logged in
    return Fail(error == TNetError::ServerRefused ? TNetError::LoginFailed : error,
                QStringLiteral("login refused"));
}

TNetError TIMAPClient::Authenticate(const QByteArray& aMechanism, const TProtocolAccount& aAccount) {
    const QByteArray user = aAccount.User.toUtf8();
    const QByteArray password = aAccount.Password.toUtf8();
    const QByteArray tag = NextTag();
    TNetError error = FLine.SendLine(tag + " AUTHENTICATE " + aMechanism);
    TResponse response;
    for (int step = 0; error == TNetError::None; ++step) {
        if (error = ReadResponse(response); error != TNetError::None)
            break;
        if (response.Text.startsWith("* "))
            continue;
        if (response.Text.startsWith(tag + ' ')) {
            FLastReply = response.Text;
            error = response.Text.mid(tag.size() + 1, 3).toUpper() == "OK " ? TNetError::None
                                                                            : TNetError::LoginFailed;
            break;
        }
        if (!response.Text.startsWith('+')) {
            error = TNetError::ProtocolError;
            break;
        }
        const QByteArray challenge = QByteArray::fromBase64(response.Text.mid(2));
        QByteArray answer;
        bool cancel = false;
        if (aMechanism == "PLAIN" && step == 0)
            answer = sasl::PlainResponse(user, password);
        else if (aMechanism == "LOGIN" && step < 2)
            answer = step == 0 ? user : password;
        else if (aMechanism == "CRAM-MD5" && step == 0)
            answer = sasl::CRAMMD5Response(user, password, challenge);
        else
            cancel = true;
        error = FLine.SendLine(cancel ? QByteArray("*") : answer.toBase64());
    }
    if (error == TNetError::None)
        return ReadCapabilities();
    return Fail(error, QStringLiteral("login refused"));
}

TNetError TIMAPClient::ListFolders(QList<TIMAPFolder>& aFolders) {
    FLine.StartOperation();
    aFolders.clear();
    const TNetError error = Command("LIST \"\" \"*\"", [&](TResponse& aResponse) {
        if (!aResponse.Text.toUpper().startsWith("* LIST ") || aFolders.size() >= FMaxListing)
            return;
        QList<TItem> items;
        TItemParser parser(aResponse.Text, aResponse.Literals, aResponse.Dropped, 7);
        if (!parser.Parse(items) || items.size() < 3 || items.at(0).Kind != TItem::TKind::List)
            return;
        TIMAPFolder folder;
        for (const TItem& attribute : items.at(0).Items)
            folder.Attributes.append(attribute.Bytes);
        folder.Delimiter = items.at(1).Bytes;
        folder.Name = items.at(2).Bytes;
        aFolders.append(folder);
    });
    return error == TNetError::None ? error : Fail(error, QStringLiteral("LIST"));
}

TNetError TIMAPClient::CheckName(const QByteArray& aName, const QString& aWhat) {
    if (aName.isEmpty() || aName.contains('\r') || aName.contains('\n') || aName.contains('\0'))
        return Fail(TNetError::ProtocolError, aWhat + QStringLiteral(": not a mailbox name"));
    return TNetError::None;
}

TNetError TIMAPClient::OpenMailbox(const QByteArray& aVerb, const QByteArray& aName, TIMAPMailbox& aMailbox) {
    aMailbox = {};
    if (const TNetError error = CheckName(aName, QString::fromLatin1(aVerb)); error != TNetError::None)
        return error;
    FLine.StartOperation();
    FExists = 0;
    const TNetError error = Command(aVerb + ' ' + Quote(aName), [&](TResponse& aResponse) {
        const QByteArray upper = aResponse.Text.toUpper();
        const QList<QByteArray> words = upper.split(' ');
        if (words.size() >= 3 && words.at(2) == "EXISTS")
            aMailbox.Exists = words.at(1).toLongLong();
        else if (words.size() >= 3 && words.at(2) == "RECENT")
            aMailbox.Recent = words.at(1).toLongLong();
        else if (upper.startsWith("* OK [UIDVALIDITY "))
            aMailbox.UIDValidity = ResponseCodeNumber(upper, "UIDVALIDITY");
        else if (upper.startsWith("* OK [UIDNEXT "))
            aMailbox.UIDNext = ResponseCodeNumber(upper, "UIDNEXT");
        else if (upper.startsWith("* FLAGS ") || upper.startsWith("* OK [PERMANENTFLAGS ")) {
            const bool permanent = upper.startsWith("* OK");
            const qsizetype open = aResponse.Text.indexOf('(');
            const qsizetype close = aResponse.Text.indexOf(')', open);
            if (open < 0 || close < 0)
                return;
            QList<QByteArray>& flags = permanent ? aMailbox.PermanentFlags : aMailbox.Flags;
            for (const QByteArray& flag : aResponse.Text.mid(open + 1, close - open - 1).split(' '))
                if (!flag.isEmpty() && flags.size() < MaxLiteralsPerResponse)
                    flags.append(flag);
        }
    });
    if (error != TNetError::None)
        return Fail(error, QString::fromLatin1(aVerb));
    aMailbox.ReadOnly = FLastReply.toUpper().contains("[READ-ONLY]");
    return error;
}

TNetError TIMAPClient::Examine(const QByteArray& aName, TIMAPMailbox& aMailbox) {
    return OpenMailbox("EXAMINE", aName, aMailbox);
}

TNetError TIMAPClient::Select(const QByteArray& aName, TIMAPMailbox& aMailbox) {
    return OpenMailbox("SELECT", aName, aMailbox);
}

TNetError TIMAPClient::UIDSearch(const QByteArray& aCriteria, QList<uint32_t>& aUIDs) {
    aUIDs.clear();
    const int64_t messages = std::min(FExists, MaxMailboxMessages);
    const qsizetype max = static_cast<qsizetype>(std::max<int64_t>(FMaxListing, messages));
    TNetError error = TNetError::None;
    if (messages <= SearchPiece) {
        error = SearchPart(aCriteria, max, aUIDs);
    } else {
        // The last piece reaches to "*": messages that arrived meanwhile are found too.
        for (int64_t first = 1; error == TNetError::None && first <= messages && aUIDs.size() < max;
             first += SearchPiece) {
            const QByteArray last = first + SearchPiece > messages
                                        ? QByteArray("*")
                                        : QByteArray::number(first + SearchPiece - 1);
            error = SearchPart(QByteArray::number(first) + ':' + last + ' ' + aCriteria, max, aUIDs);
        }
    }
    std::sort(aUIDs.begin(), aUIDs.end());
    // A message expunged by another client between pieces moves the later ones down a number.
    aUIDs.erase(std::unique(aUIDs.begin(), aUIDs.end()), aUIDs.end());
    if (error != TNetError::None)
        aUIDs.clear();
    return error == TNetError::None ? error : Fail(error, QStringLiteral("UID SEARCH"));
}

TNetError TIMAPClient::SearchCount(const QByteArray& aCriteria, int64_t& aCount) {
    aCount = 0;
    if (!FCapabilities.contains("ESEARCH")) {
        QList<uint32_t> uids;
        const TNetError error = UIDSearch(aCriteria, uids);
        aCount = uids.size();
        return error;
    }
    FLine.StartOperation();
    const TNetError error = Command("UID SEARCH RETURN (COUNT) " + aCriteria, [&](TResponse& aResponse) {
        // "* ESEARCH (TAG "A0007") UID COUNT 5".
        const QList<QByteArray> words = aResponse.Text.split(' ');
        if (words.size() < 4 || words.at(1).toUpper() != "ESEARCH" || words.at(3) != '"' + FTag + "\")")
            return;
        for (qsizetype i = 4; i + 1 < words.size(); ++i)
            if (words.at(i).toUpper() == "COUNT")
                aCount = std::max<int64_t>(0, words.at(i + 1).toLongLong());
    });
    return error == TNetError::None ? error : Fail(error, QStringLiteral("UID SEARCH"));
}

TNetError TIMAPClient::SearchPart(const QByteArray& aCriteria, qsizetype aMax, QList<uint32_t>& aUIDs) {
    FLine.StartOperation();
    if (FCapabilities.contains("ESEARCH")) {
        return Command("UID SEARCH RETURN (ALL) " + aCriteria, [&](TResponse& aResponse) {
            // "* ESEARCH (TAG "A0007") UID ALL 4:9,12"; no ALL when nothing matched.
            const QList<QByteArray> words = aResponse.Text.split(' ');
            if (words.size() < 4 || words.at(1).toUpper() != "ESEARCH" || words.at(3) != '"' + FTag + "\")")
                return;
            for (qsizetype i = 4; i + 1 < words.size(); ++i)
                if (words.at(i).toUpper() == "ALL")
                    aUIDs.append(ExpandUIDSet(words.at(i + 1), static_cast<int>(aMax - aUIDs.size())));
        });
    }
    return Command("UID SEARCH " + aCriteria, [&](TResponse& aResponse) {
        if (!aResponse.Text.toUpper().startsWith("* SEARCH"))
            return;
        for (const QByteArray& word : aResponse.Text.mid(8).split(' ')) {
            bool ok = false;
            const uint32_t uid = word.toUInt(&ok);
            if (ok && aUIDs.size() < aMax)
                aUIDs.append(uid);
        }
    });
}

void TIMAPClient::NoteExists(const QByteArray& aText) {
    if (aText.right(7).compare(" EXISTS", Qt::CaseInsensitive) != 0)
        return;
    const QList<QByteArray> words = aText.split(' ');
    bool ok = false;
    const int64_t count = words.size() == 3 ? words.at(1).toLongLong(&ok) : 0;
    if (ok && count >= 0)
        FExists = count;
}

TNetError TIMAPClient::UIDFetch(const QByteArray& aSet, bool aContent, const TMessageSink& aSink) {
    return Fetch({aSet}, aContent ? "(UID RFC822.SIZE FLAGS BODY.PEEK[])" : "(UID RFC822.SIZE FLAGS)", aSink);
}

TNetError TIMAPClient::UIDFetchFlags(const QByteArray& aSet, const TMessageSink& aSink) {
    return UIDFetchEach({aSet}, TFetchItems::Flags, aSink);
}

TNetError TIMAPClient::UIDFetchHeaders(const QByteArray& aSet, const TMessageSink& aSink) {
    return UIDFetchEach({aSet}, TFetchItems::Headers, aSink);
}

TNetError TIMAPClient::UIDFetchEach(const QList<QByteArray>& aSets, TFetchItems aItems,
                                    const TMessageSink& aSink) {
    switch (aItems) {
    case TFetchItems::Flags:
        return Fetch(aSets, "(UID FLAGS)", aSink);
    case TFetchItems::Headers:
        return Fetch(aSets, "(UID RFC822.SIZE FLAGS INTERNALDATE BODY.PEEK[HEADER])", aSink);
    case TFetchItems::Whole:
        break;
    }
    return Fetch(aSets, "(UID RFC822.SIZE FLAGS BODY.PEEK[])", aSink);
}

bool TIMAPClient::ReadFetched(const TResponse& aResponse, TIMAPMessage& aMessage) {
    // "* 12 FETCH (...)": the number and the word are read where they stand, the list parsed.
    const QByteArray& text = aResponse.Text;
    const qsizetype blank = text.indexOf(' ', 2);
    if (blank < 0 || text.size() < blank + 8 ||
        QByteArrayView(text).sliced(blank + 1, 6).compare("FETCH ", Qt::CaseInsensitive) != 0)
        return false;
    QList<TItem> parts;
    TItemParser parser(text, aResponse.Literals, aResponse.Dropped, blank + 7);
    if (!parser.Parse(parts) || parts.isEmpty() || parts.at(0).Kind != TItem::TKind::List)
        return false;
    aMessage = {};
    aMessage.Sequence = QByteArrayView(text).sliced(2, blank - 2).toLongLong();
    const QList<TItem>& pairs = parts.at(0).Items;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        const QByteArray& name = pairs.at(i).Bytes;
        const TItem& value = pairs.at(i + 1);
        if (name.compare("UID", Qt::CaseInsensitive) == 0)
            aMessage.UID = value.Bytes.toUInt();
        else if (name.compare("RFC822.SIZE", Qt::CaseInsensitive) == 0)
            aMessage.Size = value.Bytes.toLongLong();
        else if (name.compare("INTERNALDATE", Qt::CaseInsensitive) == 0)
            aMessage.InternalDate = value.Bytes;
        else if (name.compare("FLAGS", Qt::CaseInsensitive) == 0)
            for (const TItem& flag : value.Items)
                aMessage.Flags.append(flag.Bytes);
        else if (name.compare("BODY[]", Qt::CaseInsensitive) == 0 ||
                 name.compare("BODY[HEADER]", Qt::CaseInsensitive) == 0) {
            aMessage.Content = value.Bytes;
            aMessage.TooLarge = value.Dropped;
        }
    }
    return aMessage.UID != 0;
}

TNetError TIMAPClient::Fetch(const QList<QByteArray>& aSets, const QByteArray& aItems,
                             const TMessageSink& aSink) {
    // The tags of the commands sent and not yet answered.
    QList<QByteArray> waiting;
    qsizetype next = 0;
    bool taking = true;
    TNetError result = TNetError::None;
    TResponse response;
    TIMAPMessage message;
    for (;;) {
        while (taking && result == TNetError::None && next < aSets.size() && waiting.size() < FetchesAhead) {
            FLine.StartOperation();
            const QByteArray tag = NextTag();
            if (const TNetError error = FLine.SendLine(tag + " UID FETCH " + aSets.at(next++) + ' ' + aItems);
                error != TNetError::None)
                return Fail(error, QStringLiteral("UID FETCH"));
            waiting.append(tag);
        }
        if (waiting.isEmpty())
            break;
        if (const TNetError error = ReadResponse(response); error != TNetError::None)
            return Fail(error, QStringLiteral("UID FETCH"));
        if (response.Text.startsWith("* ")) {
            NoteExists(response.Text);
            if (taking && ReadFetched(response, message))
                taking = aSink(message);
            continue;
        }
        if (response.Text.startsWith("+"))
            return Fail(TNetError::ProtocolError, QStringLiteral("UID FETCH"));
        const qsizetype i = waiting.indexOf(response.Text.left(response.Text.indexOf(' ')));
        if (i < 0)
            continue; // another tag: not ours to answer
        waiting.removeAt(i);
        // The first refusal stays the reply told; later answers only drain what was sent.
        if (result == TNetError::None) {
            FLastReply = response.Text;
            result = TaggedStatus(response.Text, response.Text.indexOf(' '));
        }
    }
    return result == TNetError::None ? result : Fail(result, QStringLiteral("UID FETCH"));
}

TNetError TIMAPClient::MailboxCommand(const QByteArray& aVerb, const QByteArray& aName,
                                      const QByteArray& aNewName) {
    const QString what = QString::fromLatin1(aVerb);
    if (const TNetError error = CheckName(aName, what); error != TNetError::None)
        return error;
    if (aVerb == "RENAME")
        if (const TNetError error = CheckName(aNewName, what); error != TNetError::None)
            return error;
    FLine.StartOperation();
    const QByteArray command =
        aVerb + ' ' + Quote(aName) + (aVerb == "RENAME" ? ' ' + Quote(aNewName) : QByteArray());
    const TNetError error = Command(command, {});
    return error == TNetError::None ? error : Fail(error, what);
}

TNetError TIMAPClient::CreateMailbox(const QByteArray& aName) {
    return MailboxCommand("CREATE", aName);
}

TNetError TIMAPClient::DeleteMailbox(const QByteArray& aName) {
    return MailboxCommand("DELETE", aName);
}

TNetError TIMAPClient::RenameMailbox(const QByteArray& aName, const QByteArray& aNewName) {
    return MailboxCommand("RENAME", aName, aNewName);
}

TNetError TIMAPClient::Append(const QByteArray& aName, const QList<QByteArray>& aFlags,
                              const QByteArray& aMessage) {
    if (const TNetError error = CheckName(aName, QStringLiteral("APPEND")); error != TNetError::None)
        return error;
    if (!std::all_of(aFlags.begin(), aFlags.end(), PlainFlag))
        return Fail(TNetError::ProtocolError, QStringLiteral("APPEND: not a flag list"));
    FLine.StartOperation();
    const QByteArray tag = NextTag();
    const QByteArray flags = aFlags.isEmpty() ? QByteArray() : " (" + aFlags.join(' ') + ')';
    TNetError error = FLine.SendLine(tag + " APPEND " + Quote(aName) + flags + " {" +
                                     QByteArray::number(aMessage.size()) + '}');
    TResponse response;
    bool sent = false;
    while (error == TNetError::None) {
        if (error = ReadResponse(response); error != TNetError::None)
            break;
        if (response.Text.startsWith("* "))
            continue;
        if (response.Text.startsWith('+') && !sent) {
            // The server waits for the message: its bytes, then the end of the command line.
            error = FLine.SendRaw(aMessage + "\r\n");
            sent = true;
            continue;
        }
        if (!response.Text.startsWith(tag + ' ')) {
            error = TNetError::ProtocolError;
            break;
        }
        FLastReply = response.Text;
        const QByteArray status = response.Text.mid(tag.size() + 1, 3).toUpper();
        if (status != "OK ")
            error = status == "NO " || status == "BAD" ? TNetError::ServerRefused : TNetError::ProtocolError;
        break;
    }
    if (error == TNetError::None && !sent)
        error = TNetError::ProtocolError;
    return error == TNetError::None ? error : Fail(error, QStringLiteral("APPEND"));
}

QByteArray TIMAPClient::UIDSet(const QList<uint32_t>& aUIDs) {
    QByteArray set;
    for (const uint32_t uid : aUIDs) {
        if (!set.isEmpty())
            set += ',';
        set += QByteArray::number(uid);
    }
    return set;
}

TNetError TIMAPClient::UIDStore(const QByteArray& aSet, bool aAdd, const QList<QByteArray>& aFlags) {
    if (!PlainSet(aSet) || aFlags.isEmpty() || !std::all_of(aFlags.begin(), aFlags.end(), PlainFlag))
        return Fail(TNetError::ProtocolError, QStringLiteral("UID STORE: not a UID set or flag list"));
    FLine.StartOperation();
    // The answers' FETCH lines carry nothing the caller needs: SILENT spares them.
    const QByteArray command =
        "UID STORE " + aSet + (aAdd ? " +FLAGS.SILENT (" : " -FLAGS.SILENT (") + aFlags.join(' ') + ')';
    const TNetError error = Command(command, {});
    return error == TNetError::None ? error : Fail(error, QStringLiteral("UID STORE"));
}

TNetError TIMAPClient::UIDCopy(const QByteArray& aSet, const QByteArray& aMailbox,
                               QList<uint32_t>& aNewUIDs) {
    return Transfer("COPY", aSet, aMailbox, aNewUIDs);
}

TNetError TIMAPClient::UIDMove(const QByteArray& aSet, const QByteArray& aMailbox,
                               QList<uint32_t>& aNewUIDs) {
    if (FCapabilities.contains("MOVE"))
        return Transfer("MOVE", aSet, aMailbox, aNewUIDs);
    TNetError error = Transfer("COPY", aSet, aMailbox, aNewUIDs);
    if (error == TNetError::None)
        error = UIDStore(aSet, true, {"\\Deleted"});
    if (error == TNetError::None)
        error = Expunge(aSet);
    return error;
}

TNetError TIMAPClient::Transfer(const QByteArray& aVerb, const QByteArray& aSet, const QByteArray& aMailbox,
                                QList<uint32_t>& aNewUIDs) {
    aNewUIDs.clear();
    const QString what = QStringLiteral("UID ") + QString::fromLatin1(aVerb);
    if (!PlainSet(aSet))
        return Fail(TNetError::ProtocolError, what + QStringLiteral(": not a UID set"));
    if (const TNetError error = CheckName(aMailbox, what); error != TNetError::None)
        return error;
    FLine.StartOperation();
    // MOVE tells the new UIDs in an untagged OK, COPY in its tagged one.
    QByteArray code;
    const TNetError error =
        Command("UID " + aVerb + ' ' + aSet + ' ' + Quote(aMailbox), [&](TResponse& aResponse) {
            if (aResponse.Text.toUpper().contains("[COPYUID "))
                code = aResponse.Text;
        });
    if (error != TNetError::None)
        return Fail(error, what);
    if (code.isEmpty())
        code = FLastReply;
    const qsizetype start = code.toUpper().indexOf("[COPYUID ");
    const qsizetype end = start < 0 ? -1 : code.indexOf(']', start);
    if (end > start) {
        const QList<QByteArray> words = code.mid(start + 9, end - start - 9).split(' ');
        const QList<uint32_t> sources =
            words.size() == 3 ? ExpandUIDSet(words.at(1), FMaxListing) : QList<uint32_t> {};
        const QList<uint32_t> targets =
            words.size() == 3 ? ExpandUIDSet(words.at(2), FMaxListing) : QList<uint32_t> {};
        // The server's pairs in the order of aSet, which may list the UIDs differently.
        const QList<uint32_t> asked = ExpandUIDSet(aSet, FMaxListing);
        if (!sources.isEmpty() && sources.size() == targets.size())
            for (const uint32_t uid : asked)
                if (const qsizetype i = sources.indexOf(uid); i >= 0)
                    aNewUIDs.append(targets.at(i));
        if (aNewUIDs.size() != asked.size())
            aNewUIDs.clear();
    }
    return error;
}

QList<uint32_t> TIMAPClient::ExpandUIDSet(const QByteArray& aSet, int aMax) {
    QList<uint32_t> uids;
    for (const QByteArray& part : aSet.split(',')) {
        const QList<QByteArray> ends = part.split(':');
        bool okFirst = false;
        bool okLast = ends.size() == 1;
        const uint32_t first = ends.at(0).toUInt(&okFirst);
        uint32_t last = first;
        if (ends.size() == 2)
            last = ends.at(1).toUInt(&okLast);
        if (!okFirst || !okLast || ends.size() > 2 || first == 0 || last == 0)
            return {};
        const uint32_t low = std::min(first, last);
        const uint32_t high = std::max(first, last);
        for (uint64_t uid = low; uid <= high; ++uid) {
            if (uids.size() >= aMax)
                return uids;
            uids.append(static_cast<uint32_t>(uid));
        }
    }
    return uids;
}

TNetError TIMAPClient::Expunge(const QByteArray& aSet) {
    if (!aSet.isEmpty() && !PlainSet(aSet))
        return Fail(TNetError::ProtocolError, QStringLiteral("EXPUNGE: not a UID set"));
    FLine.StartOperation();
    const bool some = !aSet.isEmpty() && FCapabilities.contains("UIDPLUS");
    const TNetError error = Command(some ? "UID EXPUNGE " + aSet : QByteArray("EXPUNGE"), {});
    return error == TNetError::None ? error : Fail(error, QStringLiteral("EXPUNGE"));
}

TNetError TIMAPClient::Logout() {
    FLine.StartOperation();
    const TNetError error = Command("LOGOUT", {});
    FLine.Disconnect();
    return error == TNetError::None ? error : Fail(error, QStringLiteral("LOGOUT"));
}

} // namespace plat
