#include "shell/TypedAddress.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"

namespace {

const QString FilePrefix = QStringLiteral("file://");

bool IsExistingAbsoluteFile(const QString& aText) {
    const QFileInfo info(aText);
    return info.isAbsolute() && info.isFile();
}

// A host (a name, an IPv4 address or a bracketed IPv6 address) with a login before it, a port
// after it, or both, and then perhaps a path, query or fragment: "127.0.0.1:8080/a", "[::1]:81",
// "user@intranet".
const QRegularExpression& Authority() {
    static const QRegularExpression expression(QStringLiteral(
        R"(^(?<login>[^@/?#\s]+@)?(?:\[[0-9A-Fa-f:.]+\]|[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)"
        R"((?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)(?<port>:[0-9]{1,5})?(?<rest>[/?#].*)?$)"));
    return expression;
}

// "host:port" reads as a scheme "host" followed by a path, which turns "127.0.0.1:8080/a" into
// "127.0.0.1://8080/a", and a login makes the path's first segment a host "user@host". A text
// shaped as a host with a port or a login is made an authority instead (with the root path when it
// has none), unless what stands before the first colon is a scheme the program knows ("news:123",
// "mailto:a@b.example" stay as they are).
QString AsAuthority(const QString& aText) {
    const QRegularExpressionMatch match = Authority().match(aText);
    if (aText.contains(QStringLiteral("://")) || !match.hasMatch() ||
        !(match.hasCaptured(u"port") || match.hasCaptured(u"login")))
        return aText;
    TURI asTyped;
    asTyped.SetURI(aText);
    if (asTyped.HasScheme() && asTyped.Scheme() != SchemeNumber::Unknown)
        return aText;
    return QStringLiteral("//") + aText + (match.hasCaptured(u"rest") ? QString() : QStringLiteral("/"));
}

} // namespace

QString TTypedAddress::FixURI(const QString& aURI, int32_t aDefaultScheme, bool aAddCom) {
    TURI uri;
    if (aURI.startsWith(FilePrefix, Qt::CaseInsensitive)) {
        uri.SetFilePath(aURI.mid(FilePrefix.size()));
    } else if (IsExistingAbsoluteFile(aURI)) {
        uri.SetFilePath(aURI);
    } else {
        uri.SetURI(AsAuthority(aURI));
        // A typed scheme without a host ("mailto:a@b.example", "news:123") is complete: reading
        // its path as a host would break it.
        if (!uri.HasScheme() || uri.HasHost())
            uri.Fix(aDefaultScheme, aAddCom);
    }
    // An ftp login names whose files to show, an irc one the nickname to take; a password never
    // stays in the field (the FTP tab asks for it).
    const bool keepsLogin = uri.Scheme() == SchemeNumber::Ftp || uri.Scheme() == SchemeNumber::Irc ||
                            uri.Scheme() == SchemeNumber::Ircs;
    if (keepsLogin && uri.HasUsername()) {
        TURI login;
        login.SetURI(uri.DecodedURI());
        login.SetUsername(uri.Username());
        return login.DecodedURI(TUserInfo::Included);
    }
    return uri.DecodedURI();
}
