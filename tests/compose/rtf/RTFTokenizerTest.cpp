/*
 * Checks how RTF text becomes a tree of groups, words, symbols and text runs, and how that tree is
 * written back, edited and read out. The parse cases compare the one-line dump from DumpRTFTree
 * with an expected string, so a case covers both structure and parameters. The later tests use the
 * node interface directly: group queries, numbering, moving children, and the text and HTML of
 * single nodes.
 */
#include "compose/rtf/RTFTokenizer.h"

#include <gtest/gtest.h>

#include "RTFCaseName.h"
#include "RTFTreeDump.h"
#include "compose/rtf/RTFDocument.h"
#include "support/Printers.h"

namespace {

// Result is what ParseString returns. Tree is compared even when Result is false, so a failed
// parse must still leave the nodes built up to that point.
struct TParseCase {
    const char* Name;
    const char* Input;
    bool Result;
    const char* Tree;
};

const TParseCase kParseCases[] = {
    {"rtf group", "{\\rtf1 Hello}", true, R"({ D\rtf1+sp "Hello" })"},
    {"word between texts", "{abc\\b def}", true, R"({ "abc" \b+sp "def" })"},
    {"only a space is a delimiter", "{\\par\r\nx}", true, R"({ \par "\r\nx" })"},
    {"signed parameters", "{\\fs-20\\fs+5\\fs5-3\\fs}", true, R"({ \fs-20 \fs5 \fs0 \fs })"},
    {"odd parameters", "{\\fs--1\\fs+\\fs2147483648\\fs-2147483648x\\fs2147483647 }", true,
     R"({ \fs0 \fs0 \fs0 \fs0 "x" \fs2147483647+sp })"},
    {"destination keeps its spelling", "{\\FoNtTbL}", true, R"({ D\FoNtTbL })"},
    {"upper-case word is looked up in lower case", "{\\B x}", true, R"({ \b+sp "x" })"},
    {"unknown word keeps its spelling", "{\\foo\\Striked1}", true, R"({ \foo ~\Striked1 })"},
    {"words without behaviour after the first are folded", "{\\foo\\loch\\sb0 \\sa-2 x\\Loch\\b\\zz}", true,
     R"({ \foo ~\loch\sb0 \sa-2  "x" ~\Loch \b ~\zz })"},
    {"hex symbols", "{\\'e9\\'zz\\'A}", true, R"({ '233 '0 '0 })"},
    {"hex symbol at the end", "{\\'4", true, R"({ '4 })"},
    {"delimiters and star", "{\\\\\\{\\}\\*\\~\\-\\_\\|}", true, R"({ '\ '{ '} '* '~ '- '_ '| })"},
    {"u takes one fallback character", "{\\u1234?x}", true, R"({ \u1234(?) "x" })"},
    {"a space right after u is its delimiter", "{\\u1234 ?x}", true, R"({ \u1234(?)+sp "x" })"},
    {"a space after the fallback is text", "{\\u1234? x}", true, R"({ \u1234(?) " x" })"},
    {"a hex byte is one fallback character", "{\\u1234\\'3fx}", true, R"({ \u1234(\'3f) "x" })"},
    {"a symbol or a word is one fallback character", "{\\uc2\\u1234\\~\\par x}", true,
     R"({ \uc2 \u1234(\~\par ) "x" })"},
    {"a brace ends a broken hex fallback", "{\\u1234\\'r}x", true, R"({ \u1234(\'r) } "x")"},
    {"a brace ends the fallback", "{\\uc3\\u1234a}b", true, R"({ \uc3 \u1234(a) } "b")"},
    {"bin data is taken by its count", "{\\bin4 {\\}x}y", true, R"({ \bin4({\}x)+sp } "y")"},
    {"bin data cut short by the end", "{\\bin9 ab", true, R"({ \bin9(ab)+sp })"},
    {"negative u", "{\\u-4064?}", true, R"({ \u-4064(?) })"},
    {"uc sets the count of its group and the groups inside", "{\\uc2\\u1234abc{\\u1234abc}}{\\u1234abc}",
     true, R"({ \uc2 \u1234(ab) "c" { \u1234(ab) "c" } } { \u1234(a) "bc" })"},
    {"uc0 keeps the fallback as text", "{\\uc0\\u1234x}", true, R"({ \uc0 \u1234() "x" })"},
    {"plain restores the count", "{\\uc3\\plain\\u1234abc}", true, R"({ \uc3 \plain \u1234(a) "bc" })"},
    {"uc at the document level", "\\uc2\\u1234abc", true, R"(\uc2 \u1234(ab) "c")"},
    {"leading white space is skipped", " \t\r\n{\\rtf1}\r\n", true, R"({ D\rtf1 } ~\r\n)"},
    {"text after the document closed", "{\\rtf1 a}}x", false, R"({ D\rtf1+sp "a" })"},
    {"extra close at the end", "{\\rtf1 a}}", true, R"({ D\rtf1+sp "a" })"},
    {"open groups stay open", "{\\rtf1{{a", true, R"({ D\rtf1 { { "a" } } })"},
    {"a backslash at the end", "{\\rtf1 a\\", false, R"({ D\rtf1+sp "a" })"},
    {"the first word need not come first", "{abc\\fonttbl x}", true, R"({ "abc" D\fonttbl+sp "x" })"},
    {"empty", "", true, ""},
};

class RTFParseTest : public testing::TestWithParam<TParseCase> {};

TEST_P(RTFParseTest, BuildsTheTree) {
    const TParseCase& c = GetParam();
    TRTFDocument document;
    // fromLatin1 turns each byte into one character, so the counts in the \bin cases can be read
    // straight from the literals.
    EXPECT_EQ(document.ParseString(QString::fromLatin1(c.Input)), c.Result);
    EXPECT_EQ(DumpRTFTree(document).toStdString(), c.Tree);
}

INSTANTIATE_TEST_SUITE_P(Cases, RTFParseTest, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<TParseCase>& aInfo) {
                             // gtest allows only letters, digits and underscores in test names,
                             // while the case names hold spaces and hyphens.
                             return RTFCaseName(aInfo.param.Name);
                         });

TEST(RTFTokenizerTest, WritingBackGivesTheCanonicalText) {
    // Each input is already in the form that AsRTFString writes, so it serves as its own expected
    // result. In the last one \bin3 takes the three characters "{\}", and only the final brace
    // closes the group.
    const char* const inputs[] = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello \\b world\\b0\\par}",
        "{\\rtf1 \\u8212?\\'E9\\\\\\{\\}\\~\\*{\\*\\x y}}",
        "{\\rtf1\\uc2 \\u-4064ab c}",
        "{\\rtf1 \\u233 x\\u233\\'e9\\bin3 {\\}}",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        TRTFDocument document;
        ASSERT_TRUE(document.ParseString(QString::fromLatin1(input)));
        EXPECT_EQ(document.AsRTFString().toStdString(), input);
    }
}

TEST(RTFTokenizerTest, GroupsKnowTheirFirstWordAndSymbolAndNodesAreNumbered) {
    TRTFDocument document;
    ASSERT_TRUE(
        document.ParseString(QStringLiteral("{\\rtf1{abc\\fonttbl\\f0 x;}{\\*\\pn\\pnlvlblt{\\pntxtb .}}}")));
    const TRTFGroup* body = document.FirstChild()->AsGroup();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsRTFGroup());
    EXPECT_TRUE(body->IsDestination());
    const TRTFGroup* fonts = body->FirstChild()->NextSibling()->AsGroup();
    ASSERT_NE(fonts, nullptr);
    // The text "abc" comes before \fonttbl, so the kind of a group follows from its first word,
    // not from its first child.
    EXPECT_TRUE(fonts->IsFontTable());
    EXPECT_FALSE(fonts->IsIgnorable());
    const TRTFGroup* numbering = fonts->NextSibling()->AsGroup();
    ASSERT_NE(numbering, nullptr);
    // The leading \* makes the group ignorable. It is a symbol, so \pn still counts as the first
    // word.
    EXPECT_TRUE(numbering->IsIgnorable());
    EXPECT_TRUE(numbering->IsParagraghNumbering());
    const TRTFGroup* before = numbering->LastChild()->AsGroup();
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->IsPNTextBefore());
    EXPECT_EQ(document.FirstChild()->InternalID(), 0);
    EXPECT_EQ(body->FirstChild()->InternalID(), 1);
    // Numbers follow the order in the text, and a group takes its own before its children: the
    // body is 0, \rtf1 is 1, the font group 2 with 3 to 6 inside, the numbering group 7 with 8 to
    // 10, the inner group 11, \pntxtb 12 and the "." 13.
    EXPECT_EQ(before->LastChild()->InternalID(), 13);
}

TEST(RTFTokenizerTest, ChildrenMoveBetweenGroupsWithTheirLinks) {
    TRTFDocument document;
    ASSERT_TRUE(document.ParseString(QStringLiteral("{a\\b c}{}")));
    TRTFGroup* from = document.FirstChild()->AsGroup();
    TRTFGroup* to = from->NextSibling()->AsGroup();
    TRTFNode* a = from->FirstChild();
    TRTFNode* word = a->NextSibling();
    TRTFNode* c = from->LastChild();

    // Removing a node unlinks it without destroying it, so the same pointer can be inserted again
    // below.
    from->removeChild(word);
    EXPECT_EQ(DumpRTFTree(*from), QStringLiteral(R"("a" "c")"));
    EXPECT_EQ(word->ParentNode(), nullptr);
    EXPECT_EQ(word->NextSibling(), nullptr);
    from->insertBefore(word, a);
    EXPECT_EQ(DumpRTFTree(*from), QStringLiteral(R"(\b+sp "a" "c")"));
    EXPECT_EQ(from->FirstChild(), word);
    // The replaced node also stays alive, detached from its parent, which is why c can still be
    // asked for its parent afterwards.
    from->replaceChild(document.CreateNode<TRTFText>(QStringLiteral("z")), c);
    EXPECT_EQ(DumpRTFTree(*from), QStringLiteral(R"(\b+sp "a" "z")"));
    EXPECT_EQ(c->ParentNode(), nullptr);
    // The children keep their order and their identity, and the source group is left empty at both
    // ends.
    from->MoveChildren(to);
    EXPECT_EQ(from->FirstChild(), nullptr);
    EXPECT_EQ(from->LastChild(), nullptr);
    EXPECT_EQ(DumpRTFTree(*to), QStringLiteral(R"(\b+sp "a" "z")"));
    EXPECT_EQ(to->LastChild()->PreviousSibling()->PreviousSibling(), word);
    // The target had no word before the move, so its first word has to be found among the nodes
    // that moved in.
    EXPECT_EQ(to->FirstCW(), word->AsControlWord());
}

} // namespace

namespace {

TEST(RTFNodeReadersTest, EachNodeReadsOutAsTextAndHTML) {
    TRTFDocument document;
    ASSERT_TRUE(document.ParseString(
        QStringLiteral("{\\rtf1\\ansicpg1251 a  "
                       "<b>\r\n\\'e9\\'zz\\~\\\\\\-\\u-4064?\\bullet\\tab\\par\\line\\b{\\*\\x hidden}}")));
    document.ProcessDoc();
    struct TReading {
        QString Text;
        QString HTML;
    };
    // One entry for each child of the body, in document order. The CR and LF after "<b>" are
    // missing from both readings, and the two spaces after "a" shrink to one only in the HTML.
    // Paragraph and line breaks give "<br>" in HTML but nothing in the text.
    const std::vector<TReading> expected {
        {QString(), QString()},                                    // \rtf1
        {QString(), QString()},                                    // \ansicpg1251
        {QStringLiteral("a  <b>"), QStringLiteral("a &lt;b&gt;")}, // text: spaces collapsed in HTML
        {QStringLiteral("\u0439"), QStringLiteral("&#x0439;")},    // \'e9 in 1251
        {QString(), QString()},                                    // \'zz: byte 0
        {QStringLiteral(" "), QStringLiteral("&nbsp;")},           // \~
        {QStringLiteral("\\"), QStringLiteral("\\")},              // \\ .
        {QStringLiteral("\u00AD"), QStringLiteral("&shy;")},       // \- : the optional hyphen
        {QStringLiteral("\uF020"), QStringLiteral("&#xF020;")},    // \u-4064
        {QStringLiteral("\u2022"), QStringLiteral("&bull;")},      // \bullet
        {QStringLiteral(" "), QStringLiteral(" ")},                // \tab
        {QString(), QStringLiteral("<br>")},                       // \par
        {QString(), QStringLiteral("<br>")},                       // \line
        {QString(), QString()},                                    // \b
        {QString(), QString()},                                    // the ignorable group
    };
    const TRTFGroup* body = document.FirstChild()->AsGroup();
    size_t i = 0;
    for (const TRTFNode* node = body->FirstChild(); node != nullptr; node = node->NextSibling(), ++i) {
        // Stops before expected[i] could run past the end if the tree has more nodes than entries.
        // The check after the loop catches the opposite case.
        ASSERT_LT(i, expected.size());
        SCOPED_TRACE(node->AsRTFString().toStdString());
        EXPECT_EQ(node->AsString().toStdString(), expected[i].Text.toStdString());
        EXPECT_EQ(node->AsHTMLString().toStdString(), expected[i].HTML.toStdString());
    }
    EXPECT_EQ(i, expected.size());
    // The whole document reads as the node texts joined in order, with nothing added between them.
    EXPECT_EQ(document.AsString(), QStringLiteral("a  <b>\u0439 \\\u00AD\uF020\u2022 "));
}

} // namespace
