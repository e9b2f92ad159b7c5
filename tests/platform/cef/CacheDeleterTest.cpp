/*
 * Runs TCefCacheDeleter on a real folder tree and checks what it deletes, keeps and refuses. SetUp
 * builds the same cache in a temporary data folder for each test, next to an outside folder whose
 * files must survive. Apply takes the cache path, then whether the cache goes and whether the
 * cookies go. The cache can be moved aside to a numbered name such as cache(1) and deleted by a
 * background thread, so WaitForBackgroundDeletion has to come before a check that the moved folder
 * is gone.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/cef/CacheDeleter.h"
#include "support/Printers.h"

namespace {

using plat::TCefCacheDeleter;

// A data folder with a cache in it, and a folder outside it that nothing may touch.
class CacheDeleterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FTemp.isValid());
        ASSERT_TRUE(QDir().mkpath(Data()));
        ASSERT_TRUE(QDir().mkpath(Outside()));
        Write(Outside() + QStringLiteral("/keep.txt"), "outside");
        Write(Cache() + QStringLiteral("/Cookies"), "cookies");
        Write(Cache() + QStringLiteral("/Cookies-journal"), "journal");
        Write(Cache() + QStringLiteral("/Cache/Cache_Data/index"), "index");
        Write(Cache() + QStringLiteral("/Local Storage/leveldb/LOG"), "log");
    }

    [[nodiscard]] QString Data() const { return FTemp.filePath(QStringLiteral("data")); }
    [[nodiscard]] QString Cache() const { return Data() + QStringLiteral("/cache"); }
    [[nodiscard]] QString Outside() const { return FTemp.filePath(QStringLiteral("outside")); }

    // The ASSERT macros need a function returning void, and a failure leaves only this function:
    // the test is marked as failed, but the caller carries on.
    static void Write(const QString& aPath, const QByteArray& aContent) {
        // Creates missing parent folders, so writing a file below Cache() also makes the cache
        // folder itself.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(aPath).absolutePath()));
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aContent), aContent.size());
    }
    // A file that cannot be opened reads as empty, just like an empty one, so the tests write some
    // content into each file they read back.
    static QByteArray Read(const QString& aPath) {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden and system entries are included so that no leftover escapes notice; on Unix, System
    // also covers broken links. Sorting by name lets the result be compared with a fixed list.
    static QStringList Entries(const QString& aFolder) {
        return QDir(aFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    }

    // Each test gets a new fixture and so a tree of its own, which goes when this member is
    // destroyed.
    QTemporaryDir FTemp;
};

TEST_F(CacheDeleterTest, CacheAndCookiesTogetherLeaveNothingAndTakeTheNextFreeNumber) {
    // What an interrupted deletion of an earlier start left behind.
    Write(Data() + QStringLiteral("/cache(1)/old"), "old");
    TCefCacheDeleter deleter(Data());
    // cache(1) is taken by the leftover, so the cache moves to cache(2). The empty listing below
    // needs both to be deleted.
    ASSERT_TRUE(deleter.Apply(Cache(), true, true));
    // Moved aside at once, so the runtime finds no cache whatever the background thread does.
    EXPECT_FALSE(QFileInfo::exists(Cache()));
    deleter.WaitForBackgroundDeletion();
    EXPECT_EQ(Entries(Data()), QStringList());
}

// The program's end does not wait for the deletion: what it left goes at the next start.
TEST_F(CacheDeleterTest, TheEndStopsTheDeletionAndTheNextStartDeletesTheRest) {
    // So many files make it likely that the deletion is still under way when the deleter is
    // destroyed. The final check must hold even if it has already finished.
    for (int i = 0; i < 2000; ++i)
        Write(Cache() + QStringLiteral("/Cache/Cache_Data/f%1").arg(i), "data");
    {
        TCefCacheDeleter deleter(Data());
        ASSERT_TRUE(deleter.Apply(Cache(), true, true));
    }
    // The runtime made its cache again during the run.
    Write(Cache() + QStringLiteral("/Cookies"), "cookies");
    TCefCacheDeleter next(Data());
    ASSERT_TRUE(next.Apply(Cache(), true, true));
    next.WaitForBackgroundDeletion();
    EXPECT_EQ(Entries(Data()), QStringList());
}

TEST_F(CacheDeleterTest, TheMovedFolderTakesTheFirstNumberNotInUse) {
    // A file, not a folder, of the first name: the name is taken all the same.
    Write(Data() + QStringLiteral("/cache(1)"), "a file");
    ASSERT_TRUE(QDir().mkpath(Data() + QStringLiteral("/cache(2)")));
    TCefCacheDeleter deleter(Data());
    // The trailing slash must not change the outcome. With cache(1) and cache(2) taken, the first
    // free name is cache(3).
    ASSERT_TRUE(deleter.RenameAndDeleteDir(Cache() + QStringLiteral("/"), false));
    deleter.WaitForBackgroundDeletion();
    // The file is no leftover folder of ours and stays; the empty leftover folder goes.
    EXPECT_EQ(Entries(Data()), QStringList({QStringLiteral("cache(1)")}));
}

TEST_F(CacheDeleterTest, CacheAloneKeepsTheCookieFilesInAFreshFolder) {
    TCefCacheDeleter deleter(Data());
    ASSERT_TRUE(deleter.Apply(Cache(), true, false));
    deleter.WaitForBackgroundDeletion();
    // The other two entries, Cache and Local Storage, must be gone while both cookie files are
    // back under the old path.
    EXPECT_EQ(Entries(Cache()), QStringList({QStringLiteral("Cookies"), QStringLiteral("Cookies-journal")}));
    EXPECT_EQ(Read(Cache() + QStringLiteral("/Cookies")), "cookies");
    EXPECT_EQ(Read(Cache() + QStringLiteral("/Cookies-journal")), "journal");
    // Nor may a numbered folder remain once the background work is done.
    EXPECT_EQ(Entries(Data()), QStringList({QStringLiteral("cache")}));
}

TEST_F(CacheDeleterTest, CookiesAloneDeleteOnlyTheCookieFiles) {
    TCefCacheDeleter deleter(Data());
    ASSERT_TRUE(deleter.Apply(Cache(), false, true));
    deleter.WaitForBackgroundDeletion();
    EXPECT_EQ(Entries(Cache()), QStringList({QStringLiteral("Cache"), QStringLiteral("Local Storage")}));
    EXPECT_EQ(Read(Cache() + QStringLiteral("/Cache/Cache_Data/index")), "index");
}

TEST_F(CacheDeleterTest, NeitherAskedTouchesNothing) {
    TCefCacheDeleter deleter(Data());
    ASSERT_TRUE(deleter.Apply(Cache(), false, false));
    // The four are Cache, Cookies, Cookies-journal and Local Storage.
    EXPECT_EQ(Entries(Cache()).size(), 4);
}

TEST_F(CacheDeleterTest, AMissingCacheIsNoError) {
    TCefCacheDeleter deleter(Data());
    EXPECT_TRUE(deleter.Apply(Data() + QStringLiteral("/nothing"), true, true));
    // The real cache stays, because the path asked for was a different one.
    EXPECT_EQ(Entries(Data()), QStringList({QStringLiteral("cache")}));
}

TEST_F(CacheDeleterTest, PathsThatAreNotFoldersInsideTheDataFolderAreRefused) {
    ASSERT_TRUE(QFile::link(Outside(), Data() + QStringLiteral("/away")));
    Write(Outside() + QStringLiteral("/cache/Cookies"), "outside cookies");
    ASSERT_TRUE(QFile::link(Outside() + QStringLiteral("/cache"), Data() + QStringLiteral("/linkedcache")));
    // Comparing path text is not enough here: data/../outside/cache and data/away/cache both begin
    // with the data folder, yet both lead to outside/cache. The last link lies directly in the
    // data folder but is not itself a folder there.
    const struct {
        const char* Name;
        QString Path;
    } cases[] = {
        {"Outside", Outside() + QStringLiteral("/cache")},
        {"TheDataFolderItself", Data()},
        {"DotsLeadingOut", Data() + QStringLiteral("/../outside/cache")},
        {"ThroughALinkOut", Data() + QStringLiteral("/away/cache")},
        {"ALinkItself", Data() + QStringLiteral("/linkedcache")},
        {"Relative", QStringLiteral("data/cache")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCefCacheDeleter deleter(Data());
        EXPECT_FALSE(deleter.Apply(c.Path, true, true));
        // Deleting only the cookies is a different request, so its refusal is checked separately.
        EXPECT_FALSE(deleter.Apply(c.Path, false, true));
        deleter.WaitForBackgroundDeletion();
        EXPECT_EQ(Read(Outside() + QStringLiteral("/cache/Cookies")), "outside cookies");
        EXPECT_EQ(Read(Outside() + QStringLiteral("/keep.txt")), "outside");
        EXPECT_EQ(Entries(Cache()).size(), 4);
    }
}

TEST_F(CacheDeleterTest, WithoutADataFolderEverythingIsRefused) {
    // Braces, because with parentheses this line would declare a function.
    TCefCacheDeleter deleter {QString()};
    EXPECT_FALSE(deleter.Apply(Cache(), true, true));
    EXPECT_EQ(Entries(Cache()).size(), 4);
}

TEST_F(CacheDeleterTest, LinksInsideTheCacheAreRemovedNotFollowed) {
    for (const bool keepCookies : {true, false}) {
        SCOPED_TRACE(keepCookies ? "keeping cookies" : "all");
        // The second round starts from what the first left, a cache holding only cookie files, so
        // the subfolder has to be made again.
        ASSERT_TRUE(QDir().mkpath(Cache() + QStringLiteral("/Cache")));
        // In the second round this also shows that the first one removed the link, since
        // QFile::link fails if the name exists.
        ASSERT_TRUE(QFile::link(Outside(), Cache() + QStringLiteral("/Cache/folderlink")));
        ASSERT_TRUE(
            QFile::link(Outside() + QStringLiteral("/keep.txt"), Cache() + QStringLiteral("/filelink")));
        TCefCacheDeleter deleter(Data());
        // The last argument asks for the cookies to go, hence the negation.
        ASSERT_TRUE(deleter.Apply(Cache(), true, !keepCookies));
        deleter.WaitForBackgroundDeletion();
        EXPECT_EQ(Entries(Outside()), QStringList({QStringLiteral("keep.txt")}));
        EXPECT_EQ(Read(Outside() + QStringLiteral("/keep.txt")), "outside");
    }
}

TEST_F(CacheDeleterTest, EmptyingInPlaceKeepsExcludedFilesAtAnyDepthAndNeverFollowsLinks) {
    // In capitals and one folder down, so the exclusion of Cookies must ignore case and apply
    // below the top level too.
    Write(Cache() + QStringLiteral("/Cache/COOKIES"), "deep");
    ASSERT_TRUE(QFile::link(Outside(), Cache() + QStringLiteral("/Local Storage/link")));
    EXPECT_FALSE(TCefCacheDeleter::DeleteDirContents(
        Cache(), {QStringLiteral("Cookies"), QStringLiteral("Cookies-journal")}));
    // The folder that still holds a kept file cannot go, which the answer says; the rest went.
    EXPECT_EQ(Read(Cache() + QStringLiteral("/Cache/COOKIES")), "deep");
    EXPECT_EQ(Read(Cache() + QStringLiteral("/Cookies")), "cookies");
    EXPECT_EQ(Entries(Outside()), QStringList({QStringLiteral("keep.txt")}));

    // Without exclusions the files kept before go as well and the answer turns true, but the
    // folder itself stays, as the isDir check shows.
    EXPECT_TRUE(TCefCacheDeleter::DeleteDirContents(Cache()));
    EXPECT_EQ(Entries(Cache()), QStringList());
    EXPECT_TRUE(QFileInfo(Cache()).isDir());
    EXPECT_EQ(Entries(Outside()), QStringList({QStringLiteral("keep.txt")}));
}

} // namespace
