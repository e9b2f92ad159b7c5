#include "core/URI.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include <QByteArray>
#include <QChar>
#include <QStringDecoder>

#include <openssl/evp.h>

#include "core/CoreLog.h"
#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/SchemeList.h"
#include "core/text/Encodings.h"
#include "core/text/IdnHelpers.h"
#include "core/text/StringHash.h"
#include "core/text/TextHelpers.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/base/SwallowedError.h"

namespace {

constexpr int32_t NoCodePage = 0xFFFF;

// The port a scheme's servers listen on unless the address names another; 0 when there is none.
int32_t DefaultPort(int32_t aScheme) {
    switch (aScheme) {
    case SchemeNumber::Ftp:
        return 21;
    case SchemeNumber::Http:
    case SchemeNumber::Ws:
        return 80;
    case SchemeNumber::Https:
    case SchemeNumber::Wss:
        return 443;
    default:
        return 0;
    }
}

// The schemes whose addresses browsers read alike everywhere: "\" separates like "/", dot
// segments are resolved and the host is a domain or an address, never opaque text.
bool IsBrowserScheme(int32_t aScheme) {
    return aScheme == SchemeNumber::Http || aScheme == SchemeNumber::Https || aScheme == SchemeNumber::Ftp ||
           aScheme == SchemeNumber::File || aScheme == SchemeNumber::Ws || aScheme == SchemeNumber::Wss;
}

// Schemes whose servers are always asked for a path: "http://h" and "http://h/" are one page.
bool AlwaysHasPath(int32_t aScheme) {
    return aScheme == SchemeNumber::Http || aScheme == SchemeNumber::Https || aScheme == SchemeNumber::Ws ||
           aScheme == SchemeNumber::Wss;
}

// Tested for every character of an address, so kept inline here.
inline bool InSet(QChar aChar, const TCharSet256& aSet) {
    return aChar.unicode() < 256 && aSet.test(aChar.unicode());
}

const TCharSet256& SchemeStopSet() {
    static const TCharSet256 set = MakeCharSet(u"#/?@[]");
    return set;
}

const TCharSet256& SchemeCharSet() {
    static const TCharSet256 set =
        MakeCharSet(u"+-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return set;
}

const TCharSet256& UserInfoSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$%&'()*+,-.0123456789;=ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

// What a user name or password write escapes over: "%" is escaped too, so the stored text always
// decodes back to the value that was written.
const TCharSet256& UserInfoWriteSet() {
    static const TCharSet256 set = [] {
        TCharSet256 s = UserInfoSet();
        s.reset(u'%');
        return s;
    }();
    return set;
}

const TCharSet256& HostLabelSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$%&'()*+,-.0123456789:;=ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

const TCharSet256& UnreservedSet() {
    static const TCharSet256 set =
        MakeCharSet(u"-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

// What may stand unescaped in a path segment: the unreserved characters, the sub-delimiters, ":"
// and "@". Servers may give any of the others a meaning of their own, so they stay as written and
// an escape of one of them stays an escape.
const TCharSet256& SegmentSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$&'()*+,-.0123456789:;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

// A segment's characters with "/" and "?".
const TCharSet256& QuerySet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$&'()*+,-./0123456789:;=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

// "%" is escaped too: a local file name may hold one.
const TCharSet256& FilePathSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$&'()*+,-./0123456789:;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

const TCharSet256& FormValueSet() {
    static const TCharSet256 set =
        MakeCharSet(u"*-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    return set;
}

bool IsHexDigit(QChar aChar) {
    const char16_t u = aChar.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

int HexValue(QChar aChar) {
    const char16_t u = aChar.unicode();
    if (u <= u'9') {
        return u - u'0';
    }
    return (u | 0x20) - u'a' + 10;
}

// The value of aDigits hexadecimal digits at aAt; -1 when they are not all there.
int32_t HexAt(QStringView aText, qsizetype aAt, int aDigits) {
    if (aAt < 0 || aAt + aDigits > aText.size()) {
        return -1;
    }
    int32_t value = 0;
    for (qsizetype k = aAt; k < aAt + aDigits; ++k) {
        if (!IsHexDigit(aText.at(k))) {
            return -1;
        }
        value = (value << 4) | HexValue(aText.at(k));
    }
    return value;
}

// Older versions wrote characters above 255 as "%U" and four digits, one per UTF-16 unit; an
// address stored that way still names the same page. The value at aAt (on the "%"), with a
// surrogate pair of two such escapes joined and a lone surrogate read as U+FFFD; aLength gets the
// escapes' length. 0 when there is none.
char32_t WideEscapeAt(QStringView aText, qsizetype aAt, qsizetype& aLength) {
    if (aAt + 1 >= aText.size() || (aText.at(aAt + 1) != u'u' && aText.at(aAt + 1) != u'U')) {
        return 0;
    }
    const int32_t value = HexAt(aText, aAt + 2, 4);
    if (value <= 0) {
        return 0;
    }
    aLength = 6;
    const auto code = static_cast<char32_t>(value);
    if (QChar::isHighSurrogate(code) && HexAt(aText, aAt + 8, 4) >= 0 && aText.at(aAt + 6) == u'%' &&
        (aText.at(aAt + 7) == u'u' || aText.at(aAt + 7) == u'U')) {
        const auto low = static_cast<char32_t>(HexAt(aText, aAt + 8, 4));
        if (QChar::isLowSurrogate(low)) {
            aLength = 12;
            return QChar::surrogateToUcs4(static_cast<char16_t>(code), static_cast<char16_t>(low));
        }
    }
    return QChar::isSurrogate(code) ? char32_t(0xFFFD) : code;
}

// The code point at aIndex, which moves past it; a lone surrogate reads as U+FFFD.
char32_t CodePointAt(QStringView aText, qsizetype& aIndex) {
    const QChar c = aText.at(aIndex++);
    if (c.isHighSurrogate() && aIndex < aText.size() && aText.at(aIndex).isLowSurrogate()) {
        return QChar::surrogateToUcs4(c, aText.at(aIndex++));
    }
    return c.isSurrogate() ? char32_t(0xFFFD) : c.unicode();
}

void AppendEscapedByte(QString& aOut, uint32_t aByte) {
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    aOut += u'%';
    aOut += QChar(Digits[(aByte >> 4) & 0xF]);
    aOut += QChar(Digits[aByte & 0xF]);
}

// A character outside ASCII is written as the escapes of its UTF-8 bytes.
void AppendUtf8Escapes(QString& aOut, char32_t aCode) {
    if (aCode < 0x80) {
        AppendEscapedByte(aOut, aCode);
    } else if (aCode < 0x800) {
        AppendEscapedByte(aOut, 0xC0 | (aCode >> 6));
        AppendEscapedByte(aOut, 0x80 | (aCode & 0x3F));
    } else if (aCode < 0x10000) {
        AppendEscapedByte(aOut, 0xE0 | (aCode >> 12));
        AppendEscapedByte(aOut, 0x80 | ((aCode >> 6) & 0x3F));
        AppendEscapedByte(aOut, 0x80 | (aCode & 0x3F));
    } else {
        AppendEscapedByte(aOut, 0xF0 | (aCode >> 18));
        AppendEscapedByte(aOut, 0x80 | ((aCode >> 12) & 0x3F));
        AppendEscapedByte(aOut, 0x80 | ((aCode >> 6) & 0x3F));
        AppendEscapedByte(aOut, 0x80 | (aCode & 0x3F));
    }
}

void AppendCodePoint(QString& aOut, char32_t aCode, const TCharSet256& aAllowed) {
    if (aCode < 0x80 && InSet(QChar(static_cast<char16_t>(aCode)), aAllowed)) {
        aOut += QChar(static_cast<char16_t>(aCode));
    } else {
        AppendUtf8Escapes(aOut, aCode);
    }
}

// Every character outside aAllowed escaped, "%" included, so the result decodes to aText.
QString EscapeUtf8(QStringView aText, const TCharSet256& aAllowed) {
    QString result;
    result.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size();) {
        AppendCodePoint(result, CodePointAt(aText, i), aAllowed);
    }
    return result;
}

// Whether an escape in a component is normalised: a path has one form per segment, while a query or
// fragment is passed on as the page wrote it.
enum class TEscapes { Canonical, AsWritten };

// The component with every character that may not stand there escaped. Escapes already written
// stay escapes, except that in canonical form an escaped unreserved character becomes that
// character and hexadecimal digits are written in upper case. A "%" that starts no escape becomes
// "%25", so the text reads back as itself.
QString EscapeComponent(QStringView aText, const TCharSet256& aAllowed, TEscapes aEscapes) {
    QString result;
    result.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size();) {
        if (aText.at(i) != u'%') {
            AppendCodePoint(result, CodePointAt(aText, i), aAllowed);
            continue;
        }
        qsizetype wideLength = 0;
        const int32_t byte = HexAt(aText, i + 1, 2);
        const char32_t wide = WideEscapeAt(aText, i, wideLength);
        if (byte >= 0 && aEscapes == TEscapes::AsWritten) {
            result += aText.mid(i, 3);
            i += 3;
        } else if (byte >= 0) {
            const QChar character(static_cast<char16_t>(byte));
            if (InSet(character, UnreservedSet())) {
                result += character;
            } else {
                AppendEscapedByte(result, static_cast<uint32_t>(byte));
            }
            i += 3;
        } else if (wide != 0 && aEscapes == TEscapes::AsWritten) {
            result += aText.mid(i, wideLength);
            i += wideLength;
        } else if (wide != 0) {
            AppendCodePoint(result, wide, UnreservedSet());
            i += wideLength;
        } else {
            result += QStringLiteral("%25");
            ++i;
        }
    }
    return result;
}

// An empty user name before "@" and an empty password after ":" would read back as none, and "@h"
// after "//" as no host at all, so empty ones are not written.
struct TWrittenUserInfo {
    bool UserInfo {false};
    bool Password {false};
};

TWrittenUserInfo WrittenUserInfo(TUserInfo aUserInfo, bool aHasUsername, const QString& aUsername,
                                 bool aHasPassword, const QString& aPassword) {
    const bool password = aHasPassword && !aPassword.isEmpty();
    return {.UserInfo =
                aUserInfo == TUserInfo::Included && aHasUsername && (!aUsername.isEmpty() || password),
            .Password = password};
}

// Percent-decoding for display and for local paths. A run of byte escapes is read as UTF-8, or
// byte by byte when it is not UTF-8 (addresses that older versions or other programs wrote in
// Latin-1); escapes of value 0 are dropped; a "%" that starts no escape stays.
QString Unescape(QStringView aText) {
    QString result;
    result.reserve(aText.size());
    QByteArray bytes;
    const auto flush = [&result, &bytes] {
        if (bytes.isEmpty()) {
            return;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        result += utf8.hasError() ? QString::fromLatin1(bytes) : text;
        bytes.clear();
    };
    for (qsizetype i = 0; i < aText.size();) {
        if (aText.at(i) == u'%') {
            const int32_t byte = HexAt(aText, i + 1, 2);
            if (byte >= 0) {
                if (byte != 0) {
                    bytes.append(static_cast<char>(byte));
                }
                i += 3;
                continue;
            }
            qsizetype wideLength = 0;
            const char32_t wide = WideEscapeAt(aText, i, wideLength);
            if (wide != 0) {
                flush();
                result += QString::fromUcs4(&wide, 1);
                i += wideLength;
                continue;
            }
        }
        flush();
        result += aText.at(i++);
    }
    flush();
    return result;
}

// Host names compare without regard to case, so a host is kept in lower case; hexadecimal digits of
// escapes are written in upper case as everywhere else.
QString LowerLabel(QString aLabel) {
    for (qsizetype i = 0; i < aLabel.size(); ++i) {
        if (aLabel.at(i) == u'%' && HexAt(aLabel, i + 1, 2) >= 0) {
            aLabel[i + 1] = aLabel.at(i + 1).toUpper();
            aLabel[i + 2] = aLabel.at(i + 2).toUpper();
            i += 2;
        } else if (aLabel.at(i) >= u'A' && aLabel.at(i) <= u'Z') {
            aLabel[i] = QChar(static_cast<char16_t>(aLabel.at(i).unicode() | 0x20));
        }
    }
    return aLabel;
}

bool AllInSet(QStringView aText, const TCharSet256& aSet) {
    for (const QChar c : aText) {
        if (!InSet(c, aSet)) {
            return false;
        }
    }
    return true;
}

// Most segments are plain words already in canonical form; they are taken as they are.
QString CanonicalSegment(QStringView aSegment) {
    if (AllInSet(aSegment, SegmentSet())) {
        return aSegment.toString();
    }
    return EscapeComponent(aSegment, SegmentSet(), TEscapes::Canonical);
}

// Host-label characters that mean something where a host is read: ":" starts the port, "[" and "]"
// enclose an address literal and "%" starts an escape. An escape of one of them stays an escape, so
// the written host reads back as the same labels ("a%3Ab" is not the host "a" with the port "b").
bool DelimitsHost(uint32_t aValue) {
    return aValue == u':' || aValue == u'[' || aValue == u']' || aValue == u'%';
}

// An escape that stands for a host-label character becomes that character unless it delimits a host;
// other escapes stay as written, and empty or malformed ones go, as in decoding.
QString CanonicalLabel(const QString& aLabel) {
    if (!aLabel.contains(u'%')) {
        return aLabel;
    }
    QString result;
    result.reserve(aLabel.size());
    const qsizetype n = aLabel.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = aLabel.at(i);
        if (c != u'%') {
            result += c;
            ++i;
            continue;
        }
        qsizetype digitsAt = i + 1;
        qsizetype width = 2;
        if (digitsAt < n && (aLabel.at(digitsAt) == u'u' || aLabel.at(digitsAt) == u'U')) {
            ++digitsAt;
            width = 4;
        }
        const qsizetype digits = std::min(width, n - digitsAt);
        const qsizetype end = digitsAt + digits;
        bool wellFormed = digits > 0;
        uint32_t value = 0;
        for (qsizetype k = digitsAt; k < end && wellFormed; ++k) {
            wellFormed = IsHexDigit(aLabel.at(k));
            value = (value << 4) | static_cast<uint32_t>(wellFormed ? HexValue(aLabel.at(k)) : 0);
        }
        if (wellFormed && value != 0) {
            if (value <= 255 && InSet(QChar(static_cast<char16_t>(value)), HostLabelSet()) &&
                !DelimitsHost(value)) {
                result += QChar(static_cast<char16_t>(value));
            } else {
                result += QStringView(aLabel).mid(i, end - i);
            }
        }
        i = end;
    }
    return result;
}

// The text of an ASCII host label whose escapes stand for UTF-8 outside ASCII ("caf%C3%A9"), which
// names the same host as the international label; false for any other label, and for escapes that
// are not UTF-8.
bool DecodesToInternational(QStringView aLabel, QString& aText) {
    QByteArray bytes;
    bool outside = false;
    for (qsizetype i = 0; i < aLabel.size(); ++i) {
        const int32_t byte = aLabel.at(i) == u'%' ? HexAt(aLabel, i + 1, 2) : -1;
        if (byte >= 0) {
            outside = outside || byte >= 0x80;
            bytes.append(static_cast<char>(byte));
            i += 2;
        } else {
            bytes.append(static_cast<char>(aLabel.at(i).unicode()));
        }
    }
    if (!outside) {
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    aText = utf8(bytes);
    return !utf8.hasError();
}

// Digits only; false when the value does not fit 32 signed bits.
bool ReadPortDigits(QStringView aText, int32_t& aValue) {
    int64_t value = 0;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int32_t>::max()) {
            return false;
        }
    }
    aValue = static_cast<int32_t>(value);
    return true;
}

// Characters that cannot stand in the host of an address text: a host holding one is no host,
// whatever the rest says ("a b", "a<b"). ":" and "%" are left to the reading, which escapes or
// decodes them.
const TCharSet256& ForbiddenInHostSet() {
    static const TCharSet256 set = [] {
        TCharSet256 s = MakeCharSet(u" #/<>?@[\\]^|\x7F");
        for (char16_t c = 0; c < 0x20; ++c) {
            s.set(c);
        }
        return s;
    }();
    return set;
}

// A host whose last label is a number is an IPv4 address in any of the forms inet_aton reads
// (decimal, "0x" hexadecimal, octal after a leading "0", one to four parts): the connection goes to
// that address, so the host is written as it in dotted decimal, or is no host when the form is bad.
bool IsNumberLabel(QStringView aLabel) {
    if (aLabel.startsWith(u"0x")) {
        return std::all_of(aLabel.begin() + 2, aLabel.end(), [](QChar c) { return IsHexDigit(c); });
    }
    return !aLabel.isEmpty() && std::all_of(aLabel.begin(), aLabel.end(),
                                            [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// One part of an IPv4 address; false when it is empty, has a digit its base lacks or exceeds 32 bits.
bool ReadIPv4Part(QStringView aPart, uint64_t& aValue) {
    if (aPart.isEmpty()) {
        return false;
    }
    uint32_t base = 10;
    if (aPart.startsWith(u"0x")) {
        base = 16;
        aPart = aPart.mid(2);
    } else if (aPart.size() > 1 && aPart.front() == u'0') {
        base = 8;
        aPart = aPart.mid(1);
    }
    aValue = 0;
    for (const QChar c : aPart) {
        const uint32_t digit = IsHexDigit(c) ? static_cast<uint32_t>(HexValue(c)) : base;
        if (digit >= base) {
            return false;
        }
        aValue = aValue * base + digit;
        if (aValue > 0xFFFFFFFFULL) {
            return false;
        }
    }
    return true;
}

// Lower-case labels that form an IPv4 address written as its four decimal labels; false when they
// do not form one. Four decimal labels are that form already and are left alone.
bool ReadIPv4(QStringList& aLabels) {
    if (aLabels.size() > 4) {
        return false;
    }
    uint64_t address = 0;
    bool dottedDecimal = aLabels.size() == 4;
    for (qsizetype i = 0; i < aLabels.size(); ++i) {
        const QString& label = aLabels.at(i);
        dottedDecimal = dottedDecimal && (label.size() == 1 || label.front() != u'0');
        uint64_t value = 0;
        if (!ReadIPv4Part(label, value)) {
            return false;
        }
        // Every part but the last is one byte; the last fills the bytes that are left.
        const bool last = i + 1 == aLabels.size();
        const int bytes = last ? static_cast<int>(5 - aLabels.size()) : 1;
        if (value >= (1ULL << (8 * bytes))) {
            return false;
        }
        address = last ? (address << (8 * bytes)) | value : (address << 8) | value;
    }
    if (!dottedDecimal) {
        aLabels.clear();
        for (int shift = 24; shift >= 0; shift -= 8) {
            aLabels.append(QString::number((address >> shift) & 0xFF));
        }
    }
    return true;
}

// The text between the brackets of an IPv6 literal as eight 16-bit groups; false when it is not one.
bool ReadIPv6(QStringView aText, std::array<uint16_t, 8>& aGroups) {
    aGroups.fill(0);
    const qsizetype n = aText.size();
    const auto at = [&aText, n](qsizetype aIndex) { return aIndex < n ? aText.at(aIndex) : QChar(); };
    int group = 0;
    int compress = -1;
    qsizetype i = 0;
    if (at(0) == u':') {
        if (at(1) != u':') {
            return false;
        }
        i = 2;
        compress = ++group;
    }
    while (i < n) {
        if (group == 8) {
            return false;
        }
        if (at(i) == u':') {
            if (compress >= 0) {
                return false;
            }
            ++i;
            compress = ++group;
            continue;
        }
        uint32_t value = 0;
        int length = 0;
        while (length < 4 && i < n && IsHexDigit(at(i))) {
            value = value * 16 + static_cast<uint32_t>(HexValue(at(i)));
            ++i;
            ++length;
        }
        if (at(i) == u'.') {
            // An IPv4 address in dotted decimal fills the last two groups.
            if (length == 0 || group > 6) {
                return false;
            }
            i -= length;
            int numbers = 0;
            while (i < n) {
                if (numbers > 0) {
                    if (at(i) != u'.' || numbers >= 4) {
                        return false;
                    }
                    ++i;
                }
                if (!at(i).isDigit() || at(i).unicode() > 127) {
                    return false;
                }
                int octet = -1;
                while (i < n && at(i).isDigit() && at(i).unicode() < 128) {
                    const int digit = at(i).unicode() - u'0';
                    if (octet == 0) {
                        return false;
                    }
                    octet = octet < 0 ? digit : octet * 10 + digit;
                    if (octet > 255) {
                        return false;
                    }
                    ++i;
                }
                aGroups[static_cast<size_t>(group)] =
                    static_cast<uint16_t>(aGroups[static_cast<size_t>(group)] * 0x100 + octet);
                ++numbers;
                if (numbers == 2 || numbers == 4) {
                    ++group;
                }
            }
            if (numbers != 4) {
                return false;
            }
            break;
        }
        if (at(i) == u':') {
            ++i;
            if (i == n) {
                return false;
            }
        } else if (i < n) {
            return false;
        }
        aGroups[static_cast<size_t>(group++)] = static_cast<uint16_t>(value);
    }
    if (compress >= 0) {
        // The groups after "::" move to the end; the ones they leave are zero.
        int swaps = group - compress;
        for (int last = 7; last != 0 && swaps > 0; --last, --swaps) {
            std::swap(aGroups[static_cast<size_t>(last)], aGroups[static_cast<size_t>(compress + swaps - 1)]);
        }
        return true;
    }
    return group == 8;
}

// One text per address: lower-case hexadecimal without leading zeros, the first longest run of two
// or more zero groups written "::".
QString IPv6Text(const std::array<uint16_t, 8>& aGroups) {
    int compress = -1;
    int longest = 1;
    for (int i = 0; i < 8;) {
        int run = 0;
        while (i + run < 8 && aGroups[static_cast<size_t>(i + run)] == 0) {
            ++run;
        }
        if (run > longest) {
            longest = run;
            compress = i;
        }
        i += std::max(run, 1);
    }
    QString text = QStringLiteral("[");
    for (int i = 0; i < 8; ++i) {
        if (i == compress) {
            text += i == 0 ? QStringLiteral("::") : QStringLiteral(":");
            i += longest - 1;
            continue;
        }
        text += QString::number(aGroups[static_cast<size_t>(i)], 16);
        if (i != 7) {
            text += u':';
        }
    }
    return text + u']';
}

struct TEvpMdFree {
    void operator()(EVP_MD* aMd) const { EVP_MD_free(aMd); }
};

struct TEvpMdCtxFree {
    void operator()(EVP_MD_CTX* aCtx) const { EVP_MD_CTX_free(aCtx); }
};

// Fetched once: looking the digest up by name on every address costs more than the digest itself.
const EVP_MD* Sha256() {
    static const std::unique_ptr<EVP_MD, TEvpMdFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return md.get();
}

// One digest context per thread, initialised again for each text: making and freeing a context
// for every address costs about as much as digesting a short one.
EVP_MD_CTX* Sha256Context() {
    thread_local const std::unique_ptr<EVP_MD_CTX, TEvpMdCtxFree> context(EVP_MD_CTX_new());
    return context.get();
}

// Characters above 127 are digested as "?", as the stored digests were made.
QString Sha256Hex(QStringView aText) {
    const EVP_MD* md = Sha256();
    EVP_MD_CTX* context = Sha256Context();
    if (md == nullptr || context == nullptr || EVP_DigestInit_ex2(context, md, nullptr) != 1) {
        return {};
    }
    // The text is narrowed in chunks on the stack, so no buffer is allocated for it.
    std::array<char, 256> ascii {};
    for (qsizetype at = 0; at < aText.size();) {
        const qsizetype count = std::min<qsizetype>(aText.size() - at, static_cast<qsizetype>(ascii.size()));
        for (qsizetype i = 0; i < count; ++i) {
            const char16_t u = aText[at + i].unicode();
            ascii[static_cast<size_t>(i)] = u < 128 ? static_cast<char>(u) : '?';
        }
        if (EVP_DigestUpdate(context, ascii.data(), static_cast<size_t>(count)) != 1) {
            return {};
        }
        at += count;
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context, digest.data(), &length) != 1) {
        return {};
    }
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString result(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
    QChar* out = result.data();
    for (unsigned int k = 0; k < length; ++k) {
        *out++ = QChar(Digits[digest[k] >> 4]);
        *out++ = QChar(Digits[digest[k] & 0x0F]);
    }
    return result;
}

// Form encoding: bytes of the document's code page when the text converts into it, as servers
// expect of a form, else UTF-8.
QString FormEncode(const QString& aText, int32_t aCodePage) {
    QString result;
    QString bytes;
    if (aCodePage != NoCodePage && StringToCodePageBytes(aText, static_cast<uint32_t>(aCodePage), bytes, 0)) {
        for (const QChar b : bytes) {
            const uint32_t v = b.unicode() & 0xFF;
            if (v == 0x20) {
                result += u'+';
            } else if (InSet(QChar(static_cast<char16_t>(v)), FormValueSet())) {
                result += QChar(static_cast<char16_t>(v));
            } else {
                AppendEscapedByte(result, v);
            }
        }
        return result;
    }
    for (qsizetype i = 0; i < aText.size();) {
        const char32_t code = CodePointAt(aText, i);
        if (code == u' ') {
            result += u'+';
        } else {
            AppendCodePoint(result, code, FormValueSet());
        }
    }
    return result;
}

QString TrimControls(const QString& aText) {
    qsizetype start = 0;
    qsizetype end = aText.size();
    while (start < end && aText.at(start).unicode() <= 32) {
        ++start;
    }
    while (end > start && aText.at(end - 1).unicode() <= 32) {
        --end;
    }
    return aText.mid(start, end - start);
}

// The position of the first of the characters that end a component (aEnds), or the length.
qsizetype FindFirstOf(const QString& aText, qsizetype aFrom, const TCharSet256& aEnds) {
    for (qsizetype i = aFrom; i < aText.size(); ++i) {
        if (InSet(aText.at(i), aEnds)) {
            return i;
        }
    }
    return aText.size();
}

const TCharSet256& AuthorityEnds() {
    static const TCharSet256 set = MakeCharSet(u"#/?");
    return set;
}

const TCharSet256& PathEnds() {
    static const TCharSet256 set = MakeCharSet(u"?#");
    return set;
}

void AddUnique(QStringList& aList, const QString& aCandidate) {
    if (!aCandidate.isEmpty() && !aList.contains(aCandidate, Qt::CaseInsensitive)) {
        aList.append(aCandidate);
    }
}

} // namespace

void TURI::Reset() {
    *this = TURI();
}

void TURI::SetURI(const QString& aURI) {
    Reset();
    Read(aURI);
    FJustRead = true;
}

TURI TURI::ReadBack() const {
    if (ReadsBackAsItself()) {
        return *this;
    }
    TURI uri;
    uri.SetURI(URI(TUserInfo::Included));
    uri.SetRawPath(FRawPath);
    return uri;
}

// A reading keeps every component in the form that reading the composed text gives again, with
// two exceptions the text cannot carry: a default port written out (the text leaves it out, so it
// reads back as no port) and a label that libidn2 mapped to a full stop or a capital (read back as
// ASCII, it is split at the stop and lower-cased). Labels with an escape never came from libidn2.
bool TURI::ReadsBackAsItself() const {
    if (!FJustRead || (HasPort() && !WritesPort())) {
        return false;
    }
    for (const QString& label : FLabels) {
        if (label.contains(u'%')) {
            continue;
        }
        for (const QChar c : label) {
            if (c == u'.' || (c >= u'A' && c <= u'Z')) {
                return false;
            }
        }
    }
    return true;
}

void TURI::Read(const QString& aText) {
    QString text = TrimControls(aText);
    // A tab or line break inside an address is dropped: an address wrapped in an attribute or pasted
    // over lines is the joined one.
    if (text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r')) {
        text.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    }
    const qsizetype length = text.size();
    qsizetype idx = 0;
    int status = 1;
    while (idx < length && status != 6) {
        switch (status) {
        case 1: {
            status = 2;
            qsizetype colon = -1;
            for (qsizetype i = idx; i < length; ++i) {
                const QChar c = text.at(i);
                if (c == u':') {
                    colon = i;
                    break;
                }
                if (InSet(c, SchemeStopSet())) {
                    break;
                }
            }
            const TSchemeList* schemes = SchemeList();
            if (colon > idx && schemes != nullptr &&
                AllInSet(QStringView(text).mid(idx, colon - idx), SchemeCharSet())) {
                FSchemeStr = text.mid(idx, colon - idx).toLower();
                FScheme = schemes->GetSchemeByName(FSchemeStr);
                Include(TComponent::Scheme);
                idx = colon + 1;
            }
            break;
        }
        case 2: {
            status = 3;
            // Before the query a "\" separates like "/" in the schemes browsers treat so, and in a
            // reference, which is resolved against a web page nearly always.
            const qsizetype backslash = text.indexOf(u'\\', idx);
            if (backslash >= 0 && (!HasScheme() || IsBrowserScheme(FScheme))) {
                const qsizetype pathEnd = FindFirstOf(text, idx, PathEnds());
                for (qsizetype i = backslash; i >= 0 && i < pathEnd; i = text.indexOf(u'\\', i + 1)) {
                    text[i] = u'/';
                }
            }
            qsizetype slashes = 0;
            while (idx + slashes < length && text.at(idx + slashes) == u'/') {
                ++slashes;
            }
            // Slashes beyond two before a web address's host are slips ("http:///h"). One slash
            // ("http:/p") stays a path: a web address whose authority fails is written so.
            const bool webScheme = HasScheme() && IsBrowserScheme(FScheme) && FScheme != SchemeNumber::File;
            const qsizetype from = slashes < 2 ? -1 : (webScheme ? idx + slashes : idx + 2);
            if (from >= 0) {
                const qsizetype end = from < length ? FindFirstOf(text, from, AuthorityEnds()) : length;
                if (from < length && ReadAuthority(text.mid(from, end - from))) {
                    idx = end;
                } else {
                    // The authority text is read as path behind one slash, so that the address
                    // reads back as the same path; nothing the failed authority had found stays,
                    // so no host ends up both as host and as path.
                    idx += slashes - 1;
                    FUsername.clear();
                    FPassword.clear();
                    FLabels.clear();
                    FPort = 0;
                    Exclude(TComponent::Username);
                    Exclude(TComponent::Password);
                    Exclude(TComponent::Host);
                    Exclude(TComponent::Port);
                }
            }
            break;
        }
        case 3: {
            status = 4;
            const qsizetype end = FindFirstOf(text, idx, PathEnds());
            ReadPath(text.mid(idx, end - idx));
            Include(TComponent::Path);
            idx = end;
            break;
        }
        case 4: {
            status = 5;
            if (text.at(idx) == u'?') {
                qsizetype end = text.indexOf(u'#', idx + 1);
                if (end < 0) {
                    end = length;
                }
                FQuery = ReadQueryText(QStringView(text).mid(idx + 1, end - idx - 1));
                Include(TComponent::Query);
                idx = end;
            }
            break;
        }
        default: {
            status = 6;
            if (text.at(idx) == u'#') {
                FFragment = ReadQueryText(QStringView(text).mid(idx + 1));
                Include(TComponent::Fragment);
            }
            idx = length;
            break;
        }
        }
    }
    if (FScheme == SchemeNumber::File) {
        // "localhost" is this machine, which an empty host names already.
        if (FLabels.size() == 1 && FLabels.first() == u"localhost") {
            FLabels.clear();
        }
        Include(TComponent::Host);
    }
    if (IsComplete() && IsBrowserScheme(FScheme)) {
        RemoveDotSegments();
    }
    DropPathGuard();
    CompleteCanonicalForm();
    ComputeHashes();
}

QString TURI::ReadQueryText(QStringView aText) const {
    // A data address is content, not a name: it stays exactly as written. Most queries need no
    // escape at all.
    if (FScheme == SchemeNumber::Data || AllInSet(aText, QuerySet())) {
        return aText.toString();
    }
    return EscapeComponent(aText, QuerySet(), TEscapes::AsWritten);
}

bool TURI::ReadAuthority(const QString& aAuthority) {
    QString rest = aAuthority;
    // The host follows the last "@": one typed into a user name or password ("a@b@h") is part of it.
    const qsizetype at = aAuthority.lastIndexOf(u'@');
    if (at >= 0) {
        const QStringView userInfo = QStringView(aAuthority).left(at);
        rest = aAuthority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        const QStringView user = colon >= 0 ? userInfo.left(colon) : userInfo;
        const QStringView password = colon >= 0 ? userInfo.mid(colon + 1) : QStringView();
        const auto escaped = [](QStringView aText) {
            return AllInSet(aText, UserInfoSet())
                       ? aText.toString()
                       : EscapeComponent(aText, UserInfoSet(), TEscapes::AsWritten);
        };
        // An empty user name and password are none ("http://@h/", "http://:@h/").
        if (!user.isEmpty() || !password.isEmpty()) {
            FUsername = escaped(user);
            Include(TComponent::Username);
        }
        if (!password.isEmpty()) {
            FPassword = escaped(password);
            Include(TComponent::Password);
        }
    }
    QString host = rest;
    QString port;
    bool hasPort = false;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close >= 0) {
            host = rest.left(close + 1);
            if (close + 1 < rest.size()) {
                // Only a port may follow an address literal.
                if (rest.at(close + 1) != u':') {
                    return false;
                }
                port = rest.mid(close + 2);
                hasPort = true;
            }
        }
    } else {
        const qsizetype colon = rest.indexOf(u':');
        if (colon >= 0) {
            host = rest.left(colon);
            port = rest.mid(colon + 1);
            hasPort = true;
        }
    }
    // A host holding a character that may not stand there is refused; a typed host written through
    // SetHost has such characters escaped instead.
    const bool literal = host.startsWith(u'[');
    if ((!literal && FindFirstOf(host, 0, ForbiddenInHostSet()) < host.size()) || !ReadHost(host)) {
        return false;
    }
    // An empty port is no port ("http://h:/x" is http://h/x); one above 65535 fails the authority
    // like any other malformed port.
    if (hasPort && !port.isEmpty()) {
        int32_t value = 0;
        if (!ReadPortDigits(port, value) || value > 65535) {
            return false;
        }
        FPort = value;
        Include(TComponent::Port);
    }
    return true;
}

bool TURI::ReadHost(const QString& aHost) {
    FLabels.clear();
    Exclude(TComponent::Host);
    if (aHost.startsWith(u'[')) {
        std::array<uint16_t, 8> groups {};
        if (!aHost.endsWith(u']') || !ReadIPv6(QStringView(aHost).sliced(1, aHost.size() - 2), groups)) {
            return false;
        }
        FLabels.append(IPv6Text(groups));
        Include(TComponent::Host);
        return true;
    }
    const QStringView host(aHost);
    for (qsizetype start = 0; start <= host.size();) {
        qsizetype dot = host.indexOf(u'.', start);
        if (dot < 0) {
            dot = host.size();
        }
        const QStringView segment = host.mid(start, dot - start);
        start = dot + 1;
        if (segment.isEmpty()) {
            continue;
        }
        bool ascii = true;
        for (const QChar c : segment) {
            if (c.unicode() > 127) {
                ascii = false;
                break;
            }
        }
        QString international;
        if (ascii && segment.contains(u'%') && DecodesToInternational(segment, international)) {
            ascii = false;
        }
        if (ascii) {
            QString label = AllInSet(segment, HostLabelSet())
                                ? segment.toString()
                                : EscapePercentOverSet(segment.toString(), HostLabelSet());
            // A ":" would read back as the start of the port; a host written through SetHost (a
            // typed one, for instance) may hold one.
            if (label.contains(u':')) {
                label.replace(u':', QStringLiteral("%3A"));
            }
            if (!label.contains(u'%')) {
                FLabels.append(LowerLabel(label));
                continue;
            }
            // An escape may stand for a dot, and one may stand for nothing: the canonical text is
            // split again, so that the host reads back as the same labels and none is empty.
            for (const QString& part : LowerLabel(CanonicalLabel(label)).split(u'.', Qt::SkipEmptyParts)) {
                FLabels.append(part);
            }
            continue;
        }
        QString normalized;
        QString label;
        // A label that cannot be converted fails the whole host: dropping it would turn
        // "é_x.example.com" into another site's "example.com".
        if (!NormalizeNFKC(international.isNull() ? segment.toString() : international, normalized) ||
            !HostLabelToASCII(normalized, label) || !AllInSet(label, HostLabelSet())) {
            FLabels.clear();
            Exclude(TComponent::Host);
            return false;
        }
        FLabels.append(label);
    }
    if (FLabels.isEmpty()) {
        return false;
    }
    if (IsNumberLabel(FLabels.last())) {
        // A number part may not be empty: "1..2" is no address, though empty labels are dropped.
        const QStringView trimmed = host.endsWith(u'.') ? host.chopped(1) : host;
        if (trimmed.startsWith(u'.') || trimmed.contains(u"..") || !ReadIPv4(FLabels)) {
            FLabels.clear();
            return false;
        }
    }
    Include(TComponent::Host);
    return true;
}

void TURI::ReadPath(const QString& aPath) {
    FSegments.emplace();
    FRawPath = aPath;
    if (!aPath.isEmpty()) {
        FAbsPath = aPath.front() == u'/';
    }
    FSegments->reserve(aPath.count(u'/') + 1);
    // Empty segments are kept: a server may answer "/a//b" otherwise than "/a/b", and an archived
    // address such as "/web/http://x/" must reach it whole. Only an absolute path's leading "/"
    // stands for no segment.
    const QStringView path(aPath);
    qsizetype start = FAbsPath && !path.isEmpty() && path.front() == u'/' ? 1 : 0;
    while (true) {
        const qsizetype slash = path.indexOf(u'/', start);
        if (slash < 0) {
            FSegments->append(CanonicalSegment(path.mid(start)));
            break;
        }
        FSegments->append(CanonicalSegment(path.mid(start, slash - start)));
        start = slash + 1;
    }
}

// A path that ends in "." or ".." keeps its trailing "/", so "a/b/.." is "a/".
void TURI::RemoveDotSegments() {
    if (!FSegments) {
        return;
    }
    const auto isDot = [](const QString& aSegment) { return aSegment == u"." || aSegment == u".."; };
    if (std::none_of(FSegments->cbegin(), FSegments->cend(), isDot)) {
        return;
    }
    QStringList kept;
    kept.reserve(FSegments->size());
    for (qsizetype i = 0; i < FSegments->size(); ++i) {
        const QString& segment = FSegments->at(i);
        const bool dot = segment == u".";
        const bool dotDot = segment == u"..";
        if (!dot && !dotDot) {
            kept.append(segment);
            continue;
        }
        if (dotDot && !kept.isEmpty()) {
            kept.removeLast();
        }
        if (i + 1 == FSegments->size()) {
            kept.append(QString());
        }
    }
    *FSegments = kept;
}

// A path starting "//" without an authority is written behind "/." (see Compose); reading it takes
// that segment off again, so the address reads back as itself.
void TURI::DropPathGuard() {
    if (HasHost() || !FAbsPath || FScheme == SchemeNumber::Data || !FSegments || FSegments->size() < 2 ||
        FSegments->at(0) != u"." || !FSegments->at(1).isEmpty()) {
        return;
    }
    FSegments->removeFirst();
}

void TURI::CompleteCanonicalForm() {
    // A web server is always asked for a path: "http://h" and "http://h/" are one page.
    if (AlwaysHasPath(FScheme) && HasHost() && Path().isEmpty()) {
        FSegments = QStringList {QString()};
        FAbsPath = true;
        Include(TComponent::Path);
    }
    // A host is written after "//", so its path reads back absolute; and the host of a file address
    // may be empty, so its empty path is written "/", or "file://" would read back as "file:///".
    if (HasHost() && HasPath() && !FAbsPath && !Path().isEmpty()) {
        FAbsPath = true;
    }
    if (FScheme == SchemeNumber::File && HasHost() && FLabels.isEmpty() && Path().isEmpty()) {
        FSegments = QStringList {QString()};
        FAbsPath = true;
        Include(TComponent::Path);
    }
    // Without a scheme, a ":" in the first segment of a relative path would read back as one.
    if (!HasScheme() && !HasHost() && !FAbsPath && FSegments && !FSegments->isEmpty()) {
        QString& first = (*FSegments)[0];
        first.replace(u':', QStringLiteral("%3A"));
    }
}

void TURI::ComputeHashes() {
    FText = Compose(TUserInfo::Hidden, true);
    FTextCurrent = true;
    FHash = StringHash64(FText);
    FDigestedText = FText;
}

QString TURI::SHA256Hash() const {
    return FDigestedText ? Sha256Hex(*FDigestedText) : QString();
}

void TURI::RecalculateSHA256Hash(const QString& aURI) {
    FDigestedText = aURI;
}

QString TURI::ComposedPath() const {
    if (!HasPath()) {
        return {};
    }
    // After an authority a path starts with "/", or it would read back as part of the host; without
    // one, a path starting "//" would read back as an authority.
    const QString path = Path();
    if (HasHost() && !path.isEmpty() && !path.startsWith(u'/')) {
        return u'/' + path;
    }
    if (!HasHost() && FScheme != SchemeNumber::Data && path.startsWith(u"//")) {
        return QStringLiteral("/.") + path;
    }
    return path;
}

// The text is written into one buffer sized for it up front: appending component texts made one by
// one cost more than reading the address.
QString TURI::Compose(TUserInfo aUserInfo, bool aFragment) const {
    const TWrittenUserInfo written =
        WrittenUserInfo(aUserInfo, HasUsername(), FUsername, HasPassword(), FPassword);
    const bool userInfo = written.UserInfo;
    qsizetype size = FSchemeStr.size() + 4 + FQuery.size() + FFragment.size() + 16;
    if (HasHost()) {
        for (const QString& label : FLabels) {
            size += label.size() + 1;
        }
        if (userInfo) {
            size += FUsername.size() + FPassword.size() + 2;
        }
    }
    if (FScheme == SchemeNumber::Data) {
        size += FRawPath.size();
    } else if (FSegments) {
        for (const QString& segment : *FSegments) {
            size += segment.size() + 1;
        }
    }
    QString result;
    result.reserve(size);
    if (HasScheme()) {
        result += FSchemeStr;
        result += u':';
    }
    if (HasHost()) {
        result += u"//";
        if (userInfo) {
            result += FUsername;
            if (written.Password) {
                result += u':';
                result += FPassword;
            }
            result += u'@';
        }
        for (qsizetype i = 0; i < FLabels.size(); ++i) {
            if (i > 0) {
                result += u'.';
            }
            result += FLabels.at(i);
        }
        if (WritesPort()) {
            result += u':';
            result += QString::number(FPort);
        }
    }
    if (HasPath()) {
        const qsizetype pathStart = result.size();
        if (FScheme == SchemeNumber::Data) {
            result += FRawPath;
        } else {
            if (FAbsPath) {
                result += u'/';
            }
            if (FSegments) {
                for (qsizetype i = 0; i < FSegments->size(); ++i) {
                    if (i > 0) {
                        result += u'/';
                    }
                    result += FSegments->at(i);
                }
            }
        }
        // After an authority a path starts with "/", or it would read back as part of the host.
        if (HasHost() && result.size() > pathStart && result.at(pathStart) != u'/') {
            result.insert(pathStart, u'/');
        }
        // Without one, a path starting "//" would read back as an authority.
        if (!HasHost() && FScheme != SchemeNumber::Data &&
            QStringView(result).sliced(pathStart).startsWith(u"//")) {
            result.insert(pathStart, u"/.");
        }
    }
    if (HasQuery()) {
        result += u'?';
        result += FQuery;
    }
    if (aFragment && HasFragment()) {
        result += u'#';
        result += FFragment;
    }
    return result;
}

QString TURI::URI(TUserInfo aUserInfo) const {
    // Without a user name both forms are one text.
    if (FTextCurrent && (aUserInfo == TUserInfo::Hidden || !HasUsername())) {
        return FText;
    }
    return Compose(aUserInfo, true);
}

QString TURI::URI_NoFrag(TUserInfo aUserInfo) const {
    return HasFragment() ? Compose(aUserInfo, false) : URI(aUserInfo);
}

QString TURI::PartialURI(TUserInfo aUserInfo) const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + Authority(aUserInfo) + u'/';
    }
    return result;
}

QString TURI::CanonicalURI() const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + CanonicalAuthority();
    }
    result += ComposedPath();
    if (HasQuery()) {
        result += u'?' + FQuery;
    }
    return result;
}

QString TURI::DecodedURI(TUserInfo aUserInfo) const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + DecodedAuthority(aUserInfo);
    }
    result += ComposedPath();
    if (HasQuery()) {
        result += u'?' + FQuery;
    }
    if (HasFragment()) {
        result += u'#' + FFragment;
    }
    return result;
}

QString TURI::Authority(TUserInfo aUserInfo) const {
    if (!HasHost()) {
        return {};
    }
    const TWrittenUserInfo written =
        WrittenUserInfo(aUserInfo, HasUsername(), FUsername, HasPassword(), FPassword);
    QString result;
    if (written.UserInfo) {
        result += FUsername;
        if (written.Password) {
            result += u':' + FPassword;
        }
        result += u'@';
    }
    result += Host();
    if (WritesPort()) {
        result += u':' + QString::number(FPort);
    }
    return result;
}

QString TURI::CanonicalAuthority() const {
    return Host().toLower();
}

QString TURI::DecodedAuthority(TUserInfo aUserInfo) const {
    if (!HasHost()) {
        return {};
    }
    const TWrittenUserInfo written =
        WrittenUserInfo(aUserInfo, HasUsername(), FUsername, HasPassword(), FPassword);
    QString result;
    if (written.UserInfo) {
        result += DecodedUsername();
        if (written.Password) {
            result += u':' + DecodedPassword();
        }
        result += u'@';
    }
    result += DecodedHost();
    if (WritesPort()) {
        result += u':' + QString::number(FPort);
    }
    return result;
}

void TURI::SetScheme(int32_t aScheme) {
    Changed();
    FScheme = aScheme;
    const TSchemeList* schemes = SchemeList();
    FSchemeStr = schemes != nullptr ? schemes->GetNameByScheme(aScheme) : QString();
    Include(TComponent::Scheme);
}

void TURI::SetUsername(const QString& aUsername) {
    Changed();
    FUsername = EscapeUtf8(Unescape(aUsername), UserInfoWriteSet());
    Include(TComponent::Username);
}

void TURI::SetPassword(const QString& aPassword) {
    Changed();
    FPassword = EscapeUtf8(Unescape(aPassword), UserInfoWriteSet());
    Include(TComponent::Password);
}

QString TURI::DecodedUsername() const {
    return HasUsername() ? Unescape(FUsername) : QString();
}

QString TURI::DecodedPassword() const {
    return HasPassword() ? Unescape(FPassword) : QString();
}

QString TURI::Host() const {
    if (!HasHost()) {
        return {};
    }
    return FLabels.join(u'.');
}

void TURI::SetHost(const QString& aHost) {
    Changed();
    static_cast<void>(ReadHost(aHost));
}

QString TURI::DecodedHost() const {
    if (!HasHost()) {
        return {};
    }
    QStringList labels;
    labels.reserve(FLabels.size());
    for (const QString& label : FLabels) {
        QString unicode;
        labels.append(HostLabelToUnicode(label, unicode) ? unicode : Unescape(label));
    }
    return labels.join(u'.');
}

void TURI::SetPort(int32_t aPort) {
    Changed();
    FPort = aPort;
    Include(TComponent::Port);
}

int32_t TURI::RealPort() const {
    return HasPort() ? FPort : DefaultPort(FScheme);
}

bool TURI::WritesPort() const {
    // The scheme's own port is not written, so "http://h:80/" and "http://h/" are one address.
    return HasPort() && FPort != DefaultPort(FScheme);
}

QString TURI::Path() const {
    if (FScheme == SchemeNumber::Data) {
        return FRawPath;
    }
    QString result = FAbsPath ? QStringLiteral("/") : QString();
    if (FSegments) {
        result += FSegments->join(u'/');
    }
    return result;
}

void TURI::SetPath(const QString& aPath) {
    Changed();
    ReadPath(aPath);
    Include(TComponent::Path);
}

QString TURI::DecodedPath() const {
    return Unescape(Path());
}

QString TURI::FolderPath() const {
    QString result = FAbsPath ? QStringLiteral("/") : QString();
    if (FSegments && !FSegments->isEmpty()) {
        result += FSegments->first(FSegments->size() - 1).join(u'/');
    }
    return result;
}

QString TURI::DecodedFolderPath() const {
    return Unescape(FolderPath());
}

QString TURI::FileName() const {
    if (!FSegments || FSegments->isEmpty()) {
        return {};
    }
    return Unescape(FSegments->last());
}

// Local paths are POSIX paths: "\" is a file-name character here and is escaped, not a separator.
QString TURI::FilePath() const {
    return FScheme == SchemeNumber::File ? DecodedPath() : QString();
}

void TURI::SetFilePath(const QString& aFilePath) {
    SetURI(QStringLiteral("file:///") + EscapeUtf8(aFilePath, FilePathSet()));
}

const QStringList& TURI::Segments() const {
    static const QStringList none;
    return FSegments ? *FSegments : none;
}

void TURI::SetRawPath(const QString& aRawPath) {
    // Only a data address writes its raw path; others keep it beside the segments they write.
    if (FScheme == SchemeNumber::Data) {
        Changed();
    }
    FRawPath = aRawPath;
}

void TURI::SetSegments(const QStringList& aSegments) {
    Changed();
    FSegments = aSegments;
    Include(TComponent::Path);
}

void TURI::AddSegment(const QString& aSegment) {
    Changed();
    if (!FSegments) {
        FSegments.emplace();
    }
    if (FSegments->isEmpty() && !aSegment.isEmpty()) {
        FAbsPath = true;
    }
    FRawPath += u'/' + aSegment;
    FSegments->append(CanonicalSegment(aSegment));
    Include(TComponent::Path);
}

QString TURI::GetDecodedSegment(int32_t aIndex) const {
    if (!FSegments || aIndex < 0 || aIndex >= FSegments->size()) {
        return {};
    }
    return Unescape(FSegments->at(aIndex));
}

bool TURI::IsComplete() const {
    return HasScheme() && (HasHost() || (FScheme == SchemeNumber::Data && HasPath()));
}

bool TURI::IsCompleteMailTo() const {
    return HasScheme() && FScheme == SchemeNumber::Mailto && HasPath();
}

bool TURI::IsIPv4() const {
    if (!HasHost() || FLabels.size() != 4) {
        return false;
    }
    for (const QString& label : FLabels) {
        int32_t value = 0;
        if (label.isEmpty() || !ReadPortDigits(label, value) || value > 255) {
            return false;
        }
    }
    return true;
}

void TURI::MergeBaseURI(const TURI* aBaseURI) {
    if (aBaseURI == nullptr || FScheme == SchemeNumber::Data || aBaseURI->FScheme == SchemeNumber::Data) {
        return;
    }
    FJustRead = false;
    if (!HasScheme()) {
        // The name is taken with the number, so a scheme the table does not list keeps its name.
        if (aBaseURI->HasScheme()) {
            FScheme = aBaseURI->FScheme;
            FSchemeStr = aBaseURI->FSchemeStr;
            Include(TComponent::Scheme);
        }
    } else if (aBaseURI->HasScheme() && FSchemeStr != aBaseURI->FSchemeStr) {
        return;
    }
    if (!HasHost()) {
        // Taken as stored: decoding and escaping them again would turn "%00" into an empty name.
        if (aBaseURI->HasUsername()) {
            FUsername = aBaseURI->FUsername;
            Include(TComponent::Username);
        }
        if (aBaseURI->HasPassword()) {
            FPassword = aBaseURI->FPassword;
            Include(TComponent::Password);
        }
        if (aBaseURI->HasPort()) {
            SetPort(aBaseURI->FPort);
        }
        SetHost(aBaseURI->Host());
        // A reference without path (the empty text, "?y", "#s") stands for the base's own
        // document: its path, and its query unless the reference has one.
        const bool emptyPath = !HasPath() || Path().isEmpty();
        if (emptyPath && !HasQuery() && aBaseURI->HasQuery()) {
            FQuery = aBaseURI->FQuery;
            Include(TComponent::Query);
        }
        if (aBaseURI->HasPath() && aBaseURI->FSegments) {
            if (emptyPath) {
                FSegments = aBaseURI->FSegments;
                FAbsPath = aBaseURI->FAbsPath;
                FRawPath = aBaseURI->FRawPath;
                Include(TComponent::Path);
            } else if (FAbsPath) {
                FRawPath = aBaseURI->FRawPath;
            } else {
                QStringList merged =
                    aBaseURI->FSegments->first(std::max<qsizetype>(aBaseURI->FSegments->size() - 1, 0));
                if (FSegments) {
                    merged += *FSegments;
                }
                FSegments = merged;
                FAbsPath = true;
                FRawPath.clear();
            }
        } else if (!emptyPath) {
            FAbsPath = true;
        }
    }
    RemoveDotSegments();
    if (FScheme == SchemeNumber::File) {
        Include(TComponent::Host);
    }
    CompleteCanonicalForm();
    ComputeHashes();
}

void TURI::Fix(int32_t aDefaultScheme, bool aAddComLabel) {
    Changed();
    if (!HasScheme()) {
        SetScheme(aDefaultScheme);
    }
    if (FScheme != SchemeNumber::About && FScheme != SchemeNumber::Chrome && !HasHost() && HasPath() &&
        FSegments && !FSegments->isEmpty()) {
        QString typed = Unescape(FSegments->first());
        // A number alone is an IPv4 address, but one typed to be completed is a name: "163" is 163.com.
        if (aAddComLabel && IsNumberLabel(typed.toLower())) {
            typed += QStringLiteral(".com");
        }
        SetHost(typed);
        // A segment that is no host ("1.2.3.4.5", "[x") stays the path it was typed as.
        if (HasHost()) {
            FAbsPath = true;
            FSegments->removeFirst();
        }
    }
    // Only a single-label name gets ".com": "localhost", a dotted host and an address literal stay.
    if (aAddComLabel && HasHost() && !IsIPv4() && FLabels.size() == 1) {
        const QString label = Unescape(FLabels.first());
        if (label.compare(u"com", Qt::CaseInsensitive) != 0 &&
            label.compare(u"localhost", Qt::CaseInsensitive) != 0 && !label.startsWith(u'[')) {
            FLabels.append(QStringLiteral("com"));
        }
    }
}

// The dispatcher asks this of every fetch worker for every page, so the hosts are compared without
// joining their labels: equal lists join to one text, and lists that differ join to one text only
// when a label holds a full stop (one libidn2 mapped) or is empty.
bool TURI::SameConnectionData(const TURI* aURI) const {
    if (aURI == nullptr || FScheme != aURI->FScheme || RealPort() != aURI->RealPort() ||
        FUsername != aURI->FUsername || FPassword != aURI->FPassword) {
        return false;
    }
    static const QStringList none;
    const QStringList& labels = HasHost() ? FLabels : none;
    const QStringList& otherLabels = aURI->HasHost() ? aURI->FLabels : none;
    if (labels == otherLabels) {
        return true;
    }
    const auto joinsAmbiguously = [](const QStringList& aLabels) {
        return std::any_of(aLabels.cbegin(), aLabels.cend(),
                           [](const QString& aLabel) { return aLabel.isEmpty() || aLabel.contains(u'.'); });
    };
    return (joinsAmbiguously(labels) || joinsAmbiguously(otherLabels)) && Host() == aURI->Host();
}

bool TURI::SameConnectionData(const QString& aURI) const {
    TURI other;
    other.SetURI(aURI);
    return SameConnectionData(&other);
}

void TURI::AppendQuery(const QString& aEncoded) {
    if (aEncoded.isEmpty()) {
        return;
    }
    Changed();
    if (HasQuery()) {
        FQuery += u'&' + aEncoded;
    } else {
        FQuery = aEncoded;
        Include(TComponent::Query);
    }
}

void TURI::AddQuery(const TFormDataSetList* aFormDataSetList, int32_t aCodePage) {
    if (aFormDataSetList == nullptr) {
        return;
    }
    AppendQuery(FormURLEncoded(*aFormDataSetList, aCodePage));
}

QString FormURLEncoded(const TFormDataSetList& aFormDataSetList, int32_t aCodePage) {
    QString encoded;
    for (int32_t i = 0; i < aFormDataSetList.Count(); ++i) {
        const TFormDataSetItem* item = aFormDataSetList.Items[static_cast<size_t>(i)];
        QString value = item->Value();
        if (item->ValueType() == 1) {
            // A file field sends the file's name, not its folder.
            value = value.mid(value.lastIndexOf(u'/') + 1);
        }
        if (!encoded.isEmpty()) {
            encoded += u'&';
        }
        encoded += FormEncode(item->Name(), aCodePage) + u'=' + FormEncode(value, aCodePage);
    }
    return encoded;
}

void TURI::AddQuery(const QString& aName, const QString& aValue, int32_t aCodePage) {
    if (aName.isEmpty() || aValue.isEmpty()) {
        return;
    }
    AppendQuery(FormEncode(aName, aCodePage) + u'=' + FormEncode(aValue, aCodePage));
}

bool TURI::GetDecodedQuery(QStringList& aRsltQryNames, QStringList& aRsltQryValues) const {
    if (!HasQuery()) {
        return false;
    }
    aRsltQryNames.clear();
    aRsltQryValues.clear();
    QList<QStringView> groups = QStringView(FQuery).split(u'&');
    if (groups.size() > 1 && groups.last().isEmpty()) {
        groups.removeLast();
    }
    for (const QStringView group : groups) {
        const qsizetype eq = group.indexOf(u'=');
        const QStringView name = eq >= 0 ? group.left(eq) : group;
        const QStringView value = eq >= 0 ? group.mid(eq + 1) : QStringView();
        aRsltQryNames.append(Unescape(name.toString()));
        aRsltQryValues.append(Unescape(value.toString()));
    }
    return !aRsltQryNames.isEmpty();
}

bool TURI::HashedExpressions(QStringList& aURIs, QStringList& aHashes) const {
    QStringList hosts;
    const QString host = Host().toLower();
    AddUnique(hosts, host);
    if (!IsIPv4()) {
        for (qsizetype n = 5; n >= 2; --n) {
            const qsizetype from = std::max<qsizetype>(FLabels.size() - n, 0);
            AddUnique(hosts, FLabels.mid(from).join(u'.').toLower());
        }
    }
    QStringList paths;
    if (HasPath()) {
        const QString path = Path();
        if (HasQuery()) {
            AddUnique(paths, path + u'?' + FQuery);
        }
        AddUnique(paths, path);
        const QStringList& segments = Segments();
        QString prefix = QStringLiteral("/");
        for (qsizetype i = 0; i <= 3 && i < segments.size(); ++i) {
            AddUnique(paths, prefix);
            prefix += segments.at(i) + u'/';
        }
    } else {
        if (HasQuery()) {
            AddUnique(paths, QStringLiteral("/?") + FQuery);
        }
        AddUnique(paths, QStringLiteral("/"));
    }
    const qsizetype before = aURIs.size();
    for (const QString& h : hosts) {
        for (const QString& p : paths) {
            AddUnique(aURIs, h + p);
        }
    }
    for (qsizetype i = before; i < aURIs.size(); ++i) {
        aHashes.append(Sha256Hex(aURIs.at(i)));
    }
    return aURIs.size() > before;
}
