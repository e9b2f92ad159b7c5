/*
 * Parses ftp addresses with TURI, either into the settings for a connection or back into text fit
 * for display. Surrounding blanks are trimmed first in both cases.
 */
#include "ftp/tab/FTPAddress.h"

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

std::optional<TFTPServerSettings> ReadFTPAddress(const QString& aAddress) {
    TURI uri;
    uri.SetURI(aAddress.trimmed());
    if (uri.Scheme() != SchemeNumber::Ftp || uri.DecodedHost().isEmpty())
        return std::nullopt;
    TFTPServerSettings settings;
    settings.Host = uri.DecodedHost();
    // A port outside 1 to 65535 is replaced by 0: 2121 is kept, 70000 becomes 0.
    settings.Port = uri.Port() > 0 && uri.Port() <= 0xFFFF ? static_cast<uint32_t>(uri.Port()) : 0;
    settings.UserName = uri.DecodedUsername();
    // A password without a user name would be sent to nobody's account: anonymous takes neither.
    settings.Password = settings.UserName.isEmpty() ? QString() : uri.DecodedPassword();
    const QString path = uri.DecodedPath();
    settings.InitialDir = path == QStringLiteral("/") ? QString() : path;
    // One closing slash goes, so "/pub/" is stored as "/pub".
    if (settings.InitialDir.endsWith(u'/'))
        settings.InitialDir.chop(1);
    return settings;
}

QString ShownFTPAddress(const QString& aAddress) {
    TURI uri;
    uri.SetURI(aAddress.trimmed());
    return uri.URI(TUserInfo::Hidden);
}
