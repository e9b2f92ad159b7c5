/*
 * Reduces an address to the hashes under which the lists may hold it. FullHashes runs the chain:
 * Canonicalize rewrites the address, Expressions combines its host suffixes with its path
 * prefixes, and FullHash hashes each combination. One differing byte gives an unrelated hash, so
 * the order of the clean-up steps is part of the result. Expressions expects canonical input, as
 * it looks for neither user names nor ports. No state is kept between calls.
 */
#include "broker/safebrowsing/SafeBrowsingURL.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include <QCryptographicHash>
#include <QStringDecoder>

#include "core/URI.h"
#include "core/text/Encodings.h"

namespace {

constexpr qsizetype MaxHosts = 5;
constexpr qsizetype MaxPathPrefixes = 4;

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One pass of undoing %XX escapes; a "%" without two hexadecimal digits stays.
QByteArray UnescapeOnce(const QByteArray& aText) {
    QByteArray result;
    result.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the end stays as it is.
        if (aText[i] == '%' && i + 2 < aText.size() && HexValue(aText[i + 1]) >= 0 &&
            HexValue(aText[i + 2]) >= 0) {
            result.append(static_cast<char>(HexValue(aText[i + 1]) * 16 + HexValue(aText[i + 2])));
            // Together with the loop's own step this passes the whole escape. The decoded byte is
            // not looked at again in this pass, so a "%" produced here waits for the next one.
            i += 2;
        } else {
            result.append(aText[i]);
        }
    }
    return result;
}

// Repeats the pass until nothing changes: "%2541" becomes "%41", then "A", and a third pass finds
// nothing to do.
QByteArray UnescapeFully(QByteArray aText) {
    // Every pass that changes the text shortens it, so this ends.
    for (QByteArray next = UnescapeOnce(aText); next != aText; next = UnescapeOnce(aText))
        aText = next;
    return aText;
}

QByteArray Escape(const QByteArray& aText) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    QByteArray result;
    result.reserve(aText.size());
    for (const char c : aText) {
        // A plain char may be signed; without the cast, bytes from 128 up would be negative and
        // index outside Digits. A blank, 32, gives "%20" from its two halves 2 and 0.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 32 || byte >= 127 || c == '#' || c == '%') {
            result.append('%');
            result.append(Digits[byte >> 4]);
            result.append(Digits[byte & 0xF]);
        } else {
            result.append(c);
        }
    }
    return result;
}

// One part of a numeric host as inet_aton reads it: decimal, "0x" hexadecimal or "0" octal.
std::optional<uint64_t> HostNumber(const QByteArray& aPart) {
    // Twenty digits are enough for the largest 64-bit decimal number. An empty part is no number,
    // so an empty host is never taken for an address.
    if (aPart.isEmpty() || aPart.size() > 20)
        return std::nullopt;
    int base = 10;
    QByteArray digits = aPart;
    // A lone "0" is too short for either prefix and stays decimal, while "0x" alone counts as 0.
    // "08" fails as octal, which makes the whole host a name.
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits = digits.mid(2);
        if (digits.isEmpty())
            return 0;
    } else if (digits.size() > 1 && digits[0] == '0') {
        base = 8;
        digits = digits.mid(1);
    }
    bool ok = false;
    const uint64_t value = digits.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return value;
}

// The dotted-decimal form of a numeric host (one to four parts, the last filling the remaining
// bytes), or nothing when the host is a name.
std::optional<QByteArray> IPv4Host(const QByteArray& aHost) {
    const QList<QByteArray> parts = aHost.split('.');
    if (parts.size() > 4)
        return std::nullopt;
    std::array<uint64_t, 4> values {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::optional<uint64_t> value = HostNumber(parts[i]);
        if (!value)
            return std::nullopt;
        values[static_cast<size_t>(i)] = *value;
    }
    const qsizetype last = parts.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        if (values[static_cast<size_t>(i)] > 255)
            return std::nullopt;
    }
    const int restBits = static_cast<int>(4 - last) * 8;
    if (restBits < 64 && values[static_cast<size_t>(last)] >= (uint64_t {1} << restBits))
        return std::nullopt;
    uint32_t address = 0;
    for (qsizetype i = 0; i < last; ++i)
        address |= static_cast<uint32_t>(values[static_cast<size_t>(i)]) << (24 - 8 * i);
    address |= static_cast<uint32_t>(values[static_cast<size_t>(last)]);
    return QByteArray::number(address >> 24) + '.' + QByteArray::number((address >> 16) & 0xFF) + '.' +
           QByteArray::number((address >> 8) & 0xFF) + '.' + QByteArray::number(address & 0xFF);
}

// A host of characters outside ASCII in its IDNA form, as every other part of the program hashes and
// compares it; bytes that are not UTF-8 stay, to be escaped as the lists expect.
QByteArray ASCIIHost(const QByteArray& aHost) {
    const bool ascii =
        std::all_of(aHost.begin(), aHost.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return aHost;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(aHost);
    if (decoder.hasError())
        return aHost;
    TURI address;
    address.SetHost(text);
    const QByteArray idna = address.Host().toUtf8();
    // If the conversion gives nothing or still leaves non-ASCII bytes, the original host is kept
    // and Escape deals with it later.
    const bool converted = !idna.isEmpty() && std::all_of(idna.begin(), idna.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    });
    return converted ? idna : aHost;
}

QByteArray CanonicalHost(QByteArray aHost) {
    aHost = ASCIIHost(aHost);
    // Dots at either end go, runs of dots become one.
    while (aHost.startsWith('.'))
        aHost.remove(0, 1);
    while (aHost.endsWith('.'))
        aHost.chop(1);
    while (aHost.contains(".."))
        aHost.replace("..", ".");
    // The dots must be tidied first: "127.0.0.1." would otherwise end in an empty part and pass
    // for a name.
    if (const std::optional<QByteArray> ip = IPv4Host(aHost))
        return *ip;
    return aHost.toLower();
}

// Uses kept as a stack: a name is pushed, ".." pops one and does nothing at the root.
// "/a//b/../c/" keeps "a", "c" and a final empty segment, giving "/a/c/". An empty path gives "/",
// so the result always starts with a slash.
QByteArray CanonicalPath(const QByteArray& aPath) {
    QList<QByteArray> kept;
    const QList<QByteArray> segments = aPath.split('/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QByteArray& segment = segments[i];
        const bool lastSegment = i == segments.size() - 1;
        if (segment == "..") {
            if (!kept.isEmpty())
                kept.removeLast();
            // The empty segment keeps the closing slash, so "/a/b/.." becomes "/a/" and not "/a".
            if (lastSegment)
                kept.append(QByteArray());
        } else if (segment == ".") {
            if (lastSegment)
                kept.append(QByteArray());
        } else if (!segment.isEmpty() || lastSegment) {
            kept.append(segment);
        }
    }
    QByteArray result = "/";
    for (qsizetype i = 0; i < kept.size(); ++i) {
        result += kept[i];
        if (i + 1 < kept.size())
            result += '/';
    }
    return result;
}

bool IsSchemeText(const QByteArray& aText) {
    if (aText.isEmpty())
        return false;
    for (const char c : aText) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
              c == '-' || c == '.'))
            return false;
    }
    return true;
}

void AddUnique(QStringList& aList, const QString& aItem) {
    if (!aList.contains(aItem))
        aList.append(aItem);
}

} // namespace

QString TSafeBrowsingURL::Canonicalize(const QByteArray& aAddress) {
    QByteArray text = aAddress;
    text.removeIf([](char c) { return c == '\t' || c == '\r' || c == '\n'; });
    text = text.trimmed();
    // The fragment is cut before unescaping, so an escaped "%23" is not mistaken for its start; it
    // turns into "#" below and is escaped again at the end.
    if (const qsizetype hash = text.indexOf('#'); hash >= 0)
        text.truncate(hash);
    text = UnescapeFully(text);

    QByteArray scheme = "http";
    if (const qsizetype sep = text.indexOf("://"); sep > 0 && IsSchemeText(text.left(sep))) {
        scheme = text.left(sep).toLower();
        text = text.mid(sep + 3);
    }
    qsizetype authorityEnd = text.size();
    for (const char stop : {'/', '?'}) {
        if (const qsizetype at = text.indexOf(stop); at >= 0 && at < authorityEnd)
            authorityEnd = at;
    }
    QByteArray host = text.left(authorityEnd);
    QByteArray rest = text.mid(authorityEnd);
    // User information goes before the port: with the colon cut first, "user:pw@host" would shrink
    // to "user".
    if (const qsizetype at = host.lastIndexOf('@'); at >= 0)
        host = host.mid(at + 1);
    if (const qsizetype colon = host.lastIndexOf(':'); colon >= 0)
        host.truncate(colon);
    host = CanonicalHost(host);
    if (host.isEmpty())
        return {};

    QByteArray path = rest;
    QByteArray query;
    bool hasQuery = false;
    if (const qsizetype q = rest.indexOf('?'); q >= 0) {
        path = rest.left(q);
        query = rest.mid(q + 1);
        // Remembered separately because an address ending in a bare "?" has an empty query and
        // still keeps its question mark.
        hasQuery = true;
    }
    QByteArray result = scheme + "://" + Escape(host) + Escape(CanonicalPath(path));
    if (hasQuery)
        result += '?' + Escape(query);
    return QString::fromLatin1(result);
}

QStringList TSafeBrowsingURL::Expressions(const QString& aCanonical) {
    QString rest = aCanonical;
    if (const qsizetype sep = rest.indexOf(u"://"); sep >= 0)
        rest = rest.mid(sep + 3);
    qsizetype slash = rest.indexOf(u'/');
    if (slash < 0)
        slash = rest.size();
    const QString host = rest.left(slash);
    QString pathAndQuery = rest.mid(slash);
    if (host.isEmpty())
        return {};
    if (pathAndQuery.isEmpty())
        pathAndQuery = QStringLiteral("/");

    QStringList hosts {host};
    // A numeric host has no parent domains, so its last parts must not be hashed as if they were
    // one.
    if (!IPv4Host(host.toLatin1()).has_value()) {
        const QStringList labels = host.split(u'.');
        // "a.b.c.d.e.f.g" adds "c.d.e.f.g", "d.e.f.g", "e.f.g" and "f.g" to the exact host. With
        // five labels or fewer the first round repeats the exact host, which AddUnique drops.
        for (qsizetype n = std::min(MaxHosts, labels.size()); n >= 2; --n)
            AddUnique(hosts, labels.mid(labels.size() - n).join(u'.'));
    }

    QStringList paths;
    const qsizetype q = pathAndQuery.indexOf(u'?');
    const QString path = q >= 0 ? pathAndQuery.left(q) : pathAndQuery;
    if (q >= 0)
        paths.append(pathAndQuery);
    AddUnique(paths, path);
    const QStringList segments = path.split(u'/');
    // The segments between the leading and the last slash are the directories.
    QString prefix = QStringLiteral("/");
    // The limit counts "/" itself. "/1/2.html?p=1" already has its two exact forms and gains "/"
    // and "/1/"; the break keeps the last segment, the file name, from becoming a directory.
    for (qsizetype i = 1; i < segments.size() && i <= MaxPathPrefixes; ++i) {
        AddUnique(paths, prefix);
        if (i + 1 >= segments.size())
            break;
        prefix += segments[i] + u'/';
    }

    QStringList expressions;
    for (const QString& h : hosts) {
        for (const QString& p : paths)
            AddUnique(expressions, h + p);
    }
    return expressions;
}

QString TSafeBrowsingURL::FullHash(const QString& aExpression) {
    return BytesToHexText(QCryptographicHash::hash(aExpression.toUtf8(), QCryptographicHash::Sha256));
}

QStringList TSafeBrowsingURL::FullHashes(const QString& aAddress) {
    QStringList hashes;
    for (const QString& expression : Expressions(Canonicalize(aAddress)))
        hashes.append(FullHash(expression));
    return hashes;
}
