#include "news/NewsAddress.h"

#include <QUrl>

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

namespace {

QString Encoded(const QString& aText) {
    return QString::fromLatin1(QUrl::toPercentEncoding(aText));
}

} // namespace

std::optional<TNewsAddress> TNewsAddress::Parse(const QString& aAddress) {
    const QString text = aAddress.trimmed();
    QString nntp = text;
    if (text.startsWith(QLatin1String("news:"), Qt::CaseInsensitive)) {
        const QString rest = text.mid(5);
        if (rest.startsWith(QLatin1String("//"))) {
            nntp = QStringLiteral("nntp:") + rest;
        } else {
            const QString group = QUrl::fromPercentEncoding(rest.toUtf8());
            if (group.isEmpty() || group.contains(QLatin1Char('@')) || group.contains(QLatin1Char('/')))
                return std::nullopt;
            TNewsAddress address;
            address.Newsgroup = group;
            return address;
        }
    }
    TURI uri;
    uri.SetURI(nntp);
    if (uri.Scheme() != SchemeNumber::Nntp || uri.DecodedHost().isEmpty())
        return std::nullopt;
    TNewsAddress address;
    address.Host = uri.DecodedHost();
    address.Port = uri.Port();
    address.Username = uri.DecodedUsername();
    address.Password = uri.DecodedPassword();
    const auto count = static_cast<int32_t>(uri.Segments().size());
    if (count >= 1)
        address.Newsgroup = uri.GetDecodedSegment(0);
    if (count >= 2)
        address.MessageID = uri.GetDecodedSegment(count - 1);
    return address;
}

QString TNewsAddress::Compose(bool aWithLogin) const {
    QString text = QStringLiteral("nntp://");
    if (aWithLogin && !Username.isEmpty()) {
        text += Encoded(Username);
        if (!Password.isEmpty())
            text += QLatin1Char(':') + Encoded(Password);
        text += QLatin1Char('@');
    }
    text += Host.contains(QLatin1Char(':')) ? QLatin1Char('[') + Host + QLatin1Char(']') : Host;
    if (Port > 0)
        text += QLatin1Char(':') + QString::number(Port);
    if (!Newsgroup.isEmpty()) {
        text += QLatin1Char('/') + Encoded(Newsgroup);
        if (!MessageID.isEmpty())
            text += QLatin1Char('/') + Encoded(MessageID);
    }
    return text;
}
