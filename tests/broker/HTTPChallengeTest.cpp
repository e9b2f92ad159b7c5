/*
 * Runs THTTPChallenge::Find over a table of challenge header values and checks which scheme and
 * realm it picks. A row with an empty Scheme demands that nothing is found; the others must match
 * in both scheme and realm.
 */
#include <gtest/gtest.h>

#include "broker/logins/HTTPChallenge.h"

namespace {

struct TChallengeCase {
    const char* Name;
    // One entry for each header line. A single entry may hold several challenges, as in the row
    // with Newauth and Basic.
    QList<QByteArray> Headers;
    // Empty: no login can be given.
    const char* Scheme;
    const char* Realm;
};

const TChallengeCase ChallengeCases[] = {
    {"Basic", {R"(Basic realm="staff only")"}, "Basic", "staff only"},
    {"DigestWithEscapedQuotes",
     {R"(digest nonce="n1", realm="a \"quoted\" realm", qop="auth")"},
     "Digest",
     R"(a "quoted" realm)"},
    {"UnquotedRealm", {"Basic realm=intranet"}, "Basic", "intranet"},
    {"BasicWithoutRealm", {"Basic"}, "Basic", ""},
    {"SecondChallengeOfOneValue",
     {R"(Newauth realm="apps", type=1, title="x, y", Basic realm="simple")"},
     "Basic",
     "simple"},
    {"AfterAToken68", {"Negotiate YIIBhwYGKwYBBQUCoIIBezCCAXeg==, Digest realm=\"d\""}, "Digest", "d"},
    {"SecondHeader", {"Negotiate", R"(Basic realm="b")"}, "Basic", "b"},
    {"RealmOfAnotherSchemeIsNotTaken", {R"(Bearer realm="api", Basic)"}, "Basic", ""},
    {"NoUsableScheme", {R"(Bearer realm="api")", "NTLM"}, "", ""},
    {"NoHeader", {}, "", ""},
    {"Garbage", {"=\"\",,="}, "", ""},
};

class HTTPChallengeCases : public ::testing::TestWithParam<TChallengeCase> {};

TEST_P(HTTPChallengeCases, FindsTheLoginTheServerAsksFor) {
    const TChallengeCase& c = GetParam();
    const std::optional<THTTPChallenge> found = THTTPChallenge::Find(c.Headers);
    if (*c.Scheme == 0) {
        // The message is built when the check fails, which is just when found holds a value to
        // read.
        EXPECT_FALSE(found.has_value()) << found->Scheme.toStdString();
        return;
    }
    ASSERT_TRUE(found.has_value());
    // The scheme is expected in one fixed spelling: a header with "digest" still has to give
    // "Digest".
    EXPECT_EQ(found->Scheme, QString::fromLatin1(c.Scheme));
    EXPECT_EQ(found->Realm, QString::fromUtf8(c.Realm));
}

INSTANTIATE_TEST_SUITE_P(Cases, HTTPChallengeCases, ::testing::ValuesIn(ChallengeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
