#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Data protection tied to the user account: AES-256-GCM under a random 32-byte key kept in a file
// that only the user can read. Whoever can read that file can read the protected data, as anyone
// logged on as the user can with the Windows service.
namespace plat {

// The installed copy's key file, "protection.key" beside the registry file. Empty when the
// configuration folder cannot be found.
[[nodiscard]] QString DefaultDataProtectionKeyFile();

// Protects aData under the key in aKeyFile, creating that file (mode 0600) when it does not exist.
// The entropy must be given again to unprotect. Nothing when the key file is unusable: not a
// regular file, a link, owned by another user, open to group or others, or of another size.
[[nodiscard]] std::optional<QByteArray> CryptProtectData(const QString& aKeyFile, const QByteArray& aData,
                                                         const QByteArray& aEntropy);

// The data again; nothing when the blob was changed, was made under another key or entropy, or
// the key file is missing or unusable. A missing key file is not created here.
[[nodiscard]] std::optional<QByteArray> CryptUnprotectData(const QString& aKeyFile, const QByteArray& aBlob,
                                                           const QByteArray& aEntropy);

} // namespace plat
