#include <atomic>
#include <future>

#include <gtest/gtest.h>

#include "broker/logins/UserQuestions.h"

namespace {

// Asks one question on a thread of its own, as a fetch worker does, and tells when it is queued.
class UserQuestionsTest : public ::testing::Test {
protected:
    std::future<TUserAnswer> AskAsync(TUserQuestion::TKind aKind = TUserQuestion::TKind::Login) {
        TUserQuestion question;
        question.Kind = aKind;
        question.Host = QStringLiteral("example.org");
        return std::async(std::launch::async, [this, question] {
            return Questions.Ask(question, [this] { return Stopped.load(); });
        });
    }

    // The question once it waits; the hook reports each queued question.
    TUserQuestion WaitForQuestion() {
        Queued.get_future().wait();
        const std::vector<TUserQuestion> pending = Questions.Pending();
        EXPECT_EQ(pending.size(), 1U);
        return pending.empty() ? TUserQuestion {} : pending.front();
    }

    std::promise<void> Queued;
    std::atomic<int> Hooks = 0;
    std::atomic<bool> Stopped = false;
    TUserQuestions Questions {[this] {
        if (++Hooks == 1)
            Queued.set_value();
    }};
};

TEST_F(UserQuestionsTest, AnswerReachesTheWaitingWorkerOnce) {
    std::future<TUserAnswer> asked = AskAsync();
    const TUserQuestion question = WaitForQuestion();
    EXPECT_NE(question.ID, 0U);
    EXPECT_EQ(question.Host, QStringLiteral("example.org"));

    EXPECT_TRUE(Questions.Answer(
        question.ID, {.Accepted = true, .Username = QStringLiteral("u"), .Password = QStringLiteral("p")}));
    const TUserAnswer answer = asked.get();
    EXPECT_TRUE(answer.Accepted);
    EXPECT_EQ(answer.Username, QStringLiteral("u"));
    EXPECT_EQ(answer.Password, QStringLiteral("p"));
    EXPECT_TRUE(Questions.Pending().empty());
    EXPECT_FALSE(Questions.Answer(question.ID, {.Accepted = true}));
}

TEST_F(UserQuestionsTest, WaitEndsRefusedWhenTheWorkerStopsOrTheListCloses) {
    const struct {
        const char* Name;
        bool Close;
    } cases[] = {{"Stop", false}, {"Close", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Queued = {};
        Hooks = 0;
        Stopped = false;
        std::future<TUserAnswer> asked = AskAsync();
        const TUserQuestion question = WaitForQuestion();
        if (c.Close)
            Questions.Close();
        else
            Stopped = true;
        EXPECT_FALSE(asked.get().Accepted);
        EXPECT_TRUE(Questions.Pending().empty());
        // The answer comes too late for anyone.
        EXPECT_FALSE(Questions.Answer(question.ID, {.Accepted = true}));
    }
    // Closed: a later question is refused without being shown.
    Hooks = 0;
    EXPECT_FALSE(Questions.Ask({}, {}).Accepted);
    EXPECT_EQ(Hooks, 0);
}

} // namespace
