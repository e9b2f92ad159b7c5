/*
 * Builds DNS messages byte by byte and checks how TDNSMessage decodes them, and how it encodes
 * queries. Header, Question and Record are joined into a message, so offsets are fixed: the header
 * takes bytes 0 to 11, the question 12 to 24 and the first record starts at 25. The tables cover
 * typed records, broken names and lengths, the limits of name length and time to live, and the
 * question of a query. No network is involved.
 */
#include <vector>

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/net/DNSMessage.h"
#include "support/Printers.h"

using plat::TDNSAnswer;
using plat::TDNSMessage;
namespace DNSType = plat::DNSType;

namespace {

// An answer header with the given counts: ID 0x1234, a response, authoritative.
QByteArray Header(int aAnswers, uint16_t aFlags = 0x8400) {
    // Twelve bytes in network order: ID, flags, one question, the answer count and two empty
    // counts. The default flags 0x8400 are the response bit 0x8000 and the authoritative bit
    // 0x0400.
    QByteArray header = QByteArray::fromHex("1234");
    header.append(static_cast<char>(aFlags >> 8));
    header.append(static_cast<char>(aFlags & 0xFF));
    header.append(QByteArray::fromHex("0001"));
    // The high byte of the count is fixed at zero, so the helper is good for up to 255 answers.
    header.append(static_cast<char>(0));
    header.append(static_cast<char>(aAnswers));
    header.append(QByteArray::fromHex("00000000"));
    return header;
}

// The question "ex.test" type A at byte 12; its name can be pointed to as c00c.
const QByteArray Question = QByteArray::fromHex("02657804746573740000010001");

// A record of aType with the name pointer c00c, TTL 60 and aData, its length stated as aLength
// (the data's own length when negative).
QByteArray Record(uint16_t aType, const QByteArray& aData, int aLength = -1) {
    // The two top bits of c00c mark a pointer and the rest is the offset 12, where the question's
    // name starts.
    QByteArray record = QByteArray::fromHex("c00c");
    record.append(static_cast<char>(aType >> 8));
    record.append(static_cast<char>(aType & 0xFF));
    // Class 1 in two bytes, then the time to live in four: 0x3c is 60.
    record.append(QByteArray::fromHex("00010000003c"));
    // A stated length that differs from the data lets a row claim more or less than is there. It
    // goes out high byte first, so 256 becomes 01 00.
    const int length = aLength < 0 ? static_cast<int>(aData.size()) : aLength;
    record.append(static_cast<char>(length >> 8));
    record.append(static_cast<char>(length & 0xFF));
    record.append(aData);
    return record;
}

// "mail" followed by a pointer to the question's name: mail.ex.test.
const QByteArray MailName = QByteArray::fromHex("046d61696cc00c");

// One message with either the error it must cause or the rendering of its single answer. Type and
// Text are read only when Error is empty.
struct TDecodeCase {
    const char* Name;
    QByteArray Message;
    // Empty: the message decodes; otherwise a part of the error text.
    const char* Error;
    uint16_t Type = 0;
    const char* Text = "";
};

// Renders the first answer's typed fields as one line, so every row checks its own fields.
QString Rendered(const TDNSAnswer& aAnswer) {
    // Guards front(), which needs at least one answer.
    if (aAnswer.Answers.empty())
        return {};
    const plat::TDNSRecord& r = aAnswer.Answers.front();
    return QStringLiteral("%1 %2|%3|%4|%5|%6 %7 %8 %9 %10|%11")
        .arg(r.Name, r.Address, r.Host, r.Mailbox, r.Texts.join(u','))
        .arg(r.Preference)
        .arg(r.Serial)
        .arg(r.Refresh)
        .arg(r.Expire)
        .arg(r.Minimum)
        .arg(r.Port);
}

// Rows that need another owner name put it in front of Record(...).mid(2), which cuts off the
// usual c00c. The record starts at 12 + 13 = 25, or 0x19, so c019 there points to itself. In the
// service row 000a is the weight and 008f the port, 143. Bytes that cannot stand as text appear as
// a backslash and three decimal digits: 09 gives \009.
const TDecodeCase DecodeCases[] = {
    {"AddressRecord", Header(1) + Question + Record(DNSType::A, QByteArray::fromHex("c000020a")), "",
     DNSType::A, "ex.test 192.0.2.10||||0 0 0 0 0|0"},
    {"IPv6Record",
     Header(1) + Question + Record(DNSType::AAAA, QByteArray::fromHex("20010db8000000000000000000000010")),
     "", DNSType::AAAA, "ex.test 2001:db8::10||||0 0 0 0 0|0"},
    {"MailExchangeWithCompressedName",
     Header(1) + Question + Record(DNSType::MX, QByteArray::fromHex("000a") + MailName), "", DNSType::MX,
     "ex.test |mail.ex.test|||10 0 0 0 0|0"},
    {"StartOfAuthority",
     Header(1) + Question +
         Record(DNSType::SOA, QByteArray::fromHex("026e73c00c") + QByteArray::fromHex("02686dc00c") +
                                  QByteArray::fromHex("00000001000000e10000003c0012750000000e10")),
     "", DNSType::SOA, "ex.test |ns.ex.test|hm.ex.test||0 1 225 1209600 3600|0"},
    {"TextWithTwoStrings",
     Header(1) + Question + Record(DNSType::TXT, QByteArray::fromHex("027631036120630109")), "", DNSType::TXT,
     "ex.test |||v1,a c,\\009|0 0 0 0 0|0"},
    {"TextInUTF8", Header(1) + Question + Record(DNSType::TXT, QByteArray::fromHex("05636166c3a9")), "",
     DNSType::TXT, "ex.test |||caf\u00e9|0 0 0 0 0|0"},
    // A backslash of the text itself is escaped too, so it never reads as the start of an escape.
    {"TextBackslashIsEscaped",
     Header(1) + Question + Record(DNSType::TXT, QByteArray::fromHex("04615c30300109")), "", DNSType::TXT,
     "ex.test |||a\\09200,\\009|0 0 0 0 0|0"},
    {"TextOutsideUTF8KeepsItsBytes",
     Header(1) + Question + Record(DNSType::TXT, QByteArray::fromHex("04636166e9")), "", DNSType::TXT,
     "ex.test |||caf\\233|0 0 0 0 0|0"},
    {"HostInformation",
     Header(1) + Question + Record(DNSType::HINFO, QByteArray::fromHex("03783836054c696e7578")), "",
     DNSType::HINFO, "ex.test |||x86,Linux|0 0 0 0 0|0"},
    {"MailboxInformation",
     Header(1) + Question + Record(DNSType::MINFO, MailName + QByteArray::fromHex("c00c")), "",
     DNSType::MINFO, "ex.test |mail.ex.test|ex.test||0 0 0 0 0|0"},
    {"ServiceRecord",
     Header(1) + Question + Record(DNSType::SRV, QByteArray::fromHex("0000000a008f") + MailName), "",
     DNSType::SRV, "ex.test |mail.ex.test|||0 0 0 0 0|143"},
    {"LabelBytesAreEscaped", Header(1) + Question + Record(DNSType::PTR, QByteArray::fromHex("03612e0000")),
     "", DNSType::PTR, "ex.test |a\\046\\000|||0 0 0 0 0|0"},
    {"ShorterThanAHeader", QByteArray::fromHex("1234"), "shorter than a DNS header"},
    {"QueryIsNoAnswer", Header(0, 0x0100) + Question, "not an answer"},
    {"PointerToItself",
     Header(1) + Question + QByteArray::fromHex("c019") + Record(DNSType::A, "").mid(2) + "abcd",
     "does not lead backwards"},
    {"PointerForwards",
     Header(1) + Question + QByteArray::fromHex("c0ff") + Record(DNSType::A, "abcd").mid(2),
     "does not lead backwards"},
    {"PointersInACircle",
     Header(1) + QByteArray::fromHex("0161"
                                     "c00c"
                                     "00010001"),
     "does not lead backwards"},
    {"PointerIntoTheHeader",
     Header(1) + Question + QByteArray::fromHex("c004") + Record(DNSType::A, "abcd").mid(2),
     "leads into the header"},
    {"PointerCutOff", Header(1) + Question + QByteArray::fromHex("c0"), "cut off"},
    {"UnknownLabelType",
     Header(1) + Question + QByteArray::fromHex("4001") + Record(DNSType::A, "abcd").mid(2),
     "unknown label type"},
    {"NameRunsPastTheEnd", Header(1) + Question + QByteArray::fromHex("0561"), "runs past the end"},
    {"NameLongerThan255", Header(1) + Question + QByteArray::fromHex("3f").append(63, 'a').repeated(5) + '\0',
     "too long"},
    {"DataLengthPastTheEnd", Header(1) + Question + Record(DNSType::A, "abcd", 40), "truncated"},
    {"RecordCutInItsFixedFields", Header(1) + Question + QByteArray::fromHex("c00c000100"), "truncated"},
    {"AddressOfWrongSize", Header(1) + Question + Record(DNSType::A, "abc"), "holds 3 bytes"},
    {"NameLeavesItsRecord", Header(1) + Question + Record(DNSType::NS, MailName, 3) + "xxxx",
     "fill its stated length"},
    {"TextStringPastItsRecord",
     Header(1) + Question + Record(DNSType::TXT, QByteArray::fromHex("05616263"), 4), "truncated"},
    {"MoreAnswersThanSent", Header(3) + Question + Record(DNSType::A, "abcd"), "past the end"},
};

class DNSMessageDecode : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(DNSMessageDecode, ReadsWhatIsThereAndRefusesTheRest) {
    const TDecodeCase& c = GetParam();
    const TDNSAnswer answer = TDNSMessage::Decode(c.Message);
    if (QByteArray(c.Error).isEmpty()) {
        ASSERT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
        // These come from Header and Question, which the rows that decode have in common.
        EXPECT_EQ(answer.ID, 0x1234);
        EXPECT_TRUE(answer.Authoritative);
        EXPECT_EQ(answer.QuestionName, QStringLiteral("ex.test"));
        EXPECT_EQ(answer.QuestionType, DNSType::A);
        EXPECT_EQ(answer.QuestionClass, plat::DNSClassIN);
        ASSERT_EQ(answer.Answers.size(), 1U);
        EXPECT_EQ(answer.Answers.front().Type, c.Type);
        EXPECT_EQ(Rendered(answer), QString::fromUtf8(c.Text));
    } else {
        EXPECT_TRUE(answer.Error.contains(QString::fromUtf8(c.Error))) << answer.Error.toStdString();
        // Decoding is all or nothing: a message that states three answers and holds one good
        // record gives none.
        EXPECT_TRUE(answer.Answers.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DNSMessageDecode, ::testing::ValuesIn(DecodeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TNameLengthCase {
    const char* Name;
    // Lengths of the labels, each at most 63. Three of 63 and one of 61 make 250 octets; four
    // length octets and the root label bring that to 255.
    std::vector<int> Labels;
    // Whether the name ends in a pointer to the question's name (ex.test, 9 octets) instead of the
    // root label.
    bool EndsInPointer;
    bool Read;
};

// A name's octets, its length octets and the closing root label's included, are at most 255.
const TNameLengthCase NameLengthCases[] = {
    {"Of255Octets", {63, 63, 63, 61}, false, true},
    {"Of256Octets", {63, 63, 63, 62}, false, false},
    {"Of255OctetsThroughAPointer", {63, 63, 63, 53}, true, true},
    {"Of256OctetsThroughAPointer", {63, 63, 63, 54}, true, false},
};

class DNSMessageNameLength : public ::testing::TestWithParam<TNameLengthCase> {};

TEST_P(DNSMessageNameLength, HoldsNamesToTheirLimit) {
    const TNameLengthCase& c = GetParam();
    QByteArray name;
    QStringList labels;
    for (const int length : c.Labels) {
        name.append(static_cast<char>(length));
        name.append(length, 'a');
        labels << QString(length, u'a');
    }
    if (c.EndsInPointer) {
        // The pointer counts with the nine octets it leads to, not with its own two: 242 + 4 + 9 =
        // 255 for the longest row that is read.
        name.append(QByteArray::fromHex("c00c"));
        labels << QStringLiteral("ex.test");
    } else {
        name.append('\0');
    }
    // The name goes into the data of a pointer record, whose owner name stays short, so the limit
    // is met by the data alone.
    const TDNSAnswer answer = TDNSMessage::Decode(Header(1) + Question + Record(DNSType::PTR, name));
    if (c.Read) {
        ASSERT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
        ASSERT_EQ(answer.Answers.size(), 1U);
        EXPECT_EQ(answer.Answers.front().Host, labels.join(u'.'));
    } else {
        EXPECT_TRUE(answer.Error.contains(QStringLiteral("too long"))) << answer.Error.toStdString();
        EXPECT_TRUE(answer.Answers.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DNSMessageNameLength, ::testing::ValuesIn(NameLengthCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TTTLCase {
    const char* Name;
    uint32_t Sent;
    uint32_t Read;
};

// A time to live is a count of seconds below 2^31; one with the top bit set means zero.
const TTTLCase TTLCases[] = {
    {"Zero", 0, 0},
    {"Minute", 60, 60},
    {"Largest", 0x7FFFFFFF, 0x7FFFFFFF},
    {"TopBitSetMeansZero", 0x80000000, 0},
    {"AllBitsSetMeansZero", 0xFFFFFFFF, 0},
};

class DNSMessageTTL : public ::testing::TestWithParam<TTTLCase> {};

TEST_P(DNSMessageTTL, ReadsTheTimeToLive) {
    const TTTLCase& c = GetParam();
    QByteArray record = Record(DNSType::A, QByteArray::fromHex("c000020a"));
    // The time to live sits behind the name pointer, type and class, two bytes each, so at bytes 6
    // to 9 of the record. The highest byte goes first: i = 0 shifts by 24, i = 3 by 0.
    for (int i = 0; i < 4; ++i)
        record[6 + i] = static_cast<char>(c.Sent >> (24 - 8 * i));
    const TDNSAnswer answer = TDNSMessage::Decode(Header(1) + Question + record);
    ASSERT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
    ASSERT_EQ(answer.Answers.size(), 1U);
    EXPECT_EQ(answer.Answers.front().TTL, c.Read);
}

INSTANTIATE_TEST_SUITE_P(Table, DNSMessageTTL, ::testing::ValuesIn(TTLCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(DNSMessage, EveryCutOfAValidAnswerFailsCleanly) {
    const QByteArray whole =
        Header(2) + Question + Record(DNSType::MX, QByteArray::fromHex("000a") + MailName) +
        Record(DNSType::SOA, QByteArray::fromHex("026e73c00c02686dc00c") + QByteArray(20, '\1'));
    // The uncut message has to decode, or the failures below would prove nothing about the cuts.
    ASSERT_TRUE(TDNSMessage::Decode(whole).Error.isEmpty());
    // Runs from an empty message to one byte short of the whole. The header promises two answers,
    // so even a cut exactly between the records must be an error.
    for (int size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(TDNSMessage::Decode(whole.left(size)).Error.isEmpty());
    }
}

TEST(DNSMessage, TruncatedAnswerIsMarkedAndItsRecordsLeftUnread) {
    // 0x8600 adds the truncation bit 0x0200 to the default flags. The header states five answers
    // and none follow; without that bit this would be an error, as in the row MoreAnswersThanSent.
    const TDNSAnswer answer = TDNSMessage::Decode(Header(5, 0x8600) + Question);
    EXPECT_TRUE(answer.Error.isEmpty()) << answer.Error.toStdString();
    EXPECT_TRUE(answer.Truncated);
}

struct TQueryCase {
    const char* Name;
    const char* Domain;
    // Hex of the question's name; empty when no query may be built.
    const char* Encoded;
};

// An expected question is the name as length-prefixed labels, the root label, then type and class:
// 02 "ex", 04 "test", 00, 0001, 0001. In the international row, 0d is the 13 characters of the
// name's ASCII form. A label may have up to 63 octets, so 64 are refused.
const TQueryCase QueryCases[] = {
    {"PlainName", "ex.test", "02657804746573740000010001"},
    {"TrailingDotIsDropped", "ex.test.", "02657804746573740000010001"},
    {"InternationalNameGoesAsACE", "b\u00fccher.test",
     "0d786e2d2d62636865722d6b76610474657374000001"
     "0001"},
    {"EmptyLabelIsRefused", "ex..test", ""},
    {"LabelOf64IsRefused", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.test", ""},
    {"EmptyNameIsRefused", "", ""},
};

class DNSMessageQuery : public ::testing::TestWithParam<TQueryCase> {};

TEST_P(DNSMessageQuery, EncodesTheQuestion) {
    const TQueryCase& c = GetParam();
    const QByteArray query = TDNSMessage::BuildQuery(0xBEEF, QString::fromUtf8(c.Domain), DNSType::A, true);
    // An empty result is how BuildQuery refuses a name, so there is no header to look at.
    if (QByteArray(c.Encoded).isEmpty()) {
        EXPECT_TRUE(query.isEmpty());
        return;
    }
    // The ID as passed, flags with just the recursion-desired bit 0x0100, one question and no
    // records.
    EXPECT_EQ(query.left(12), QByteArray::fromHex("beef01000001000000000000"));
    EXPECT_EQ(query.mid(12), QByteArray::fromHex(c.Encoded));
}

INSTANTIATE_TEST_SUITE_P(Table, DNSMessageQuery, ::testing::ValuesIn(QueryCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
