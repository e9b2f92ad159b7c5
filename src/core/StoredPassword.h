#pragma once

#include <QString>

#include <optional>

enum class TInstallationMode;

// The keys of the stored form of passwords and of the tab and start-up addresses kept in the
// databases. The form follows the installation mode:
// - installed: protected under the per-user key file, entropy GetInstalledPasswordKey;
// - portable: the pass-phrase form, readable wherever the portable folder is taken;
// - read-only portable: the field itself, since such a copy keeps its databases in memory only.
struct TStoredPasswordKeys {
    TInstallationMode Mode {};
    // The per-user key file of the installed form.
    QString ProtectionKeyFile;
    // The pass phrase of the portable form.
    QString PassPhrase;

    // The process's own: its mode, the key file beside the registry file, and the pass phrase of
    // the setting "PortablePasswordKey" in "settings.cfg", DefaultPortablePasswordKey without it.
    [[nodiscard]] static TStoredPasswordKeys FromProcess();
};

// The stored text of a field; the empty text for an empty field. Nothing when the field could not
// be encrypted: the caller must then store nothing rather than the field in clear.
[[nodiscard]] std::optional<QString> EncryptStoredPassword(const QString& aText,
                                                           const TStoredPasswordKeys& aKeys);
// The field of a stored text; the empty text when it cannot be read (changed, another user's or
// another pass phrase's, or not a stored form at all).
[[nodiscard]] QString DecryptStoredPassword(const QString& aStored, const TStoredPasswordKeys& aKeys);

// The same with the process's keys, taken once.
[[nodiscard]] std::optional<QString> EncryptStoredPassword(const QString& aText);
[[nodiscard]] QString DecryptStoredPassword(const QString& aStored);

// The fixed entropy of the installed form: 94 characters, the same on every computer and in every
// run, or fields stored before could no longer be read.
[[nodiscard]] QString GetInstalledPasswordKey();
// The pass phrase every portable copy uses unless its settings name another.
[[nodiscard]] QString DefaultPortablePasswordKey();
