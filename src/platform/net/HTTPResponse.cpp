#include "platform/net/HTTPResponse.h"

namespace plat {

QByteArray THTTPResponse::HeaderValue(QByteArrayView aName) const {
    for (const auto& [name, value] : Headers)
        if (aName.compare(name, Qt::CaseInsensitive) == 0)
            return value.trimmed();
    return {};
}

QList<QByteArray> THTTPResponse::HeaderValues(QByteArrayView aName) const {
    QList<QByteArray> values;
    for (const auto& [name, value] : Headers)
        if (aName.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value.trimmed());
    return values;
}

} // namespace plat
