#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "tor/TorControlPassword.h"

using namespace tor;
using namespace Qt::StringLiterals;

TEST(TorControlPassword, HashHasTorsForm) {
    const QString hash = HashTorPassword(u"secret"_s, QByteArray::fromHex("0102030405060708"));
    EXPECT_TRUE(hash.startsWith(u"16:010203040506070860"_s));
    EXPECT_EQ(hash.size(), 3 + 58);
    EXPECT_NE(hash, HashTorPassword(u"secret2"_s, QByteArray::fromHex("0102030405060708")));
}

TEST(TorControlPassword, MadeOnceKeptPrivateAndRefusedWhenOpen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"control-password"_s);
    const auto first = LoadOrCreateTorPassword(path);
    ASSERT_TRUE(first);
    EXPECT_GE(first->size(), 32);
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(LoadOrCreateTorPassword(path), first);
    EXPECT_NE(LoadOrCreateTorPassword(dir.filePath(u"other"_s)), first);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
    EXPECT_FALSE(LoadOrCreateTorPassword(path));
}
