#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

// The login a server asks for in the WWW-Authenticate headers of a 401 answer.
struct THTTPChallenge {
    // "Basic" or "Digest".
    QString Scheme;
    QString Realm;

    // The first Basic or Digest challenge among the header values (a value may hold several
    // challenges); none when the server offers no scheme a user name and password can answer.
    [[nodiscard]] static std::optional<THTTPChallenge> Find(const QList<QByteArray>& aHeaderValues);
};
