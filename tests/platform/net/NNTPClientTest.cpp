/*
 * Drives the NNTP client against a news server process that is started once for the suite. SetUp
 * connects a new client for each test, so a session's selected group and last reply do not carry
 * over, while posted articles are on the shared server. Tests therefore search for their own
 * entries instead of counting what a group holds. Listings arrive through callbacks whose return
 * value says whether to go on.
 */
#include <memory>

#include <QDateTime>

#include <gtest/gtest.h>

#include "MailTestAccounts.h"
#include "ServerPeer.h"
#include "platform/net/NNTPClient.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using plat::TNetError;
using plat::TNNTPClient;
using plat::TNNTPGroup;
using plat::TTLSUse;

namespace {

class NNTPClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = std::make_unique<TServerPeer>();
        FStartError = FPeer->Start(TestPath(INN_PEER_SCRIPT));
    }
    static void TearDownTestSuite() { FPeer.reset(); }
    void SetUp() override {
        ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError);
        // TestAccount asks for TLS when it is offered, which is why the first test can expect an
        // encrypted session.
        ASSERT_EQ(FClient.Connect(TestAccount(*FPeer, "nntp", "")), TNetError::None)
            << qPrintable(FClient.LastError());
    }

    // The text is given as it should be stored, without dot-stuffing. Its lines with one and two
    // leading dots come back unchanged only if posting adds a dot and reading removes exactly one.
    static QByteArray Article(const QByteArray& aGroups, const QByteArray& aSubject) {
        return "From: poster@example.test\r\nNewsgroups: " + aGroups + "\r\nSubject: " + aSubject +
               "\r\n\r\nfirst line\r\n.a line that starts with a dot\r\n..two dots\r\n";
    }

    static inline std::unique_ptr<TServerPeer> FPeer;
    static inline QString FStartError;
    TNNTPClient FClient;
};

TEST_F(NNTPClientTest, ListingNamesEveryGroupWithItsClaimedRange) {
    EXPECT_TRUE(FClient.Encrypted()) << "the server offers STARTTLS";
    EXPECT_TRUE(FClient.PostingAllowed());
    QMap<QByteArray, TNNTPGroup> groups;
    ASSERT_EQ(FClient.List([&](const TNNTPGroup& aGroup) {
        groups.insert(aGroup.Name, aGroup);
        return true;
    }),
              TNetError::None);
    ASSERT_TRUE(groups.contains("test.one"));
    EXPECT_EQ(groups.value("test.one").Status, "y");
    const TNNTPGroup huge = groups.value("test.huge");
    // The range 1 to 2000000000 gives a count of 2000000000 - 1 + 1. These are the server's
    // claims, so a caller should not reserve memory by them.
    EXPECT_EQ(huge.High, 2000000000);
    EXPECT_EQ(huge.Low, 1);
    EXPECT_EQ(huge.Count, 2000000000);

    QList<QByteArray> fresh;
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    ASSERT_EQ(FClient.NewGroups(hourAgo,
                                [&](const TNNTPGroup& aGroup) {
                                    fresh.append(aGroup.Name);
                                    return true;
                                }),
              TNetError::None);
    EXPECT_EQ(fresh, QList<QByteArray> {"test.new"});
    fresh.clear();
    // One hour ago plus one day lies 23 hours ahead, so no group can be newer and the list must be
    // empty without an error.
    ASSERT_EQ(FClient.NewGroups(hourAgo.addDays(1),
                                [&](const TNNTPGroup& aGroup) {
                                    fresh.append(aGroup.Name);
                                    return true;
                                }),
              TNetError::None);
    EXPECT_TRUE(fresh.isEmpty());
}

TEST_F(NNTPClientTest, APostedArticleIsReadBackByNumberIdAndHeader) {
    // The time in milliseconds makes the subject unique, so the search by subject below finds this
    // article and not one from an earlier post.
    const QByteArray subject = "posted " + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    const QByteArray article = Article("test.one,test.two", subject);
    QList<int64_t> progress;
    ASSERT_EQ(FClient.Post(article,
                           [&](int64_t aWritten, int64_t) {
                               progress.append(aWritten);
                               return true;
                           }),
              TNetError::None)
        << qPrintable(FClient.LastError());
    EXPECT_EQ(FClient.LastCode(), 240);
    // Progress counts the article's own bytes: the two dots added by stuffing are not included. If
    // the callback was not called, value() gives 0 and the check fails without reading outside the
    // list.
    EXPECT_EQ(progress.value(progress.size() - 1), article.size());

    TNNTPGroup group;
    // Article numbers belong to a group, so one has to be selected before XHDR and before Article
    // by number.
    ASSERT_EQ(FClient.Group("test.two", group), TNetError::None);
    ASSERT_GE(group.High, group.Low);
    QMap<int64_t, QByteArray> subjects;
    QMap<int64_t, QByteArray> ids;
    // The range "low-" has no upper end and so covers articles up to the newest, including the one
    // just posted.
    ASSERT_EQ(FClient.XHDR("Subject", QByteArray::number(group.Low) + '-',
                           [&](int64_t aNumber, const QByteArray& aValue) {
                               subjects.insert(aNumber, aValue);
                               return true;
                           }),
              TNetError::None);
    ASSERT_EQ(FClient.XHDR("Message-ID", QByteArray::number(group.Low) + '-',
                           [&](int64_t aNumber, const QByteArray& aValue) {
                               ids.insert(aNumber, aValue);
                               return true;
                           }),
              TNetError::None);
    // A missing subject gives -1, which is below the group's range and stops the test at the next
    // line.
    const int64_t number = subjects.key(subject, -1);
    ASSERT_GE(number, group.Low);
    ASSERT_TRUE(ids.value(number).startsWith('<'));

    QByteArray byNumber;
    ASSERT_EQ(FClient.Article(QByteArray::number(number), byNumber), TNetError::None);
    QByteArray byId;
    ASSERT_EQ(FClient.Article(ids.value(number), byId), TNetError::None);
    EXPECT_EQ(byNumber, byId);
    // Only the end is compared, because the server adds headers of its own to a posted article.
    EXPECT_TRUE(byId.endsWith("\r\n\r\nfirst line\r\n.a line that starts with a dot\r\n..two dots\r\n"));
    QByteArray head;
    ASSERT_EQ(FClient.Head(ids.value(number), head), TNetError::None);
    EXPECT_TRUE(byId.startsWith(head));
    EXPECT_TRUE(head.contains("Subject: " + subject));

    QList<QByteArray> newIds;
    ASSERT_EQ(FClient.NewNews("test.one", QDateTime::currentDateTimeUtc().addSecs(-3600),
                              [&](const QByteArray& aLine) {
                                  newIds.append(aLine);
                                  return true;
                              }),
              TNetError::None)
        << FClient.LastReply().constData();
    EXPECT_TRUE(newIds.contains(ids.value(number)));
}

TEST_F(NNTPClientTest, RefusalsCarryTheServersCodeAndLeaveTheSessionInStep) {
    EXPECT_EQ(FClient.Post(Article("no.such.group", "lost")), TNetError::ServerRefused);
    // Integer division keeps the class of the reply, so 441 / 100 is 4 and any 4xx refusal passes.
    EXPECT_EQ(FClient.LastCode() / 100, 4) << FClient.LastReply().constData();
    TNNTPGroup group;
    EXPECT_EQ(FClient.Group("no.such.group", group), TNetError::ServerRefused);
    EXPECT_EQ(FClient.LastCode(), 411);
    // The space would split the name into two arguments, so the result is ProtocolError and not a
    // refusal by the server.
    EXPECT_EQ(FClient.Group("two words", group), TNetError::ProtocolError);

    // A listing dropped after its first entry is still read to its end.
    int taken = 0;
    ASSERT_EQ(FClient.List([&](const TNNTPGroup&) { return ++taken < 1; }), TNetError::None);
    EXPECT_EQ(taken, 1);
    // This reply fits its command only if the rest of the dropped listing was read first.
    ASSERT_EQ(FClient.Group("test.one", group), TNetError::None);
    EXPECT_EQ(group.Name, "test.one");
    EXPECT_EQ(FClient.Quit(), TNetError::None);
}

} // namespace
