/*
 * Drives the news fetch worker over a real connection to two peer servers and checks what it hands
 * to its services. Each worker gets a fake services object that keeps headers, group dates,
 * articles and progress in plain containers, so a test calls the worker and then reads those
 * containers. The scripted peer sends listings that are broken, gapped or too wide, while the
 * other peer accepts posts and gives them back. The peers live for the whole suite, so posts stay
 * on the server from one test to the next; the fake services start empty in each test. The last
 * tests need no server and cover status changes and date arithmetic.
 */
#include <memory>

#include <QMap>

#include <gtest/gtest.h>

#include "broker/fetch/FetchNewsServices.h"
#include "broker/fetch/FetchWorkerNews.h"
#include "support/Printers.h"
#include "support/TestPath.h"
#include "ServerPeer.h"

using namespace Qt::StringLiterals;

namespace {

// The news store and the news tab as a fetch sees them.
class TFakeNewsServices final : public TFetchNewsServices {
public:
    // A constant false keeps a fetch from being stopped half way, so each one here ends by its own
    // success or failure.
    bool CheckStopProcessing() override { return false; }
    // The 3 ties in with NNTP_GetNewsgroupID, which knows groups under server 3 and answers 0 for
    // other servers. A worker that passed on a wrong server number would find no group.
    int32_t NNTP_StoreServer(const QString&) override { return 3; }
    int32_t NNTP_GetNewsgroupID(int32_t aServerID, const QString& aGroup) override {
        return aServerID == 3 ? GroupIDs.value(aGroup, 0) : 0;
    }
    // Gives 0 for a group with nothing stored, which is below the article numbers used here, so a
    // first fetch takes every header. After articles 1 to 3 are stored it gives 3.
    int64_t NNTP_MaxArticleNumber(int32_t aGroupID) override {
        int64_t highest = 0;
        for (const TNNTPHeaderInfo& stored : Stored.value(aGroupID))
            highest = std::max(highest, stored.Number);
        return highest;
    }
    // Zero empties the group; another number removes what lies strictly below it. With 5, articles
    // 1 to 4 go and 5 stays.
    bool NNTP_DeleteArticles(int32_t aGroupID, int64_t aNumber) override {
        QList<TNNTPHeaderInfo>& list = Stored[aGroupID];
        list.removeIf([&](const TNNTPHeaderInfo& aEntry) { return aNumber == 0 || aEntry.Number < aNumber; });
        return true;
    }
    bool NNTP_DeleteArticlesByDate(int32_t, const QDateTime&) override { return true; }
    // aLower and aUpper are positions in aHeaders, both inclusive, not article numbers. They are
    // clamped to the span, so a range that overshoots reads nothing past its end. Entries that are
    // not Used, or not above aKnownMax, are skipped. Nothing here looks for duplicates: if two
    // batches overlap, the article appears twice in Stored and the tests see it.
    bool NNTP_StoreHeaders(int32_t aGroupID, std::span<const TNNTPHeaderInfo> aHeaders, int64_t aKnownMax,
                           int64_t aUpper, int64_t aLower) override {
        ++StoreCalls;
        for (int64_t i = std::max<int64_t>(aLower, 0);
             i <= aUpper && i < static_cast<int64_t>(aHeaders.size()); ++i)
            if (aHeaders[static_cast<size_t>(i)].Used && aHeaders[static_cast<size_t>(i)].Number > aKnownMax)
                Stored[aGroupID].append(aHeaders[static_cast<size_t>(i)]);
        return true;
    }
    // Appending, rather than keeping a set, lets a test see how often and in which order groups
    // were stamped.
    bool NNTP_SetNewsgroupDate(int32_t aGroupID, const QDateTime&) override {
        Stamped.append(aGroupID);
        return true;
    }
    void SetResourceNewsgroupsList(const QList<TNNTPGroupItem>& aGroups) override { Groups = aGroups; }
    void SetResourceArticle(const QByteArray& aArticle) override { Article = aArticle; }
    void SetResourceNewItems(int64_t aNewItems) override { NewItems = aNewItems; }
    void SendNNTPHeadersAvailable(int32_t aPosition) override { Positions.append(aPosition); }
    void SendResourceStatus(int32_t aStatus) override { Statuses.append(aStatus); }

    // The tests read Stored by these numbers, so test.huge is looked up as 13. A group that is not
    // listed gets 0.
    QMap<QString, int32_t> GroupIDs {{QStringLiteral("test.one"), 11},  {QStringLiteral("test.two"), 12},
                                     {QStringLiteral("test.huge"), 13}, {QStringLiteral("test.broken"), 14},
                                     {QStringLiteral("test.gap"), 15},  {QStringLiteral("test.wide"), 16}};
    QMap<int32_t, QList<TNNTPHeaderInfo>> Stored;
    int StoreCalls {0};
    QList<int32_t> Stamped;
    QList<TNNTPGroupItem> Groups;
    QByteArray Article;
    // Starts at -1 so that a reported count of 0 can be told from no report at all.
    int64_t NewItems {-1};
    QList<int32_t> Positions;
    QList<int32_t> Statuses;
};

// The peer picks its port at run time, so the account is built from the running peer. It also
// carries the peer's CA file, which the worker needs to verify the peer's certificate.
plat::TProtocolAccount Server(const TServerPeer& aPeer) {
    plat::TProtocolAccount account;
    account.Host = QStringLiteral("localhost");
    account.Port = aPeer.Port(QStringLiteral("nntp"));
    account.CAFile = aPeer.CAFile();
    return account;
}

class FetchWorkerNewsTest : public ::testing::Test {
protected:
    // The script error is kept instead of asserted here, and SetUp fails each test with it. The
    // second peer starts only if the first did, so the first error is not overwritten.
    static void SetUpTestSuite() {
        FINN = std::make_unique<TServerPeer>();
        FStartError = FINN->Start(TestPath(INN_PEER_SCRIPT));
        FScripted = std::make_unique<TServerPeer>();
        if (FStartError.isEmpty())
            FStartError = FScripted->Start(TestPath(NEWS_SCRIPT_PEER));
    }
    static void TearDownTestSuite() {
        FINN.reset();
        FScripted.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so no test reaches a peer that
    // did not start.
    void SetUp() override { ASSERT_TRUE(FStartError.isEmpty()) << qPrintable(FStartError); }

    static inline std::unique_ptr<TServerPeer> FINN;
    static inline std::unique_ptr<TServerPeer> FScripted;
    static inline QString FStartError;
    TFakeNewsServices FServices;
};

// A server on the news-over-TLS port speaks TLS from the first byte; every other port upgrades
// where the server offers it.
TEST(FetchWorkerNewsTLS, TheNewsOverTLSPortTakesTLSFromTheFirstByte) {
    // The port has to match as a whole: 10563 ends in 563 and still gets the upgrade.
    const struct {
        uint16_t Port;
        plat::TTLSUse TLS;
    } rows[] = {{119, plat::TTLSUse::WhenOffered},
                {563, plat::TTLSUse::Implicit},
                {433, plat::TTLSUse::WhenOffered},
                {10563, plat::TTLSUse::WhenOffered}};
    for (const auto& row : rows)
        EXPECT_EQ(TFetchWorkerNews::TLSForPort(row.Port), row.TLS) << row.Port;
}

TEST_F(FetchWorkerNewsTest, AHugeClaimedRangeSizesNoTableAndStrayNumbersAreIgnored) {
    // The 1000 is the table size checked below. The stored article numbers lie near two billion,
    // so a number cannot serve as a position in that table.
    TFetchWorkerNews news(&FServices, Server(*FScripted), 0, 1000);
    ASSERT_TRUE(news.FetchNewsgroupHeaders(QStringLiteral("test.huge"), false))
        << qPrintable(news.LastErrorMessage());
    EXPECT_EQ(news.HeaderArray().size(), 1000u);
    const QList<TNNTPHeaderInfo> stored = FServices.Stored.value(13);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.at(0).Number, 1999999999);
    EXPECT_EQ(stored.at(0).MessageID, QStringLiteral("<1999999999@scripted>"));
    EXPECT_EQ(stored.at(1).Subject, QStringLiteral("subject 2000000000"));
    EXPECT_EQ(stored.at(1).From_name, QStringLiteral("Ann"));
    EXPECT_EQ(stored.at(1).From_address, QStringLiteral("ann2000000000@example.test"));
    EXPECT_EQ(stored.at(1).Date.toUTC(), QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC));
    EXPECT_EQ(FServices.Stamped, QList<int32_t> {13});
    // Exactly two progress reports are expected, ending at 100.
    EXPECT_EQ(FServices.Positions, (QList<int32_t> {25, 100}));
    EXPECT_EQ(news.Status(), TFetchWorkerNews::StatusIdle);
}

TEST_F(FetchWorkerNewsTest, AFailedBatchFailsTheFetchAndLeavesTheGroupDate) {
    TFetchWorkerNews news(&FServices, Server(*FScripted), 0);
    EXPECT_FALSE(news.FetchNewsgroupHeaders(QStringLiteral("test.broken"), false));
    EXPECT_TRUE(FServices.Stamped.isEmpty());
    // The failed batch must not reach the store even in part, and without a stamp the group does
    // not look freshly fetched.
    EXPECT_EQ(FServices.StoreCalls, 0);
    EXPECT_FALSE(news.LastErrorMessage().isEmpty());
    // The connection stays in step for the next element.
    EXPECT_TRUE(news.FetchNewsgroupHeaders(QStringLiteral("test.huge"), false))
        << qPrintable(news.LastErrorMessage());
}

// A number the Message-ID listing did not give has no article the store could name: the later
// listings' lines for it are not stored as a header without a Message-ID.
TEST_F(FetchWorkerNewsTest, NumbersMissingFromTheMessageIDListingAreNotStored) {
    TFetchWorkerNews news(&FServices, Server(*FScripted), 0);
    ASSERT_TRUE(news.FetchNewsgroupHeaders(QStringLiteral("test.gap"), false))
        << qPrintable(news.LastErrorMessage());
    const QList<TNNTPHeaderInfo> stored = FServices.Stored.value(15);
    ASSERT_EQ(stored.size(), 2);
    // Number 2 is the missing one. Checking the subject of number 3 as well shows that the later
    // listings are matched by article number; matching by line order would shift them by one.
    EXPECT_EQ(stored.at(0).Number, 1);
    EXPECT_EQ(stored.at(0).MessageID, QStringLiteral("<1@scripted>"));
    EXPECT_EQ(stored.at(1).Number, 3);
    EXPECT_EQ(stored.at(1).MessageID, QStringLiteral("<3@scripted>"));
    EXPECT_EQ(stored.at(1).Subject, QStringLiteral("subject 3"));
}

// A server whose listings run past the end of the range asked for: each batch stores its own
// articles only, so none is stored twice (or early, with its other fields still missing).
TEST_F(FetchWorkerNewsTest, ListingsPastTheirBatchStoreEachArticleOnce) {
    TFetchWorkerNews news(&FServices, Server(*FScripted), 0);
    ASSERT_TRUE(news.FetchNewsgroupHeaders(QStringLiteral("test.wide"), false))
        << qPrintable(news.LastErrorMessage());
    // With a single batch the overlap could not occur and the checks below would prove nothing.
    EXPECT_GT(FServices.StoreCalls, 1);
    const QList<TNNTPHeaderInfo> stored = FServices.Stored.value(16);
    ASSERT_EQ(stored.size(), 400);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stored.at(i).Number, i + 1);
        // The sender and date come from the header listings, so an article stored too early would
        // show up here with an empty address or an invalid date.
        EXPECT_EQ(stored.at(i).From_address, QStringLiteral("ann%1@example.test").arg(i + 1));
        EXPECT_TRUE(stored.at(i).Date.isValid());
    }
}

TEST_F(FetchWorkerNewsTest, PostedArticlesAreListedFetchedAndOnlyNewHeadersStored) {
    TFetchWorkerNews news(&FServices, Server(*FINN), 0);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // The body is 2000 lines of 7 bytes, 14000 in all, and each begins with a dot. NNTP
        // doubles a leading dot on the wire, so both posting and fetching must handle it for the
        // text to come back unchanged.
        const QByteArray article =
            "From: Poster <poster@example.test>\r\nNewsgroups: test.one\r\nSubject: note " +
            QByteArray::number(i) + "\r\n\r\n" + QByteArray(".text\r\n").repeated(2000);
        ASSERT_TRUE(news.PostNewsArticle(QStringLiteral("test.one"), article))
            << qPrintable(news.LastErrorMessage());
    }
    ASSERT_FALSE(FServices.Statuses.isEmpty());
    // The server refuses a group it does not carry. The same worker goes on to fetch afterwards,
    // so a refused post must leave the connection usable.
    EXPECT_FALSE(
        news.PostNewsArticle(QStringLiteral("test.one"),
                             "From: p@example.test\r\nNewsgroups: no.such.group\r\nSubject: x\r\n\r\nx\r\n"));

    // The posts selected the group while it was empty; the fetch still sees what they added.
    // First fetch: every header. Second: nothing newer, but the date is stamped again.
    ASSERT_TRUE(news.FetchNewsgroupHeaders(QStringLiteral("test.one"), false))
        << qPrintable(news.LastErrorMessage());
    QList<TNNTPHeaderInfo> stored = FServices.Stored.value(11);
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(2).Subject, QStringLiteral("note 3"));
    EXPECT_EQ(stored.at(2).From_address, QStringLiteral("poster@example.test"));
    EXPECT_TRUE(stored.at(2).Date.isValid());
    // The store now holds all three posts, so the known maximum filters them out and the count
    // stays at 3.
    ASSERT_TRUE(news.FetchNewsgroupHeaders(QStringLiteral("test.one"), false));
    EXPECT_EQ(FServices.Stored.value(11).size(), 3);
    EXPECT_EQ(FServices.Stamped, (QList<int32_t> {11, 11}));

    ASSERT_TRUE(news.CheckNewsgroup(QStringLiteral("test.one")));
    EXPECT_EQ(FServices.NewItems, 0);

    // Article number 0 leaves the Message-ID as the way to find the article. The next call does
    // the reverse: its Message-ID does not exist, and note 1 still arrives through its number.
    ASSERT_TRUE(news.FetchNewsArticle(QStringLiteral("test.one"), 0, stored.at(1).MessageID.toUtf8()));
    EXPECT_TRUE(FServices.Article.contains("Subject: note 2\r\n"));
    EXPECT_TRUE(FServices.Article.endsWith(QByteArray(".text\r\n").repeated(2000)));
    ASSERT_TRUE(
        news.FetchNewsArticle(QStringLiteral("test.one"), stored.at(0).Number, "<no-such@example.test>"));
    EXPECT_TRUE(FServices.Article.contains("Subject: note 1\r\n"));
}

TEST_F(FetchWorkerNewsTest, SubjectsSendersAndDatesAreStoredAsTheReaderSeesThem) {
    struct TCase {
        const char* Name;
        QByteArray From;
        QByteArray Subject;
        QString FromName;
        QString FromAddress;
        QString StoredSubject;
        QByteArray Date;
    };
    // A time the server takes as recent, in three of the forms a date may come in.
    const QDateTime posted =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600, Qt::UTC);
    // Ends in +0000. The cases below replace that with GMT or UT, or write the same moment at
    // -0500 with a trailing comment.
    const QByteArray numeric = posted.toString(Qt::RFC2822Date).toLatin1();
    // The second subject holds two encoded words. The blank between them is dropped and the
    // underscore becomes the space, giving "café au lait". In the third sender =3C decodes to a
    // less-than sign, so the address has to be split off before the name is decoded. An unknown
    // character set leaves the word as it was sent.
    const TCase cases[] = {
        {.Name = "base64_subject_q_name",
         .From = "=?UTF-8?Q?J=C3=B6rg?= <joerg@example.test>",
         .Subject = "=?UTF-8?B?R3LDvMOfZQ==?=",
         .FromName = u"Jörg"_s,
         .FromAddress = u"joerg@example.test"_s,
         .StoredSubject = u"Grüße"_s,
         .Date = QByteArray(numeric).replace("+0000", "GMT")},
        {.Name = "name_in_a_comment_adjacent_words",
         .From = "rene@example.test (=?ISO-8859-1?Q?Ren=E9?=)",
         .Subject = "Re: =?UTF-8?Q?caf=C3=A9?= =?UTF-8?Q?_au_lait?=",
         .FromName = u"René"_s,
         .FromAddress = u"rene@example.test"_s,
         .StoredSubject = u"Re: café au lait"_s,
         .Date = posted.toOffsetFromUtc(-5 * 3600).toString(Qt::RFC2822Date).toLatin1() + " (EST)"},
        {.Name = "decoded_bracket_leaves_the_address",
         .From = "=?UTF-8?Q?A_=3C_B?= <ab@example.test>",
         .Subject = "=?x-unknown?Q?kept?=",
         .FromName = u"A < B"_s,
         .FromAddress = u"ab@example.test"_s,
         .StoredSubject = u"=?x-unknown?Q?kept?="_s,
         .Date = QByteArray(numeric).replace("+0000", "UT")},
    };
    TFetchWorkerNews news(&FServices, Server(*FINN), 0);
    for (const TCase& c : cases)
        ASSERT_TRUE(news.PostNewsArticle(
            u"test.two"_s, "From: " + c.From + "\r\nNewsgroups: test.two\r\nSubject: " + c.Subject +
                               "\r\nDate: " + c.Date + "\r\n\r\nbody\r\n"))
            << c.Name << ": " << qPrintable(news.LastErrorMessage());
    ASSERT_TRUE(news.FetchNewsgroupHeaders(u"test.two"_s, false)) << qPrintable(news.LastErrorMessage());
    // Only this test posts to test.two, so the stored headers line up with the cases in posting
    // order.
    const QList<TNNTPHeaderInfo> stored = FServices.Stored.value(12);
    ASSERT_EQ(stored.size(), std::ssize(cases));
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const TCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(stored.at(i).From_name, c.FromName);
        EXPECT_EQ(stored.at(i).From_address, c.FromAddress);
        EXPECT_EQ(stored.at(i).Subject, c.StoredSubject);
        // The posted time has whole seconds, as a mail date carries no fraction, so an exact
        // comparison holds.
        EXPECT_EQ(stored.at(i).Date, posted) << c.Date.constData();
    }
}

TEST_F(FetchWorkerNewsTest, GroupListsComeFromListOrNewGroups) {
    TFetchWorkerNews news(&FServices, Server(*FINN), 0);
    ASSERT_TRUE(news.FetchNewsgroupList(QDateTime())) << qPrintable(news.LastErrorMessage());
    // Keyed by name, so the order in which the server lists its groups does not matter.
    QMap<QString, TNNTPGroupItem> groups;
    for (const TNNTPGroupItem& group : FServices.Groups)
        groups.insert(group.Name, group);
    ASSERT_TRUE(groups.contains(QStringLiteral("test.huge")));
    EXPECT_EQ(groups.value(QStringLiteral("test.huge")).High, 2000000000);
    EXPECT_TRUE(groups.contains(QStringLiteral("test.one")));
    // Emptied so that the one group found below must come from the second call.
    FServices.Groups.clear();
    // A valid date asks for groups created since then, here within the last hour; the invalid one
    // above asked for the full list.
    ASSERT_TRUE(news.FetchNewsgroupList(QDateTime::currentDateTimeUtc().addSecs(-3600)));
    ASSERT_EQ(FServices.Groups.size(), 1);
    EXPECT_EQ(FServices.Groups.at(0).Name, QStringLiteral("test.new"));
}

TEST(FetchWorkerNewsStatus, OnlyIdleEndsACancellation) {
    // Setting the status touches neither the services nor a server, so a null pointer and an empty
    // account will do.
    TFetchWorkerNews news(nullptr, {}, 0);
    news.SetStatus(TFetchWorkerNews::StatusCancelled);
    for (const int32_t other : {8, 9, 15}) {
        news.SetStatus(other);
        EXPECT_EQ(news.Status(), TFetchWorkerNews::StatusCancelled) << other;
    }
    news.SetStatus(TFetchWorkerNews::StatusIdle);
    EXPECT_EQ(news.Status(), TFetchWorkerNews::StatusIdle);
    // The same kind of value that was ignored during the cancellation is taken again once idle has
    // ended it.
    news.SetStatus(12);
    EXPECT_EQ(news.Status(), 12);
}

TEST(FetchWorkerNewsStatus, OldArticleAgesCountCalendarMonths) {
    // The 31st is chosen because February 2026 has 28 days: one month back has to land on its last
    // day and not spill into March.
    const QDateTime now(QDate(2026, 3, 31), QTime(12, 0), Qt::UTC);
    EXPECT_FALSE(TFetchWorkerNews::OldArticlesDate(0, now).isValid());
    EXPECT_EQ(TFetchWorkerNews::OldArticlesDate(1, now),
              QDateTime(QDate(2026, 2, 28), QTime(12, 0), Qt::UTC));
    // The argument is a choice, not a number of months: 9 means five years back. Both 0 and 10 lie
    // outside the choices and give an invalid date.
    EXPECT_EQ(TFetchWorkerNews::OldArticlesDate(9, now),
              QDateTime(QDate(2021, 3, 31), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(TFetchWorkerNews::OldArticlesDate(10, now).isValid());
}

} // namespace
