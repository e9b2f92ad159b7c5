#include <gtest/gtest.h>

#include "news/NewsAddress.h"
#include "news/NewsSender.h"
#include "support/ScopedLookupLists.h"

namespace {

struct TParseCase {
    const char* Name;
    QString Address;
    bool Taken;
    TNewsAddress Expected;
};

class NewsAddressParse : public ::testing::TestWithParam<TParseCase> {
protected:
    const TScopedLookupLists FTables;
};

TEST_P(NewsAddressParse, ReadsServerNewsgroupAndMessageID) {
    const TParseCase& c = GetParam();
    const std::optional<TNewsAddress> read = TNewsAddress::Parse(c.Address);
    ASSERT_EQ(read.has_value(), c.Taken);
    if (read)
        EXPECT_EQ(*read, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewsAddressParse,
    ::testing::Values(
        TParseCase {"Server",
                    QStringLiteral("nntp://news.example.test"),
                    true,
                    {QStringLiteral("news.example.test")}},
        TParseCase {"PortAndGroup",
                    QStringLiteral("nntp://news.example.test:1119/comp.lang.c"),
                    true,
                    {QStringLiteral("news.example.test"), 1119, {}, {}, QStringLiteral("comp.lang.c"), {}}},
        TParseCase {"LoginAndArticle",
                    QStringLiteral("nntp://ann:s%40cret@news.example.test/test.one/%3Cab%24c%40host%3E"),
                    true,
                    {QStringLiteral("news.example.test"), 0, QStringLiteral("ann"), QStringLiteral("s@cret"),
                     QStringLiteral("test.one"), QStringLiteral("<ab$c@host>")}},
        TParseCase {"NewsGroupOnly",
                    QStringLiteral("news:comp.lang.c"),
                    true,
                    {{}, 0, {}, {}, QStringLiteral("comp.lang.c"), {}}},
        TParseCase {"NewsWithServer",
                    QStringLiteral("news://news.example.test/test.two"),
                    true,
                    {QStringLiteral("news.example.test"), 0, {}, {}, QStringLiteral("test.two"), {}}},
        TParseCase {"NewsMessageIDNamesNoServer", QStringLiteral("news:abc@host"), false, {}},
        TParseCase {"OtherScheme", QStringLiteral("http://news.example.test/test.one"), false, {}},
        TParseCase {"NoHost", QStringLiteral("nntp:///test.one"), false, {}}),
    [](const ::testing::TestParamInfo<TParseCase>& aInfo) { return aInfo.param.Name; });

TEST(NewsAddress, TheShownFormNeverCarriesTheLogin) {
    const TScopedLookupLists tables;
    const TNewsAddress address {QStringLiteral("news.example.test"),
                                1119,
                                QStringLiteral("ann"),
                                QStringLiteral("p:ss@word"),
                                QStringLiteral("test.one"),
                                QStringLiteral("<id/1@host>")};
    EXPECT_FALSE(address.Shown().contains(QLatin1String("ann")));
    EXPECT_FALSE(address.Shown().contains(QLatin1String("word")));
    // Both forms read back as the same address; only the login differs.
    const std::optional<TNewsAddress> shown = TNewsAddress::Parse(address.Shown());
    const std::optional<TNewsAddress> withLogin = TNewsAddress::Parse(address.WithLogin());
    ASSERT_TRUE(shown && withLogin);
    EXPECT_EQ(*withLogin, address);
    TNewsAddress withoutLogin = address;
    withoutLogin.Username.clear();
    withoutLogin.Password.clear();
    EXPECT_EQ(*shown, withoutLogin);
}

} // namespace

// The header list's sender column, from what an article's From gives.
TEST(NewsSender, ShowsNameAndAddressWhenBothAreGiven) {
    struct TCase {
        const char* Name;
        QString From;
        QString Address;
        QString Shown;
    };
    const TCase cases[] = {
        {"both", QStringLiteral("Ann Smith"), QStringLiteral("ann@example.org"),
         QStringLiteral("\"Ann Smith\" <ann@example.org>")},
        {"only the address", QString(), QStringLiteral("ann@example.org"), QStringLiteral("ann@example.org")},
        {"only the name", QStringLiteral("Ann Smith"), QString(), QStringLiteral("Ann Smith")},
        {"a name that is the address", QStringLiteral("ann@example.org"), QStringLiteral("ann@example.org"),
         QStringLiteral("ann@example.org")},
        {"blanks around", QStringLiteral(" Ann "), QStringLiteral(" ann@example.org "),
         QStringLiteral("\"Ann\" <ann@example.org>")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(NewsSenderText(c.From, c.Address), c.Shown);
    }
}
