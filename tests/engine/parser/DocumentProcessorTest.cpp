// The title a document gives its tab and its printed pages: the first TITLE's text as the reader
// sees it.
#include <gtest/gtest.h>

#include <string>

#include "ParserFixture.h"

namespace {

// Name becomes part of the test's name; Input and Title are UTF-16, so a title may hold characters
// such as the dash U+2013.
struct TTitleCase {
    const char* Name;
    const char16_t* Input;
    const char16_t* Title;
};

class TitleText : public ParserFixture, public ::testing::WithParamInterface<TTitleCase> {};

// QString compares null and empty as equal, so the rows with no title and with an empty one both
// pass on any empty result.
TEST_P(TitleText, IsTheFirstTitlesTextAsRead) {
    EXPECT_EQ(Parse(QString::fromUtf16(GetParam().Input)).TitleText(), QString::fromUtf16(GetParam().Title));
}

const TTitleCase TitleCases[] = {
    {"Plain", u"<title>Local page</title><p>x", u"Local page"},
    {"WhiteSpaceCollapsed", u"<title>\n  Two \t\r\n words  </title>", u"Two words"},
    {"ReferencesAreTheirCharacters", u"<title>Tom &amp; Jerry &#8211; &lt;b&gt;</title>",
     u"Tom & Jerry \u2013 <b>"},
    {"FirstTitleOnly", u"<head><title>One</title><title>Two</title></head>", u"One"},
    {"NoTitle", u"<p>text", u""},
    {"EmptyTitle", u"<title></title><p>text", u""},
    {"CommentLeftOut", u"<title>A<!-- note -->B</title>", u"AB"},
};

INSTANTIATE_TEST_SUITE_P(Documents, TitleText, ::testing::ValuesIn(TitleCases),
                         [](const ::testing::TestParamInfo<TTitleCase>& aInfo) {
                             // googletest takes only letters, digits and underscores here, and
                             // each name must be unique within the table.
                             return std::string(aInfo.param.Name);
                         });

} // namespace
