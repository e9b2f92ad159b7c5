#include <gtest/gtest.h>

#include "ftp/tab/FTPAddress.h"
#include "support/ScopedLookupLists.h"

namespace {

struct TAddressCase {
    const char* Address;
    bool Taken;
    const char* Host;
    uint32_t Port;
    const char* User;
    const char* Password;
    const char* InitialDir;
};

class FTPAddress : public ::testing::TestWithParam<TAddressCase> {
protected:
    const TScopedLookupLists FTables;
};

TEST_P(FTPAddress, ConnectsWhereTheAddressSays) {
    const TAddressCase& c = GetParam();
    const std::optional<TFTPServerSettings> settings = ReadFTPAddress(QString::fromUtf8(c.Address));
    ASSERT_EQ(settings.has_value(), c.Taken);
    if (!c.Taken)
        return;
    EXPECT_EQ(settings->Host, QString::fromUtf8(c.Host));
    EXPECT_EQ(settings->Port, c.Port);
    EXPECT_EQ(settings->UserName, QString::fromUtf8(c.User));
    EXPECT_EQ(settings->Password, QString::fromUtf8(c.Password));
    EXPECT_EQ(settings->InitialDir, QString::fromUtf8(c.InitialDir));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FTPAddress,
    ::testing::Values(
        TAddressCase {"ftp://user:pass@127.0.0.1:2121/pub", true, "127.0.0.1", 2121, "user", "pass", "/pub"},
        // No user: an anonymous login (the worker's empty user), not the address's leftovers.
        TAddressCase {"ftp://ftp.example.org", true, "ftp.example.org", 0, "", "", ""},
        TAddressCase {"ftp://:pass@ftp.example.org/", true, "ftp.example.org", 0, "", "", ""},
        // Port 0 is no port: the default one.
        TAddressCase {"ftp://ftp.example.org:0/a/b/", true, "ftp.example.org", 0, "", "", "/a/b"},
        // Escaped characters reach the login and the folder decoded.
        TAddressCase {"ftp://us%40er:p%3Ass%2Fw@host/my%20files", true, "host", 0, "us@er", "p:ss/w",
                      "/my files"},
        TAddressCase {"  ftp://host:21/x  ", true, "host", 21, "", "", "/x"},
        TAddressCase {"http://host/pub", false, "", 0, "", "", ""},
        TAddressCase {"", false, "", 0, "", "", ""}));

class ShownAddress : public ::testing::Test {
protected:
    const TScopedLookupLists FTables;
};

TEST_F(ShownAddress, NeverCarriesThePassword) {
    for (const char* address :
         {"ftp://user:secret@127.0.0.1:2121/pub", "ftp://user:secret@host", "ftp://user:sec%72et@host/x"}) {
        SCOPED_TRACE(address);
        const QString shown = ShownFTPAddress(QString::fromUtf8(address));
        EXPECT_FALSE(shown.contains(QStringLiteral("secret")));
        EXPECT_FALSE(shown.contains(QStringLiteral("sec%72et")));
        EXPECT_TRUE(shown.startsWith(QStringLiteral("ftp://"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("host")) || shown.contains(QStringLiteral("127.0.0.1")))
            << shown.toStdString();
    }
}

} // namespace
