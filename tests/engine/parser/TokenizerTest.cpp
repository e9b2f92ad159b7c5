// What the scan of the text makes of references, comments, less-than signs and the text of SCRIPT
// and TEXTAREA, as the BODY's content.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <QString>

#include "ParserFixture.h"

namespace {

struct TTokenCase {
    const char* Name;
    const char16_t* Input;
    const char16_t* Body; // the BODY's children as DumpTree writes them
};

void PrintTo(const TTokenCase& aCase, std::ostream* aOut) {
    *aOut << aCase.Name;
}

class TokenTable : public ParserFixture, public ::testing::WithParamInterface<TTokenCase> {};

TEST_P(TokenTable, GivesTheBody) {
    const TDocumentProcessor& document = Parse(QString::fromUtf16(GetParam().Input));
    ASSERT_NE(document.BODYNode(), nullptr);
    EXPECT_EQ(DumpTree(*document.BODYNode()), QString::fromUtf16(GetParam().Body));
}

std::string RowName(const ::testing::TestParamInfo<TTokenCase>& aInfo) {
    return aInfo.param.Name;
}

// Numbers 0x80 to 0x9F are read as windows-1252 bytes, the way the pages that write them mean them;
// the five bytes that code page leaves out, and noncharacters, stay as they are.
const TTokenCase NumericCases[] = {
    {"EuroFromHex", u"&#x80;", u"&#x80;(8364)\n  \"\u20AC\"\n"},
    {"EnDashFromDecimal", u"&#150;", u"&#150;(8211)\n  \"\u2013\"\n"},
    {"QuotesFromDecimal", u"&#147;x&#148",
     u"&#147;(8220)\n  \"\u201C\"\n\"x\"\n&#148;(8221)\n  \"\u201D\"\n"},
    {"LastOfTheRange", u"&#x9f;", u"&#x9f;(376)\n  \"\u0178\"\n"},
    {"ByteWithoutCharacterStays", u"&#x81;", u"&#x81;(129)\n  \"\u0081\"\n"},
    {"BelowTheRangeStays", u"&#x7F;", u"&#x7F;(127)\n  \"\u007F\"\n"},
    {"AboveTheRangeStays", u"&#xA0;", u"&nbsp;(160)\n  \"\u00A0\"\n"},
    {"NoncharacterStays", u"&#xFFFE;", u"&#xFFFE;(65534)\n  \"\uFFFE\"\n"},
    {"InValue", u"<a title='&#x80;&#150;'>", u"<a> title=\"\u20AC\u2013\"\n"},
};
INSTANTIATE_TEST_SUITE_P(Numeric, TokenTable, ::testing::ValuesIn(NumericCases), RowName);

// In an attribute value a name that an '=' follows without ';' stays as written, so that the keys
// of a query keep their text; with ';' or before anything else it is read as before.
const TTokenCase ValueReferenceCases[] = {
    {"QueryKeyNamedLikeReference", u"<a href=\"?a=1&lang=en&copy=2\">",
     u"<a> href=\"?a=1&lang=en&copy=2\"\n"},
    {"UnquotedQuery", u"<a href=?a&not=1>", u"<a> href=\"?a&not=1\"\n"},
    {"AmpBeforeEquals", u"<a title='&amp='>", u"<a> title=\"&amp=\"\n"},
    {"SemicolonStillEnds", u"<a title='&amp;=&lang;='>", u"<a> title=\"&=\u2329=\"\n"},
    {"WithoutSemicolonBeforeSpace", u"<a title='&copy 2'>", u"<a> title=\"\u00A9 2\"\n"},
    {"NumberBeforeEquals", u"<a title='&#65='>", u"<a> title=\"A=\"\n"},
    {"UnknownNameStays", u"<a title='&notit;'>", u"<a> title=\"&notit;\"\n"},
    // In text the same letters are a reference.
    {"TextIsNotAValue", u"a&copy=1", u"\"a\"\n&copy;(169)\n  \"\u00A9\"\n\"=1\"\n"},
};
INSTANTIATE_TEST_SUITE_P(ValueReferences, TokenTable, ::testing::ValuesIn(ValueReferenceCases), RowName);

// A comment ends at the first "-->" or "--!>"; "<!-->" and "<!--->" end where they stand.
const TTokenCase CommentCases[] = {
    {"ShortestIsEmpty", u"<body>a<!-->b-->c", u"\"a\"\n<!---->\n\"b-->c\"\n"},
    {"DashThenCloseIsEmpty", u"<body>a<!--->b-->c", u"\"a\"\n<!---->\n\"b-->c\"\n"},
    {"BangCloseEnds", u"<body>a<!--x--!>b-->c", u"\"a\"\n<!--x-->\n\"b-->c\"\n"},
    {"BangWithoutCloseGoesOn", u"<body><!--x--!y-->b", u"<!--x--!y-->\n\"b\"\n"},
    {"ExtraDashKept", u"<body><!--x--->b", u"<!--x--->\n\"b\"\n"},
    {"LeadingDashKept", u"<body><!---x-->b", u"<!---x-->\n\"b\"\n"},
    {"NestedOpenerIsText", u"<body><!--x<!--y-->b", u"<!--x<!--y-->\n\"b\"\n"},
    {"ConditionalForOthers", u"<body><!--[if !IE]><!-->x<!--<![endif]-->",
     u"<!--[if !IE]><!-->\n\"x\"\n<!--<![endif]-->\n"},
};
INSTANTIATE_TEST_SUITE_P(Comments, TokenTable, ::testing::ValuesIn(CommentCases), RowName);

// A '<' that no letter follows is text, and so is what comes after it.
const TTokenCase LessThanCases[] = {
    {"Digit", u"I <3 you> too", u"\"I \"\n&lt;(60)\n  \"<\"\n\"3 you> too\"\n"},
    {"Comparison", u"x<=y>z", u"\"x\"\n&lt;(60)\n  \"<\"\n\"=y>z\"\n"},
    {"Arrow", u"a <- b", u"\"a \"\n&lt;(60)\n  \"<\"\n\"- b\"\n"},
    {"LetterStartsTag", u"x<y>z", u"\"x\"\n<y>\n  \"z\"\n"},
    {"CapitalStartsTag", u"x<B>z", u"\"x\"\n<b>\n  \"z\"\n"},
};
INSTANTIATE_TEST_SUITE_P(LessThan, TokenTable, ::testing::ValuesIn(LessThanCases), RowName);

// The text of a SCRIPT or TEXTAREA ends only at its own whole end tag; in a SCRIPT hidden in a
// comment a nested script's end tag does not end it.
const TTokenCase RawTextCases[] = {
    {"LongerNameInTextarea", u"<textarea></textareax></textarea>y",
     u"<textarea>\n  \"</textareax>\"\n\"y\"\n"},
    {"TextareaEndWithSpace", u"<textarea>a</TEXTAREA >y", u"<textarea>\n  \"a\"\n\"y\"\n"},
    {"LongerNameInScript", u"<div><script>a</scripts>b</script>c",
     u"<div>\n  <script>\n    \"a</scripts>b\"\n  \"c\"\n"},
    {"WrittenScriptInComment", u"<div><script><!--\nw('<script src=x></script>');\n//--></script>y",
     u"<div>\n  <script>\n    \"<!--\nw('<script src=x></script>');\n//-->\"\n  \"y\"\n"},
    {"CommentClosedBeforeEnd", u"<div><script><!-- a --></script>y",
     u"<div>\n  <script>\n    \"<!-- a -->\"\n  \"y\"\n"},
    {"EndTagInCommentStillEnds", u"<div><script><!-- a </script>y",
     u"<div>\n  <script>\n    \"<!-- a \"\n  \"y\"\n"},
    {"ShortCommentClosesAtOnce", u"<div><script><!--><script></script>y",
     u"<div>\n  <script>\n    \"<!--><script>\"\n  \"y\"\n"},
    {"NestedScriptAfterCommentEnds", u"<div><script><!-- --><script></script>y",
     u"<div>\n  <script>\n    \"<!-- --><script>\"\n  \"y\"\n"},
    {"OtherTagInCommentNests", u"<div><script><!--<scripts></script>y",
     u"<div>\n  <script>\n    \"<!--<scripts>\"\n  \"y\"\n"},
    {"UnendedScriptTakesTheRest", u"<div><script><!--<script></script>y",
     u"<div>\n  <script>\n    \"<!--<script></script>y\"\n"},
};
INSTANTIATE_TEST_SUITE_P(RawText, TokenTable, ::testing::ValuesIn(RawTextCases), RowName);

} // namespace
