/*
 * Writes DNS queries as bytes and reads answers back into records. A query is a fixed header plus
 * one question, appended field by field. An answer is walked once from front to back by a single
 * reader, in the order header, questions, answer records, authority records. The record functions
 * share that reader by reference: it holds the position and the first error, so a fault at any
 * depth stops the loops above it and ends up in the answer's Error. Numbers are put together byte
 * by byte, high byte first, so the host's byte order plays no part.
 */
#include "platform/net/DNSMessage.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <QStringDecoder>
#include <QUrl>

namespace plat {

namespace {

constexpr int HeaderSize = 12;
constexpr int MaxLabelLength = 63;
constexpr uint16_t FlagAnswer = 0x8000;
constexpr uint16_t FlagAuthoritative = 0x0400;
constexpr uint16_t FlagTruncated = 0x0200;
constexpr uint16_t FlagRecursionDesired = 0x0100;

// Reads the message with every access checked against its end; the first failure sticks, later
// reads answer zero, so a decoder can read a whole record and look once.
class TReader {
public:
    explicit TReader(const QByteArray& aMessage) : FMessage(aMessage) {}

    [[nodiscard]] bool Failed() const { return !FError.isEmpty(); }
    [[nodiscard]] const QString& Error() const { return FError; }
    [[nodiscard]] int Position() const { return FPos; }
    // Keeps the earliest message: reads after a fault fail as well, and their messages would hide
    // the cause.
    void Fail(const QString& aError) {
        if (FError.isEmpty())
            FError = aError;
    }

    // Subtracting the position from the size, rather than adding the count to the position, leaves
    // no sum that could overflow. A negative count fails, and so does every call after the first
    // failure, whatever the count.
    [[nodiscard]] bool Has(int aCount) {
        if (!Failed() && aCount >= 0 && FMessage.size() - FPos >= aCount)
            return true;
        Fail(QStringLiteral("The answer is truncated at byte %1.").arg(FPos));
        return false;
    }
    [[nodiscard]] uint8_t Byte(int aAt) const { return static_cast<uint8_t>(FMessage.at(aAt)); }
    [[nodiscard]] uint16_t U16() {
        if (!Has(2))
            return 0;
        // Bytes 0x01 0x02 give 0x0102, which is 258.
        const auto value = static_cast<uint16_t>(Byte(FPos) << 8 | Byte(FPos + 1));
        FPos += 2;
        return value;
    }
    [[nodiscard]] uint32_t U32() {
        // The high half needs a statement of its own: C++ does not fix which operand of | is
        // evaluated first, and both calls move the position.
        const uint32_t high = U16();
        return high << 16 | U16();
    }
    [[nodiscard]] QByteArray Bytes(int aCount) {
        if (!Has(aCount))
            return {};
        const QByteArray bytes = FMessage.mid(FPos, aCount);
        FPos += aCount;
        return bytes;
    }
    // A character-string: a length byte and that many bytes, read as UTF-8 with control
    // characters and the backslash written as \DDD. Bytes that are not UTF-8 are written as \DDD
    // as well rather than lost to replacement characters.
    [[nodiscard]] QString CharacterString() {
        if (!Has(1))
            return {};
        // The length byte is consumed here, so a string of length 0 still moves the position by
        // one and gives an empty text.
        const int length = Byte(FPos++);
        const QByteArray bytes = Bytes(length);
        // Stateless makes a multi-byte sequence cut off at the end of the string count as an error
        // instead of being held back for a next call.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder converts only when its result is turned into a QString, so the type is
        // spelled out here; hasError below has nothing to report before that.
        QString decoded = utf8(bytes);
        const bool notUtf8 = utf8.hasError();
        if (notUtf8)
            decoded = QString::fromLatin1(bytes);
        // Latin-1 maps each byte to the character of the same number, so in the fallback c is the
        // raw byte: 0xE9 becomes \233. A tab becomes \009 in either case. The backslash is escaped
        // so that a literal one cannot be mistaken for the start of an escape.
        QString text;
        for (const QChar c : decoded)
            text += c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'\\' || (notUtf8 && c.unicode() > 0x7F)
                        ? QStringLiteral("\\%1").arg(c.unicode(), 3, 10, QChar(u'0'))
                        : QString(c);
        return text;
    }

    // A possibly compressed name. A pointer must lead before the place where the name (or the
    // previous pointer's target) began, so every jump goes strictly backwards and the walk ends;
    // the header holds no names to point to.
    [[nodiscard]] QString Name() {
        QStringList labels;
        // pos walks through the labels and may jump, while FPos moves once, to the byte after the
        // name as it stands in the record. The bounds are checked here against pos because Has
        // measures from FPos.
        int pos = FPos;
        int limit = FPos;
        // The length octet of the closing root label counts towards the limit too.
        int total = 1;
        bool jumped = false;
        for (;;) {
            if (pos >= FMessage.size()) {
                Fail(QStringLiteral("A name runs past the end of the answer."));
                return {};
            }
            const uint8_t length = Byte(pos);
            if ((length & 0xC0) == 0xC0) {
                if (pos + 1 >= FMessage.size()) {
                    Fail(QStringLiteral("A name pointer is cut off."));
                    return {};
                }
                // The two top bits mark a pointer and the other 14 are an offset from the start of
                // the message: 0xC0 0x0C leads to byte 12, the first byte after the header.
                const int target = (length & 0x3F) << 8 | Byte(pos + 1);
                if (target >= limit) {
                    Fail(QStringLiteral("A name pointer at byte %1 does not lead backwards.").arg(pos));
                    return {};
                }
                if (target < HeaderSize) {
                    Fail(QStringLiteral("A name pointer at byte %1 leads into the header.").arg(pos));
                    return {};
                }
                // The name's own bytes end with the first pointer. Take a name at byte 40 with the
                // label "www" and then a pointer at 44 to byte 12: reading goes on at 46, however
                // long the walk from byte 12 is.
                if (!jumped)
                    FPos = pos + 2;
                jumped = true;
                // The limit falls with every jump. A pointer found at or after the target must
                // lead before the target, so a pointer to itself, or two that name each other,
                // fail the check above.
                limit = target;
                pos = target;
                continue;
            }
            // The patterns 01 and 10 in the top bits are neither a plain label nor a pointer. Past
            // this check the length is at most 63.
            if ((length & 0xC0) != 0) {
                Fail(QStringLiteral("A name holds an unknown label type at byte %1.").arg(pos));
                return {};
            }
            // The root label ends the name. After a jump FPos is already right and must stay.
            if (length == 0) {
                if (!jumped)
                    FPos = pos + 1;
                break;
            }
            total += length + 1;
            // The second test matters because mid would quietly return a shorter label at the end
            // of the message.
            if (total > TDNSMessage::MaxNameLength || pos + 1 + length > FMessage.size()) {
                Fail(QStringLiteral("A name is too long or runs past the end of the answer."));
                return {};
            }
            labels << LabelText(FMessage.mid(pos + 1, length));
            pos += 1 + length;
        }
        // Without labels the name is the root itself, shown as a single dot so that it differs
        // from the empty string of a failed read.
        return labels.isEmpty() ? QStringLiteral(".") : labels.join(u'.');
    }

private:
    // Bytes that would read ambiguously or not at all are written as \DDD.
    [[nodiscard]] static QString LabelText(const QByteArray& aBytes) {
        // A dot inside a label becomes \046, so it cannot pass for the separator that Name puts
        // between labels; a space becomes \032.
        QString text;
        for (const char c : aBytes) {
            const auto byte = static_cast<uint8_t>(c);
            if (byte > 0x20 && byte < 0x7F && byte != '.' && byte != '\\')
                text += QLatin1Char(static_cast<char>(byte));
            else
                text += QStringLiteral("\\%1").arg(byte, 3, 10, QChar(u'0'));
        }
        return text;
    }

    // A reference, so the message must outlive the reader.
    const QByteArray& FMessage;
    int FPos = 0;
    QString FError;
};

// aBytes must hold the full 4 or 16 bytes of its family, because inet_ntop is given no length.
// DecodeData compares the stated length before it calls.
[[nodiscard]] QString AddressText(const QByteArray& aBytes, int aFamily) {
    char text[INET6_ADDRSTRLEN] = {};
    if (inet_ntop(aFamily, aBytes.constData(), text, sizeof(text)) == nullptr)
        return {};
    return QString::fromLatin1(text);
}

// Expects aLength bytes to be present, which DecodeRecords checks first. The reads of each case
// stand in wire order, as each one moves the shared position.
void DecodeData(TReader& aReader, TDNSRecord& aRecord, int aLength) {
    const int end = aReader.Position() + aLength;
    switch (aRecord.Type) {
    case DNSType::A:
    case DNSType::AAAA: {
        const int size = aRecord.Type == DNSType::A ? 4 : 16;
        if (aLength != size) {
            aReader.Fail(QStringLiteral("An address record holds %1 bytes.").arg(aLength));
            return;
        }
        aRecord.Address = AddressText(aReader.Bytes(size), aRecord.Type == DNSType::A ? AF_INET : AF_INET6);
        break;
    }
    case DNSType::NS:
    case DNSType::CNAME:
    case DNSType::PTR:
        aRecord.Host = aReader.Name();
        break;
    case DNSType::MX:
        aRecord.Preference = aReader.U16();
        aRecord.Host = aReader.Name();
        break;
    case DNSType::SOA:
        aRecord.Host = aReader.Name();
        aRecord.Mailbox = aReader.Name();
        aRecord.Serial = aReader.U32();
        aRecord.Refresh = aReader.U32();
        aRecord.Retry = aReader.U32();
        aRecord.Expire = aReader.U32();
        aRecord.Minimum = aReader.U32();
        break;
    case DNSType::MINFO:
        aRecord.Host = aReader.Name();
        aRecord.Mailbox = aReader.Name();
        break;
    case DNSType::HINFO:
        aRecord.Texts << aReader.CharacterString();
        aRecord.Texts << aReader.CharacterString();
        break;
    case DNSType::TXT:
        // The test for failure ends the loop: a failed read no longer moves the position, which
        // could then stay below end for good. A string that runs beyond end is caught by the check
        // after the switch.
        while (!aReader.Failed() && aReader.Position() < end)
            aRecord.Texts << aReader.CharacterString();
        break;
    case DNSType::SRV:
        aRecord.Preference = aReader.U16();
        aRecord.Weight = aReader.U16();
        aRecord.Port = aReader.U16();
        aRecord.Host = aReader.Name();
        break;
    default:
        // Taking the data whole puts the position at the start of the next record even for an
        // unknown type.
        aRecord.Data = aReader.Bytes(aLength);
        break;
    }
    // Catches data that stops short as well as data that overruns. An MX record stating 20 bytes
    // whose name ends after 18 is refused, since the next record would otherwise be read from the
    // wrong place.
    if (!aReader.Failed() && aReader.Position() != end)
        aReader.Fail(QStringLiteral("The data of a record of type %1 does not fill its stated length.")
                         .arg(aRecord.Type));
}

void DecodeRecords(TReader& aReader, uint16_t aCount, std::vector<TDNSRecord>& aRecords) {
    // The count comes from the message and may be far larger than what follows; the first failed
    // read ends the loop, so a count of 65535 in a short message costs little.
    for (uint16_t i = 0; i < aCount && !aReader.Failed(); ++i) {
        TDNSRecord record;
        record.Name = aReader.Name();
        record.Type = aReader.U16();
        record.Class = aReader.U16();
        // A time to live with the top bit set is read as zero, as if it were signed.
        record.TTL = aReader.U32();
        if ((record.TTL & 0x80000000U) != 0)
            record.TTL = 0;
        const uint16_t length = aReader.U16();
        // The data must be there in full before a case reads it, because the cases check their end
        // only afterwards.
        if (!aReader.Has(length))
            return;
        DecodeData(aReader, record, length);
        if (!aReader.Failed())
            aRecords.push_back(std::move(record));
    }
}

void PutU16(QByteArray& aMessage, uint16_t aValue) {
    aMessage.append(static_cast<char>(aValue >> 8));
    aMessage.append(static_cast<char>(aValue & 0xFF));
}

} // namespace

QByteArray TDNSMessage::BuildQuery(uint16_t aID, const QString& aName, uint16_t aType,
                                   bool aRecursionDesired) {
    QString name = aName.trimmed();
    // One closing dot is dropped, as it would leave an empty last label, which is refused below.
    // The root name "." becomes empty and so gives no query.
    if (name.endsWith(u'.'))
        name.chop(1);
    const QByteArray ace = QUrl::toAce(name);
    // On the wire each dot becomes a length octet, and one more goes before the first label and
    // one after the last. "example.com" has 11 characters and takes 13 bytes, so 253 characters
    // are the most that fit.
    if (ace.isEmpty() || ace.size() + 2 > MaxNameLength)
        return {};
    QByteArray message;
    PutU16(message, aID);
    PutU16(message, aRecursionDesired ? FlagRecursionDesired : 0);
    // The four counts: one question, then no answer, authority or additional records.
    PutU16(message, 1);
    PutU16(message, 0);
    PutU16(message, 0);
    PutU16(message, 0);
    for (const QByteArray& label : ace.split('.')) {
        // Two dots in a row give an empty label, whose zero length would end the name early. A
        // length above 63 would set the bits that mark a pointer.
        if (label.isEmpty() || label.size() > MaxLabelLength)
            return {};
        message.append(static_cast<char>(label.size()));
        message.append(label);
    }
    message.append('\0');
    PutU16(message, aType);
    PutU16(message, DNSClassIN);
    // For "example.com" this is 12 bytes of header, 13 of name and 4 of type and class, 29 in all.
    return message;
}

TDNSAnswer TDNSMessage::Decode(const QByteArray& aMessage) {
    TDNSAnswer answer;
    TReader reader(aMessage);
    // With the header known to be complete, the six reads below cannot fail.
    if (aMessage.size() < HeaderSize) {
        answer.Error = QStringLiteral("The answer is shorter than a DNS header.");
        return answer;
    }
    answer.ID = reader.U16();
    const uint16_t flags = reader.U16();
    const uint16_t questions = reader.U16();
    const uint16_t answers = reader.U16();
    const uint16_t authority = reader.U16();
    static_cast<void>(reader.U16()); // additional records are not read
    if ((flags & FlagAnswer) == 0) {
        answer.Error = QStringLiteral("The message is not an answer.");
        return answer;
    }
    answer.Truncated = (flags & FlagTruncated) != 0;
    answer.Authoritative = (flags & FlagAuthoritative) != 0;
    // The server's result code is no decoding error: an answer with code 3 leaves Error empty, so
    // the caller has to look at both. Flags of 0x8583 mean authoritative, not truncated, code 3.
    answer.RCode = static_cast<uint8_t>(flags & 0x0F);
    // The first question is kept for the caller to compare. Further ones are read just to bring
    // the position to the first record.
    for (uint16_t i = 0; i < questions && !reader.Failed(); ++i) {
        const QString name = reader.Name();
        const uint16_t type = reader.U16();
        const uint16_t questionClass = reader.U16();
        if (i == 0) {
            answer.QuestionName = name;
            answer.QuestionType = type;
            answer.QuestionClass = questionClass;
        }
    }
    // A truncated answer is asked again over TCP; its partial records are not wanted.
    if (!answer.Truncated) {
        // The authority records follow the answers directly, so these two calls cannot change
        // places.
        DecodeRecords(reader, answers, answer.Answers);
        DecodeRecords(reader, authority, answer.Authority);
    }
    answer.Error = reader.Error();
    // Records before the fault are not trusted either.
    if (!answer.Error.isEmpty()) {
        answer.Answers.clear();
        answer.Authority.clear();
    }
    return answer;
}

} // namespace plat
