#include "core/TextProtection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

// Made with the openssl command-line tool from the UTF-16 LE bytes, the key and vector derived
// separately: the stored form must stay readable by any OpenSSL of the salted format.
const QString PassPhrase = QStringLiteral("Schl\u00FCssel");
const QString SaltedVector =
    QStringLiteral("53616C7465645F5F0102030405060708AE1DB00E069491CC0842FE667D8B5282BBC67462"
                   "5D2CD83EF71FD2A0950F7AFE");
const QString UnsaltedVector = QStringLiteral("84DA4A0737DB89240FAFF1A7FC91B416");

struct TDecryptCase {
    const char* Name;
    QString Hex;
    QString PassPhrase;
    bool Decrypted;
    QString Text;
};

const TDecryptCase DecryptCases[] = {
    {"OpenSslSalted", SaltedVector, PassPhrase, true, QStringLiteral("Hello, w\u00F6rld \u20AC")},
    {"LowerCaseDigits", SaltedVector.toLower(), PassPhrase, true, QStringLiteral("Hello, w\u00F6rld \u20AC")},
    {"WithoutSalt", UnsaltedVector, PassPhrase, true, QStringLiteral("ab")},
    {"EmptyText", QString(), PassPhrase, true, QString()},
    {"OtherPassPhrase", SaltedVector, QStringLiteral("Schlussel"), false, QString()},
    {"EmptyPassPhrase", SaltedVector, QString(), false, QString()},
    {"PlainAddress", QStringLiteral("https://example.org/"), PassPhrase, false, QString()},
    {"OddDigitCount", SaltedVector.chopped(1), PassPhrase, false, QString()},
    {"CutCipherBlock", SaltedVector.chopped(2), PassPhrase, false, QString()},
    {"OnlySaltHead", SaltedVector.left(32), PassPhrase, false, QString()},
    {"ShortSalt", SaltedVector.left(28), PassPhrase, false, QString()},
};

TEST(TextProtectionTest, DecryptsTheSaltedFormatOfOpenSsl) {
    for (const TDecryptCase& c : DecryptCases) {
        SCOPED_TRACE(c.Name);
        QString text = QStringLiteral("stale");
        EXPECT_EQ(DecryptHexString(c.Hex, c.PassPhrase, text), c.Decrypted);
        EXPECT_EQ(text, c.Text);
    }
}

TEST(TextProtectionTest, EncryptionRoundTripsWithAFreshSalt) {
    const QString secret = QStringLiteral("p\u00E4ss w\u00F6rd \U0001F511");
    QString first;
    QString second;
    ASSERT_TRUE(EncryptStringToHex(secret, PassPhrase, first));
    ASSERT_TRUE(EncryptStringToHex(secret, PassPhrase, second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("53616C7465645F5F")));
    EXPECT_EQ(first, first.toUpper());
    QString text;
    ASSERT_TRUE(DecryptHexString(second, PassPhrase, text));
    EXPECT_EQ(text, secret);
}

TEST(TextProtectionTest, EncryptionOfEmptyTextOrWithoutPassPhrase) {
    QString stored = QStringLiteral("stale");
    EXPECT_TRUE(EncryptStringToHex(QString(), PassPhrase, stored));
    EXPECT_EQ(stored, QString());
    stored = QStringLiteral("stale");
    EXPECT_FALSE(EncryptStringToHex(QStringLiteral("secret"), QString(), stored));
    EXPECT_EQ(stored, QString());
}

TEST(TextProtectionTest, ProtectedTextNeedsTheSameEntropyAndKey) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString keyFile = folder.filePath(QStringLiteral("protection.key"));
    const QString otherKeyFile = folder.filePath(QStringLiteral("other.key"));
    const QString entropy = QStringLiteral("entropy");

    const QString stored = ProtectStringToHex(QStringLiteral("secret \u20AC"), entropy, keyFile);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored, stored.toUpper());
    EXPECT_EQ(UnprotectHexString(stored, entropy, keyFile), QStringLiteral("secret \u20AC"));
    ASSERT_FALSE(ProtectStringToHex(QStringLiteral("x"), entropy, otherKeyFile).isEmpty());

    struct {
        const char* Name;
        QString Hex;
        QString Entropy;
        QString KeyFile;
    } const failures[] = {
        {"OtherEntropy", stored, QStringLiteral("entrop"), keyFile},
        {"NoEntropy", stored, QString(), keyFile},
        {"OtherKey", stored, entropy, otherKeyFile},
        {"ChangedDigit", stored.left(40) + (stored[40] == u'0' ? u'1' : u'0') + stored.mid(41), entropy,
         keyFile},
        {"NotHexadecimal", QStringLiteral("secret"), entropy, keyFile},
        {"Empty", QString(), entropy, keyFile},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(UnprotectHexString(c.Hex, c.Entropy, c.KeyFile), QString());
    }
    EXPECT_EQ(ProtectStringToHex(QString(), entropy, keyFile), QString());
    EXPECT_EQ(ProtectStringToHex(QStringLiteral("secret"), QString(), keyFile), QString());
}

} // namespace
