/*
 * Checks that data protected with a key file and entropy comes back unchanged, and that a spoiled
 * blob or an unsuitable key file gives an empty optional. CryptProtectData creates the key file,
 * and its folder, when they are missing; CryptUnprotectData only reads the key. The fixture offers
 * a path in a temporary folder, and two tables supply lambdas that damage a blob, its entropy or
 * its key, or plant a bad key file before the call under test.
 */
#include "platform/base/DataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/base/Registry.h"
#include "support/Printers.h"

namespace {

// Holds 8 bytes, the last one zero, because QByteArrayLiteral counts embedded zeros. Code that
// stopped at the first zero would return the p alone.
const QByteArray Secret = QByteArrayLiteral("p\0a\0s\0s\0");
const QByteArray Entropy = QByteArrayLiteral("entropy");

class DataProtectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    // The config folder is not created here, so the first protecting call has to make it along
    // with the key.
    [[nodiscard]] QString KeyFile() const {
        return FFolder.filePath(QStringLiteral("config/protection.key"));
    }

    QTemporaryDir FFolder;
};

TEST_F(DataProtectionTest, RoundTripCreatesAPrivateKeyFile) {
    const auto blob = plat::CryptProtectData(KeyFile(), Secret, Entropy);
    ASSERT_TRUE(blob.has_value());
    EXPECT_FALSE(blob->contains(Secret));

    // The key file exists only after the protecting call; it must be 32 bytes long, and its owner
    // alone may read and write it.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(KeyFile()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);

    const auto data = plat::CryptUnprotectData(KeyFile(), *blob, Entropy);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, Secret);
}

TEST_F(DataProtectionTest, EveryBlobGetsAFreshNonce) {
    const auto first = plat::CryptProtectData(KeyFile(), Secret, Entropy);
    const auto second = plat::CryptProtectData(KeyFile(), Secret, Entropy);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
}

TEST_F(DataProtectionTest, EmptyDataRoundTrips) {
    const auto blob = plat::CryptProtectData(KeyFile(), {}, Entropy);
    ASSERT_TRUE(blob.has_value());
    const auto data = plat::CryptUnprotectData(KeyFile(), *blob, Entropy);
    // Empty data is still a value: failure is an optional without one, so the two stay distinct.
    ASSERT_TRUE(data.has_value());
    EXPECT_TRUE(data->isEmpty());
}

struct TUnprotectCase {
    const char* Name;
    std::function<void(QByteArray& aBlob, QByteArray& aEntropy, QString& aKeyFile,
                       const QTemporaryDir& aFolder)>
        Change;
};

// Each row spoils one thing that a faithful reader must notice.
const TUnprotectCase UnprotectCases[] = {
    {"WrongEntropy",
     [](QByteArray&, QByteArray& aEntropy, QString&, const QTemporaryDir&) { aEntropy = "other"; }},
    {"NoEntropy",
     [](QByteArray&, QByteArray& aEntropy, QString&, const QTemporaryDir&) { aEntropy.clear(); }},
    {"FlippedCipherByte",
     [](QByteArray& aBlob, QByteArray&, QString&, const QTemporaryDir&) { aBlob[14] = char(aBlob[14] ^ 1); }},
    {"FlippedNonceByte", [](QByteArray& aBlob, QByteArray&, QString&,
                            const QTemporaryDir&) { aBlob[3] = char(aBlob[3] ^ 0x80); }},
    {"FlippedTagByte",
     [](QByteArray& aBlob, QByteArray&, QString&, const QTemporaryDir&) {
         aBlob[aBlob.size() - 1] = char(aBlob[aBlob.size() - 1] ^ 1);
     }},
    {"CutTag", [](QByteArray& aBlob, QByteArray&, QString&, const QTemporaryDir&) { aBlob.chop(1); }},
    {"TooShort", [](QByteArray& aBlob, QByteArray&, QString&, const QTemporaryDir&) { aBlob.truncate(28); }},
    {"Empty", [](QByteArray& aBlob, QByteArray&, QString&, const QTemporaryDir&) { aBlob.clear(); }},
    {"OtherVersion", [](QByteArray& aBlob, QByteArray&, QString&, const QTemporaryDir&) { aBlob[0] = 2; }},
    {"OtherUsersKey",
     [](QByteArray&, QByteArray&, QString& aKeyFile, const QTemporaryDir& aFolder) {
         aKeyFile = aFolder.filePath(QStringLiteral("other/protection.key"));
         // Protecting something at the new path creates a second key there, so the reader finds a
         // well-formed key that differs from the one used for the blob.
         ASSERT_TRUE(plat::CryptProtectData(aKeyFile, "x", "y").has_value());
     }},
    {"MissingKeyFile", [](QByteArray&, QByteArray&, QString& aKeyFile,
                          const QTemporaryDir&) { ASSERT_TRUE(QFile::remove(aKeyFile)); }},
};

TEST_F(DataProtectionTest, ASpoiledBlobOrKeyGivesNothing) {
    for (const TUnprotectCase& c : UnprotectCases) {
        SCOPED_TRACE(c.Name);
        QString keyFile = KeyFile();
        // Creates the key again if it is gone. MissingKeyFile must therefore stay the last row: it
        // removes the key, a row after it would bring it back here, and the check after the loop
        // would then find the file.
        const auto protectedBlob = plat::CryptProtectData(keyFile, Secret, Entropy);
        ASSERT_TRUE(protectedBlob.has_value());
        QByteArray blob = *protectedBlob;
        QByteArray entropy = Entropy;
        c.Change(blob, entropy, keyFile, FFolder);
        EXPECT_FALSE(plat::CryptUnprotectData(keyFile, blob, entropy).has_value());
    }
    // Reading never creates a key that could not have protected anything.
    EXPECT_FALSE(QFile::exists(KeyFile()));
}

struct TKeyFileCase {
    const char* Name;
    std::function<void(const QString& aKeyFile, const QTemporaryDir& aFolder)> Plant;
};

// The file rows are wrong in one respect each: 32 bytes with mode 0644, 16 bytes with mode 0600,
// and a link to a file of the right size and mode. The last row puts a folder at the key's path.
const TKeyFileCase UnusableKeyFiles[] = {
    {"ReadableByOthers",
     [](const QString& aKeyFile, const QTemporaryDir&) {
         QFile file(aKeyFile);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(32, 'k'));
         file.close();
         // Set explicitly, since the mode a new file gets depends on the umask.
         ASSERT_EQ(::chmod(QFile::encodeName(aKeyFile).constData(), 0644), 0);
     }},
    {"WrongSize",
     [](const QString& aKeyFile, const QTemporaryDir&) {
         QFile file(aKeyFile);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(16, 'k'));
         file.close();
         ASSERT_EQ(::chmod(QFile::encodeName(aKeyFile).constData(), 0600), 0);
     }},
    {"LinkToAnotherFile",
     [](const QString& aKeyFile, const QTemporaryDir& aFolder) {
         const QString target = aFolder.filePath(QStringLiteral("planted.key"));
         QFile file(target);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(QByteArray(32, 'k'));
         file.close();
         ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
         ASSERT_TRUE(QFile::link(target, aKeyFile));
     }},
    {"Folder", [](const QString& aKeyFile, const QTemporaryDir&) { ASSERT_TRUE(QDir().mkpath(aKeyFile)); }},
};

TEST_F(DataProtectionTest, AnUnusableKeyFileIsNeitherUsedNorReplaced) {
    for (const TKeyFileCase& c : UnusableKeyFiles) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Some rows open or link the key path directly, and neither step creates missing folders.
        // A new temporary folder per row keeps one planted entry from getting in the way of the
        // next.
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("config"))));
        const QString keyFile = folder.filePath(QStringLiteral("config/protection.key"));
        c.Plant(keyFile, folder);
        const QFileInfo before(keyFile);
        EXPECT_FALSE(plat::CryptProtectData(keyFile, Secret, Entropy).has_value());
        const QFileInfo after(keyFile);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
    }
}

TEST_F(DataProtectionTest, TheDefaultKeyFileLiesBesideTheRegistryFile) {
    const QString keyFile = plat::DefaultDataProtectionKeyFile();
    EXPECT_TRUE(QDir::isAbsolutePath(keyFile)) << keyFile.toStdString();
    // Comparing with the registry's default name, and not with a fixed path, keeps the test
    // independent of where that file lies on the machine.
    EXPECT_EQ(QFileInfo(keyFile).absolutePath(),
              QFileInfo(plat::TRegistry::DefaultFileName()).absolutePath());
    EXPECT_EQ(QFileInfo(keyFile).fileName(), QStringLiteral("protection.key"));
}

} // namespace
