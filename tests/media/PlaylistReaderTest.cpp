/*
 * Feeds literal playlist documents to the readers and compares what comes out with expected
 * entries. The table cases write each text into a temporary folder and load it by path, so local
 * resolution and type detection run against real files; the network cases pass text straight to
 * LoadPlaylistFromText. Both ways fill a TPlaylist, which the tests read back by index through
 * CopyPlaylistItem. The later tests work one level lower, on the XSPF and SMIL documents, the
 * duration parser, the path helpers and the playlist's own selection and length bookkeeping. The
 * name tables are the one state the tests share; a global environment builds them before the first
 * test and drops them after the last.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "media/player/Playlist.h"
#include "media/player/PlaylistPaths.h"
#include "media/player/PlaylistReader.h"
#include "media/player/SMILFile.h"
#include "media/player/XSPFPlaylist.h"
#include "support/ScopedLookupLists.h"

namespace {

// Addresses know their scheme through the program's name tables.
class TLookupListsEnvironment : public testing::Environment {
public:
    // Google Test calls this once, before the first test of the program. Static objects such as
    // TextCases are built earlier, so their construction must not need the tables.
    void SetUp() override { FTables = std::make_unique<TScopedLookupLists>(); }
    // Releasing the tables here destroys them while main is still running, instead of leaving them
    // to whenever the environment object itself is deleted.
    void TearDown() override { FTables.reset(); }

private:
    // Set only between SetUp and TearDown; null outside that span.
    std::unique_ptr<TScopedLookupLists> FTables;
};

// The variable exists for the side effect of its initialiser, which registers the environment
// before main runs the tests. Google Test takes ownership of the object and deletes it, so nothing
// here may delete it. Nothing reads the pointer, hence the attribute against the unused warning.
[[maybe_unused]] testing::Environment* const LookupLists =
    testing::AddGlobalTestEnvironment(new TLookupListsEnvironment);

// The part of a playlist item that the table cases check. Other fields of TPlayListItem, such as
// FileUpdated, are not compared through it.
struct TEntry {
    QString Path;
    QString Name;
    int32_t Length;
    // Comparing two vectors of entries relies on this operator. It covers the three fields, so a
    // wrong name or length fails a case just as a wrong path does.
    bool operator==(const TEntry&) const = default;
};

// Google Test finds this function by argument-dependent lookup, so it must stay in the same
// namespace as TEntry. Without it a failed comparison would print the raw bytes of the entries
// instead of their text.
void PrintTo(const TEntry& aEntry, std::ostream* aOut) {
    *aOut << "{" << aEntry.Path.toStdString() << ", " << aEntry.Name.toStdString() << ", " << aEntry.Length
          << "}";
}

// Reads the list back in its own order, for comparison as one vector. A failed copy is reported
// with EXPECT_TRUE because the ASSERT macros return without a value and so do not compile in a
// function that returns one. The loop then goes on and still adds an entry, which keeps later
// positions aligned.
std::vector<TEntry> Entries(const TPlaylist& aList) {
    std::vector<TEntry> entries;
    for (int i = 0; i < aList.PlaylistCount(); ++i) {
        TPlayListItem item;
        EXPECT_TRUE(aList.CopyPlaylistItem(i, item));
        entries.push_back({item.FilePath, item.FileName, item.FileLength});
    }
    return entries;
}

struct TExpectedEntry {
    const char* Path; // "@" stands for the playlist's folder
    // An entry with no title of its own still gets a name. The table expects the file name for
    // local paths ("a.ogg"), the whole address for web entries in M3U and PLS, the album with the
    // track number for an XSPF track ("Best (0)"), and the list's title for the WPL web entry
    // ("List").
    const char* Name;
    // Whole seconds, rounded to the nearest: the M3U length 12.6 becomes 13, and the XSPF
    // durations, given in milliseconds, turn 241500 into 242 and 271066 into 271. A missing length
    // and a stream's -1 both come out as 0.
    int32_t Length;
};

// One document with the outcome expected of it. The texts are plain UTF-8 literals, so building
// the table needs nothing but the standard library; the test converts them to QString when it
// runs.
struct TTextCase {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // ASCII letters, digits and underscores.
    const char* Name;
    // Empty when the loader has to find the kind itself, from the file's extension or its content.
    const char* ContentType;
    // A case whose entries climb with "../" can put its playlist in a subfolder such as "x/", so
    // that the resolved path still lies inside the temporary folder.
    const char* FileName; // the playlist's own path; entries resolve against its folder
    const char* Text;
    // The result expected from the load. It is false where no entry comes out, as for an M3U of
    // comments only.
    bool Read;
    // In list order. It is compared after a refused load too, so a case with Read false and no
    // entries also checks that the list stayed empty.
    std::vector<TExpectedEntry> Expected;
};

// Holds no state; TEST_P needs a fixture class that carries the parameter type.
class PlaylistTextTest : public testing::TestWithParam<TTextCase> {};

TEST_P(PlaylistTextTest, ReadsTheEntries) {
    const TTextCase& c = GetParam();
    // A fresh folder for each case, deleted with the object, so no case sees another's files. The
    // case of the first existing location depends on this: only the playlist itself is in the
    // folder, so "gone.ogg" is passed over and "l.xspf" is chosen.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromUtf8(c.FileName));
    // QFile does not create missing parent folders, so "x/" or "lists/" must exist before the open
    // below. If creating it fails, that assertion reports it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Opened without the Text flag, so line ends reach the disk exactly as the table has them. The
    // cases ending in "\r" or "\r\n" need that on platforms that would translate "\n".
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.Text);
    // The loader gets only the path, so the bytes must have left QFile's buffer by now; otherwise
    // it could find an empty or truncated file.
    file.close();
    TPlaylist list;
    // An expectation and not an assertion, so that the entries are still compared and printed when
    // the result is wrong.
    EXPECT_EQ(TPlaylistReader::LoadPlaylistFromFile(list, path, QString::fromUtf8(c.ContentType)), c.Read);
    std::vector<TEntry> expected;
    // Has no slash at its end; the expected paths bring their own after the "@".
    const QString folder = QFileInfo(path).path();
    // Only paths that start with "@" are joined to the folder and cleaned. With the playlist in
    // /tmp/t/x, "@/../music/song.ogg" first becomes /tmp/t/x/../music/song.ogg and then
    // /tmp/t/music/song.ogg. The replacement affects each "@" in the text, so such a path may not
    // contain a second one. Other paths are compared exactly as written.
    for (const TExpectedEntry& entry : c.Expected)
        expected.push_back(
            {QString::fromUtf8(entry.Path).startsWith(u'@')
                 ? QDir::cleanPath(QString::fromUtf8(entry.Path).replace(QStringLiteral("@"), folder))
                 : QString::fromUtf8(entry.Path),
             QString::fromUtf8(entry.Name), entry.Length});
    EXPECT_EQ(Entries(list), expected);
}

// Playlists as the programs that write them do, and the examples of the formats' own documents.
const TTextCase TextCases[] = {
    // Extended M3U: the information line names and times the entry after it.
    {"m3u_extinf",
     "audio/x-mpegurl",
     "x/list.m3u",
     "#EXTM3U\n#EXTINF:123,Artist - Title\nsong.mp3\n",
     true,
     {{"@/song.mp3", "Artist - Title", 123}}},
    // As VLC writes it: an option line between, a stream's -1, and an entry without information.
    {"m3u_vlc",
     "audio/x-mpegurl",
     "x/vlc.m3u",
     "#EXTM3U\n#EXTINF:241,Band - Song\n#EXTVLCOPT:start-time=5\n../music/song.ogg\n"
     "#EXTINF:-1,Radio\nhttp://radio.example/live\nplain.ogg\n",
     true,
     {{"@/../music/song.ogg", "Band - Song", 241},
      {"http://radio.example/live", "Radio", 0},
      {"@/plain.ogg", "plain.ogg", 0}}},
    // IPTV lists: attributes with commas inside their quotes, a length with a fraction.
    {"m3u_attributes",
     "audio/x-mpegurl",
     "x/tv.m3u8",
     "#EXTM3U\n#EXTINF:12.6 tvg-name=\"A, B\" group-title=\"x\",Channel, One\nhttp://tv.example/1\n",
     true,
     {{"http://tv.example/1", "Channel, One", 13}}},
    {"m3u_blank_kept",
     "audio/x-mpegurl",
     "x/list.m3u",
     " song.mp3\r\n",
     true,
     {{"@/ song.mp3", " song.mp3", 0}}},
    {"m3u_relative",
     "audio/x-mpegurl",
     "lists/x.m3u",
     "../other/a.mp3\r",
     true,
     {{"@/../other/a.mp3", "a.mp3", 0}}},
    {"m3u_absolute_and_address",
     "audio/x-mpegurl",
     "l.m3u",
     "/srv/a.ogg\nhttp://radio.example/live\n\n# c\nfile:///srv/b%20c.ogg\n",
     true,
     {{"/srv/a.ogg", "a.ogg", 0},
      {"http://radio.example/live", "http://radio.example/live", 0},
      {"/srv/b c.ogg", "b c.ogg", 0}}},
    {"m3u8_utf8_without_bom",
     "application/x-mpegurl",
     "l.m3u8",
     "M\xc3\xbcsik/\xe6\x97\xa5.mp3\n",
     true,
     {{"@/M\xc3\xbcsik/\xe6\x97\xa5.mp3", "\xe6\x97\xa5.mp3", 0}}},
    {"m3u_comments_only", "audio/x-mpegurl", "l.m3u", "#EXTM3U\n", false, {}},
    // No type given: the extension tells, and without one the header does.
    {"m3u_by_extension", "", "x/l.m3u", "a.ogg\n", true, {{"@/a.ogg", "a.ogg", 0}}},
    {"m3u_by_header", "", "x/list", "#EXTM3U\n#EXTINF:5,Five\na.ogg\n", true, {{"@/a.ogg", "Five", 5}}},
    // PLS: titles and lengths are optional.
    {"pls_untitled_kept",
     "audio/x-scpls",
     "p.pls",
     "[playlist]\nNumberOfEntries=3\nFile1=a.mp3\nTitle1=A\nLength1=60\nFile2=b.mp3\nLength2=-1\n"
     "file3=http://s.example/stream\nlength3=-1\nVersion=2\n",
     true,
     {{"@/a.mp3", "A", 60},
      {"@/b.mp3", "b.mp3", 0},
      {"http://s.example/stream", "http://s.example/stream", 0}}},
    {"pls_missing_middle",
     "audio/x-scpls",
     "p.pls",
     "[Playlist]\nNumberOfEntries=3\nFile1=/m/1.ogg\nTitle1=One\nFile3=/m/3.ogg\nTitle3=Three\n",
     true,
     {{"/m/1.ogg", "One", 0}, {"/m/3.ogg", "Three", 0}}},
    {"pls_no_count",
     "audio/x-scpls",
     "p.pls",
     "[playlist]\nFile1=a.mp3\nTitle1=A\n",
     true,
     {{"@/a.mp3", "A", 0}}},
    // A count far beyond the entries present ends at the last of them; the first of two values wins.
    {"pls_huge_count",
     "audio/x-scpls",
     "p.pls",
     "[other]\nFile1=/x.mp3\n[playlist]\nNumberOfEntries=2000000000\nFile1=/a.mp3\nTitle1=A\nTitle1=B\n",
     true,
     {{"/a.mp3", "A", 0}}},
    {"pls_by_section", "", "x/radio", "\n[playlist]\nFile1=../a.ogg\n", true, {{"@/../a.ogg", "a.ogg", 0}}},
    // XSPF: several locations are one track; relative locations resolve against the playlist's
    // folder as URI references.
    {"xspf",
     "application/xspf+xml",
     "l.xspf",
     "<?xml version=\"1.0\"?><playlist version=\"1\" "
     "xmlns=\"http://xspf.org/ns/0/\"><title>Mix</title><trackList>"
     "<track><location>http://a.example/1.ogg</location><album>Best</album><duration>241500</duration></"
     "track>"
     "<track><location>/m/2.ogg</location><location>/m/2b.ogg</location><title>Two</title></track>"
     "<track><creator>Nobody</creator></track>"
     "<track><location>sub/three%20x.ogg</location></track>"
     "</trackList></playlist>",
     true,
     {{"http://a.example/1.ogg", "Best (0)", 242},
      {"/m/2.ogg", "Two", 0},
      {"@/sub/three x.ogg", "three x.ogg", 0}}},
    // Of several locations, the first that exists here.
    {"xspf_locations_first_existing",
     "application/xspf+xml",
     "x/l.xspf",
     "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList><track>"
     "<location>gone.ogg</location><location>l.xspf</location><title>T</title></track></trackList></"
     "playlist>",
     true,
     {{"@/l.xspf", "T", 0}}},
    // The first example of the XSPF 1.0 format document ("A very simple playlist").
    {"xspf_spec_simple",
     "application/xspf+xml",
     "l.xspf",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
     "    <trackList>\n"
     "        <track><location>file:///music/song_1.ogg</location></track>\n"
     "        <track><location>file:///music/song_2.flac</location></track>\n"
     "        <track><location>file:///music/song_3.mp3</location></track>\n"
     "    </trackList>\n"
     "</playlist>\n",
     true,
     {{"/music/song_1.ogg", "song_1.ogg", 0},
      {"/music/song_2.flac", "song_2.flac", 0},
      {"/music/song_3.mp3", "song_3.mp3", 0}}},
    // The format document's example of relative paths: a playlist beside the files.
    {"xspf_spec_relative",
     "application/xspf+xml",
     "mp3s/playlist.xspf",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
     "    <trackList>\n"
     "        <track><location>song_1.mp3</location></track>\n"
     "        <track><location>song_2.mp3</location></track>\n"
     "    </trackList>\n"
     "</playlist>\n",
     true,
     {{"@/song_1.mp3", "song_1.mp3", 0}, {"@/song_2.mp3", "song_2.mp3", 0}}},
    // The format document's track with its fields: the title names it, the duration times it.
    {"xspf_spec_track_fields",
     "application/xspf+xml",
     "l.xspf",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
     "  <title>Playlist title</title>\n  <creator>Playlist creator</creator>\n"
     "  <trackList>\n    <track>\n"
     "      <location>http://example.com/my.mp3</location>\n"
     "      <identifier>http://example.com/identifier</identifier>\n"
     "      <title>Track title</title>\n      <creator>Artist name</creator>\n"
     "      <annotation>Some text</annotation>\n      <info>http://example.com/info</info>\n"
     "      <image>http://example.com/image.png</image>\n      <album>Album name</album>\n"
     "      <trackNum>1</trackNum>\n      <duration>271066</duration>\n"
     "      <link rel=\"http://foaf.example.org/namespace/version1\">http://socialnetwork.example.org/"
     "foaf/mary.rdfs</link>\n"
     "      <meta rel=\"http://example.org/key\">value</meta>\n"
     "    </track>\n  </trackList>\n</playlist>\n",
     true,
     {{"http://example.com/my.mp3", "Track title", 271}}},
    {"xspf_by_root",
     "",
     "x/list",
     "<?xml version=\"1.0\"?><!-- <smil> --><playlist><trackList><track>"
     "<location>a.ogg</location></track></trackList></playlist>",
     true,
     {{"@/a.ogg", "a.ogg", 0}}},
    {"wpl",
     "application/vnd.ms-wpl",
     "w/l.wpl",
     "<?wpl version=\"1.0\"?><smil><head><meta name=\"Generator\" content=\"X\"/><title>List</title></head>"
     "<body><seq><media src=\"a.wma\"/><media src=\"../b.mp3\" title=\"Bee\"/><media/>"
     "<par><video src=\"http://v.example/c.webm\" dur=\"01:30\"/></par></seq></body></smil>",
     true,
     {{"@/a.wma", "a.wma", 0}, {"@/../b.mp3", "Bee", 0}, {"http://v.example/c.webm", "List", 90}}},
    // As Windows Media Player writes it, found by its instruction without a type.
    {"wpl_windows_media_player",
     "",
     "w/list",
     "<?wpl version=\"1.0\"?>\r\n<smil>\r\n    <head>\r\n"
     "        <meta name=\"Generator\" content=\"Microsoft Windows Media Player -- 12.0.19041.1\"/>\r\n"
     "        <meta name=\"ItemCount\" content=\"2\"/>\r\n        <title>Mix</title>\r\n    </head>\r\n"
     "    <body>\r\n        <seq>\r\n            <media src=\"music/one.mp3\"/>\r\n"
     "            <media src=\"two.wma\" title=\"Second\"/>\r\n        </seq>\r\n    </body>\r\n</smil>\r\n",
     true,
     {{"@/music/one.mp3", "one.mp3", 0}, {"@/two.wma", "Second", 0}}},
    {"smil_is_no_playlist_type",
     "application/smil",
     "l.smil",
     "<smil><body><media src=\"a.mp3\"/></body></smil>",
     false,
     {}},
    {"smil_not_sniffed", "", "x/list", "<smil><body><media src=\"a.mp3\"/></body></smil>", false, {}},
};

// Makes each row a test of its own, named after the row, such as
// Kinds/PlaylistTextTest.ReadsTheEntries/m3u_extinf, so that a single case can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Kinds, PlaylistTextTest, testing::ValuesIn(TextCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Chains the two lookups, file name to content type and content type to kind. None of the named
// files is created here, so the answer has to come from the name alone. A ".smil" name ends at
// None, in line with the table cases that refuse SMIL as a playlist.
TEST(PlaylistReaderTest, ContentTypesOfPlaylistFiles) {
    EXPECT_EQ(
        TPlaylistReader::KindOfContentType(TPlaylistReader::ContentTypeOfFile(QStringLiteral("/a/b.m3u"))),
        TPlaylistKind::M3U);
    EXPECT_EQ(
        TPlaylistReader::KindOfContentType(TPlaylistReader::ContentTypeOfFile(QStringLiteral("/a/b.m3u8"))),
        TPlaylistKind::M3U);
    EXPECT_EQ(TPlaylistReader::KindOfContentType(TPlaylistReader::ContentTypeOfFile(QStringLiteral("b.pls"))),
              TPlaylistKind::PLS);
    EXPECT_EQ(
        TPlaylistReader::KindOfContentType(TPlaylistReader::ContentTypeOfFile(QStringLiteral("b.xspf"))),
        TPlaylistKind::XSPF);
    EXPECT_EQ(
        TPlaylistReader::KindOfContentType(TPlaylistReader::ContentTypeOfFile(QStringLiteral("b.smil"))),
        TPlaylistKind::None);
    // An ordinary media type is no playlist, although it shares the "audio/" prefix with the M3U
    // and PLS types.
    EXPECT_EQ(TPlaylistReader::KindOfContentType(QStringLiteral("audio/mpeg")), TPlaylistKind::None);
}

// Loads with the Network origin and no address to resolve against, so local paths, file addresses
// and other schemes must drop out, and so must relative locations.
TEST(PlaylistReaderTest, NetworkPlaylistsKeepOnlyWebEntries) {
    struct TCase {
        const char* ContentType;
        const char* Text;
    };
    // Each text leaves the same two web entries in the same order. The M3U loses three of its five
    // lines and the PLS two of its four files. The first XSPF track survives on its third
    // location, since only the file address and the relative one before it are unusable.
    const TCase cases[] = {
        {"audio/x-mpegurl",
         "/etc/passwd\nfile:///etc/passwd\nsmb://h/s\nhttp://a.example/1.mp3\nhttps://a.example/2\n"},
        {"audio/x-scpls",
         "[playlist]\nNumberOfEntries=4\nFile1=/etc/passwd\nTitle1=x\nFile2=file:///x\nTitle2=x\n"
         "File3=http://a.example/1.mp3\nTitle3=http://a.example/1.mp3\nFile4=https://a.example/"
         "2\nTitle4=https://a.example/2\n"},
        {"application/xspf+xml",
         "<playlist><trackList><track><location>file:///etc/passwd</location><location>../x</location>"
         "<location>http://a.example/1.mp3</location></track><track><location>https://a.example/2</location>"
         "<title>https://a.example/2</title></track></trackList></playlist>"},
    };
    for (const TCase& c : cases) {
        // Adds the content type to any failure message; the cases share the same assertions, so
        // the line alone would not tell which one failed.
        SCOPED_TRACE(c.ContentType);
        TPlaylist list;
        ASSERT_TRUE(TPlaylistReader::LoadPlaylistFromText(
            list, QString::fromUtf8(c.Text), QString::fromUtf8(c.ContentType), TPlaylistOrigin::Network));
        // Asserted before the copies, because they rely on indexes 0 and 1 being present.
        ASSERT_EQ(list.PlaylistCount(), 2);
        TPlayListItem first;
        TPlayListItem second;
        ASSERT_TRUE(list.CopyPlaylistItem(0, first));
        ASSERT_TRUE(list.CopyPlaylistItem(1, second));
        EXPECT_EQ(first.FilePath, QStringLiteral("http://a.example/1.mp3"));
        EXPECT_EQ(second.FilePath, QStringLiteral("https://a.example/2"));
    }
}

// A fetched playlist's relative entries resolve against its address, and stay web entries.
TEST(PlaylistReaderTest, FetchedPlaylistsResolveAgainstTheirAddress) {
    struct TCase {
        const char* ContentType;
        const char* Text;
    };
    // The same three entries in four formats, so one expected list serves them all.
    const TCase cases[] = {
        {"audio/x-mpegurl", "#EXTM3U\n../a/1.ogg\n/b/2.ogg\nfile:///etc/passwd\n"},
        {"audio/x-scpls", "[playlist]\nFile1=../a/1.ogg\nFile2=/b/2.ogg\nFile3=file:///etc/passwd\n"},
        {"application/xspf+xml",
         "<playlist><trackList><track><location>../a/1.ogg</location></track><track><location>/b/2.ogg"
         "</location></track><track><location>file:///etc/passwd</location></track></trackList></playlist>"},
        {"application/vnd.ms-wpl", "<smil><body><media src=\"../a/1.ogg\"/><media src=\"/b/2.ogg\"/>"
                                   "<media src=\"file:///etc/passwd\"/></body></smil>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ContentType);
        TPlaylist list;
        // The last argument is the playlist's own address, and its last segment "l" does not count
        // as a folder. "../a/1.ogg" therefore starts from /lists/x/ and becomes /lists/a/1.ogg,
        // while "/b/2.ogg" replaces the whole path and keeps only scheme and host. The file
        // address has its own scheme and is dropped.
        ASSERT_TRUE(TPlaylistReader::LoadPlaylistFromText(
            list, QString::fromUtf8(c.Text), QString::fromUtf8(c.ContentType), TPlaylistOrigin::Network,
            QStringLiteral("http://h.example/lists/x/l")));
        // The whole list is gathered before comparing, so an extra entry, such as the file
        // address, fails the test as well as a wrong one.
        std::vector<QString> paths;
        for (int i = 0; i < list.PlaylistCount(); ++i) {
            TPlayListItem item;
            ASSERT_TRUE(list.CopyPlaylistItem(i, item));
            paths.push_back(item.FilePath);
        }
        EXPECT_EQ(paths, (std::vector<QString> {QStringLiteral("http://h.example/lists/a/1.ogg"),
                                                QStringLiteral("http://h.example/b/2.ogg")}));
    }
}

// Pairs the result of a load with the number of tracks left behind, because the two are
// independent: an empty track list loads with 0 tracks, whereas a list of nothing but empty tracks
// is refused with 0.
TEST(XSPFPlaylistTest, DocumentRules) {
    struct TCase {
        const char* Name;
        const char* Text;
        bool Loaded;
        // Not necessarily 0 when Loaded is false. A second track list makes the load fail, yet the
        // one track of the first list stays.
        int Tracks;
    };
    // Element names are case-sensitive, so "Playlist" is not the root that is looked for. In the
    // malformed text the title is never closed, and the track already begun must not be counted.
    const TCase cases[] = {
        {"capital root", "<Playlist><trackList/></Playlist>", false, 0},
        {"empty track list", "<playlist><trackList></trackList></playlist>", true, 0},
        {"only empty tracks",
         "<playlist><trackList><track/><track><title></title></track></trackList></playlist>", false, 0},
        {"no track list", "<playlist><title>x</title></playlist>", false, 0},
        {"malformed", "<playlist><trackList><track><title>x</track></trackList></playlist>", false, 0},
        {"second track list ignored",
         "<playlist><trackList><track><title>a</title></track></trackList>"
         "<trackList><track><title>b</title></track></trackList></playlist>",
         false, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new object for each case, so that TrackCount speaks of this text alone.
        TXSPFPlaylist playlist;
        EXPECT_EQ(playlist.LoadFromString(QString::fromUtf8(c.Text)), c.Loaded);
        EXPECT_EQ(playlist.TrackCount(), c.Tracks);
    }
}

TEST(XSPFPlaylistTest, ElementTextIncludesNestedTextInDocumentOrder) {
    TXSPFPlaylist playlist;
    // The title is put together as a, b, c, d and then the CDATA section, where "&" is an ordinary
    // character: "abcd&e".
    ASSERT_TRUE(playlist.LoadFromString(QStringLiteral(
        "<playlist><title>a<i>b<u>c</u></i>d<![CDATA[&e]]></title><creator/><trackList/></playlist>")));
    EXPECT_EQ(playlist.Title, QStringLiteral("abcd&e"));
    // QString compares null and empty as equal, so this shows that the empty element gives no
    // text, not which of the two it gives.
    EXPECT_EQ(playlist.Creator, QString());
}

TEST(XSPFPlaylistTest, TrackFields) {
    TXSPFPlaylist playlist;
    QBuffer stream;
    // QBuffer accepts new data only while it is closed, so this has to come before the open.
    stream.setData(
        "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><creator>C</creator><trackList><track>"
        "<location>one</location><location>two</location><trackNum>+3</trackNum><duration>3a</duration>"
        "<album>Al</album><meta>m</meta></track></trackList></playlist>");
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    // Leaves the position inside the first tag. The load can only succeed by going back to the
    // start of the stream.
    stream.seek(10);
    ASSERT_TRUE(playlist.LoadFromStream(&stream));
    EXPECT_EQ(playlist.Version, QStringLiteral("1"));
    EXPECT_EQ(playlist.Namespace, QStringLiteral("http://xspf.org/ns/0/"));
    EXPECT_EQ(playlist.Creator, QStringLiteral("C"));
    const TXSPFTrack& track = *playlist.Track(0);
    EXPECT_EQ(track.LocationCount(), 2);
    EXPECT_EQ(track.GetLocation(0), QStringLiteral("one"));
    EXPECT_EQ(track.GetLocation(1), QStringLiteral("two"));
    // An index past the last location gives an empty string.
    EXPECT_EQ(track.GetLocation(2), QString());
    // A leading plus sign is accepted in "+3".
    EXPECT_EQ(track.TrackNum, 3);
    // "3a" counts as no number at all: the result is 0, not the leading 3.
    EXPECT_EQ(track.Duration, 0);
    EXPECT_EQ(track.Album, QStringLiteral("Al"));
    EXPECT_EQ(track.Meta, QStringLiteral("m"));
}

// Documents from the network may declare entities that would read local files or expand without
// bound: any document with a DTD is refused, and nothing of it is read.
TEST(XSPFPlaylistTest, DocumentsWithDTDsOrEntitiesAreRefused) {
    // In order: an external entity naming a local file, nested entities, an external DTD without
    // entities, and an undeclared entity without any DTD. The nested ones multiply by eight at
    // each level: 10 characters in a, 80 in b, 640 in c and 5120 in d. The last text is refused
    // although it has no DTD, because a reference to an undeclared entity is not well-formed
    // there.
    const char* const texts[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE playlist [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
        "<playlist><trackList><track><title>&x;</title></track></trackList></playlist>",
        "<?xml version=\"1.0\"?><!DOCTYPE playlist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<playlist><trackList><track><title>&d;</title></track></trackList></playlist>",
        "<!DOCTYPE playlist SYSTEM \"http://127.0.0.1:9/x.dtd\"><playlist><trackList><track><title>t</title>"
        "</track></trackList></playlist>",
        "<playlist><trackList><track><title>&undeclared;</title></track></trackList></playlist>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TXSPFPlaylist playlist;
        EXPECT_FALSE(playlist.LoadFromString(QString::fromUtf8(text)));
        EXPECT_EQ(playlist.TrackCount(), 0);
        TSMILFile smil;
        EXPECT_FALSE(smil.LoadFromString(
            QString::fromUtf8(text).replace(QStringLiteral("playlist"), QStringLiteral("smil"))));
    }
}

// The word DOCTYPE stands in a processing instruction, in a comment and, escaped, in a title. A
// plain search of the text for it would refuse this valid document, so the check has to follow the
// XML structure.
TEST(XSPFPlaylistTest, DoctypeTextOutsideADeclarationIsNoDTD) {
    TXSPFPlaylist playlist;
    EXPECT_TRUE(playlist.LoadFromString(QStringLiteral(
        "<?pi <!DOCTYPE x?><!-- <!DOCTYPE y> --><playlist><trackList><track><title>&lt;!DOCTYPE z&gt;</title>"
        "</track></trackList></playlist>")));
    // Must hold before the track pointer is used below.
    ASSERT_EQ(playlist.TrackCount(), 1);
    EXPECT_EQ(playlist.Track(0)->Title, QStringLiteral("<!DOCTYPE z>"));
}

TEST(XSPFPlaylistTest, DeepNestingIsRefused) {
    QString text = QStringLiteral("<playlist><trackList><track><title>");
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("<a>");
    text += QStringLiteral("</title></track></trackList></playlist>");
    TXSPFPlaylist playlist;
    EXPECT_FALSE(playlist.LoadFromString(text));
}

// Loads several documents into one object on purpose, to fix what carries over from one load to
// the next.
TEST(SMILFileTest, HeadBodyAndSecondLoad) {
    TSMILFile smil;
    // The title attribute occurs on three elements, and each has its own field. The lower-case
    // "generator" still fills Generator.
    ASSERT_TRUE(
        smil.LoadFromString(QStringLiteral("<smil title=\"S\"><head title=\"H\"><meta name=\"generator\" "
                                           "content=\"Gen\"/><meta name=\"ItemCount\" "
                                           "content=\"2\"/><author>Au</author></head><body "
                                           "title=\"B\"><switch><ref src=\"a\" alt=\"A\" dur=\"5s\"/>"
                                           "<audio src=\"\"/></switch><media src=\"b\" abstract=\"Ab\" "
                                           "copyright=\"c\" author=\"w\" longdesc=\"L\"/>"
                                           "</body><body><media src=\"ignored\"/></body></smil>")));
    EXPECT_EQ(smil.SmilTitle, QStringLiteral("S"));
    EXPECT_EQ(smil.HeadTitle, QStringLiteral("H"));
    EXPECT_EQ(smil.BodyTitle, QStringLiteral("B"));
    EXPECT_EQ(smil.Generator, QStringLiteral("Gen"));
    EXPECT_EQ(smil.ItemCount, QStringLiteral("2"));
    EXPECT_EQ(smil.Author, QStringLiteral("Au"));
    // The entry inside the switch counts like a direct child of the body. The audio element with
    // an empty src and the whole second body are left out, which leaves "a" and "b".
    ASSERT_EQ(smil.SequenceCount(), 2);
    EXPECT_EQ(smil.Item(0)->Alt, QStringLiteral("A"));
    EXPECT_EQ(smil.Item(0)->Duration(), 5);
    EXPECT_EQ(smil.Item(1)->LongDesc, QStringLiteral("L"));
    EXPECT_EQ(smil.Item(1)->Abstract_, QStringLiteral("Ab"));
    // A further load adds to the items already there: two from the first document and one from
    // this give 3.
    ASSERT_TRUE(smil.LoadFromString(QStringLiteral("<smil><body><video src=\"c\"/></body></smil>")));
    EXPECT_EQ(smil.SequenceCount(), 3);
    // Here and in the next line the result concerns the document just given, not the items kept
    // from earlier loads. A document without a body fails, and so does one whose only media
    // element has no src.
    EXPECT_FALSE(smil.LoadFromString(QStringLiteral("<smil/>")));
    EXPECT_FALSE(smil.LoadFromString(QStringLiteral("<smil><body><media/></body></smil>")));
}

TEST(SMILItemTest, Durations) {
    // Fractions round to the nearest second with halves going up: "1500ms" gives 2, "2.5" gives 3,
    // and "0:01:02.5" is 62.5 and gives 63. With two fields the minutes need two digits, so "1:30"
    // gives 0, while the hours of the three-field form may have one. Values too large for int32_t
    // stop at 2147483647 instead of wrapping. An exponent is not accepted in a clock value, so
    // "e7" makes it 0, as do negative and unreadable texts.
    const std::pair<const char*, int32_t> cases[] = {
        {"90", 90},
        {"2min", 120},
        {"1.5h", 5400},
        {"1500ms", 2},
        {"45s", 45},
        {"01:30", 90},
        {"1:30", 0},
        {"0:01:02.5", 63},
        {"00:00:01:00", 0},
        {" 7 ", 7},
        {"", 0},
        {"x", 0},
        {"-5", 0},
        {"2.5", 3},
        {"ab:30", 0},
        {"10:xx", 0},
        {"99999999999999999999h", 2147483647},
        {"66:2663333333333333333333333e7", 0},
        {"66:266333333333333333333333", 2147483647},
        {"9:99:99999999999999999999", 2147483647},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(TSMILItem::ParseDuration(QString::fromUtf8(text)), seconds) << text;
}

TEST(PlaylistPathsTest, Resolution) {
    // The base is taken as a folder even without a slash at its end: "../" leaves /music/list and
    // arrives in /music.
    EXPECT_EQ(ExpandEntryPath(QStringLiteral("../a.mp3"), QStringLiteral("/music/list")),
              QStringLiteral("/music/a.mp3"));
    // Without a base the entry stays relative, just as it was given.
    EXPECT_EQ(ResolveEntryPath(QStringLiteral("a.mp3"), QString()), QStringLiteral("a.mp3"));
    // A joined path is cleaned, so "sub/.." disappears.
    EXPECT_EQ(ResolveEntryPath(QStringLiteral("sub/../a.mp3"), QStringLiteral("/m/")),
              QStringLiteral("/m/a.mp3"));
    // An absolute entry ignores the base and is not cleaned either; its "/./" stays.
    EXPECT_EQ(ResolveEntryPath(QStringLiteral("/x/./a.mp3"), QStringLiteral("/m/")),
              QStringLiteral("/x/./a.mp3"));
    // The base keeps its slash, the form the ResolveEntryPath calls above take. A bare file name
    // has no folder and gives an empty base, which leaves entries relative.
    EXPECT_EQ(PlaylistBasePath(QStringLiteral("/m/l.m3u")), QStringLiteral("/m/"));
    EXPECT_EQ(PlaylistBasePath(QStringLiteral("l.m3u")), QString());
}

TEST(PlaylistTest, CurrentEntryNumberAndLengthAnswers) {
    TPlaylist list;
    const uint8_t before = list.PlaylistID();
    list.ClearPlaylist();
    // The cast matters when the number wraps: before + 1 is computed as int, so 255 would give
    // 256, which no uint8_t can equal.
    EXPECT_EQ(list.PlaylistID(), static_cast<uint8_t>(before + 1));
    EXPECT_FALSE(list.SelectPrev());
    ASSERT_TRUE(list.AddPlaylistItem(QStringLiteral("/a"), QStringLiteral("a"), 0));
    ASSERT_TRUE(list.AddPlaylistItem(QStringLiteral("/b"), QStringLiteral("b"), 0));
    // Adding entries selects none of them; the first SelectNext moves to index 0.
    EXPECT_EQ(list.SelectedItemPath(), QString());
    ASSERT_TRUE(list.SelectNext());
    EXPECT_EQ(list.SelectedItemPath(), QStringLiteral("/a"));
    // A refused step must leave the selection where it was. Had this one cleared it, the next
    // SelectNext would return to "/a" and the one after that would succeed instead of failing at
    // the end.
    EXPECT_FALSE(list.SelectPrev());
    ASSERT_TRUE(list.SelectNext());
    EXPECT_FALSE(list.SelectNext());
    // Searches by name, not by path, and is case-sensitive; -1 means not found.
    EXPECT_EQ(list.FindPlaylistItem(QStringLiteral("b")), 1);
    EXPECT_EQ(list.FindPlaylistItem(QStringLiteral("B")), -1);

    TPlayListItem item;
    // Starts at a value that is no valid index, so the check for 0 shows that the call has set it.
    int32_t index = -1;
    uint8_t id = 0;
    // Hands out the first entry still waiting for a length, with its index and the list's number.
    // Both are packed into the answer, so that an answer can be matched to the list it was asked
    // for.
    ASSERT_TRUE(list.CopyFirstPlaylistItem(item, index, id));
    EXPECT_EQ(index, 0);
    // The answer carries a number other than the list's current one, as if the list had been
    // cleared in between, so it must be ignored.
    EXPECT_FALSE(list.ApplyLengthAnswer(TPlaylist::PackLengthAnswer(static_cast<uint8_t>(id + 1), 0), 42));
    ASSERT_TRUE(list.CopyFirstPlaylistItem(item, index, id));
    EXPECT_EQ(index, 0); // the stale answer changed nothing
    // True here means that the length was taken and another entry still waits. The answer for
    // index 1 is taken as well but returns false, because nothing is left to ask for, as the
    // CopyFirstPlaylistItem after it confirms. A false result therefore does not by itself mean
    // that an answer was refused.
    EXPECT_TRUE(list.ApplyLengthAnswer(TPlaylist::PackLengthAnswer(id, 0), 42));
    EXPECT_FALSE(list.ApplyLengthAnswer(TPlaylist::PackLengthAnswer(id, 1), 7));
    EXPECT_FALSE(list.CopyFirstPlaylistItem(item, index, id));
    ASSERT_TRUE(list.CopyPlaylistItem(0, item));
    EXPECT_EQ(item.FileLength, 42);
    EXPECT_TRUE(item.FileUpdated);
    // Each clear raises the 8-bit number by one, so 256 of them come back to the same value. The
    // number tells an old list from the current one only while fewer than 256 clears lie between
    // them.
    for (int i = 0; i < 256; ++i)
        list.ClearPlaylist();
    EXPECT_EQ(list.PlaylistID(), id);
}

} // namespace
