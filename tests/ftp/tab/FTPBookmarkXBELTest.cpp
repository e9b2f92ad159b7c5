#include <gtest/gtest.h>

#include "ftp/tab/FTPBookmarkXBEL.h"
#include "storage/BookmarkList.h"
#include "storage/FTPBookmark.h"

namespace {

// A list that frees its bookmarks.
class TOwnedList : public TBookmarkList {
public:
    ~TOwnedList() { ClearAndFree(); }
    [[nodiscard]] const TFTPBookmark* At(int32_t aIndex) const {
        return dynamic_cast<const TFTPBookmark*>(Items[static_cast<size_t>(aIndex)]);
    }
    TFTPBookmark* Add(int32_t aID, int32_t aParentID, int32_t aType, const QString& aName,
                      int32_t aPosition) {
        auto bookmark = std::make_unique<TFTPBookmark>();
        bookmark->FID = aID;
        bookmark->FParentID = aParentID;
        bookmark->FBookmarkType = aType;
        bookmark->FName = aName;
        bookmark->FPosition = aPosition;
        TFTPBookmark* made = bookmark.get();
        AddOwned(std::move(bookmark));
        return made;
    }
};

QByteArray Wrap(const QByteArray& aBody) {
    return "<?xml version=\"1.0\"?><xbel version=\"1.0\">" + aBody + "</xbel>";
}

// Every setting away from a new bookmark's value.
void SetEverySetting(TFTPBookmark& aSite) {
    aSite.FHost = QStringLiteral("ftp.example.org");
    aSite.FUsername = QStringLiteral("tester");
    aSite.FPassword = QStringLiteral("s3cr\"et<");
    aSite.FAccount = QStringLiteral(" acct ");
    aSite.FInitDir = QStringLiteral("/pub/Ünïcode & more");
    aSite.FExternalIP = QStringLiteral("192.0.2.7");
    aSite.FUseTLS = 2;
    aSite.FPort = 2121;
    aSite.FDataPortProtection = 1;
    aSite.FAUTHCmd = 3;
    aSite.FDataPort = 0;
    aSite.FDataPortMin = 50000;
    aSite.FDataPortMax = 50010;
    aSite.FTransferTimeout = 1234;
    aSite.FListenTimeout = 2345;
    aSite.FIdleTimeMS = 3456;
    aSite.FIntervalMS = 4567;
    aSite.FReadTimeout = 5678;
    aSite.FConnectTimeout = -1;
    aSite.FIPVersion = 1;
    aSite.FPassive = false;
    aSite.FUseCCC = true;
    aSite.FPassiveUseControlHost = true;
    aSite.FUseExtensionDataPort = false;
    aSite.FUseMLIS = false;
    aSite.FTryNATFastTrack = false;
    aSite.FUseHOST = true;
    aSite.FUseKeepAlive = false;
    aSite.Proxy.Host = QStringLiteral("proxy.example.org");
    aSite.Proxy.Username = QStringLiteral("proxy user");
    aSite.Proxy.Password = QStringLiteral("proxy pass");
    aSite.Proxy.Port = 3128;
    aSite.Proxy.ProxyType = 7;
}

// Every setting of two sites, the host and name included.
void ExpectSameSettings(const TFTPBookmark& aRead, const TFTPBookmark& aWritten, bool aWithPasswords) {
    EXPECT_EQ(aRead.FName, aWritten.FName);
    EXPECT_EQ(aRead.FHost, aWritten.FHost);
    EXPECT_EQ(aRead.FUsername, aWritten.FUsername);
    EXPECT_EQ(aRead.FPassword, aWithPasswords ? aWritten.FPassword : QString());
    EXPECT_EQ(aRead.Proxy.Password, aWithPasswords ? aWritten.Proxy.Password : QString());
    EXPECT_EQ(aRead.FAccount, aWritten.FAccount);
    EXPECT_EQ(aRead.FInitDir, aWritten.FInitDir);
    EXPECT_EQ(aRead.FExternalIP, aWritten.FExternalIP);
    EXPECT_EQ(aRead.FUseTLS, aWritten.FUseTLS);
    EXPECT_EQ(aRead.FPort, aWritten.FPort);
    EXPECT_EQ(aRead.FDataPortProtection, aWritten.FDataPortProtection);
    EXPECT_EQ(aRead.FAUTHCmd, aWritten.FAUTHCmd);
    EXPECT_EQ(aRead.FDataPort, aWritten.FDataPort);
    EXPECT_EQ(aRead.FDataPortMin, aWritten.FDataPortMin);
    EXPECT_EQ(aRead.FDataPortMax, aWritten.FDataPortMax);
    EXPECT_EQ(aRead.FTransferTimeout, aWritten.FTransferTimeout);
    EXPECT_EQ(aRead.FListenTimeout, aWritten.FListenTimeout);
    EXPECT_EQ(aRead.FIdleTimeMS, aWritten.FIdleTimeMS);
    EXPECT_EQ(aRead.FIntervalMS, aWritten.FIntervalMS);
    EXPECT_EQ(aRead.FReadTimeout, aWritten.FReadTimeout);
    EXPECT_EQ(aRead.FConnectTimeout, aWritten.FConnectTimeout);
    EXPECT_EQ(aRead.FIPVersion, aWritten.FIPVersion);
    EXPECT_EQ(aRead.FPassive, aWritten.FPassive);
    EXPECT_EQ(aRead.FUseCCC, aWritten.FUseCCC);
    EXPECT_EQ(aRead.FPassiveUseControlHost, aWritten.FPassiveUseControlHost);
    EXPECT_EQ(aRead.FUseExtensionDataPort, aWritten.FUseExtensionDataPort);
    EXPECT_EQ(aRead.FUseMLIS, aWritten.FUseMLIS);
    EXPECT_EQ(aRead.FTryNATFastTrack, aWritten.FTryNATFastTrack);
    EXPECT_EQ(aRead.FUseHOST, aWritten.FUseHOST);
    EXPECT_EQ(aRead.FUseKeepAlive, aWritten.FUseKeepAlive);
    EXPECT_EQ(aRead.Proxy.Host, aWritten.Proxy.Host);
    EXPECT_EQ(aRead.Proxy.Username, aWritten.Proxy.Username);
    EXPECT_EQ(aRead.Proxy.Port, aWritten.Proxy.Port);
    EXPECT_EQ(aRead.Proxy.ProxyType, aWritten.Proxy.ProxyType);
}

TEST(FTPBookmarkXBELTest, AnExportedTreeReadsBackWithEverySettingAndPasswordsOnlyWhenAsked) {
    TOwnedList tree;
    tree.Add(1, -1, TCommonBookmark::BOOKMARK_ROOT, QStringLiteral("root"), -1);
    tree.Add(2, 1, TCommonBookmark::BOOKMARK_FOLDER, QStringLiteral("Mirrors & <co>"), 0);
    TFTPBookmark* site = tree.Add(3, 2, TCommonBookmark::BOOKMARK_ITEM, QStringLiteral("Mirror"), 0);
    SetEverySetting(*site);
    TFTPBookmark* plain = tree.Add(4, 1, TCommonBookmark::BOOKMARK_ITEM, QStringLiteral("Plain"), 1);
    plain->FHost = QStringLiteral("ftp.example.net");

    for (const bool withPasswords : {true, false}) {
        SCOPED_TRACE(withPasswords);
        const QByteArray file = WriteFTPBookmarksXBEL(tree, 1, withPasswords);
        EXPECT_EQ(file.contains("s3cr"), withPasswords);
        EXPECT_EQ(file.contains("proxy pass"), withPasswords);
        TOwnedList read;
        ASSERT_TRUE(ReadFTPBookmarksXBEL(file, QStringLiteral("Imported XBEL bookmarks"), read));
        ASSERT_EQ(read.Count(), 4);
        EXPECT_EQ(read.At(0)->FName, QStringLiteral("Imported XBEL bookmarks"));
        EXPECT_EQ(read.At(0)->FParentID, -1);
        EXPECT_EQ(read.At(1)->FBookmarkType, TCommonBookmark::BOOKMARK_FOLDER);
        EXPECT_EQ(read.At(1)->FName, QStringLiteral("Mirrors & <co>"));
        EXPECT_EQ(read.At(1)->FParentID, read.At(0)->FID);
        const TFTPBookmark* back = read.At(2);
        EXPECT_EQ(back->FBookmarkType, TCommonBookmark::BOOKMARK_ITEM);
        EXPECT_EQ(back->FParentID, read.At(1)->FID);
        // Ids and places are the file's own, not the exported tree's.
        EXPECT_EQ(back->FID, 3);
        EXPECT_EQ(back->FPosition, 0);
        ExpectSameSettings(*back, *site, withPasswords);
        ExpectSameSettings(*read.At(3), *plain, withPasswords);
        EXPECT_EQ(read.At(3)->FPosition, 1);
    }
}

// One item read from a file: what each unusual form gives.
TEST(FTPBookmarkXBELTest, ReadsItemsAsANewBookmarkWouldBeWhereTheFileSaysNothing) {
    const QByteArray owner(FTPXBELOwner);
    const auto item = [&owner](const QByteArray& aMetadata, const QByteArray& aOwner = {}) {
        return "<bookmark href=\"ftp://h.example\"><title>T</title><info><metadata owner=\"" +
               (aOwner.isEmpty() ? owner : aOwner) + "\">" + aMetadata + "</metadata></info></bookmark>";
    };
    QByteArray otherOwner = owner;
    otherOwner.back() = 'q';
    const struct {
        const char* Name;
        QByteArray Body;
        const char* User;
        int32_t Port;
        bool Passive;
        bool UseMLIS;
        int32_t ProxyPort;
    } cases[] = {
        // A web bookmark's form: the host, and a new bookmark's settings.
        {"no metadata", "<bookmark href=\"ftp://h.example\"><title>T</title></bookmark>", "", 21, true, true,
         1},
        {"no port", item("<username>u</username><passive>0</passive>"), "u", 21, false, true, 1},
        {"owner differs by one character", item("<username>u</username><port>2121</port>", otherOwner), "",
         21, true, true, 1},
        {"blank before the port", item("<port> 21</port>"), "", 0, true, true, 1},
        {"signed numbers", item("<port>+2121</port><proxyport>-5</proxyport>"), "", 2121, true, true, -5},
        {"passive 2", item("<passive>2</passive>"), "", 21, true, true, 1},
        {"passive a word", item("<passive>yes</passive><usemlis>on</usemlis>"), "", 21, false, false, 1},
        {"the first of two", item("<username>first</username><username>second</username>"), "first", 21, true,
         true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwnedList read;
        ASSERT_TRUE(ReadFTPBookmarksXBEL(Wrap(c.Body), QStringLiteral("Imported"), read));
        ASSERT_EQ(read.Count(), 2);
        const TFTPBookmark* site = read.At(1);
        EXPECT_EQ(site->FName, QStringLiteral("T"));
        EXPECT_EQ(site->FHost, QStringLiteral("h.example"));
        EXPECT_EQ(site->FUsername, QString::fromLatin1(c.User));
        EXPECT_EQ(site->FPort, c.Port);
        EXPECT_EQ(site->FPassive, c.Passive);
        EXPECT_EQ(site->FUseMLIS, c.UseMLIS);
        EXPECT_EQ(site->Proxy.Port, c.ProxyPort);
        EXPECT_EQ(site->FReadTimeout, TFTPBookmark().FReadTimeout);
        EXPECT_TRUE(site->HasContent());
    }
}

TEST(FTPBookmarkXBELTest, ReadsTheTreeWhateverTheCaseAndSkipsSitesWithoutAHost) {
    TOwnedList read;
    ASSERT_TRUE(
        ReadFTPBookmarksXBEL(Wrap("<FOLDER><BOOKMARK href=\"ftp://a.example\"/>"
                                  "<bookmark><title>no address</title></bookmark>"
                                  "<Bookmark href=\"ftp://\"/>"
                                  "<folder><title>Inner</title><bookmark href=\"ftp://b.example\"/></folder>"
                                  "</FOLDER>"),
                             QStringLiteral("Imported"), read));
    ASSERT_EQ(read.Count(), 5);
    EXPECT_EQ(read.At(1)->FName, QStringLiteral("folder"));
    EXPECT_EQ(read.At(1)->FBookmarkType, TCommonBookmark::BOOKMARK_FOLDER);
    EXPECT_EQ(read.At(2)->FHost, QStringLiteral("a.example"));
    EXPECT_EQ(read.At(2)->FName, QStringLiteral("a.example"))
        << "a site without a title is named by its host";
    EXPECT_EQ(read.At(3)->FName, QStringLiteral("Inner"));
    EXPECT_EQ(read.At(3)->FPosition, 1);
    EXPECT_EQ(read.At(4)->FHost, QStringLiteral("b.example"));
    EXPECT_EQ(read.At(4)->FParentID, read.At(3)->FID);

    for (const QByteArray& file : {QByteArray("not xml"), QByteArray("<html/>"), QByteArray("<xbel><folder>"),
                                   QByteArray("<!DOCTYPE xbel [<!ENTITY a \"aaaa\">]><xbel>&a;</xbel>")}) {
        SCOPED_TRACE(file.constData());
        TOwnedList refused;
        EXPECT_FALSE(ReadFTPBookmarksXBEL(file, QStringLiteral("Imported"), refused));
        EXPECT_EQ(refused.Count(), 0);
    }
}

} // namespace
