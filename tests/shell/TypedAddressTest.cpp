// Typed text into addresses: completion of the scheme and host, ".com" on Ctrl+Enter only for a
// single-label name, and file addresses only for what is plainly a file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/tables/NameTableNumbers.h"
#include "shell/TypedAddress.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

// Addresses know their scheme only through the name tables, as in the program.
class TypedAddressTest : public ::testing::Test {
protected:
    TScopedLookupLists FTables;
};

struct TFixCase {
    const char* Name;
    QString Typed;
    bool AddCom = false;
    QString Address;
};

TEST_F(TypedAddressTest, TypedTextBecomesTheAddressTheTabOpens) {
    const TFixCase cases[] = {
        {.Name = "WordGetsTheDefaultScheme",
         .Typed = QStringLiteral("example"),
         .Address = QStringLiteral("http://example/")},
        {.Name = "CtrlEnterAddsComToASingleWord",
         .Typed = QStringLiteral("example"),
         .AddCom = true,
         .Address = QStringLiteral("http://example.com/")},
        {.Name = "CtrlEnterLeavesADottedHostAlone",
         .Typed = QStringLiteral("example.org"),
         .AddCom = true,
         .Address = QStringLiteral("http://example.org/")},
        {.Name = "CtrlEnterKeepsAComHost",
         .Typed = QStringLiteral("example.com"),
         .AddCom = true,
         .Address = QStringLiteral("http://example.com/")},
        {.Name = "CtrlEnterNeverTouchesAnIPv4Host",
         .Typed = QStringLiteral("192.168.1.20"),
         .AddCom = true,
         .Address = QStringLiteral("http://192.168.1.20/")},
        {.Name = "PlainEnterAddsNothing",
         .Typed = QStringLiteral("intranet"),
         .Address = QStringLiteral("http://intranet/")},
        {.Name = "PathQueryAndFragmentAreKept",
         .Typed = QStringLiteral("example.org/a/b?q=1#top"),
         .Address = QStringLiteral("http://example.org/a/b?q=1#top")},
        {.Name = "AGivenSchemeStays",
         .Typed = QStringLiteral("https://example.org/x"),
         .Address = QStringLiteral("https://example.org/x")},
        {.Name = "InternationalHostIsShownDecoded",
         .Typed = QStringLiteral("xn--bcher-kva.example"),
         .Address = QStringLiteral("http://b\u00FCcher.example/")},
        {.Name = "AboutAddressGetsNoHost",
         .Typed = QStringLiteral("about:blank"),
         .Address = QStringLiteral("about:blank")},
        // A host with a port and no scheme is an authority, not a scheme followed by a path.
        {.Name = "IPv4HostWithPortAndPath",
         .Typed = QStringLiteral("127.0.0.1:18101/images"),
         .Address = QStringLiteral("http://127.0.0.1:18101/images")},
        {.Name = "IPv4HostWithPortOnly",
         .Typed = QStringLiteral("192.168.1.20:8080"),
         .Address = QStringLiteral("http://192.168.1.20:8080/")},
        {.Name = "LocalhostWithPortAndQuery",
         .Typed = QStringLiteral("localhost:3000/search?q=a"),
         .Address = QStringLiteral("http://localhost:3000/search?q=a")},
        {.Name = "HostNameWithPort",
         .Typed = QStringLiteral("example.org:8443/a/b"),
         .Address = QStringLiteral("http://example.org:8443/a/b")},
        {.Name = "SingleLabelHostWithPort",
         .Typed = QStringLiteral("intranet:81"),
         .Address = QStringLiteral("http://intranet:81/")},
        {.Name = "BracketedIPv6HostWithPort",
         .Typed = QStringLiteral("[::1]:18101/images"),
         .Address = QStringLiteral("http://[::1]:18101/images")},
        {.Name = "CtrlEnterLeavesAHostWithPortAlone",
         .Typed = QStringLiteral("127.0.0.1:18101/images"),
         .AddCom = true,
         .Address = QStringLiteral("http://127.0.0.1:18101/images")},
        {.Name = "LoginBeforeHostAndPortIsNoScheme",
         .Typed = QStringLiteral("user@example.org:2121/x"),
         .Address = QStringLiteral("http://example.org:2121/x")},
        {.Name = "LoginBeforeAHostWithoutPort",
         .Typed = QStringLiteral("user@example.org"),
         .Address = QStringLiteral("http://example.org/")},
        {.Name = "LoginAndPasswordBeforeAHostWithPort",
         .Typed = QStringLiteral("user:secret@127.0.0.1:2121/"),
         .Address = QStringLiteral("http://127.0.0.1:2121/")},
        {.Name = "FtpKeepsItsLoginWithoutThePassword",
         .Typed = QStringLiteral("ftp://user:secret@127.0.0.1:2121/pub"),
         .Address = QStringLiteral("ftp://user@127.0.0.1:2121/pub")},
        // The chat tab takes an irc login as the nickname.
        {.Name = "IrcKeepsItsNicknameWithoutThePassword",
         .Typed = QStringLiteral("irc://corva:secret@127.0.0.1:6699/%23test"),
         .Address = QStringLiteral("irc://corva@127.0.0.1:6699/%23test")},
        {.Name = "IrcsKeepsItsNickname",
         .Typed = QStringLiteral("ircs://corva@irc.example.org/%23test"),
         .Address = QStringLiteral("ircs://corva@irc.example.org/%23test")},
        {.Name = "AGivenSchemeWithHostAndPortStays",
         .Typed = QStringLiteral("https://127.0.0.1:18101/images"),
         .Address = QStringLiteral("https://127.0.0.1:18101/images")},
        // A known scheme followed by digits is that scheme, not a host and port.
        {.Name = "KnownSchemeWithDigitsStays",
         .Typed = QStringLiteral("news:12345"),
         .Address = QStringLiteral("news:12345")},
        {.Name = "CtrlEnterLeavesASchemeWithoutHostAlone",
         .Typed = QStringLiteral("mailto:someone@example.org"),
         .AddCom = true,
         .Address = QStringLiteral("mailto:someone@example.org")},
        {.Name = "MailtoAddressStays",
         .Typed = QStringLiteral("mailto:someone@example.org"),
         .Address = QStringLiteral("mailto:someone@example.org")},
        {.Name = "AboutPageStays",
         .Typed = QStringLiteral("about:config"),
         .Address = QStringLiteral("about:config")},
        {.Name = "PortOutOfDigitsIsNoPort",
         .Typed = QStringLiteral("example.org:http/x"),
         .Address = QStringLiteral("example.org:http/x")},
        {.Name = "DottedHostWithPath",
         .Typed = QStringLiteral("example.org/images"),
         .Address = QStringLiteral("http://example.org/images")},
        // Words with blanks are no address; they reach the parser as they are, never a search.
        {.Name = "SearchWordsAreNotASearch",
         .Typed = QStringLiteral("two words"),
         .Address = QStringLiteral("http://two%20words/")},
        // What follows "file://" is the path, whether or not the file exists.
        {.Name = "FilePrefixInAnyCaseIsAPath",
         .Typed = QStringLiteral("FiLe:///no/such/file.html"),
         .Address = QStringLiteral("file:///no/such/file.html")},
    };
    for (const TFixCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TTypedAddress::FixURI(c.Typed, SchemeNumber::Http, c.AddCom), c.Address);
    }
}

// Makes a folder the current one for a test and restores the previous one.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const QString& aPath) : FPrevious(QDir::currentPath()) {
        QDir::setCurrent(aPath);
    }
    ~TCurrentFolder() { QDir::setCurrent(FPrevious); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    QString FPrevious;
};

TEST_F(TypedAddressTest, OnlyAnAbsolutePathToAnExistingFileBecomesAFileAddress) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString page = folder.filePath(QStringLiteral("example.org"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const TCurrentFolder current(folder.path());

    EXPECT_EQ(TTypedAddress::FixURI(page, SchemeNumber::Http, false), QStringLiteral("file://") + page);
    // The same name typed alone is a host, although a file of that name lies in the current folder.
    EXPECT_EQ(TTypedAddress::FixURI(QStringLiteral("example.org"), SchemeNumber::Http, false),
              QStringLiteral("http://example.org/"));
    // A folder is no file.
    EXPECT_NE(TTypedAddress::FixURI(folder.path(), SchemeNumber::Http, false).left(5),
              QStringLiteral("file:"));
}

} // namespace
