#include "core/StoredPassword.h"

#include <QDir>

#include "core/DataFolder.h"
#include "core/StartupSettings.h"
#include "core/TextProtection.h"
#include "core/text/SystemHelpers.h"
#include "platform/base/DataProtection.h"

namespace {

// The default pass phrase in its scrambled form (see DecodeHiddenString).
const QString PortablePasswordKeyHidden =
    QStringLiteral("79004E007A009900B700D100D100E50017007400300048007C008100BD00"
                   "A100C600F40055006A0022001C007200C2008300FE00D300A4001B00");

// The hexadecimal head of the earlier portable form, "Salted__".
const QString SaltedHead = QStringLiteral("53616C7465645F5F");

// What a portable field is bound to besides the key: the pass phrase, marked so that no installed
// field reads as a portable one or the other way round.
[[nodiscard]] QString PortableEntropy(const QString& aPassPhrase) {
    return aPassPhrase.isEmpty() ? QString() : QStringLiteral("portable:") + aPassPhrase;
}

} // namespace

TStoredPasswordKeys TStoredPasswordKeys::FromProcess() {
    const TDataFolder& folder = GlobalDataFolder();
    TStoredPasswordKeys keys;
    keys.Mode = folder.Mode();
    if (!folder.PortableMode()) {
        keys.ProtectionKeyFile = plat::DefaultDataProtectionKeyFile();
    } else {
        if (!folder.GetAppDataFolder().isEmpty())
            keys.ProtectionKeyFile =
                QDir(folder.GetAppDataFolder()).filePath(QStringLiteral("protection.key"));
        keys.PassPhrase = ProcessStartupSettings().ReadConfigFileString(QStringLiteral("PortablePasswordKey"),
                                                                        DefaultPortablePasswordKey());
    }
    return keys;
}

std::optional<QString> EncryptStoredPassword(const QString& aText, const TStoredPasswordKeys& aKeys) {
    if (aText.isEmpty())
        return QString();
    switch (aKeys.Mode) {
    case TInstallationMode::Installed: {
        QString stored = ProtectStringToHex(aText, GetInstalledPasswordKey(), aKeys.ProtectionKeyFile);
        if (stored.isEmpty())
            return std::nullopt;
        return stored;
    }
    case TInstallationMode::Portable: {
        const QString entropy = PortableEntropy(aKeys.PassPhrase);
        QString stored =
            entropy.isEmpty() ? QString() : ProtectStringToHex(aText, entropy, aKeys.ProtectionKeyFile);
        if (stored.isEmpty())
            return std::nullopt;
        return stored;
    }
    case TInstallationMode::ReadOnlyPortable:
        return aText;
    }
    return std::nullopt;
}

QString DecryptStoredPassword(const QString& aStored, const TStoredPasswordKeys& aKeys) {
    if (aStored.isEmpty())
        return {};
    switch (aKeys.Mode) {
    case TInstallationMode::Installed:
        return UnprotectHexString(aStored, GetInstalledPasswordKey(), aKeys.ProtectionKeyFile);
    case TInstallationMode::Portable: {
        const QString entropy = PortableEntropy(aKeys.PassPhrase);
        if (entropy.isEmpty())
            return {};
        if (IsEarlierStoredForm(aStored, aKeys)) {
            QString text;
            return DecryptHexString(aStored, aKeys.PassPhrase, text) ? text : QString();
        }
        return UnprotectHexString(aStored, entropy, aKeys.ProtectionKeyFile);
    }
    case TInstallationMode::ReadOnlyPortable:
        return aStored;
    }
    return {};
}

bool IsEarlierStoredForm(const QString& aStored, const TStoredPasswordKeys& aKeys) {
    return aKeys.Mode == TInstallationMode::Portable && aStored.startsWith(SaltedHead, Qt::CaseInsensitive);
}

std::optional<QString> EncryptStoredPassword(const QString& aText) {
    static const TStoredPasswordKeys keys = TStoredPasswordKeys::FromProcess();
    return EncryptStoredPassword(aText, keys);
}

QString DecryptStoredPassword(const QString& aStored) {
    static const TStoredPasswordKeys keys = TStoredPasswordKeys::FromProcess();
    return DecryptStoredPassword(aStored, keys);
}

QString GetInstalledPasswordKey() {
    constexpr int Length = 94;
    // The seed runs once through all 94 printable ASCII characters in a scattered order (37 and 94
    // have no common factor); each key character mixes one seed character with its mirror.
    QString seed(Length, QChar());
    for (int k = 0; k < Length; ++k)
        seed[k] = QChar(static_cast<char16_t>(33 + (k * 37) % Length));
    QString key(Length, QChar());
    for (int k = 0; k < Length; ++k)
        key[k] = QChar(static_cast<char16_t>(seed[k].unicode() ^ seed[Length - 1 - k].unicode()));
    return key;
}

QString DefaultPortablePasswordKey() {
    QString key;
    return DecodeHiddenString(PortablePasswordKeyHidden, key) ? key : QString();
}
