#pragma once

// Secret texts in stored form, as upper-case hexadecimal (two digits per byte) of the text's
// UTF-16 little-endian bytes after encryption. Two forms:
// - protected: tied to the user account by the per-user key file (see plat::CryptProtectData);
// - pass-phrase: OpenSSL's salted format ("Salted__", 8 salt bytes, AES-256-CBC cipher text with
//   key and vector from EVP_BytesToKey, MD5, one round), readable on any computer.

#include <QString>

// Empty when either text is empty or on any failure.
[[nodiscard]] QString ProtectStringToHex(const QString& aText, const QString& aEntropy,
                                         const QString& aKeyFile);
[[nodiscard]] QString UnprotectHexString(const QString& aHex, const QString& aEntropy,
                                         const QString& aKeyFile);

// An empty text gives true and the empty text; an empty pass phrase gives false. aResult is empty
// whenever the answer is false.
[[nodiscard]] bool EncryptStringToHex(const QString& aText, const QString& aPassPhrase, QString& aResult);
// Hexadecimal without the "Salted__" head is read as cipher text made without salt.
[[nodiscard]] bool DecryptHexString(const QString& aHex, const QString& aPassPhrase, QString& aResult);
