#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>

#include "BookmarkFileTestText.h"
#include "bookmarks/NetscapeBookmarkFile.h"
#include "support/TestPath.h"

namespace {

const QString Imported = QStringLiteral("Imported HTML bookmarks");
const std::string Root = std::string("1 -1 0 F Imported HTML bookmarks||0");

struct THTMLCase {
    const char* Name;
    QByteArray File;
    TLines Expected;
};

class NetscapeReadTest : public testing::TestWithParam<THTMLCase> {};

TEST_P(NetscapeReadTest, GivesExactIdsParentsAndPositions) {
    const THTMLCase& test = GetParam();
    const std::optional<TBookmarkFileNodes> nodes = ReadNetscapeBookmarks(test.File, Imported);
    ASSERT_TRUE(nodes.has_value());
    EXPECT_EQ(NodeLines(*nodes), test.Expected);
}

QByteArray UTF16WithMark(const char* aText) {
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromUtf8(aText));
}

INSTANTIATE_TEST_SUITE_P(
    Files, NetscapeReadTest,
    testing::Values(
        THTMLCase {"TypicalBrowserFile",
                   "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<!-- comment <DT><A "
                   "HREF=\"http://no.example/\">no</A> -->\n"
                   "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                   "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks Menu</H1>\n\n<DL><p>\n"
                   "    <DT><H3 ADD_DATE=\"1500000000\" LAST_MODIFIED=\"1500000001\">Mozilla  Firefox</H3>\n"
                   "    <DL><p>\n"
                   "        <DT><A HREF=\"https://support.example/?a=1&amp;b=2\" ADD_DATE=\"1500000002\" "
                   "ICON=\"data:image/png;base64,AAA\">Get\n Help</A>\n"
                   "        <DD>a description\n"
                   "        <DT><A HREF='http://two.example/'>Two &lt;2&gt; &#x263A; &#9786;</A>\n"
                   "    </DL><p>\n"
                   "    <HR>\n"
                   "    <DT><A HREF=http://unquoted.example/ ADD_DATE=\"x\">Unquoted</A>\n"
                   "    <DT><H3>Empty</H3>\n"
                   "    <DT><A HREF=\"https://after.example/\">After</A>\n"
                   "</DL><p>\n",
                   {Root, "2 1 0 F Mozilla Firefox||1500000000",
                    "3 2 0 B Get Help|https://support.example/?a=1&b=2|1500000002",
                    std::string("4 2 1 B Two <2> \u263A \u263A|http://two.example/|0"),
                    "5 1 1 B Unquoted|http://unquoted.example/|0", "6 1 2 F Empty||0",
                    "7 1 3 B After|https://after.example/|0"}},
        THTMLCase {
            "FirstOfH3AndADecides",
            "<DL><DT><H3>Folder</H3><A HREF=\"http://inner.example/\">inner</A><DL><p>"
            "<DT><A HREF=\"http://in.example/\">in</A></DL><DT><A HREF=\"http://x.example/\">x</A>"
            "<H3>not a folder</H3></DL>",
            {Root, "2 1 0 F Folder||0", "3 2 0 B in|http://in.example/|0", "4 1 1 B x|http://x.example/|0"}},
        THTMLCase {"UnsafeAddressesDropped",
                   "<DL><DT><A HREF=\"javascript:alert(1)\">j</A><DT><A HREF=\" JavaScript:alert(1)\">j2</A>"
                   "<DT><A HREF=\"jav&#x09;ascript:x\">j3</A><DT><A HREF=\"data:text/html,<b>\">d</A>"
                   "<DT><A HREF=\"file:///etc/passwd\">f</A><DT><A HREF=\"place:sort=8\">p</A><DT><A>none</A>"
                   "<DT><A HREF=\"news:comp.lang.c\">n</A></DL>",
                   {Root, "2 1 0 B n|news:comp.lang.c|0"}},
        THTMLCase {"UnclosedAnchorsAndListsEndAtTheNextEntry",
                   "<DL><DT><H3>F<DL><DT><A HREF=\"http://a.example/\">a<DT><A HREF=\"http://b.example/\">b"
                   "</DL><DT><A HREF=\"http://c.example/\">c</DL></DL></DL>"
                   "<DT><A HREF=\"http://d.example/\">d",
                   {Root, "2 1 0 F F||0", "3 2 0 B a|http://a.example/|0", "4 2 1 B b|http://b.example/|0",
                    "5 1 1 B c|http://c.example/|0", "6 1 2 B d|http://d.example/|0"}},
        THTMLCase {"UntitledTakesTheAddressAsShown",
                   "<DL><DT><A HREF=\"http://a.example/a  b\" LAST_MODIFIED=\"5\"> </A></DL>",
                   {Root, "2 1 0 B http://a.example/a b|http://a.example/a  b|0"}},
        THTMLCase {"ScriptAndStyleSkipped",
                   "<script><DT><A HREF=\"http://s.example/\">s</A></script><style>a{}</style>"
                   "<DL><DT><A HREF=\"http://ok.example/\">ok</A></DL>",
                   {Root, "2 1 0 B ok|http://ok.example/|0"}},
        THTMLCase {"Latin1",
                   "<DL><DT><A HREF=\"http://l.example/\">caf\xE9</A></DL>",
                   {Root, std::string("2 1 0 B caf\u00E9|http://l.example/|0")}},
        THTMLCase {"UTF8WithMark",
                   "\xEF\xBB\xBF<DL><DT><A HREF=\"http://u.example/\">caf\xC3\xA9</A></DL>",
                   {Root, std::string("2 1 0 B caf\u00E9|http://u.example/|0")}},
        THTMLCase {"UTF16WithMark",
                   UTF16WithMark("<DL><DT><H3>\xE2\x82\xAC</H3><DL></DL></DL>"),
                   {Root, std::string("2 1 0 F \u20AC||0")}},
        THTMLCase {"NamedReferencesOfHTML",
                   "<DL><DT><A HREF=\"http://e.example/?x=1&eacute;\">Caf&eacute; &laquo;Tour&raquo; &ndash; "
                   "&euro;5&nbsp;&copy; &Eacute;&amp;&nosuch; &amp</A></DL>",
                   {Root, std::string("2 1 0 B Caf\u00E9 \u00ABTour\u00BB \u2013 \u20AC5 \u00A9 "
                                      "\u00C9&&nosuch; &amp|http://e.example/?x=1\u00E9|0")}},
        THTMLCase {
            "DeclaredWindows1251",
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\">"
            "<DL><DT><A HREF=\"http://r.example/\">\xCD\xEE\xE2\xEE\xF1\xF2\xE8</A></DL>",
            {Root, std::string("2 1 0 B \u041D\u043E\u0432\u043E\u0441\u0442\u0438|http://r.example/|0")}},
        THTMLCase {
            "DeclaredInHTML5Form",
            "<meta charset='koi8-r'><DL><DT><A "
            "HREF=\"http://r.example/\">\xEE\xCF\xD7\xCF\xD3\xD4\xC9</A></DL>",
            {Root, std::string("2 1 0 B \u041D\u043E\u0432\u043E\u0441\u0442\u0438|http://r.example/|0")}},
        THTMLCase {"DeclaredUTF8ThatIsNotFallsBackToLatin1",
                   "<META CONTENT=\"text/html; charset=UTF-8\"><DL><DT><A "
                   "HREF=\"http://l.example/\">caf\xE9</A></DL>",
                   {Root, std::string("2 1 0 B caf\u00E9|http://l.example/|0")}},
        THTMLCase {"UnknownDeclaredCharsetFallsBack",
                   "<META CONTENT=\"text/html; charset=x-nobody\"><DL><DT><A HREF=\"http://u.example/\">"
                   "caf\xC3\xA9</A></DL>",
                   {Root, std::string("2 1 0 B caf\u00E9|http://u.example/|0")}}),
    [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Files browsers wrote (tests/fixtures/bookmarks/README.md names them): every folder and bookmark
// with its title, address and date, in its place.
TEST(NetscapeReadTest, ReadsTheFilesBrowsersWrite) {
    struct TCase {
        const char* File;
        TLines Expected;
    };
    const TCase cases[] = {
        {"firefox-esr.html",
         {Root,
          std::string("2 1 0 F \u041D\u043E\u0432\u043E\u0441\u0442\u0438 & "
                      "\u043F\u043E\u0433\u043E\u0434\u0430||1700000000"),
          std::string("3 2 0 B \u041B\u0435\u043D\u0442\u0430 "
                      "\u043D\u043E\u0432\u043E\u0441\u0442\u0435\u0439 \u2014 "
                      "\u0420\u043E\u0441\u0441\u0438\u044F|https://www.example.ru/news?a=1&b=2|1700000200"),
          std::string(
              "4 2 1 B Caf\u00E9 \u00ABTour\u00BB \u2014 Paris|https://www.example.org/caf%C3%A9|1700000400"),
          std::string("5 1 1 B Debian \u2013 The Universal OS|https://www.debian.org/|1700000500"),
          "6 1 2 B FTP <pub>|ftp://ftp.example.org/pub/|1700000600"}},
        {"falkon.html",
         {Root, "2 1 0 F Bookmarks Toolbar||0", "3 1 1 F Bookmarks Menu||0",
          std::string(
              "4 3 0 F \u041D\u043E\u0432\u043E\u0441\u0442\u0438 & \u043F\u043E\u0433\u043E\u0434\u0430||0"),
          std::string("5 4 0 B \u041B\u0435\u043D\u0442\u0430 "
                      "\u043D\u043E\u0432\u043E\u0441\u0442\u0435\u0439 \u2014 "
                      "\u0420\u043E\u0441\u0441\u0438\u044F|https://www.example.ru/news?a=1&b=2|0"),
          std::string("6 4 1 B Caf\u00E9 \u00ABTour\u00BB \u2014 Paris|https://www.example.org/caf%C3%A9|0"),
          std::string("7 3 1 B Debian \u2013 The Universal OS|https://www.debian.org/|0"),
          "8 1 2 F Unsorted Bookmarks||0"}},
        {"firefox-esr-windows-1251.html",
         {Root,
          std::string("2 1 0 F \u041D\u043E\u0432\u043E\u0441\u0442\u0438 & "
                      "\u043F\u043E\u0433\u043E\u0434\u0430||1700000000"),
          std::string("3 2 0 B \u041B\u0435\u043D\u0442\u0430 "
                      "\u043D\u043E\u0432\u043E\u0441\u0442\u0435\u0439 \u2014 "
                      "\u0420\u043E\u0441\u0441\u0438\u044F|https://www.example.ru/news?a=1&b=2|1700000200"),
          "4 1 1 B FTP <pub>|ftp://ftp.example.org/pub/|1700000600"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        QFile file(TestPath(BOOKMARK_FIXTURES "/") + QString::fromLatin1(c.File));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<TBookmarkFileNodes> nodes = ReadNetscapeBookmarks(file.readAll(), Imported);
        ASSERT_TRUE(nodes.has_value());
        EXPECT_EQ(NodeLines(*nodes), c.Expected);
    }
}

TEST(NetscapeReadLimitsTest, DeepNestingStopsAtTheDepthLimitAndEmptyOrHugeFilesAreRefused) {
    QByteArray deep = "<DL>";
    for (int i = 0; i < 20000; ++i)
        deep += "<DT><H3>d</H3><DL>";
    deep += "<DT><A HREF=\"http://deep.example/\">deep</A>";
    for (int i = 0; i < 20000; ++i)
        deep += "</DL>";
    deep += "<DT><A HREF=\"http://top.example/\">top</A></DL>";
    const std::optional<TBookmarkFileNodes> nodes = ReadNetscapeBookmarks(deep, Imported);
    ASSERT_TRUE(nodes.has_value());
    ASSERT_EQ(nodes->size(), 2u + MaxBookmarkFolderDepth);
    for (int i = 1; i <= MaxBookmarkFolderDepth; ++i)
        EXPECT_EQ((*nodes)[static_cast<size_t>(i)].ParentID, i);
    EXPECT_EQ(NodeLines({nodes->back()}), TLines {"66 1 1 B top|http://top.example/|0"});

    EXPECT_FALSE(ReadNetscapeBookmarks(" \r\n\t ", Imported).has_value());
    EXPECT_FALSE(ReadNetscapeBookmarks(QByteArray(MaxBookmarkFileSize + 1, ' '), Imported).has_value());
}

TEST(NetscapeWriteTest, WritesExactEscapedBytesAndKeepsAMovedFolderWithItsContents) {
    TBookmarkFileNodes tree = MovedFolderTree();
    tree[1].Added = 7;
    tree[5].Modified = 8;
    const QByteArray expected =
        "\xEF\xBB\xBF<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n"
        "<!-- This is an automatically generated file.\r\n"
        "     It will be read and overwritten.\r\n"
        "     DO NOT EDIT! -->\r\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\r\n"
        "<TITLE>Bookmarks</TITLE>\r\n"
        "<H1>Bookmarks</H1>\r\n"
        "<DL><p>\r\n"
        "  <DT><H3 ADD_DATE=\"7\" LAST_MODIFIED=\"0\">Newer</H3>\r\n"
        "  <DL><p>\r\n"
        "    <DT><A HREF=\"https://first.example/\" ADD_DATE=\"0\">First</A>\r\n"
        "    <DT><H3 ADD_DATE=\"0\" LAST_MODIFIED=\"0\">Moved</H3>\r\n"
        "    <DL><p>\r\n"
        "      <DT><A HREF=\"https://example.org/?a=1&amp;b=&quot;2&quot;\" ADD_DATE=\"0\">"
        "Inside &lt;moved&gt; &amp; &quot;quoted&quot; &#39;x&#39;</A>\r\n"
        "    </DL><p>\r\n"
        "  </DL><p>\r\n"
        "  <DT><A HREF=\"ftp://files.example/pub/\" ADD_DATE=\"0\" LAST_MODIFIED=\"8\">Top</A>\r\n"
        "</DL><p>\r\n";
    const QByteArray written = WriteNetscapeBookmarks(tree, 0);
    EXPECT_EQ(written, expected);

    const std::optional<TBookmarkFileNodes> back = ReadNetscapeBookmarks(written, Imported);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(NodeLines(*back),
              (TLines {Root, "2 1 0 F Newer||7", "3 2 0 B First|https://first.example/|0", "4 2 1 F Moved||0",
                       "5 4 0 B Inside <moved> & \"quoted\" 'x'|https://example.org/?a=1&b=\"2\"|0",
                       "6 1 1 B Top|ftp://files.example/pub/|0"}));
}

} // namespace
