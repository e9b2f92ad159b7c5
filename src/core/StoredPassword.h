#pragma once

#include <QString>

#include <optional>

enum class TInstallationMode;

// The keys of the stored form of passwords and of the tab and start-up addresses kept in the
// databases: authenticated encryption (AES-256-GCM) under a random key in a file only the user can
// read (see plat::CryptProtectData). The form follows the installation mode:
// - installed: the key file beside the registry file, bound to GetInstalledPasswordKey;
// - portable: the key file in the data folder, so it travels with the copy, bound to the pass
//   phrase; fields of the earlier salted pass-phrase form are still read (see IsEarlierStoredForm);
// - read-only portable: the field itself, since such a copy keeps its databases in memory only.
struct TStoredPasswordKeys {
    TInstallationMode Mode {};
    // The per-user key file.
    QString ProtectionKeyFile;
    // The pass phrase the portable form is bound to, and that reads the earlier salted form.
    QString PassPhrase;

    // The process's own: its mode, its key file, and the pass phrase of the setting
    // "PortablePasswordKey" in "settings.cfg", DefaultPortablePasswordKey without it.
    [[nodiscard]] static TStoredPasswordKeys FromProcess();
};

// The stored text of a field; the empty text for an empty field. Nothing when the field could not
// be encrypted: the caller must then store nothing rather than the field in clear.
[[nodiscard]] std::optional<QString> EncryptStoredPassword(const QString& aText,
                                                           const TStoredPasswordKeys& aKeys);
// The field of a stored text; the empty text when it cannot be read (changed, another user's or
// another pass phrase's, or not a stored form at all). Never the stored text taken as the field.
[[nodiscard]] QString DecryptStoredPassword(const QString& aStored, const TStoredPasswordKeys& aKeys);
// Whether aStored is a portable field in the earlier salted pass-phrase form: it still reads, and
// its store writes it again (EncryptStoredPassword) to keep it in the present form.
[[nodiscard]] bool IsEarlierStoredForm(const QString& aStored, const TStoredPasswordKeys& aKeys);

// The same with the process's keys, taken once.
[[nodiscard]] std::optional<QString> EncryptStoredPassword(const QString& aText);
[[nodiscard]] QString DecryptStoredPassword(const QString& aStored);

// The fixed entropy of the installed form: 94 characters, the same on every computer and in every
// run, or fields stored before could no longer be read.
[[nodiscard]] QString GetInstalledPasswordKey();
// The pass phrase every portable copy uses unless its settings name another; it reads the earlier
// form and binds the present one, and is no secret: the key file is.
[[nodiscard]] QString DefaultPortablePasswordKey();
