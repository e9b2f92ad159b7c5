/*
 * Fetches playlists over HTTP from a loopback peer through a real hub, then parses what arrived. A
 * test writes files into the shared folder, asks for them by the peer's address and waits until
 * the fetch leaves its waiting state. The fetched text and content type then go to the playlist
 * reader with a network origin, which makes it drop entries that point at local files. Folder,
 * peer and hub are shared by the tests of the suite, so each file a test serves stays there for
 * the later ones.
 */
#include <atomic>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "media/player/Playlist.h"
#include "media/player/PlaylistReader.h"
#include "media/tab/PlaylistFetch.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

namespace {

// Playlists served by the loopback file peer and fetched through a real hub.
class PlaylistFetchTest : public testing::Test {
protected:
    // Runs once for the suite, because starting the peer and the hub is shared work. The folder
    // has to exist first, since its path is an argument to the peer's script.
    static void SetUpTestSuite() {
        Folder = new QTemporaryDir;
        Run = new TPeerHubRun;
        Run->Start(TestPath(MEDIA_FILE_PEER_SCRIPT), 60000, {Folder->path()});
    }
    // The run is stopped before the folder is deleted, as the peer serves its files from there.
    static void TearDownTestSuite() {
        Run->Stop();
        delete Run;
        delete Folder;
    }
    // A failed start is reported here for each test, before the test body uses the hub.
    void SetUp() override { ASSERT_EQ(Run->StartError, QString()); }

    // Opening for writing only truncates, so serving a name again replaces its text. The file is
    // closed when the function returns, which puts the whole text on disk before a fetch asks for
    // it. A failed open ends only this helper, not the calling test.
    static void Serve(const QString& aName, const QString& aText) {
        QFile file(QDir(Folder->path()).filePath(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aText.toUtf8());
    }

    // Fetches aAddress and waits for the hub's report.
    static TPlaylistFetch::TResult Fetch(const QString& aAddress) {
        // The counter is atomic so that another thread may raise it while this one polls. It is
        // declared before the fetch and therefore outlives it.
        std::atomic<int> reports {0};
        TPlaylistFetch fetch(*Run->Run->Hub, aAddress, [&reports] { ++reports; });
        // A refused start has its result at once, and waiting for a report would only time out.
        if (!fetch.Start())
            return fetch.Result();
        EXPECT_TRUE(SpinUntil([&] { return reports.load() > 0; }));
        // The report alone is not taken as proof that the result is final, so the outcome is
        // waited for separately.
        EXPECT_TRUE(SpinUntil([&] { return fetch.Result().Outcome != TPlaylistFetch::TOutcome::Waiting; }));
        return fetch.Result();
    }

    // Pointers, because the objects are made and destroyed by the suite's hooks and not during
    // static initialisation.
    static inline QTemporaryDir* Folder = nullptr;
    static inline TPeerHubRun* Run = nullptr;
};

TEST_F(PlaylistFetchTest, FetchedPlaylistsKeepOnlyTheirWebEntries) {
    const QString media = Run->URL(QStringLiteral("/a.ogg"));
    struct TCase {
        QString Name, Text;
    };
    // Each list mixes local paths with the same two web entries, in four formats. The m3u has two
    // local entries of different form, a plain path and a file address, and the others have one
    // each.
    const TCase cases[] = {
        {QStringLiteral("list.m3u"), QStringLiteral("#EXTM3U\n/etc/passwd\nfile:///etc/hostname\n") + media +
                                         QStringLiteral("\nhttps://b.example/b.mp3\n")},
        {QStringLiteral("list.pls"),
         QStringLiteral("[playlist]\nNumberOfEntries=3\nFile1=/etc/passwd\nTitle1=P\nFile2=") + media +
             QStringLiteral("\nTitle2=A\nFile3=https://b.example/b.mp3\nTitle3=B\n")},
        // The default content-type settings save these two kinds when a page links them; the
        // player's own fetch still gets them.
        {QStringLiteral("list.xspf"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><playlist version=\"1\" "
                        "xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>file:///etc/passwd"
                        "</location></track><track><location>") +
             media +
             QStringLiteral("</location></track><track><location>https://b.example/b.mp3</location></track>"
                            "</trackList></playlist>")},
        {QStringLiteral("list.wpl"),
         QStringLiteral("<?wpl version=\"1.0\"?><smil><body><seq><media src=\"file:///etc/passwd\"/>"
                        "<media src=\"") +
             media + QStringLiteral("\"/><media src=\"https://b.example/b.mp3\"/></seq></body></smil>")}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        Serve(c.Name, c.Text);
        const TPlaylistFetch::TResult result = Fetch(Run->URL(QStringLiteral("/") + c.Name));
        ASSERT_EQ(result.Outcome, TPlaylistFetch::TOutcome::Playlist) << result.Error.toStdString();
        TPlaylist list;
        ASSERT_TRUE(TPlaylistReader::LoadPlaylistFromText(list, result.Text, result.ContentType,
                                                          TPlaylistOrigin::Network));
        // Of the three or four entries written, just the two web ones may remain.
        ASSERT_EQ(list.PlaylistCount(), 2);
        TPlayListItem first, second;
        ASSERT_TRUE(list.CopyPlaylistItem(0, first));
        ASSERT_TRUE(list.CopyPlaylistItem(1, second));
        // The remaining entries move up and keep their order: the second File entry of the pls
        // list is item 0 here.
        EXPECT_EQ(first.FilePath, media);
        EXPECT_EQ(second.FilePath, QStringLiteral("https://b.example/b.mp3"));
    }
}

// Servers name playlists by other types than the registered ones (Debian's mime.types gives
// audio/mpegurl for .m3u, many give plain text or bytes); the address's extension and the text
// itself then tell the kind. Relative entries resolve against the playlist's address.
TEST_F(PlaylistFetchTest, PlaylistsUnderTheTypesServersGiveAreReadWithRelativeEntries) {
    Serve(QStringLiteral("rel.m3u"), QStringLiteral("#EXTM3U\n#EXTINF:3,Tone\nsub/a.ogg\n"));
    Serve(QStringLiteral("rel.pls"), QStringLiteral("[playlist]\nNumberOfEntries=1\nFile1=sub/a.ogg\n"));
    Serve(QStringLiteral("rel.xspf"),
          QStringLiteral("<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
                         "<location>sub/a.ogg</location></track></trackList></playlist>"));
    Serve(QStringLiteral("noext"), QStringLiteral("#EXTM3U\nsub/a.ogg\n"));
    // The relative entry replaces the last part of the playlist's path, and the query is dropped:
    // sub/a.ogg in /rel.m3u?type=... becomes /sub/a.ogg.
    const QString entry = Run->URL(QStringLiteral("/sub/a.ogg"));
    // The query names the content type under test. The last path has neither a telling extension
    // nor a telling type, so only the #EXTM3U line identifies it.
    const char* const paths[] = {
        "/rel.m3u?type=audio/mpegurl",
        "/rel.m3u?type=text/plain",
        "/rel.m3u?type=application/octet-stream",
        "/rel.m3u?type=application/vnd.apple.mpegurl",
        "/rel.pls?type=text/plain",
        "/rel.pls?type=audio/x-scpls",
        "/rel.xspf?type=text/xml",
        "/rel.xspf?type=application/xml",
        "/noext?type=text/plain",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const QString address = Run->URL(QString::fromLatin1(path));
        const TPlaylistFetch::TResult result = Fetch(address);
        // A plain expectation with a continue lets the remaining types be tried after one fails.
        EXPECT_EQ(result.Outcome, TPlaylistFetch::TOutcome::Playlist) << result.Error.toStdString();
        if (result.Outcome != TPlaylistFetch::TOutcome::Playlist)
            continue;
        TPlaylist list;
        // The address is passed as the base for relative entries; the test above leaves it out
        // because its entries are absolute.
        ASSERT_TRUE(TPlaylistReader::LoadPlaylistFromText(list, result.Text, result.ContentType,
                                                          TPlaylistOrigin::Network, address));
        ASSERT_EQ(list.PlaylistCount(), 1);
        TPlayListItem item;
        ASSERT_TRUE(list.CopyPlaylistItem(0, item));
        EXPECT_EQ(item.FilePath, entry);
    }
}

TEST_F(PlaylistFetchTest, MissingPlaylistsAndOtherSchemesFailWithTheirAddress) {
    struct TCase {
        QString Address, ErrorStart;
        bool Started;
    };
    // Two kinds of failure: a missing file is found out only after the request has started, while
    // other schemes are refused by Start itself.
    for (const TCase& c :
         {TCase {Run->URL(QStringLiteral("/missing.m3u")),
                 QStringLiteral("The playlist could not be fetched from "), true},
          TCase {QStringLiteral("ftp://127.0.0.1/list.m3u"),
                 QStringLiteral("Only http and https addresses can be opened as playlists"), false},
          TCase {QStringLiteral("file:///etc/list.m3u"),
                 QStringLiteral("Only http and https addresses can be opened as playlists"), false}}) {
        SCOPED_TRACE(c.Address.toStdString());
        std::atomic<int> reports {0};
        TPlaylistFetch fetch(*Run->Run->Hub, c.Address, [&reports] { ++reports; });
        ASSERT_EQ(fetch.Start(), c.Started);
        if (c.Started) {
            ASSERT_TRUE(
                SpinUntil([&] { return fetch.Result().Outcome != TPlaylistFetch::TOutcome::Waiting; }));
        }
        // For a refused address the failure must already be readable here, without any wait.
        const TPlaylistFetch::TResult result = fetch.Result();
        EXPECT_EQ(result.Outcome, TPlaylistFetch::TOutcome::Failed);
        EXPECT_TRUE(result.Error.startsWith(c.ErrorStart)) << result.Error.toStdString();
        EXPECT_TRUE(result.Error.contains(c.Address)) << result.Error.toStdString();
        EXPECT_TRUE(result.Text.isEmpty());
    }
}

} // namespace
