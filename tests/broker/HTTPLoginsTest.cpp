#include <deque>

#include <gtest/gtest.h>

#include "broker/logins/HTTPLogins.h"

namespace {

// The user answers each question at once with the next scripted answer.
class HTTPLoginsTest : public ::testing::Test {
protected:
    TUserAnswer AskFor(const char* aHost, int32_t aPort, const char* aRealm, bool aRejected = false) {
        TUserQuestion question;
        question.Host = QString::fromLatin1(aHost);
        question.Port = aPort;
        question.Realm = QString::fromLatin1(aRealm);
        question.Rejected = aRejected;
        return Logins.Ask(question, {});
    }

    std::deque<TUserAnswer> Script;
    int Asked = 0;
    TUserQuestions Questions {[this] {
        for (const TUserQuestion& question : Questions.Pending()) {
            ++Asked;
            const TUserAnswer answer = Script.empty() ? TUserAnswer {} : Script.front();
            if (!Script.empty())
                Script.pop_front();
            static_cast<void>(Questions.Answer(question.ID, answer));
        }
    }};
    THTTPLogins Logins {Questions};
};

TEST_F(HTTPLoginsTest, GivenLoginServesItsHostPortAndRealmOnly) {
    Script = {{.Accepted = true, .Username = QStringLiteral("alice"), .Password = QStringLiteral("one")}};
    EXPECT_EQ(AskFor("Example.org", 8080, "staff").Password, QStringLiteral("one"));
    EXPECT_EQ(Asked, 1);

    // Kept: the host's letter case does not matter.
    const TUserAnswer kept = AskFor("example.ORG", 8080, "staff");
    EXPECT_TRUE(kept.Accepted);
    EXPECT_EQ(kept.Username, QStringLiteral("alice"));
    EXPECT_EQ(Asked, 1);

    const struct {
        const char* Name;
        const char* Host;
        int32_t Port;
        const char* Realm;
    } others[] = {{"OtherRealm", "example.org", 8080, "admins"},
                  {"OtherPort", "example.org", 8081, "staff"},
                  {"OtherHost", "example.net", 8080, "staff"}};
    for (const auto& c : others) {
        SCOPED_TRACE(c.Name);
        const int before = Asked;
        EXPECT_FALSE(AskFor(c.Host, c.Port, c.Realm).Accepted);
        EXPECT_EQ(Asked, before + 1);
    }
}

TEST_F(HTTPLoginsTest, LoginTheServerRefusedIsAskedForAgain) {
    Script = {{.Accepted = true, .Username = QStringLiteral("alice"), .Password = QStringLiteral("wrong")},
              {.Accepted = true, .Username = QStringLiteral("alice"), .Password = QStringLiteral("right")}};
    EXPECT_EQ(AskFor("example.org", 0, "staff").Password, QStringLiteral("wrong"));
    EXPECT_EQ(AskFor("example.org", 0, "staff", true).Password, QStringLiteral("right"));
    EXPECT_EQ(Asked, 2);
    // The new one is kept.
    EXPECT_EQ(AskFor("example.org", 0, "staff").Password, QStringLiteral("right"));
    EXPECT_EQ(Asked, 2);
}

TEST_F(HTTPLoginsTest, RefusedQuestionKeepsNothing) {
    Script = {{.Accepted = false},
              {.Accepted = true, .Username = QStringLiteral("alice"), .Password = QStringLiteral("p")}};
    EXPECT_FALSE(AskFor("example.org", 0, "staff").Accepted);
    EXPECT_TRUE(AskFor("example.org", 0, "staff").Accepted);
    EXPECT_EQ(Asked, 2);
}

} // namespace
