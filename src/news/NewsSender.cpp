#include "news/NewsSender.h"

QString NewsSenderText(const QString& aName, const QString& aAddress) {
    const QString name = aName.trimmed();
    const QString address = aAddress.trimmed();
    if (name.isEmpty() || name == address)
        return address;
    if (address.isEmpty())
        return name;
    return QLatin1Char('"') + name + QStringLiteral("\" <") + address + QLatin1Char('>');
}
