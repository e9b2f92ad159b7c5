/*
 * Turns what is known of a page into two parallel lists, a name and its value at the same index. A
 * page that did not come from a server gets its address row only.
 */
#include "engine/document/PageSource.h"

#include "core/StatusNames.h"
#include "core/tables/NameTableNumbers.h"

using namespace Qt::StringLiterals;

void TPageServerInfo::Rows(QStringList& aNames, QStringList& aValues) const {
    const auto row = [&](const QString& aName, const QString& aValue) {
        aNames.append(aName);
        aValues.append(aValue);
    };
    row(u"Address"_s, URI);
    if (!FromServer)
        return;
    row(u"Server"_s, Server.SoftwareName);
    row(u"Response"_s, Server.ResponseText);
    row(u"Response code"_s, QString::number(Server.ResponseCode));
    row(u"Protocol"_s, HTTPVersionToStr(Server.ProtocolVersion));
    row(u"Keep-Alive"_s, Server.KeepAlive ? u"True"_s : u"False"_s);
    row(u"Content type"_s, ContentType);
    row(u"Charset"_s, CharSet);
    // An empty tag gets no row, and the certificate row appears only for HTTPS, so the number of
    // rows varies.
    if (!ETag.isEmpty())
        row(u"ETag"_s, ETag);
    if (Server.Protocol == SchemeNumber::Https)
        row(u"Verified certificate"_s, Server.VerifiedCert ? u"True"_s : u"False"_s);
}
