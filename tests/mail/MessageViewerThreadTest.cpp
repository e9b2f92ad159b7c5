/*
 * Feeds message bytes to a parsing worker and checks what comes back. Parse returns a request
 * number, the Parsed signal later brings that number with a success flag, and TakeArticle hands
 * over the message under the same number. The fixture collects the answers in arrival order, so a
 * test waits for the expected count before it reads them. The last test has a worker of its own,
 * because it must destroy it early.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QList>

#include "MailMessages.h"
#include "core/text/Compression.h"
#include "mail/viewer/MessageViewerThread.h"
#include "storage/messages/Article.h"
#include "support/SpinUntil.h"

namespace {

struct TAnswer {
    quint64 Request = 0;
    bool Parsed = false;
};

class MessageViewerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Worker is also the context object, so the lambda runs in the thread Worker belongs to
        // and the connection ends with it.
        QObject::connect(&Worker, &TMessageViewerThread::Parsed, &Worker,
                         [this](quint64 aRequest, bool aParsed) {
                             Answers.append({aRequest, aParsed});
                         });
    }
    // The count covers the whole test, not the latest request: a second request is awaited with 2.
    [[nodiscard]] bool AnswersArrive(qsizetype aCount) {
        return SpinUntil([&] { return Answers.size() >= aCount; });
    }

    TMessageViewerThread Worker;
    QList<TAnswer> Answers;
};

TEST_F(MessageViewerThreadTest, RequestsAreAnsweredInOrderAndALongerFirstMessageLeavesNothingBehind) {
    // The tail lies past 4000 bytes of filler, so it would turn up in the short second message if
    // a buffer were reused without being cut to length.
    const QByteArray longer =
        "Subject: First\r\n\r\n" + QByteArray(4000, 'x') + "\r\nTAIL OF THE FIRST MESSAGE\r\n";
    const QByteArray shorter = "Subject: Second\r\n\r\nshort\r\n";
    const quint64 first = Worker.Parse(longer, false);
    const quint64 second = Worker.Parse(shorter, false);
    ASSERT_TRUE(AnswersArrive(2));
    EXPECT_EQ(Answers.at(0).Request, first);
    EXPECT_EQ(Answers.at(1).Request, second);
    // Only the last finished request's message is there to take.
    EXPECT_EQ(Worker.TakeArticle(first), nullptr);
    const std::unique_ptr<TArticle> article = Worker.TakeArticle(second);
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->Subject(), QStringLiteral("Second"));
    EXPECT_FALSE(article->SaveToBytes().contains("TAIL OF THE FIRST MESSAGE"));
    EXPECT_EQ(Worker.TakeArticle(second), nullptr) << "taken once";
}

TEST_F(MessageViewerThreadTest, CompressedBytesAreInflatedAndBrokenOnesAnswerFailed) {
    QByteArray plain = "Subject: Packed\r\n\r\nbody\r\n";
    QBuffer source(&plain);
    QByteArray packed;
    QBuffer dest(&packed);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && dest.open(QIODevice::WriteOnly));
    ASSERT_TRUE(ZlibCompressStream(&source, &dest));
    const quint64 good = Worker.Parse(packed, true);
    ASSERT_TRUE(AnswersArrive(1));
    EXPECT_TRUE(Answers.at(0).Parsed);
    const std::unique_ptr<TArticle> article = Worker.TakeArticle(good);
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->Subject(), QStringLiteral("Packed"));

    // Broken input is still answered, with false, so the wait ends here too.
    const quint64 broken = Worker.Parse("not zlib at all", true);
    ASSERT_TRUE(AnswersArrive(2));
    EXPECT_EQ(Answers.at(1).Request, broken);
    EXPECT_FALSE(Answers.at(1).Parsed);
    EXPECT_EQ(Worker.TakeArticle(broken), nullptr);
}

TEST(MessageViewerThreadLifeTest, AWorkerGoneBeforeItsAnswerDropsItQuietly) {
    // Declared outside the block because the lambda keeps a reference to it; 0 stands for no
    // answer.
    quint64 answered = 0;
    {
        TMessageViewerThread worker;
        QObject::connect(&worker, &TMessageViewerThread::Parsed,
                         [&](quint64 aRequest, bool) { answered = aRequest; });
        static_cast<void>(worker.Parse(QByteArray("Subject: Gone\r\n\r\nx\r\n").repeated(1000), false));
    }
    // Whatever was still queued for the viewer went with the worker.
    QCoreApplication::processEvents();
    EXPECT_EQ(answered, 0U);
}

} // namespace
