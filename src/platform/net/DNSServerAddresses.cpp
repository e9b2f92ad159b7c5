/*
 * Picks a resolver configuration file and collects the IPv4 servers it names. Each line loses its
 * comment, is split into words, and counts if it starts with "nameserver" and its second word is a
 * numeric IPv4 address.
 */
#include "platform/net/DNSServerAddresses.h"

#include <arpa/inet.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plat {
namespace {

// The numeric text of an IPv4 address as inet_ntop writes it; empty for anything else.
[[nodiscard]] QString NumericIPv4(const QString& aText) {
    in_addr address {};
    // inet_pton takes a full dotted quad, so host names and IPv6 addresses are refused here.
    if (inet_pton(AF_INET, aText.toLatin1().constData(), &address) != 1)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    return inet_ntop(AF_INET, &address, text, sizeof(text)) != nullptr ? QString::fromLatin1(text)
                                                                       : QString();
}

} // namespace

QString DefaultResolverConfig() {
    const QString resolved = QStringLiteral("/run/systemd/resolve/resolv.conf");
    return QFileInfo(resolved).isFile() ? resolved : QStringLiteral("/etc/resolv.conf");
}

bool GetDNSServerAddresses(QStringList& aList, const QString& aResolvConf) {
    QFile file(aResolvConf);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    static const QRegularExpression commentMark(QStringLiteral("[#;]"));
    while (!file.atEnd()) {
        QString line = QString::fromLatin1(file.readLine());
        const qsizetype comment = line.indexOf(commentMark);
        // The comment goes before the split, so one that follows the address without a blank does
        // not become part of it.
        if (comment >= 0)
            line.truncate(comment);
        const QStringList words = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.size() < 2 || words.first() != u"nameserver")
            continue;
        const QString address = NumericIPv4(words.at(1));
        // Comparing text is enough because each address found here has passed through inet_ntop.
        if (!address.isEmpty() && !aList.contains(address))
            aList.append(address);
    }
    return true;
}

} // namespace plat
