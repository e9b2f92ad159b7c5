/*
 * Tests the check that tells whether a message body would fetch something from the network when
 * shown. One table holds bodies with the expected answer, and a parameterized test runs them all.
 * Pictures, backgrounds, style sheets and CSS addresses count, while links, comments, scripts and
 * plain text do not.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <QString>

#include "mail/viewer/ExternalPictures.h"

namespace {

struct TExternalCase {
    // Free text for the reader. The test's name is made from it by dropping all but letters and
    // digits, so two entries must still differ after that.
    const char* Name;
    const char* HTML;
    // True if showing the body causes a fetch. A link to a page is false, since it loads nothing
    // until it is followed.
    bool External;
};

// Newsletters fetch their pictures from the sender's server; a message's own parts and text that
// only mentions an address fetch nothing.
const TExternalCase ExternalCases[] = {
    {"picture over http", R"x(<p>Hi</p><img src="http://news.example/p.png">)x", true},
    {"picture over https without quotes", "<IMG SRC=https://news.example/p.png>", true},
    {"picture without a scheme", R"x(<img src='//cdn.example/p.gif'>)x", true},
    {"table background", R"x(<table background=" http://news.example/bg.jpg">)x", true},
    {"style attribute", R"x(<td style="background: url( 'https://news.example/bg.png')">)x", true},
    {"style element", "<style>body { background-image: URL(http://news.example/bg.png) }</style>", true},
    {"imported sheet", R"x(<style>@import "https://news.example/a.css";</style>)x", true},
    {"linked sheet", R"x(<link rel="stylesheet" href="https://news.example/a.css">)x", true},
    {"image button", R"x(<input type="image" src="http://news.example/go.png">)x", true},
    {"the message's own picture", R"x(<img src="cid:logo@example">)x", false},
    {"a picture written in", R"x(<img src="data:image/png;base64,AAAA">)x", false},
    {"a link to a page", R"x(<a href="https://news.example/">read online</a>)x", false},
    {"an address in the text", "<p>see http://news.example/p.png and url(http://x.example/)</p>", false},
    {"an address in a comment", R"x(<!-- <img src="http://news.example/p.png"> -->)x", false},
    {"an address in a script", R"x(<script>var s = "<img src='http://x.example/p.png'>";</script>)x", false},
    {"an icon link", R"x(<link rel="icon" href="https://news.example/favicon.ico">)x", false},
    {"a local style", "<style>p { color: red }</style><p style=\"margin: 0\">text</p>", false},
};

class ExternalPicturesTest : public ::testing::TestWithParam<TExternalCase> {};

TEST_P(ExternalPicturesTest, ABodyNamesWhatItFetchesFromTheNetwork) {
    EXPECT_EQ(NamesExternalResources(QString::fromUtf8(GetParam().HTML)), GetParam().External);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExternalPicturesTest, ::testing::ValuesIn(ExternalCases),
                         [](const ::testing::TestParamInfo<TExternalCase>& aInfo) {
                             // GoogleTest does not accept spaces or punctuation in a test name:
                             // "the message's own picture" becomes "themessagesownpicture".
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* c = aInfo.param.Name; *c != 0; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0)
                                     name += *c;
                             return name;
                         });

} // namespace
