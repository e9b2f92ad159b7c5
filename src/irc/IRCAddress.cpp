/*
 * Takes an IRC address apart with QUrl and checks the pieces. Parse settles scheme and host first,
 * then port and nickname, then the target with its flags. A bad scheme, host or target rejects the
 * whole address, while an unusable nickname is just left empty.
 */
#include "irc/IRCAddress.h"

#include <QUrl>

#include "core/MailValueHelpers.h"

namespace {
bool HasControlCharacter(const QString& aText) {
    for (const QChar c : aText)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}
} // namespace

std::optional<TIRCAddress> TIRCAddress::Parse(const QString& aURI) {
    const QUrl url(aURI.trimmed(), QUrl::StrictMode);
    const bool tls = url.scheme().compare(QStringLiteral("ircs"), Qt::CaseInsensitive) == 0;
    if (!url.isValid() || url.host().isEmpty() ||
        (!tls && url.scheme().compare(QStringLiteral("irc"), Qt::CaseInsensitive) != 0))
        return std::nullopt;
    TIRCAddress address;
    address.Host = url.host();
    address.UseTLS = tls;
    if (tls)
        address.Port = 6697;
    // port(0) gives 0 when the address names no port, so the default stays: 6697 for ircs,
    // otherwise 6667.
    const int port = url.port(0);
    if (port > 0)
        address.Port = static_cast<uint16_t>(port);
    if (IsValidIRCNickname(url.userName(QUrl::FullyDecoded)))
        address.Nickname = url.userName(QUrl::FullyDecoded);
    // A "#" typed unencoded starts the fragment: "irc://host/#chan" names the channel too.
    QString segment = url.path(QUrl::FullyDecoded).section(u'/', 1, 1);
    if (segment.isEmpty() && url.hasFragment() && url.path(QUrl::FullyDecoded).size() <= 1)
        segment = u'#' + url.fragment(QUrl::FullyDecoded);
    qsizetype comma;
    // Flags are peeled off from the right: "anna,isuser,isnick" sets TargetIsNick, drops the
    // unknown flag and leaves "anna".
    while ((comma = segment.lastIndexOf(u',')) >= 0) {
        if (segment.mid(comma + 1).compare(QStringLiteral("isnick"), Qt::CaseInsensitive) == 0)
            address.TargetIsNick = true;
        segment.truncate(comma);
    }
    if (segment.isEmpty())
        return address;
    // Percent-decoding can bring in control characters, as %0D%0A does, so the decoded text is
    // what must be checked.
    if (HasControlCharacter(segment))
        return std::nullopt;
    if (address.TargetIsNick) {
        // A full mask such as "anna!user@host" is cut down to "anna".
        segment = segment.section(u'!', 0, 0);
        if (!IsValidIRCNickname(segment))
            return std::nullopt;
    } else if (!IsValidIRCChannelName(segment)) {
        return std::nullopt;
    }
    address.Target = segment;
    return address;
}
