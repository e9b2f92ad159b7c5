/*
 * Checks that a news target and an nntp address agree on which newsgroup they mean. One fixed
 * target is matched against a table of addresses; after that, addresses built by Address are given
 * back to Matches, so the two methods have to fit together.
 */
#include <gtest/gtest.h>

#include "compose/composer/NewsComposerStore.h"

using namespace Qt::StringLiterals;

namespace {

struct TTargetCase {
    const char* Address;
    bool Matches;
};

class NewsTargetTest : public testing::TestWithParam<TTargetCase> {};

// The group of news.example.test on port 1119.
TEST_P(NewsTargetTest, AnAddressNamesTheGroupOnItsServerAndPort) {
    const TNewsTarget target {.Newsgroup = u"comp.lang.c"_s, .Host = u"news.example.test"_s, .Port = 1119};
    EXPECT_EQ(target.Matches(QString::fromUtf8(GetParam().Address)), GetParam().Matches);
}

// The host is compared without regard to case, the group as a whole: "comp.lang.c++" starts with
// the target's group and is still another one. A missing port does not stand for any port, so that
// address fails against 1119.
INSTANTIATE_TEST_SUITE_P(Addresses, NewsTargetTest,
                         testing::Values(TTargetCase {"nntp://news.example.test:1119/comp.lang.c", true},
                                         TTargetCase {"nntp://NEWS.example.test:1119/comp.lang.c", true},
                                         // A login in the address does not change the group.
                                         TTargetCase {"nntp://ann:pw@news.example.test:1119/comp.lang.c",
                                                      true},
                                         TTargetCase {"nntp://news.example.test/comp.lang.c", false},
                                         TTargetCase {"nntp://news.example.test:1119/comp.lang.c++", false},
                                         TTargetCase {"nntp://other.example.test:1119/comp.lang.c", false},
                                         TTargetCase {"", false}));

TEST(NewsTargetAddressTest, ThePostAddressCarriesNoLoginAndTheDefaultPortIsLeftOut) {
    const TNewsTarget standard {.Newsgroup = u"test.one"_s, .Host = u"localhost"_s, .Port = 119};
    EXPECT_EQ(standard.Address(), u"nntp://localhost/test.one"_s);
    // The port was left out of the text, so Matches has to take its absence as 119.
    EXPECT_TRUE(standard.Matches(standard.Address()));
    const TNewsTarget other {.Newsgroup = u"test.one"_s, .Host = u"localhost"_s, .Port = 40119};
    EXPECT_EQ(other.Address(), u"nntp://localhost:40119/test.one"_s);
    EXPECT_TRUE(other.Matches(other.Address()));
}

} // namespace
