#include "core/StoredPassword.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/TextProtection.h"
#include "support/Printers.h"

namespace {

const QString Password = QStringLiteral("p\u00E4ss:w\u00F6rd \u20AC");

class StoredPasswordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    [[nodiscard]] TStoredPasswordKeys Keys(TInstallationMode aMode) const {
        TStoredPasswordKeys keys;
        keys.Mode = aMode;
        keys.ProtectionKeyFile = FFolder.filePath(QStringLiteral("Corvalune/protection.key"));
        keys.PassPhrase = DefaultPortablePasswordKey();
        return keys;
    }

    QTemporaryDir FFolder;
};

TEST_F(StoredPasswordTest, EveryModeReadsBackWhatItStored) {
    struct {
        const char* Name;
        TInstallationMode Mode;
        bool Encrypted;
    } const cases[] = {
        {"Installed", TInstallationMode::Installed, true},
        {"Portable", TInstallationMode::Portable, true},
        // Its databases live in memory only, so the field never reaches a disk.
        {"ReadOnlyPortable", TInstallationMode::ReadOnlyPortable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStoredPasswordKeys keys = Keys(c.Mode);
        const auto stored = EncryptStoredPassword(Password, keys);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored != Password, c.Encrypted);
        EXPECT_EQ(DecryptStoredPassword(*stored, keys), Password);
        EXPECT_EQ(EncryptStoredPassword(QString(), keys), QString());
        EXPECT_EQ(DecryptStoredPassword(QString(), keys), QString());
    }
}

TEST_F(StoredPasswordTest, TheSameFieldIsStoredDifferentlyEachTime) {
    for (const TInstallationMode mode : {TInstallationMode::Installed, TInstallationMode::Portable}) {
        const auto first = EncryptStoredPassword(Password, Keys(mode));
        const auto second = EncryptStoredPassword(Password, Keys(mode));
        ASSERT_TRUE(first && second);
        EXPECT_NE(*first, *second);
    }
}

// The portable form is the protected form under the key file in the data folder, made only for
// the user; fields a portable copy stored in the earlier salted pass-phrase form still read, and
// are told apart so that their store writes them again.
TEST_F(StoredPasswordTest, ThePortableFormIsProtectedAndTheEarlierFormStillReads) {
    const TStoredPasswordKeys keys = Keys(TInstallationMode::Portable);
    for (const QString& text : {QStringLiteral("a"), Password}) {
        const auto stored = EncryptStoredPassword(text, keys);
        ASSERT_TRUE(stored.has_value());
        EXPECT_FALSE(stored->startsWith(QStringLiteral("53616C7465645F5F")));
        EXPECT_FALSE(IsEarlierStoredForm(*stored, keys));
        EXPECT_EQ(DecryptStoredPassword(*stored, keys), text);
    }
    EXPECT_EQ(QFile::permissions(keys.ProtectionKeyFile), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                              QFileDevice::ReadUser | QFileDevice::WriteUser);

    QString earlier;
    ASSERT_TRUE(EncryptStringToHex(Password, keys.PassPhrase, earlier));
    EXPECT_TRUE(IsEarlierStoredForm(earlier, keys));
    EXPECT_TRUE(IsEarlierStoredForm(earlier.toLower(), keys));
    EXPECT_EQ(DecryptStoredPassword(earlier, keys), Password);
    EXPECT_FALSE(IsEarlierStoredForm(earlier, Keys(TInstallationMode::Installed)));
    EXPECT_EQ(DecryptStoredPassword(earlier, Keys(TInstallationMode::Installed)), QString());
    TStoredPasswordKeys otherPassPhrase = keys;
    otherPassPhrase.PassPhrase = QStringLiteral("another key");
    EXPECT_EQ(DecryptStoredPassword(earlier, otherPassPhrase), QString());
}

TEST_F(StoredPasswordTest, WhatCannotBeReadComesBackEmpty) {
    const auto installed = EncryptStoredPassword(Password, Keys(TInstallationMode::Installed));
    const auto portable = EncryptStoredPassword(Password, Keys(TInstallationMode::Portable));
    ASSERT_TRUE(installed && portable);
    TStoredPasswordKeys otherPassPhrase = Keys(TInstallationMode::Portable);
    otherPassPhrase.PassPhrase = QStringLiteral("another key");
    TStoredPasswordKeys otherUser = Keys(TInstallationMode::Installed);
    otherUser.ProtectionKeyFile = FFolder.filePath(QStringLiteral("other/protection.key"));
    const auto flipLastDigit = [](QString aText) {
        aText.back() = aText.back() == u'0' ? u'1' : u'0';
        return aText;
    };

    struct {
        const char* Name;
        QString Stored;
        TStoredPasswordKeys Keys;
        QString Field;
    } const cases[] = {
        {"InstalledTampered", flipLastDigit(*installed), Keys(TInstallationMode::Installed), QString()},
        {"PortableTampered", flipLastDigit(*portable), Keys(TInstallationMode::Portable), QString()},
        {"InstalledReadsPortable", *portable, Keys(TInstallationMode::Installed), QString()},
        {"PortableReadsInstalled", *installed, Keys(TInstallationMode::Portable), QString()},
        {"AnotherUsersKey", *installed, otherUser, QString()},
        {"AnotherPassPhrase", *portable, otherPassPhrase, QString()},
        // Never the stored bytes: they are no field.
        {"PortableReadsPlainText", QStringLiteral("https://example.org/"), Keys(TInstallationMode::Portable),
         QString()},
        {"InstalledReadsPlainText", QStringLiteral("secret"), Keys(TInstallationMode::Installed), QString()},
        // A read-only copy does not decrypt: it never stored such a field itself.
        {"ReadOnlyReadsPortable", *portable, Keys(TInstallationMode::ReadOnlyPortable), *portable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecryptStoredPassword(c.Stored, c.Keys), c.Field);
    }
}

TEST_F(StoredPasswordTest, AFailedEncryptionStoresNothing) {
    TStoredPasswordKeys noPassPhrase = Keys(TInstallationMode::Portable);
    noPassPhrase.PassPhrase.clear();
    TStoredPasswordKeys noKeyFile = Keys(TInstallationMode::Installed);
    noKeyFile.ProtectionKeyFile = QStringLiteral("/proc/protection.key");
    for (const TStoredPasswordKeys& keys : {noPassPhrase, noKeyFile})
        EXPECT_EQ(EncryptStoredPassword(Password, keys), std::nullopt);
}

TEST(StoredPasswordKeysTest, KeysStayTheSameForEveryCopyAndRun) {
    // Fields stored by earlier runs are read with these; a change would lose them all.
    EXPECT_EQ(DefaultPortablePasswordKey(), QStringLiteral("Corvalune-portable-5d1f9a7c3e"));
    const QString installed = GetInstalledPasswordKey();
    EXPECT_EQ(installed.size(), 94);
    EXPECT_EQ(installed, GetInstalledPasswordKey());
    const char16_t head[] = {0x7B, 0x73, 0x05, 0x7B, 0x73, 0x21};
    EXPECT_EQ(installed.left(6), QString::fromUtf16(head, 6));
}

} // namespace
