#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat {

// Record types the look-ups ask for.
namespace DNSType {
inline constexpr uint16_t A = 1;
inline constexpr uint16_t NS = 2;
inline constexpr uint16_t CNAME = 5;
inline constexpr uint16_t SOA = 6;
inline constexpr uint16_t PTR = 12;
inline constexpr uint16_t HINFO = 13;
inline constexpr uint16_t MINFO = 14;
inline constexpr uint16_t MX = 15;
inline constexpr uint16_t TXT = 16;
inline constexpr uint16_t AAAA = 28;
inline constexpr uint16_t SRV = 33;
} // namespace DNSType

inline constexpr uint16_t DNSClassIN = 1;

// One resource record of an answer. Only the fields of its type are set: names in Host (NS, CNAME,
// PTR, MX exchange, SOA primary server, MINFO responsible mailbox, SRV target) and Mailbox (SOA
// responsible mailbox, MINFO error mailbox); A and AAAA in Address; TXT strings and HINFO's CPU and
// OS in Texts. Types the decoder does not know keep their data undecoded in Data.
struct TDNSRecord {
    QString Name;
    uint16_t Type = 0;
    uint16_t Class = 0;
    uint32_t TTL = 0;
    QString Address;
    QString Host;
    QString Mailbox;
    QStringList Texts;
    uint16_t Preference = 0;
    uint16_t Weight = 0;
    uint16_t Port = 0;
    uint32_t Serial = 0;
    uint32_t Refresh = 0;
    uint32_t Retry = 0;
    uint32_t Expire = 0;
    uint32_t Minimum = 0;
    QByteArray Data;
};

// A decoded answer; Error is empty when the whole message was read, and holds no records otherwise.
struct TDNSAnswer {
    QString Error;
    uint16_t ID = 0;
    bool Truncated = false;
    bool Authoritative = false;
    uint8_t RCode = 0;
    QString QuestionName;
    uint16_t QuestionType = 0;
    uint16_t QuestionClass = 0;
    std::vector<TDNSRecord> Answers;
    std::vector<TDNSRecord> Authority;
};

// The wire form of DNS queries and answers. The decoder reads answers from any peer: every length
// and every name pointer is checked against the message, and a pointer may only lead backwards, so a
// hostile answer ends in an error, never in a loop or a read past the end.
class TDNSMessage {
public:
    static constexpr int MaxNameLength = 255;

    // A query for one name and type of class IN; empty when the name is not a valid host name
    // (labels of 1 to 63 octets, 255 in all). Names beyond ASCII are sent in their ACE form.
    [[nodiscard]] static QByteArray BuildQuery(uint16_t aID, const QString& aName, uint16_t aType,
                                               bool aRecursionDesired);
    [[nodiscard]] static TDNSAnswer Decode(const QByteArray& aMessage);
};

} // namespace plat
