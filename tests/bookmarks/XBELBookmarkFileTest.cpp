/*
 * Checks the XBEL bookmark reader and writer, and the speed dial pair beside them, against exact
 * results. Reading cases turn a file into a flat list of nodes and compare it, through NodeLines,
 * with one line of text per node. Writing cases compare the whole output byte for byte, or read it
 * back and compare the nodes. Each bookmark read passes the same Imported title, so the expected
 * lists begin with Root. A refused file gives an empty optional, which is not the same as an
 * accepted file without bookmarks.
 */
#include <gtest/gtest.h>

#include "BookmarkFileTestText.h"
#include "bookmarks/XBELBookmarkFile.h"

namespace {

// The reader gives this title to the folder it puts above everything it reads.
const QString Imported = QStringLiteral("Imported XBEL bookmarks");

struct TXBELCase {
    const char* Name;
    // Becomes a QByteArray up to the first NUL, so a case cannot hold a NUL byte in its input.
    const char* File;
    // Empty: the file is refused.
    TLines Expected;
};

class XBELReadTest : public testing::TestWithParam<TXBELCase> {};

TEST_P(XBELReadTest, GivesExactIdsParentsAndPositions) {
    const TXBELCase& test = GetParam();
    const std::optional<TBookmarkFileNodes> nodes = ReadXBELBookmarks(QByteArray(test.File), Imported);
    // An accepted file yields at least the import folder, as the case named Empty shows, so an
    // empty list is free to mean refusal.
    if (test.Expected.empty()) {
        EXPECT_FALSE(nodes.has_value());
        return;
    }
    ASSERT_TRUE(nodes.has_value());
    EXPECT_EQ(NodeLines(*nodes), test.Expected);
}

const std::string Root = std::string("1 -1 0 F Imported XBEL bookmarks||0");

// Positions count only the nodes that are kept: a separator or a dropped bookmark leaves no gap,
// so B after the separator is at 1 and "ok" after five dropped entries is at 0. A folder without a
// title is called "folder", and a bookmark without one takes its address, trimmed of outer spaces.
// Dates become seconds since 1970: 2001-09-09T01:46:40Z is 1000000000. The title directly under
// xbel is not used. A DOCTYPE alone is accepted, but one that declares entities refuses the whole
// file.
INSTANTIATE_TEST_SUITE_P(
    Files, XBELReadTest,
    testing::Values(
        TXBELCase {"Empty", "<?xml version=\"1.0\"?><xbel/>", {Root}},
        TXBELCase {
            "FolderWithTwoItems",
            "<xbel version=\"1.0\"><title>skipped</title><folder><title>F</title>"
            "<bookmark href=\"http://a.example/\"><title>A</title></bookmark>"
            "<separator/><bookmark href=\"https://b.example/\"><title>B</title></bookmark></folder></xbel>",
            {Root, "2 1 0 F F||0", "3 2 0 B A|http://a.example/|0", "4 2 1 B B|https://b.example/|0"}},
        TXBELCase {"MissingTitlesAndDates",
                   "<xbel><folder added=\"2001-09-09T01:46:40Z\"><bookmark href=\" irc://irc.example/ \" "
                   "added=\"2001-09-09T01:46:41Z\"/></folder><bookmark href=\"mailto:a@example.org\"><title>"
                   "&lt;M&amp;M&gt;</title></bookmark></xbel>",
                   {Root, "2 1 0 F folder||1000000000",
                    "3 2 0 B irc://irc.example/|irc://irc.example/|1000000001",
                    "4 1 1 B <M&M>|mailto:a@example.org|0"}},
        TXBELCase {"UnsafeAddressesDroppedWithoutPosition",
                   "<xbel><bookmark href=\"javascript:alert(1)\"><title>J</title></bookmark>"
                   "<bookmark href=\"data:text/html,x\"/><bookmark href=\"file:///etc/passwd\"/>"
                   "<bookmark href=\"java&#9;script:x\"/><bookmark/>"
                   "<bookmark href=\"HTTP://ok.example/\"><title>ok</title></bookmark></xbel>",
                   {Root, "2 1 0 B ok|HTTP://ok.example/|0"}},
        TXBELCase {
            "EntitiesRefused",
            "<?xml version=\"1.0\"?><!DOCTYPE xbel [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<xbel><bookmark href=\"http://x.example/\"><title>&b;</title></bookmark></xbel>",
            {}},
        TXBELCase {
            "ExternalEntityRefused",
            "<!DOCTYPE xbel [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><xbel><folder><title>&e;</title>"
            "</folder></xbel>",
            {}},
        TXBELCase {
            "PlainDoctypeRead",
            "<!DOCTYPE xbel PUBLIC \"+//IDN python.org//DTD XML Bookmark Exchange Language 1.0//EN//XML\" "
            "\"http://www.python.org/topics/xml/dtds/xbel-1.0.dtd\"><xbel><folder><title>T</title></folder></"
            "xbel>",
            {Root, "2 1 0 F T||0"}},
        TXBELCase {"OtherRootRefused", "<html><folder/></html>", {}},
        TXBELCase {"MalformedRefused", "<xbel><folder><title>T</folder></xbel>", {}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(XBELReadLimitsTest, DeepNestingStopsAtTheDepthLimitAndHugeFilesAreRefused) {
    QByteArray deep = "<xbel>";
    for (int i = 0; i < 5000; ++i)
        deep += "<folder><title>d</title>";
    // Sits inside the innermost of 5000 folders, far below the limit, so it must vanish with the
    // folders around it and not move up into the last one kept.
    deep += "<bookmark href=\"http://deep.example/\"/>";
    for (int i = 0; i < 5000; ++i)
        deep += "</folder>";
    deep += "</xbel>";
    const std::optional<TBookmarkFileNodes> nodes = ReadXBELBookmarks(deep, Imported);
    ASSERT_TRUE(nodes.has_value());
    // The import folder plus one folder for each permitted level.
    ASSERT_EQ(nodes->size(), 1u + MaxBookmarkFolderDepth);
    for (size_t i = 1; i < nodes->size(); ++i) {
        EXPECT_TRUE((*nodes)[i].IsFolder);
        // IDs follow document order, so in an unbroken chain each folder's parent is the node just
        // before it: 2 lies in 1, 3 in 2, and so on.
        EXPECT_EQ((*nodes)[i].ParentID, (*nodes)[i].ID - 1);
    }

    QByteArray huge = "<xbel><bookmark href=\"http://x.example/\"><title>";
    // The title alone fills the limit and the tags push the file over it. The XML is well formed,
    // so size is the only ground for refusal.
    huge += QByteArray(MaxBookmarkFileSize, 'x');
    huge += "</title></bookmark></xbel>";
    EXPECT_FALSE(ReadXBELBookmarks(huge, Imported).has_value());
}

// The second argument is the ID whose children become the top level of the file; no element is
// written for that ID itself. Nodes without a date get no added attribute, and quotation marks are
// escaped in titles as well as in addresses while apostrophes stay as they are.
TEST(XBELWriteTest, WritesExactBytesAndKeepsAMovedFolderWithItsContents) {
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\">\n"
        "    <folder>\n"
        "        <title>Newer</title>\n"
        "        <bookmark href=\"https://first.example/\">\n"
        "            <title>First</title>\n"
        "        </bookmark>\n"
        "        <folder>\n"
        "            <title>Moved</title>\n"
        "            <bookmark href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\">\n"
        "                <title>Inside &lt;moved&gt; &amp; &quot;quoted&quot; 'x'</title>\n"
        "            </bookmark>\n"
        "        </folder>\n"
        "    </folder>\n"
        "    <bookmark href=\"ftp://files.example/pub/\">\n"
        "        <title>Top</title>\n"
        "    </bookmark>\n"
        "</xbel>\n";
    // As std::string, a mismatch is printed as readable text with a line by line difference.
    EXPECT_EQ(WriteXBELBookmarks(MovedFolderTree(), 0).toStdString(), expected.toStdString());
}

TEST(XBELWriteTest, ReadsBackWhatItWrote) {
    TBookmarkFileNodes tree = MovedFolderTree();
    // XML 1.0 cannot hold U+0001 or U+0002, even as character references, so the title must come
    // back without them. The emoji takes two UTF-16 units in a QString and must survive as one
    // character.
    tree[3].Title += QStringLiteral("\x01\x02 ctrl \U0001F600");
    // Comes back as the same number of seconds after a trip through the date text of the added
    // attribute.
    tree[3].Added = 1700000000;
    const std::optional<TBookmarkFileNodes> back = ReadXBELBookmarks(WriteXBELBookmarks(tree, 0), Imported);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(NodeLines(*back),
              (TLines {Root, "2 1 0 F Newer||0", "3 2 0 B First|https://first.example/|0", "4 2 1 F Moved||0",
                       std::string("5 4 0 B Inside <moved> & \"quoted\" 'x' ctrl \U0001F600|"
                                   "https://example.org/?a=1&b=\"2\"|1700000000"),
                       "6 1 1 B Top|ftp://files.example/pub/|0"}));
}

TEST(XBELWriteTest, LoopingIdsAreWrittenOnce) {
    TBookmarkFileNodes nodes(2);
    // Folder 1 lies in 2 and 2 lies in 1. Writing from ID 1 reaches b, whose child a is the
    // starting ID again, so the walk has to stop there. Without that stop it would never end; with
    // it only b is in the file.
    nodes[0] = {1, 2, 0, true, QStringLiteral("a"), QString(), 0, 0};
    nodes[1] = {2, 1, 0, true, QStringLiteral("b"), QString(), 0, 0};
    const std::optional<TBookmarkFileNodes> back = ReadXBELBookmarks(WriteXBELBookmarks(nodes, 1), Imported);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(NodeLines(*back), (TLines {Root, "2 1 0 F b||0"}));
}

TEST(SpeedDialXBELTest, ReadsEntriesInOrderAndWritesExactBytes) {
    const std::optional<std::vector<TSpeedDialFileEntry>> entries =
        ReadSpeedDialXBEL("<xbel><speeddial href=\"http://a.example/\"><title>A</title><thumb/></speeddial>"
                          "<SpeedDial href=\"javascript:x\"><title>J</title></SpeedDial><folder/>"
                          "<speeddial href=\"https://b.example/\"/><speeddial "
                          "href=\"ftp://c.example/\"><title>C &amp; D</title>"
                          "</speeddial></xbel>");
    ASSERT_TRUE(entries.has_value());
    // The dropped javascript entry and the skipped folder use up no position, so the three kept
    // entries are 0, 1 and 2. The second has no title and takes its address, which the writer then
    // puts out as an ordinary title.
    const std::vector<TSpeedDialFileEntry> expected = {
        {QStringLiteral("A"), QStringLiteral("http://a.example/"), 0},
        {QStringLiteral("https://b.example/"), QStringLiteral("https://b.example/"), 1},
        {QStringLiteral("C & D"), QStringLiteral("ftp://c.example/"), 2}};
    EXPECT_EQ(*entries, expected);
    EXPECT_EQ(WriteSpeedDialXBEL(expected), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                       "<xbel version=\"1.0\">\n"
                                                       "    <speeddial href=\"http://a.example/\">\n"
                                                       "        <title>A</title>\n"
                                                       "    </speeddial>\n"
                                                       "    <speeddial href=\"https://b.example/\">\n"
                                                       "        <title>https://b.example/</title>\n"
                                                       "    </speeddial>\n"
                                                       "    <speeddial href=\"ftp://c.example/\">\n"
                                                       "        <title>C &amp; D</title>\n"
                                                       "    </speeddial>\n"
                                                       "</xbel>\n"));
    // The entity is never used and the root is a valid xbel; declaring it is enough for refusal.
    EXPECT_FALSE(ReadSpeedDialXBEL("<!DOCTYPE x [<!ENTITY a \"b\">]><xbel/>").has_value());
    EXPECT_FALSE(ReadSpeedDialXBEL("not xml").has_value());
}

} // namespace
