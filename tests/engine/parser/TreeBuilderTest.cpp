/*
 * Parses short and very deep HTML texts and compares the finished tree, after the completion has
 * added or moved nodes, with what each table row states. The small rows go through the fixture's
 * Dump as text, and the same kept document is then walked to see that its records of principal
 * elements agree with its tree. The single tests read nodes directly for numbering, layout state,
 * class and id, and the independence of equal texts. The deep rows are checked by counts, since a
 * dump of thousands of levels would be of little use. The walks over whole trees keep their own
 * stack of pending nodes, so that depth costs heap and not call stack.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QSet>
#include <QStringList>

#include "ParserFixture.h"

using namespace Qt::StringLiterals;

namespace {

// One parse and its expected dump. A tree that begins with "<html>" is compared as the whole
// document; any other is taken as the BODY's content and wrapped by InBody. The strings are read
// up to their terminating null, so neither input nor tree can hold U+0000.
struct TreeCase {
    const char* name;
    const char16_t* input;
    const char16_t* tree; // the document's children, as DumpDocument writes them
};

// Wraps the dump of a body's content in the html, head and body lines the completion adds.
QString InBody(const char16_t* aBody) {
    // These three lines must match what DumpDocument writes for the bare structure, two spaces for
    // each level. Content of the BODY therefore starts four spaces in: a row written as "x" in
    // quotes becomes a fourth line of four spaces and the quoted x.
    QString out = QStringLiteral("<html>\n  <head>\n  <body>\n");
    // Skipping empty parts lets a row leave out its last line break or keep it, without a blank
    // indented line at the end. Splitting also cuts a text node that itself holds a line break,
    // and would indent its second half, which the dump does not do. That is why rows such as
    // PreKeepsItsSecondLineBreak write the whole tree from "<html>" on.
    for (const QString& line : QString::fromUtf16(aBody).split(u'\n', Qt::SkipEmptyParts))
        out += QStringLiteral("    ") + line + u'\n';
    return out;
}

// Climbs the parents until it meets the document or runs out. A node that was unwrapped or dropped
// ends at a null parent and gives false, and so does a null aNode.
bool InTree(const TDocumentProcessor& aDocument, const TNode* aNode) {
    while (aNode != nullptr && aNode != &aDocument)
        aNode = aNode->parentNode();
    return aNode == &aDocument;
}

// The document's records of its principal elements name elements of their tag in its tree, and an
// element of the tree that must be recorded is.
void ExpectRecordsTrue(const TDocumentProcessor& aDocument) {
    // Names of the elements that are really in the tree, gathered without the document's records,
    // so that a record left null can be told from an element that was never there.
    QSet<QString> present;
    // The stack holds nodes still to visit, nulls included: an empty document or a missing sibling
    // or child is simply skipped when popped. Recursion is avoided because the deep rows call this
    // on chains of over twenty thousand levels.
    std::vector<const TNode*> pending {aDocument.firstChild()};
    while (!pending.empty()) {
        const TNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        if (node->nodeType() == NodeType::Element)
            present.insert(node->nodeName());
        // The sibling goes on first, so the child is popped first and the walk runs in document
        // order. Each node is reached by one link only, from its parent if it is the first child
        // and otherwise from its previous sibling, so none is visited twice.
        pending.push_back(node->nextSibling());
        pending.push_back(node->firstChild());
    }
    // A record that is set is checked for every name here; the flag matters only for a null one. A
    // BODY may lack its record when a FRAMESET is recorded, and FRAMESET and NOFRAMES elements may
    // be in the tree with no record at all. The other four must be recorded whenever the tree has
    // an element of that name.
    const struct {
        const TElement* record;
        const char16_t* name;
        bool requiredWhenPresent;
    } records[] = {
        {aDocument.BASENode(), u"base", true},
        {aDocument.HTMLNode(), u"html", true},
        {aDocument.HEADNode(), u"head", true},
        {aDocument.TITLENode(), u"title", true},
        {aDocument.BODYNode(), u"body", aDocument.FRAMESETNode() == nullptr},
        {aDocument.FRAMESETNode(), u"frameset", false},
        {aDocument.NOFRAMESNode(), u"noframes", false},
    };
    for (const auto& r : records) {
        const QString name = QString::fromUtf16(r.name);
        SCOPED_TRACE(name.toStdString());
        if (r.record != nullptr) {
            EXPECT_EQ(r.record->nodeName(), name);
            // Catches a record that still points at an element taken out of the tree, for instance
            // a TITLE that stood in a nested FORM when the form was unwrapped.
            EXPECT_TRUE(InTree(aDocument, r.record));
        } else {
            // With a title in the tree and a null TITLENode both halves are true and the row
            // fails; with no title in the tree a null record is right.
            EXPECT_FALSE(r.requiredWhenPresent && present.contains(name));
        }
    }
}

// googletest makes a new fixture object for each row, so no row sees the document of another,
// while the lookup lists are static and set up once for the suite.
class TreeTable : public ParserFixture, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(TreeTable, BuildsTheTree) {
    const TreeCase& row = GetParam();
    const QString tree = QString::fromUtf16(row.tree);
    // The prefix alone chooses the form, so a BodyCases row whose own content began with an html
    // element would be taken for a whole document.
    const QString expected = tree.startsWith(u"<html>") ? tree : InBody(row.tree);
    // Dump leaves the parsed document in the fixture's Document, which is what the next call
    // examines, so the order of the two matters. EXPECT instead of ASSERT lets the records be
    // checked even where the tree differs.
    EXPECT_EQ(Dump(QString::fromUtf16(row.input)), expected);
    ExpectRecordsTrue(*Document);
}

// Trees whose content all lands in the completion's BODY, written as that content only.
const TreeCase BodyCases[] = {
    {"PlainText", u"x", u"\"x\""},
    {"LessThanBetweenSpaces", u"a < b", u"\"a \"\n&lt;(60)\n  \"<\"\n\" b\""},
    {"LessThanStartsTag", u"a<b>c", u"\"a\"\n<b>\n  \"c\""},
    {"LessThanBeforeName", u"<a<b>x", u"<a<b>\n  \"x\""},
    {"FinalLessThanDropped", u"x<", u"\"x\""},
    {"TagNameCutByEnd", u"x<ab", u"\"x\"\n<a>"},
    {"NamedReference", u"&amp;", u"&amp;(38)\n  \"&\""},
    {"NamedReferenceIsCaseSensitive", u"&AMP;x", u"&amp;(38)\n  \"&\"\n\"AMP;\"\n\"x\""},
    {"DecimalWithoutSemicolon", u"&#65x", u"&#65;(65)\n  \"A\"\n\"x\""},
    {"HexKeepsItsCase", u"&#X4a;", u"&#x4a;(74)\n  \"J\""},
    {"AstralHexBecomesSurrogatePair", u"&#x1F600;", u"&#x1F600;(128512)\n  \"\U0001F600\""},
    {"AstralDecimalBecomesSurrogatePair", u"&#128512;", u"&#128512;(128512)\n  \"\U0001F600\""},
    {"SurrogateReferenceIsReplaced", u"&#xD800;", u"&#xD800;(65533)\n  \"\uFFFD\""},
    {"BeyondUnicodeIsReplaced", u"&#x110000;", u"&#x110000;(65533)\n  \"\uFFFD\""},
    {"OverlongDecimalKeepsThePage", u"&#99999999999;<b>x</b>",
     u"&#99999999999;(65533)\n  \"\uFFFD\"\n<b>\n  \"x\""},
    {"NoBreakSpace", u"&nbsp;", u"&nbsp;(160)\n  \"\u00A0\""},
    {"EmptyReference", u"&;", u"&amp;(38)\n  \"&\"\n\";\""},
    {"EmptyNumericReference", u"&#;", u"&amp;(38)\n  \"&\"\n\";\""},
    {"UnknownName", u"&bogus;", u"&amp;(38)\n  \"&\"\n\"bogus;\""},
    {"TextareaIsRaw", u"<textarea><b>x</b></TEXTAREA>y", u"<textarea>\n  \"<b>x</b>\"\n\"y\""},
    {"PreDropsTheLineBreakAfterItsStartTag", u"<pre>\na</pre>", u"<pre>\n  \"a\""},
    {"PreDropsACarriageReturnAndLineFeed", u"<pre>\r\na</pre>", u"<pre>\n  \"a\""},
    {"PreDropsALoneCarriageReturn", u"<pre class=c>\ra</pre>", u"<pre> class=\"c\"\n  \"a\""},
    {"PreKeepsItsSecondLineBreak", u"<pre>\n\na</pre>",
     u"<html>\n  <head>\n  <body>\n    <pre>\n      \"\na\"\n"},
    {"PreKeepsALineBreakAfterASpace", u"<pre> \na</pre>",
     u"<html>\n  <head>\n  <body>\n    <pre>\n      \" \na\"\n"},
    {"ListingDropsTheLineBreakAfterItsStartTag", u"<listing>\na</listing>", u"<listing>\n  \"a\""},
    {"TextareaDropsTheLineBreakAfterItsStartTag", u"<textarea>\n<b>\n</textarea>",
     u"<html>\n  <head>\n  <body>\n    <textarea>\n      \"<b>\n\"\n"},
    {"DivKeepsTheLineBreakAfterItsStartTag", u"<div>\na</div>",
     u"<html>\n  <head>\n  <body>\n    <div>\n      \"\na\"\n"},
    {"PlaintextTakesTheRest", u"<plaintext><b>&amp;", u"<plaintext>\n  \"<b>&amp;\""},
    {"EndTagOfBrMakesBr", u"a</br>b", u"\"a\"\n<br>\n\"b\""},
    {"SelfClosedBrSameAsBr", u"a<br/>b", u"\"a\"\n<br>\n\"b\""},
    {"SelfClosedDivStaysOpen", u"<div/>a", u"<div>\n  \"a\""},
    {"ParagraphClosedByDiv", u"<p>a<div>b</div>c", u"<p>\n  \"a\"\n<div>\n  \"b\"\n\"c\""},
    {"ListItemsAreSiblings", u"<ul><li>a<li>b</ul>", u"<ul>\n  <li>\n    \"a\"\n  <li>\n    \"b\""},
    {"DefinitionItemsAreSiblings", u"<dl><dt>a<dd>b<dt>c</dl>",
     u"<dl>\n  <dt>\n    \"a\"\n  <dd>\n    \"b\"\n  <dt>\n    \"c\""},
    {"CellsShareTheRow", u"<table><tr><td>a<td>b</table>",
     u"<table>\n  <tr>\n    <td>\n      \"a\"\n    <td>\n      \"b\""},
    {"CellDirectlyInTable", u"<table><td>a</table>", u"<table>\n  <td>\n    \"a\""},
    {"RowAfterCellGoesToTheSection", u"<table><tbody><tr><td>a<tr><td>b</table>",
     u"<table>\n  <tbody>\n    <tr>\n      <td>\n        \"a\"\n    <tr>\n      <td>\n        \"b\""},
    {"AnchorsDoNotNest", u"<a href=1>x<a href=2>y", u"<a> href=\"1\"\n  \"x\"\n<a> href=\"2\"\n  \"y\""},
    {"AnchorInsideBlockInsideAnchor", u"<a>x<div><a>y</a></div></a>",
     u"<a>\n  \"x\"\n  <div>\n    <a>\n      \"y\""},
    {"ParagraphStaysInBold", u"<b><p>x</b>y", u"<b>\n  <p>\n    \"x\"\n\"y\""},
    {"NestedFormUnwrapped", u"<form><form>x</form></form>", u"<form>\n  \"x\""},
    {"NestedFormInsideDeeperFormUnwrapped", u"<form><div><form>x</form>y</div></form>",
     u"<form>\n  <div>\n    \"x\"\n    \"y\""},
    {"OptionsInSelect", u"<select><option>a<option>b</select>",
     u"<select>\n  <option>\n    \"a\"\n  <option>\n    \"b\""},
    {"SelectClosesSelect", u"<select><select>x", u"<select>\n<select>\n  \"x\""},
    {"ColGoesToColgroup", u"<table><colgroup><p><col></table>", u"<table>\n  <colgroup>\n    <p>\n    <col>"},
    {"UnmatchedEndTagIgnored", u"a</q>b", u"\"a\"\n\"b\""},
    {"EndTagClosesEverythingInside", u"<div><b><i>x</div>y", u"<div>\n  <b>\n    <i>\n      \"x\"\n\"y\""},
    {"UnknownElementKeepsItsName", u"<Custom-Tag Data-X=1>x</custom-tag>",
     u"<custom-tag> data-x=\"1\"\n  \"x\""},
    {"QuotedValuesAndReferences", u"<a title=\"a&amp;b 'c'\" alt='x&#x41;'>",
     u"<a> title=\"a&b 'c'\" alt=\"xA\""},
    {"UnknownReferenceInValue", u"<a title=\"a&zz;b&\">", u"<a> title=\"a&zz;b&\""},
    {"AstralReferenceInValue", u"<a title=&#x1F600;>", u"<a> title=\"\U0001F600\""},
    {"SpacedEqualsGivesThreeAttributes", u"<a href = x>", u"<a> href=\"\" =\"\" x=\"\""},
    {"LastOfEqualAttributesWins", u"<a href=1 HREF=2>", u"<a> href=\"2\""},
    {"NonAsciiAttributeNameIsLowerCased", u"<a \u00C4B=1 \u00E4b=2>", u"<a> \u00E4b=\"2\""},
    {"LongAttributeNameKeepsItsText", u"<a Data-An-Attribute-Name-Of-Forty-Letters=1>",
     u"<a> data-an-attribute-name-of-forty-letters=\"1\""},
    {"SlashesBetweenAttributes", u"<a/href='1'//title=2>", u"<a> href=\"1\" title=\"2\""},
    {"TextEndsInsideStartTag", u"<a hr", u"<a> h=\"\""},
    {"EndTagIsLowerCased", u"<DIV>a</Div>b", u"<div>\n  \"a\"\n\"b\""},
    {"NonAsciiTagNameIsLowerCased", u"<\u00DCBER>a</\u00FCber>b", u"<\u00FCber>\n  \"a\"\n\"b\""},
    {"NameLongerThanAnyKnownTag", u"<BlockQuoteBlockQuote>a</blockquote>b",
     u"<blockquoteblockquote>\n  \"a\"\n  \"b\""},
};
// The row's name becomes the end of the test's name, as in Body/TreeTable.BuildsTheTree/PlainText.
// googletest takes only letters, digits and underscores there and wants each name once in a table.
INSTANTIATE_TEST_SUITE_P(Body, TreeTable, ::testing::ValuesIn(BodyCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Trees where the document's structure itself is the point.
const TreeCase DocumentCases[] = {
    {"OnlyWhiteSpace", u" \r\n\t ", u"<html>\n  <head>\n  <body>\n"},
    {"EmptyComment", u"<!---->x", u"<html>\n  <head>\n  <!---->\n  <body>\n    \"x\"\n"},
    {"CommentKeepsDashes", u"<!-- x -- y -->", u"<html>\n  <head>\n  <!-- x -- y -->\n  <body>\n"},
    {"ShortCommentIsEmpty", u"<!-->a-->b", u"<html>\n  <head>\n  <!---->\n  <body>\n    \"a-->b\"\n"},
    {"BogusComment", u"<!foo>x", u"<html>\n  <head>\n  <!--foo-->\n  <body>\n    \"x\"\n"},
    {"UnterminatedComment", u"<!--abc", u"<html>\n  <head>\n  <!--abc-->\n  <body>\n"},
    {"ProcessingInstructionKeepsFirstWord", u"<?xml version=1 x?>a",
     u"<html>\n  <head>\n  #processing-instruction xml \"version=1\"\n  <body>\n    \"a\"\n"},
    {"TitleGoesToTheHead", u"<title>a</title>x",
     u"<html>\n  <head>\n    <title>\n      \"a\"\n  <body>\n    \"x\"\n"},
    {"MetaAfterBodyTextMovesToHead", u"x<meta name=a>",
     u"<html>\n  <head>\n    <meta> name=\"a\"\n  <body>\n    \"x\"\n"},
    {"ExplicitStructure", u"<html><head><title>t</title></head><body>b</body></html>",
     u"<html>\n  <head>\n    <title>\n      \"t\"\n  <body>\n    \"b\"\n"},
    {"TextBeforeBodyMovesIn", u"a<body>b</body>", u"<html>\n  <head>\n  <body>\n    \"a\"\n    \"b\"\n"},
    {"SecondBodyUnwrapped", u"<body>a</body><body class=x>b</body>",
     u"<html>\n  <head>\n  <body>\n    \"a\"\n    \"b\"\n"},
    {"FramesetAfterBodyDisappears", u"<body>a<frameset><frame><noframes>n</noframes></frameset>b",
     u"<html>\n  <head>\n  <body>\n    \"a\"\n    \"n\"\n    \"b\"\n"},
    {"FramesetWithoutBody", u"<frameset><frame src=a></frameset>",
     u"<html>\n  <head>\n  <frameset>\n    <frame> src=\"a\"\n"},
    {"ClosedSecondHtmlKeepsItsBody", u"<html></html><html><body>x</body></html>",
     u"<html>\n  <head>\n  <body>\n    \"x\"\n"},
    {"ClosedSecondHtmlKeepsItsHead", u"<html></html><html><head><title>t</title></head></html>x",
     u"<html>\n  <head>\n    <title>\n      \"t\"\n  <body>\n    \"x\"\n"},
    {"TitleInNestedFormStaysRecorded", u"<form><form><title>t</title></form></form>x",
     u"<html>\n  <head>\n    <title>\n      \"t\"\n  <body>\n    <form>\n    \"x\"\n"},
    {"BaseInNestedFormStaysRecorded", u"<form><form><base href=a></form></form>x",
     u"<html>\n  <head>\n    <base> href=\"a\"\n  <body>\n    <form>\n    \"x\"\n"},
    {"SecondHtmlHoldingBodyIsNotMovedIntoItself", u"<html><html><body>x",
     u"<html>\n  <head>\n  <body>\n    \"x\"\n<html>\n"},
    {"FramesetTakesTheFirstFrameOfNoframes", u"<x><noframes><frame><frameset><caption>",
     u"<html>\n  <head>\n  <x>\n  <frameset>\n    <frame>\n    <noframes>\n      <caption>\n"},
    {"BodyGivesItsFirstChildToTheHead", u"<html><html><body><title>t</title><html>y",
     u"<html>\n  <head>\n    <title>\n      \"t\"\n  <body>\n    <html>\n      \"y\"\n<html>\n"},
    {"CdataSectionStays", u"<![cdata[x<y]]>", u"<html>\n  <head>\n  #cdata-section  \"x<y\"\n  <body>\n"},
    {"ScriptIsRawAndStays", u"<script>if (a<b) x='</p>';</script>y",
     u"<html>\n  <head>\n  <script>\n    \"if (a<b) x='</p>';\"\n  <body>\n    \"y\"\n"},
    {"SelfClosedScriptKeepsItsSourceAsText", u"<script/>a<b>c</script>d",
     u"<html>\n  <head>\n  <script>\n    \"a<b>c\"\n  <body>\n    \"d\"\n"},
    {"StyleRuleKeepsItsEndTagInAString", u"<style>p{content:\"</style>\"}</style>x",
     u"<html>\n  <head>\n  <style>\n    \"p{content:\"</style>\"}\"\n  <body>\n    \"x\"\n"},
    // The completion finds what it moves at any depth, also below elements unwrapped since.
    {"MetaDeepInBodyMovesToHead", u"<body><div><p><b>x<meta name=a></b></p></div>y",
     u"<html>\n  <head>\n    <meta> name=\"a\"\n  <body>\n"
     u"    <div>\n      <p>\n        <b>\n          \"x\"\n    \"y\"\n"},
    {"TitleInTableCellMovesToHead", u"<table><tr><td><span><title>t</title></span></td></tr></table>",
     u"<html>\n  <head>\n    <title>\n      \"t\"\n  <body>\n"
     u"    <table>\n      <tr>\n        <td>\n          <span>\n"},
    {"MetaBelowUnwrappedFormMovesToHead", u"<div><form><form><i><meta name=a></i></form></form></div>x",
     u"<html>\n  <head>\n    <meta> name=\"a\"\n  <body>\n    <div>\n      <form>\n        <i>\n    \"x\"\n"},
    {"FrameDeepInNoframesGoesToFrameset", u"<noframes><div><b><frame src=a></b></div></noframes><frameset>",
     u"<html>\n  <head>\n  <frameset>\n    <noframes>\n      <div>\n        <b>\n    <frame> src=\"a\"\n"},
    {"BaseInSecondBranchAfterPlainOnes", u"<div><i>a</i></div><div><i>b<base href=c></i></div>",
     u"<html>\n  <head>\n    <base> href=\"c\"\n  <body>\n"
     u"    <div>\n      <i>\n        \"a\"\n    <div>\n      <i>\n        \"b\"\n"},
    {"StyleCommentStartsHtmlComment", u"<style>a{}<!--b{}--></style>",
     u"<html>\n  <head>\n  <style>\n    \"a{}\"\n    <!--b{}-->\n  <body>\n"},
};
// Runs the same test over the second table; the prefix keeps the two sets of names apart. Every
// tree in this table starts with "<html>", so none of them passes through InBody.
INSTANTIATE_TEST_SUITE_P(Document, TreeTable, ::testing::ValuesIn(DocumentCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

using TreeBuilderTest = ParserFixture;

// The text writes out html, head and body itself, so the numbers come from its start tags alone
// and the expected values follow from their order.
TEST_F(TreeBuilderTest, RecordsPrincipalElementsAndNumbersElements) {
    TDocumentProcessor& document =
        Parse(QString::fromUtf16(u"<html><head><base href=x><title>t</title></head><body><p>a"));
    ASSERT_NE(document.HTMLNode(), nullptr);
    EXPECT_EQ(document.HEADNode()->parentNode(), document.HTMLNode());
    EXPECT_EQ(document.BASENode()->nodeName(), QStringLiteral(u"base"));
    EXPECT_EQ(document.TITLENode()->nodeName(), QStringLiteral(u"title"));
    EXPECT_EQ(document.BODYNode()->parentNode(), document.HTMLNode());
    // Start tags are numbered in order: html 0, head 1, base 2, title 3, body 4, p 5.
    EXPECT_EQ(document.HTMLNode()->InternalID, 0);
    EXPECT_EQ(document.BODYNode()->InternalID, 4);
    // firstChild gives a plain node, and the cast to an element holds because the P directly
    // follows the body tag. A text in between would make it wrong.
    EXPECT_EQ(static_cast<TElement*>(document.BODYNode()->firstChild())->InternalID, 5);
}

// Layout state is made on demand: parsing, completion included, leaves every node without it, so
// a parsed page does not pay for boxes it may never lay out.
TEST_F(TreeBuilderTest, ParsedNodesCarryNoLayoutState) {
    TDocumentProcessor& document = Parse(QString::fromUtf16(
        u"<!DOCTYPE html><title>t</title><table><tr><td>a<b>b</b>&amp;<!--c--></table><ul><li>x"));
    int laidOut = 0;
    int nodes = 0;
    std::vector<const TNode*> pending {&document};
    while (!pending.empty()) {
        const TNode* node = pending.back();
        pending.pop_back();
        // Nodes of classes outside TNodeExt have no layout state to ask about; they are passed
        // over, but their children are still walked.
        if (const auto* ext = dynamic_cast<const TNodeExt*>(node)) {
            ++nodes;
            laidOut += ext->HasLayout() ? 1 : 0;
        }
        for (const TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            pending.push_back(child);
    }
    // Without a lower bound the zero below would also hold for an empty tree or for a walk in
    // which no cast succeeded.
    EXPECT_GT(nodes, 10);
    EXPECT_EQ(laidOut, 0);
}

// Only the ends lose their spaces: ' a b ' gives "a b" with the inner space kept. The id is quoted
// the other way, so both kinds of quote are covered.
TEST_F(TreeBuilderTest, ClassAndIdAreTrimmed) {
    TDocumentProcessor& document = Parse(QString::fromUtf16(u"<p class=' a b ' id=\" x \">"));
    const auto* p = static_cast<const TElement*>(document.BODYNode()->firstChild());
    EXPECT_EQ(p->ClassText(), QStringLiteral(u"a b"));
    EXPECT_EQ(p->CssId(), QStringLiteral(u"x"));
}

TEST_F(TreeBuilderTest, ElementsAnswerOnlyTheirOwnClassAndId) {
    struct Case {
        const char* name;
        const char16_t* html;
        QString classText;
        QString cssId;
    };
    // A null QString equals an empty one, so the rows without a class or id accept either. The
    // first row still carries a title, so that the element has an attribute which must not be
    // taken for one of the two.
    const Case cases[] = {
        {"Neither", u"<p title=t>", QString(), QString()},
        {"IdOnly", u"<p id=x>", QString(), QStringLiteral(u"x")},
        {"ClassOnly", u"<p class=y>", QStringLiteral(u"y"), QString()},
        {"Both", u"<p id=x class=y>", QStringLiteral(u"y"), QStringLiteral(u"x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each parse replaces the document of the row before and frees its nodes, so the element
        // has to be fetched anew in every turn.
        TDocumentProcessor& document = Parse(QString::fromUtf16(c.html));
        const auto* p = static_cast<const TElement*>(document.BODYNode()->firstChild());
        EXPECT_EQ(p->ClassText(), c.classText);
        EXPECT_EQ(p->CssId(), c.cssId);
    }
}

// Elements of one tag and equal runs of white space share their texts: each node still reads and
// changes its own.
TEST_F(TreeBuilderTest, NodesOfEqualTextsStayIndependent) {
    // The BODY gets five children: P, line break, P, line break, P. The first tag is written in
    // upper case, so its name must come out equal to the others after lower-casing.
    TDocumentProcessor& document = Parse(QString::fromUtf16(u"<P>a</p>\n<p>b</p>\n<p>c</p>"));
    TNode* first = document.BODYNode()->firstChild();
    ASSERT_NE(first, nullptr);
    TNode* space = first->nextSibling();
    ASSERT_NE(space, nullptr);
    TNode* second = space->nextSibling();
    ASSERT_NE(second, nullptr);
    TNode* otherSpace = second->nextSibling();
    ASSERT_NE(otherSpace, nullptr);
    EXPECT_EQ(first->nodeName(), QStringLiteral(u"p"));
    EXPECT_EQ(second->nodeName(), QStringLiteral(u"p"));
    EXPECT_EQ(space->nodeValue(), QStringLiteral(u"\n"));
    EXPECT_EQ(otherSpace->nodeValue(), QStringLiteral(u"\n"));

    // Changes the first of each equal pair and then reads the second. If a setter wrote into the
    // shared text instead of giving the node its own, the other line break would turn into a space
    // and the second P into a q.
    space->SetNodeValue(QStringLiteral(u" "));
    first->SetNodeName(QStringLiteral(u"q"));
    EXPECT_EQ(otherSpace->nodeValue(), QStringLiteral(u"\n"));
    EXPECT_EQ(second->nodeName(), QStringLiteral(u"p"));
}

TEST_F(TreeBuilderTest, HundredThousandNestedElementsParseAndFree) {
    QString html;
    for (int i = 0; i < 100000; ++i)
        html += QStringLiteral("<div><b>");
    html += u'x';
    TDocumentProcessor& document = Parse(html);
    int depth = 0;
    for (const TNode* node = document.BODYNode(); node->firstChild() != nullptr; node = node->firstChild())
        ++depth;
    // 100000 rounds of two elements make 200000 levels below the BODY, and the step to the text x
    // is one more.
    EXPECT_EQ(depth, 200001);
    // Frees the tree within the test. Freeing by one nested call for each level would need some
    // 200000 frames here.
    Document.reset();
}

// Deep trees under many end tags. What a row checks is the tree: the chain of first children below
// the BODY, the children of the deepest element of that chain, the BODY's children and the number
// of elements. Stray end tags change nothing; an end tag of an element far above closes it once;
// a search for an element to close that gives up at a button or a table leaves the new element
// inside.
struct DeepCase {
    const char* name;
    QString html;
    // Counts elements only, from the BODY's first child down to the deepest one; a text as first
    // child ends the chain.
    int depth;
    // Counts nodes of every kind, texts included, as bodyChildren does.
    int innermostChildren;
    int bodyChildren;
    // Covers the whole document, so html, head and body are in it: in these rows it is the depth
    // plus three.
    int elements;
};

QString Repeated(const QString& aText, int aTimes) {
    return aText.repeated(aTimes);
}

// In the second row x and 5000 divs make a depth of 5001; the first end tag closes x, the other
// 199999 find nothing open, and y becomes the BODY's second child. In the cell row table, tr, td
// and table are four levels, then come 5000 divs and 20000 nested cells, 25004 in all. In the last
// row each inner form is unwrapped and leaves its x, so the deepest div holds 20000 separate
// texts.
const DeepCase DeepCases[] = {
    {"StrayEndTagsUnderDeepTree", Repeated(u"<div>"_s, 5000) + Repeated(u"</x>"_s, 200000), 5000, 0, 1, 5003},
    {"EndTagsOfTheOutermostUnknownElement",
     u"<x>"_s + Repeated(u"<div>"_s, 5000) + Repeated(u"</x>"_s, 200000) + u"y"_s, 5001, 0, 2, 5004},
    {"EndTagsOfTheOutermostKnownElement",
     u"<b>"_s + Repeated(u"<div>"_s, 5000) + Repeated(u"</b>"_s, 200000) + u"y"_s, 5001, 0, 2, 5004},
    {"BlocksUnderButtonInParagraph", u"<p><button>"_s + Repeated(u"<div>"_s, 20000), 20002, 0, 1, 20005},
    {"CellsUnderTableInCell",
     u"<table><tr><td><table>"_s + Repeated(u"<div>"_s, 5000) + Repeated(u"<td>"_s, 20000), 25004, 0, 1,
     25007},
    {"NestedFormsUnderDeepTree",
     u"<form>"_s + Repeated(u"<div>"_s, 5000) + Repeated(u"<form>x</form>"_s, 20000), 5001, 20000, 1, 5004},
};

class DeepTreeTable : public ParserFixture, public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepTreeTable, EndTagsCloseOnlyOpenElements) {
    const DeepCase& row = GetParam();
    TDocumentProcessor& document = Parse(row.html);
    const TNode* body = document.BODYNode();
    ASSERT_NE(body, nullptr);
    int depth = 0;
    const TNode* innermost = body;
    // The type test is needed for rows whose deepest element holds text: without it the walk would
    // step into the first x of the nested forms and report a depth of 5002 with no children.
    while (innermost->firstChild() != nullptr && innermost->firstChild()->nodeType() == NodeType::Element) {
        innermost = innermost->firstChild();
        ++depth;
    }
    const auto count = [](const TNode* aParent) {
        int children = 0;
        for (const TNode* child = aParent->firstChild(); child != nullptr; child = child->nextSibling())
            ++children;
        return children;
    };
    int elements = 0;
    // Starts at the document's first child and follows siblings as well, so elements beside the
    // HTML element would be counted too.
    std::vector<const TNode*> pending {document.firstChild()};
    while (!pending.empty()) {
        const TNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        elements += node->nodeType() == NodeType::Element ? 1 : 0;
        pending.push_back(node->nextSibling());
        pending.push_back(node->firstChild());
    }
    EXPECT_EQ(depth, row.depth);
    EXPECT_EQ(count(innermost), row.innermostChildren);
    EXPECT_EQ(count(body), row.bodyChildren);
    EXPECT_EQ(elements, row.elements);
    ExpectRecordsTrue(document);
    // The tree is freed as part of the row, so the release of a deep chain is exercised along with
    // its parse.
    Document.reset();
}
INSTANTIATE_TEST_SUITE_P(Deep, DeepTreeTable, ::testing::ValuesIn(DeepCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

} // namespace
