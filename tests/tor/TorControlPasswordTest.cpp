/*
 * Checks the hash given to tor and the file that keeps the control password. Loading makes the
 * password on the first call and reads the same one back afterwards. A file that others can read
 * yields no password, whether it holds one or is empty.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tor/TorControlPassword.h"

using namespace tor;
using namespace Qt::StringLiterals;

TEST(TorControlPassword, HashHasTorsForm) {
    const QString hash = HashTorPassword(u"secret"_s, QByteArray::fromHex("0102030405060708"));
    EXPECT_TRUE(hash.startsWith(u"16:010203040506070860"_s));
    // The prefix "16:" takes 3 characters; of the 58 after it, 18 are matched above (16 digits of
    // salt and "60"), which leaves 40 for the digest.
    EXPECT_EQ(hash.size(), 3 + 58);
    EXPECT_NE(hash, HashTorPassword(u"secret2"_s, QByteArray::fromHex("0102030405060708")));
}

TEST(TorControlPassword, MadeOnceKeptPrivateAndRefusedWhenOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"control-password"_s);
    const auto first = LoadOrCreateTorPassword(path);
    ASSERT_TRUE(first);
    EXPECT_GE(first->size(), 32);
    // Qt reports the rights of owner and current user apart, so both pairs are set here; the exact
    // match rules out group and others.
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(LoadOrCreateTorPassword(path), first);
    EXPECT_NE(LoadOrCreateTorPassword(dir.filePath(u"other"_s)), first);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
    EXPECT_FALSE(LoadOrCreateTorPassword(path));
}

// A run that ended between making the file and writing the password left it empty; an empty
// password would keep tor from ever being started.
TEST(TorControlPassword, AnEmptyPrivateFileIsMadeAnewAndAnOpenOneRefused) {
    struct TCase {
        const char* Name;
        QByteArray Content;
        QFileDevice::Permissions Permissions;
        bool Made;
    };
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const TCase cases[] = {
        {"empty", "", owner, true},
        {"only a line end", "\n", owner, true},
        {"empty but readable by others", "", owner | QFileDevice::ReadOther, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"control-password"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Content);
        file.close();
        ASSERT_TRUE(QFile::setPermissions(path, c.Permissions));
        const auto password = LoadOrCreateTorPassword(path);
        EXPECT_EQ(password.has_value(), c.Made);
        if (!password)
            continue;
        EXPECT_GE(password->size(), 32);
        // The second load must find what the first one wrote, so a password returned but not
        // stored fails here.
        EXPECT_EQ(LoadOrCreateTorPassword(path), password);
        EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
    }
}
