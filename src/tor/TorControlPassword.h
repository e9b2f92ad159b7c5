#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace tor {

// Tor's salted, iterated hash of a control password in its "16:" form (salt, count byte 0x60,
// SHA-1 digest, in hexadecimal), as HashedControlPassword takes it. aSalt has 8 bytes.
[[nodiscard]] QString HashTorPassword(const QString& aPassword, const QByteArray& aSalt);
// The same with a fresh random salt.
[[nodiscard]] QString HashTorPassword(const QString& aPassword);

// The install's control password, kept in aPath readable by the user only; made at random on the
// first call, or when the file is empty. Nothing when the file cannot be read or made, or is open
// to others.
[[nodiscard]] std::optional<QString> LoadOrCreateTorPassword(const QString& aPath);

} // namespace tor
