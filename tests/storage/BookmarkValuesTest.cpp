#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "storage/Bookmark.h"
#include "storage/BookmarkList.h"
#include "storage/FTPBookmark.h"
#include "storage/IRCBookmark.h"
#include "storage/SpeedDialItem.h"
#include "support/Printers.h"

namespace {

TEST(BookmarkValuesTest, InitializeResetsAnFTPBookmarkToTheDefaultsOfANewOne) {
    TFTPBookmark bookmark;
    bookmark.FID = 7;
    bookmark.FName = QStringLiteral("archive");
    bookmark.FHost = QStringLiteral("ftp.example.org");
    bookmark.FPort = 990;
    bookmark.FPassive = false;
    bookmark.FUseKeepAlive = false;
    bookmark.FIdleTimeMS = 1;
    bookmark.Proxy.Port = 8080;
    bookmark.Proxy.Password = QStringLiteral("secret");
    bookmark.Initialize();

    const TFTPBookmark fresh;
    EXPECT_EQ(bookmark.FID, 0);
    EXPECT_EQ(bookmark.FBookmarkType, TCommonBookmark::BOOKMARK_ITEM);
    EXPECT_TRUE(bookmark.FName.isEmpty());
    EXPECT_TRUE(bookmark.FHost.isEmpty());
    EXPECT_EQ(bookmark.FPort, 21);
    EXPECT_TRUE(bookmark.FPassive);
    EXPECT_TRUE(bookmark.FUseKeepAlive);
    EXPECT_EQ(bookmark.FIdleTimeMS, 15000);
    EXPECT_EQ(bookmark.FListenTimeout, 10000);
    EXPECT_EQ(bookmark.FReadTimeout, 60000);
    EXPECT_EQ(bookmark.Proxy.Port, 1);
    EXPECT_TRUE(bookmark.Proxy.Password.isEmpty());
    EXPECT_EQ(fresh.FPort, 21);
    EXPECT_EQ(fresh.FIdleTimeMS, 15000);
}

TEST(BookmarkValuesTest, SetRootMakesTheRootOfEachKind) {
    TBookmark web;
    TFTPBookmark ftp;
    TIRCBookmark irc;
    for (TCommonBookmark* bookmark : std::vector<TCommonBookmark*> {&web, &ftp, &irc}) {
        bookmark->FID = 5;
        bookmark->SetRoot();
        EXPECT_EQ(bookmark->FID, 0);
        EXPECT_EQ(bookmark->FBookmarkType, TCommonBookmark::BOOKMARK_ROOT);
        EXPECT_EQ(bookmark->FName, QStringLiteral("root"));
        EXPECT_EQ(bookmark->FParentID, -1);
        EXPECT_EQ(bookmark->FPosition, -1);
        EXPECT_GT(bookmark->FLastModified, 40000.0) << "the root is stamped with the present time";
    }
    EXPECT_EQ(web.URI(), QStringLiteral("root"));
    EXPECT_EQ(ftp.FHost, QStringLiteral("root"));
    EXPECT_EQ(irc.FHost, QStringLiteral("root"));
}

TEST(BookmarkValuesTest, CopyBookmarkTakesTheKindsOwnFieldsOnlyFromTheSameKind) {
    TIRCBookmark irc;
    irc.FID = 3;
    irc.FName = QStringLiteral("Libera");
    irc.FHost = QStringLiteral("irc.libera.chat");
    irc.FUseTLS = true;
    irc.FPort = 6697;

    TIRCBookmark ircCopy;
    ircCopy.CopyBookmark(&irc);
    EXPECT_EQ(ircCopy.FID, 3);
    EXPECT_EQ(ircCopy.FHost, QStringLiteral("irc.libera.chat"));
    EXPECT_TRUE(ircCopy.FUseTLS);
    EXPECT_EQ(ircCopy.FPort, 6697);

    TBookmark web;
    web.SetURI(QStringLiteral("https://example.org/"));
    web.FIconHash = 99;
    web.SetFavIcon(QByteArray("icon"));
    web.CopyBookmark(&irc);
    EXPECT_EQ(web.FName, QStringLiteral("Libera"));
    EXPECT_EQ(web.URI(), QStringLiteral("https://example.org/")) << "another kind's fields are not copied";
    EXPECT_EQ(web.FIconHash, 99U);

    TBookmark webCopy;
    webCopy.CopyBookmark(&web);
    EXPECT_EQ(webCopy.URI(), web.URI());
    EXPECT_EQ(webCopy.FavIcon(), QByteArray("icon"));

    webCopy.CopyBookmark(nullptr);
    EXPECT_EQ(webCopy.FName, QStringLiteral("Libera"));
}

TEST(BookmarkValuesTest, HasContentAsksForANameAndForServersAHost) {
    struct TCase {
        const char* Name;
        QString BookmarkName;
        QString Host;
        bool WebHasContent;
        bool ServerHasContent;
    };
    const TCase cases[] = {
        {"NameAndHost", QStringLiteral("n"), QStringLiteral("h"), true, true},
        {"NameOnly", QStringLiteral("n"), QString(), true, false},
        {"HostOnly", QString(), QStringLiteral("h"), false, false},
        {"Neither", QString(), QString(), false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TBookmark web;
        TFTPBookmark ftp;
        TIRCBookmark irc;
        web.FName = ftp.FName = irc.FName = c.BookmarkName;
        ftp.FHost = irc.FHost = c.Host;
        EXPECT_EQ(web.HasContent(), c.WebHasContent);
        EXPECT_EQ(ftp.HasContent(), c.ServerHasContent);
        EXPECT_EQ(irc.HasContent(), c.ServerHasContent);
    }
}

TEST(BookmarkValuesTest, SortBookmarksOrdersByParentThenPosition) {
    std::vector<std::unique_ptr<TBookmark>> owned;
    TBookmarkList list;
    const int pairs[][2] = {{5, 2}, {1, 3}, {-1, -1}, {5, 1}, {1, 1}, {1, 2}};
    for (const auto& pair : pairs) {
        owned.push_back(std::make_unique<TBookmark>());
        owned.back()->FParentID = pair[0];
        owned.back()->FPosition = pair[1];
        list.Add(owned.back().get());
    }
    list.SortBookmarks();
    const int expected[][2] = {{-1, -1}, {1, 1}, {1, 2}, {1, 3}, {5, 1}, {5, 2}};
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list.Items[i]->FParentID, expected[i][0]) << "entry " << i;
        EXPECT_EQ(list.Items[i]->FPosition, expected[i][1]) << "entry " << i;
    }
}

TEST(BookmarkValuesTest, ASpeedDialCopyIsDeepAndANullSourceFails) {
    TSpeedDialItem source;
    source.FURI = QStringLiteral("https://example.org/");
    source.FTitle = QStringLiteral("Example");
    source.FPosition = 4;
    source.FUsedImg = TSpeedDialItem::USEDIMG_SNAPSHOT;
    source.LoadSnapshotFromStream(QByteArray("BMsnap"));
    source.LoadFavIconFromStream(QByteArray("BMicon"));

    TSpeedDialItem copy;
    ASSERT_TRUE(copy.CopyFromItem(&source));
    source.DestroySnapshot();
    EXPECT_EQ(copy.FSnapshot, QByteArray("BMsnap")) << "the copy keeps its own picture";
    EXPECT_EQ(copy.FFavIcon, QByteArray("BMicon"));
    EXPECT_TRUE(copy.FCustomImg.isEmpty());
    EXPECT_EQ(copy.FPosition, 4);
    EXPECT_EQ(copy.FUsedImg, TSpeedDialItem::USEDIMG_SNAPSHOT);

    EXPECT_FALSE(copy.CopyFromItem(nullptr));
    copy.Initialize();
    EXPECT_EQ(copy.FPosition, -1);
    EXPECT_TRUE(copy.FFavIcon.isEmpty());
}

} // namespace
