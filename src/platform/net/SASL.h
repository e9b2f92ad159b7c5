#pragma once

#include <QByteArray>

// The client side of the login mechanisms the mail and news clients use. Inputs and outputs are
// raw bytes; the protocols base64-encode them where they say so.
namespace plat::sasl {

// PLAIN: authorisation identity empty, then the user and the password, each after a zero byte.
[[nodiscard]] QByteArray PlainResponse(const QByteArray& aUser, const QByteArray& aPassword);
// CRAM-MD5: the user, a blank and the lower-case hex HMAC-MD5 of the server's challenge keyed by
// the password.
[[nodiscard]] QByteArray CRAMMD5Response(const QByteArray& aUser, const QByteArray& aPassword,
                                         const QByteArray& aChallenge);
// APOP: the lower-case hex MD5 of the greeting's time stamp (with its angle brackets) followed by
// the password.
[[nodiscard]] QByteArray APOPDigest(const QByteArray& aTimestamp, const QByteArray& aPassword);
// The time stamp of a POP3 greeting: its first "<...@...>"; empty when it holds none.
[[nodiscard]] QByteArray APOPTimestamp(const QByteArray& aGreeting);

} // namespace plat::sasl
