/*
 * Exercises the SQLite news store through its own worker thread: servers and their group lists,
 * article headers and bodies, local folders, label rules, subscriptions and the upgrade of an
 * older file. The fixture opens a new store in a temporary directory and waits for its ready
 * report, after which a test calls store methods directly or posts thread messages and waits for
 * the reply in a window. Results are then checked with plain SQL, so that the rows are tested as
 * well as the return values. Triggers that refuse a chosen row provoke the write failures that
 * prove a rollback.
 */
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"
#include "storage/messages/NewsStoreMessages.h"
#include "storage/messages/StoreJobScheduler.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using TStore = TStoreUnderTest<TNNTPDBThread>;

// Records the jobs the store asks for instead of running them. The store adds jobs while it
// handles messages on its own thread and the test reads them from another, so both sides take the
// lock.
class TJobsSeen final : public TStoreJobScheduler {
public:
    struct TJob {
        int32_t ID;
        int32_t Interval;
        int32_t Type;
        bool operator==(const TJob&) const = default;
    };
    bool JobSched_AddJobSchedulerItem(int32_t aID, int32_t aInterval, int32_t aItemType) override {
        const std::lock_guard lock(FLock);
        FJobs.push_back({aID, aInterval, aItemType});
        return true;
    }
    // Returns a copy made under the lock, so the caller can compare it while the store's thread
    // goes on adding jobs.
    std::vector<TJob> Jobs() {
        const std::lock_guard lock(FLock);
        return FJobs;
    }

private:
    std::mutex FLock;
    std::vector<TJob> FJobs;
};

TNNTPArticleHeader Header(int64_t aNumber, const QString& aSubject,
                          const QString& aDate = u"2024-01-02 10:00:00"_s) {
    TNNTPArticleHeader h;
    h.Number = aNumber;
    h.Subject = aSubject;
    h.From_name = u"Ann"_s;
    h.From_address = u"ann@example.org"_s;
    h.MessageID = u"<%1@example.org>"_s.arg(aNumber);
    h.Date = TDatabaseThread::DBStrToDateTime(aDate);
    // StoreHeaders skips entries that are not marked as used, so without this nothing built here
    // would be stored.
    h.Used = true;
    return h;
}

class NewsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        // The key file lives in the temporary directory, so each test has its own and leaves none
        // behind.
        keys.ProtectionKeyFile = FDir.filePath(u"key.bin"_s);
        Store = std::make_unique<TStore>(&Hub, FDir.filePath(TNNTPDBThread::FileName()), keys);
        Store->Start();
        // The file is opened on the store's thread. No query may run before this report arrives,
        // and a failed open ends the test here because a fatal failure in SetUp skips the test
        // body.
        const auto report = Hub.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK && report->Bit == TNNTPDBThread::READY_BIT);
    }

    // A server with the named groups stored from its list; their ids in list order.
    std::vector<int32_t> AddGroups(const QStringList& aNames, const QString& aHost = u"news.example.org"_s) {
        // EXPECT is used in this helper because the ASSERT macros return without a value and so do
        // not compile in a function that returns one.
        EXPECT_GT(Store->StoreServer(aHost, 119, u"user"_s, u"pw"_s), 0);
        TDateTime date = 0;
        // UpdateServerDate accepts a list only with the date that is stored now, so the date is
        // read back just before the call.
        static_cast<void>(Store->GetServerDate(aHost, date));
        std::vector<TNewsgroupInfo> groups;
        for (const QString& name : aNames) {
            TNewsgroupInfo group;
            group.FNewsgroup = name;
            groups.push_back(group);
        }
        // On success the call replaces the vector with the full list of the server in name order.
        // The ids are therefore looked up by name afterwards, to give them back in the order of
        // aNames.
        EXPECT_TRUE(Store->UpdateServerDate(aHost, date, groups));
        std::vector<int32_t> ids;
        for (const QString& name : aNames)
            ids.push_back(Store->FindNewsgroup(aHost, name));
        return ids;
    }

    // Reads the first value of a query as a number. A query without rows gives -1, which keeps it
    // apart from a real count or flag value of 0.
    int64_t Count(const QString& aSQL) {
        const QStringList values = Store->Column(aSQL);
        return values.isEmpty() ? -1 : values.first().toLongLong();
    }

    // Members are destroyed in reverse order: the store goes first, while the hub it points to and
    // the directory with its file still exist.
    QTemporaryDir FDir;
    TFakeDownloadManager Hub;
    std::unique_ptr<TStore> Store;
};

} // namespace

TEST_F(NewsStoreTest, NewFileHoldsTheTablesAndTheFourSpecialFolders) {
    // The master table names indexes and triggers too, so an added one changes this list as well.
    // The last entry is the index SQLite creates itself for a UNIQUE column.
    EXPECT_EQ(
        Store->Column(u"SELECT name FROM sqlite_master ORDER BY name;"_s),
        (QStringList {u"artflags"_s, u"articles"_s, u"articles_idx"_s, u"folders"_s, u"folders_bef_del"_s,
                      u"localarticles"_s, u"newsgroups"_s, u"servers"_s, u"sqlite_autoindex_servers_1"_s}));
    // Each row reads id, parent, flag and name. The four seeds sit at the root, parent 0, and
    // carry the flags 2 to 5 by which GetFolderID finds them.
    EXPECT_EQ(Store->Column(u"SELECT id||','||fld_parentid||','||fld_flag||','||fld_name FROM folders;"_s),
              (QStringList {u"1,0,2,"_s, u"2,0,3,"_s, u"3,0,4,"_s, u"4,0,5,"_s}));
}

TEST_F(NewsStoreTest, GroupListIsMergedOnlyOverTheDateItWasAskedSince) {
    const QString host = u"news.example.org"_s;
    const std::vector<int32_t> first = AddGroups({u"c.three"_s, u"a.one"_s, u"b.two"_s}, host);
    TDateTime stored = 0;
    ASSERT_TRUE(Store->GetServerDate(host, stored));

    struct TCase {
        const char* Name;
        TDateTime PrevDate;
        QStringList New;
        bool Stored;
        QStringList After;
    };
    // The order of the cases matters. The refused one must leave the date as it was, or the second
    // would fail with the same stored value; an accepted list may move the date, so it has to come
    // last.
    const TCase cases[] = {
        // The date moved since the caller read it: another list was stored meanwhile.
        {"stale date", stored - 1, {u"x.new"_s}, false, {}},
        {"two new groups",
         stored,
         {u"e.five"_s, u"d.four"_s},
         true,
         {u"a.one"_s, u"b.two"_s, u"c.three"_s, u"d.four"_s, u"e.five"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TNewsgroupInfo> groups;
        for (const QString& name : c.New) {
            TNewsgroupInfo group;
            group.FNewsgroup = name;
            groups.push_back(group);
        }
        EXPECT_EQ(Store->UpdateServerDate(host, c.PrevDate, groups), c.Stored);
        if (c.Stored) {
            QStringList names;
            // The caller passed two names and gets five back: the stored groups merged with the
            // new ones, sorted, each with the id of its row.
            for (const TNewsgroupInfo& g : groups) {
                names.append(g.FNewsgroup);
                EXPECT_GT(g.FID, 0) << g.FNewsgroup.toStdString();
            }
            EXPECT_EQ(names, c.After);
        }
    }
    // Three groups from the first list and two from the second. The x.new of the refused call must
    // not be among them.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM newsgroups;"_s), 5);
    EXPECT_EQ(
        Count(
            u"SELECT COUNT(*) FROM newsgroups WHERE ng_allow=1 AND ng_subscribed=0 AND ng_color=16777215;"_s),
        5);
    // An unknown host stores nothing.
    std::vector<TNewsgroupInfo> none(1);
    EXPECT_FALSE(Store->UpdateServerDate(u"other.example.org"_s, 0, none));
    // The two lookups report a miss differently, 0 here and -1 from FindNewsgroup, so a caller
    // cannot use the same test for both.
    EXPECT_EQ(Store->GetNewsgroupID(0, u"a.one"_s), 0);
    EXPECT_EQ(Store->FindNewsgroup(host, u"z.none"_s), -1);
    EXPECT_EQ(first.size(), 3u);
}

// The list date has whole seconds and servers answer "groups since" with what is not older than
// it, so a group made in the second of the last list is named again: it stays one row, the first.
TEST_F(NewsStoreTest, AGroupNamedAgainSinceTheLastListIsKeptOnce) {
    const QString host = u"news.example.org"_s;
    const std::vector<int32_t> first = AddGroups({u"a.one"_s, u"b.two"_s}, host);
    TDateTime date = 0;
    ASSERT_TRUE(Store->GetServerDate(host, date));
    std::vector<TNewsgroupInfo> groups(2);
    groups[0].FNewsgroup = u"b.two"_s;
    groups[1].FNewsgroup = u"c.three"_s;
    ASSERT_TRUE(Store->UpdateServerDate(host, date, groups));
    QStringList names;
    for (const TNewsgroupInfo& group : groups)
        names.append(group.FNewsgroup);
    EXPECT_EQ(names, (QStringList {u"a.one"_s, u"b.two"_s, u"c.three"_s}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM newsgroups;"_s), 3);
    // The old id has to survive, since articles refer to their group by it. Replacing the row
    // would cut them off from the group.
    EXPECT_EQ(Store->FindNewsgroup(host, u"b.two"_s), first.at(1));
}

TEST_F(NewsStoreTest, AGroupThatCannotBeStoredKeepsTheOldListDate) {
    const QString host = u"news.example.org"_s;
    AddGroups({u"a.one"_s}, host);
    TDateTime before = 0;
    ASSERT_TRUE(Store->GetServerDate(host, before));
    // The trigger makes SQLite refuse one name only. The good group comes first in the list, so
    // finding neither at the end shows that an insert that had worked was undone.
    ASSERT_TRUE(
        Store->Exec(u"CREATE TRIGGER refuse_bad BEFORE INSERT ON newsgroups WHEN NEW.ng_name='bad' BEGIN "
                    "SELECT RAISE(ABORT,'refused'); END;"_s));
    // The list date has whole seconds, so a date moved by mistake could equal the one just stored.
    // Setting it years back makes such a move visible, and the date is read again to pass the
    // check for a stale one.
    ASSERT_TRUE(Store->Exec(u"UPDATE servers SET ser_date='2020-01-01 00:00:00';"_s));
    ASSERT_TRUE(Store->GetServerDate(host, before));
    std::vector<TNewsgroupInfo> groups(2);
    groups[0].FNewsgroup = u"good"_s;
    groups[1].FNewsgroup = u"bad"_s;
    EXPECT_FALSE(Store->UpdateServerDate(host, before, groups));
    // The next "since" request asks from the old date again, so the groups are offered once more.
    TDateTime after = 0;
    ASSERT_TRUE(Store->GetServerDate(host, after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM newsgroups WHERE ng_name IN ('good','bad');"_s), 0);
}

TEST_F(NewsStoreTest, ServersKeepTheirFirstLoginAndHideThePassword) {
    const int32_t id = Store->StoreServer(u"news.example.org"_s, 563, u"ann"_s, u"s3cret"_s);
    ASSERT_GT(id, 0);
    // A known host returns its existing id and the new port, user and password are ignored, as the
    // list below confirms with port 563 and the user ann.
    EXPECT_EQ(Store->StoreServer(u"news.example.org"_s, 119, u"bob"_s, u"other"_s), id);
    // The stored column must not contain the password as typed, while GetServers has to give it
    // back readable.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM servers WHERE ser_password LIKE '%s3cret%';"_s), 0);
    std::vector<TNNTPServerInfo> servers;
    ASSERT_TRUE(Store->GetServers(servers));
    EXPECT_EQ(servers,
              (std::vector<TNNTPServerInfo> {{id, u"news.example.org"_s, u"ann"_s, u"s3cret"_s, 563}}));
}

TEST_F(NewsStoreTest, HeaderBatchesStoreOnlyNewerUsedEntriesWithTheirLabels) {
    const int32_t group = AddGroups({u"a.one"_s}).front();
    TArticlesFlagsCfgArray rules;
    rules[0] = {3, 1, u"urgent"_s, u"Urgent"_s};
    // This rule would match the sender name Ann of every header. The check below looks for flags
    // of exactly 4096, the bit of rule 0, so a rule wrongly applied to the sender would make it
    // fail.
    rules[2] = {2, 1, u"ann"_s, u"never on news"_s};

    struct TCase {
        const char* Name;
        bool WithRules;
        int64_t MaxArt;
        int64_t Min;
        int64_t Max;
        QStringList Stored;
        int64_t Labelled;
    };
    // Min and Max are inclusive indexes into the batch, and MaxArt is the highest number already
    // stored. With 1 and 2 the entries 101 and 102 are taken; a Max of 9 goes past the five
    // entries and just means up to the end. The 104 is never stored because it is unused, and a
    // batch with nothing to store still succeeds.
    const TCase cases[] = {
        {"only numbers above the stored maximum", false, 101, 0, 9, {u"urgent 102"_s, u"plain 103"_s}, 0},
        {"every entry older", false, 200, 0, 9, {}, 0},
        {"within the index range", false, 0, 1, 2, {u"plain 101"_s, u"urgent 102"_s}, 0},
        {"rules label the subject", true, 101, 0, 9, {u"urgent 102"_s, u"plain 103"_s}, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Store->DeleteArticles(group));
        ASSERT_TRUE(Store->SetArtFlags(c.WithRules ? rules : TArticlesFlagsCfgArray {}));
        // SetArtFlags writes a row even for an empty rule, so the rows are deleted to test storing
        // with no rules in the table at all.
        if (!c.WithRules)
            ASSERT_TRUE(Store->Exec(u"DELETE FROM artflags;"_s));
        std::vector<TNNTPArticleHeader> batch = {Header(100, u"old 100"_s), Header(101, u"plain 101"_s),
                                                 Header(102, u"urgent 102"_s), Header(103, u"plain 103"_s),
                                                 Header(104, u"unused 104"_s)};
        batch[4].Used = false;
        EXPECT_TRUE(Store->StoreHeaders(group, batch, c.Min, c.Max, c.MaxArt));
        EXPECT_EQ(Store->Column(u"SELECT art_subject FROM articles ORDER BY art_number;"_s), c.Stored);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM articles WHERE art_flags=4096;"_s), c.Labelled);
        // Headers arrive without their bodies, so the body column stays NULL until StoreArticle
        // fills it.
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM articles WHERE art_datastream IS NOT NULL;"_s), 0);
    }
    // The last case left 102 and 103. The unused 104 does not raise the maximum, so it would still
    // be accepted in a later batch.
    EXPECT_EQ(Store->MaxArticleNumber(group), 103);

    // A row that cannot be stored fails the whole batch.
    ASSERT_TRUE(Store->DeleteArticles(group));
    ASSERT_TRUE(
        Store->Exec(u"CREATE TRIGGER refuse_bad BEFORE INSERT ON articles WHEN NEW.art_number=3 BEGIN "
                    "SELECT RAISE(ABORT,'refused'); END;"_s));
    std::vector<TNNTPArticleHeader> batch = {Header(1, u"a"_s), Header(2, u"b"_s), Header(3, u"c"_s)};
    // The refused row is the last of three, so the two before it have been accepted by then and
    // must be rolled back.
    EXPECT_FALSE(Store->StoreHeaders(group, batch, 0, 2, 0));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM articles;"_s), 0);
}

// Subjects and senders sort as a reader expects, capitals among the small letters.
TEST_F(NewsStoreTest, HeadersSortWhateverTheLetterCase) {
    const int32_t group = AddGroups({u"a.case"_s}).front();
    // The fourth header lies outside the index range 0 to 2 passed below, so delta is not stored
    // and is missing from the expected lists.
    std::vector<TNNTPArticleHeader> batch = {Header(1, u"Beta"_s), Header(2, u"alpha"_s),
                                             Header(3, u"Charlie"_s), Header(4, u"delta"_s)};
    ASSERT_TRUE(Store->StoreHeaders(group, batch, 0, 2, 0));
    // A plain byte comparison would put the capitals first and give Beta Charlie alpha.
    for (const auto& [order, expected] :
         {std::pair {0x10, u"alpha Beta Charlie"_s}, std::pair {0x20, u"Charlie Beta alpha"_s}}) {
        std::vector<TNNTPArticleHeader> headers;
        ASSERT_TRUE(Store->GetHeaders(group, headers, order));
        QStringList subjects;
        for (const TNNTPArticleHeader& h : headers)
            subjects.append(h.Subject);
        EXPECT_EQ(subjects.join(u' '), expected) << order;
    }
}

TEST_F(NewsStoreTest, HeadersListInTheChosenOrderAndArticlesJoinTheirHeaders) {
    const int32_t group = AddGroups({u"a.one"_s}).front();
    std::vector<TNNTPArticleHeader> batch = {Header(1, u"b"_s, u"2024-01-03 00:00:00"_s),
                                             Header(2, u"a"_s, u"2024-01-01 00:00:00"_s),
                                             Header(3, u"c"_s, u"2024-01-02 00:00:00"_s)};
    ASSERT_TRUE(Store->StoreHeaders(group, batch, 0, 2, 0));
    struct TCase {
        int32_t Order;
        QString Subjects;
    };
    // The high digit orders by subject and the low one by date, with 1 for ascending and 2 for
    // descending. In 0x12 both are set and the subject decides: abc, where the date alone would
    // give bca. With 0x01 the dates of 1, 2 and 3 January give a, c, b.
    for (const TCase& c :
         {TCase {0x12, u"abc"_s}, TCase {0x20, u"cba"_s}, TCase {0x01, u"acb"_s}, TCase {0x02, u"bca"_s}}) {
        std::vector<TNNTPArticleHeader> headers;
        ASSERT_TRUE(Store->GetHeaders(group, headers, c.Order));
        QString subjects;
        for (const TNNTPArticleHeader& h : headers)
            subjects += h.Subject;
        EXPECT_EQ(subjects, c.Subjects) << c.Order;
    }

    TArticle article;
    ASSERT_TRUE(article.LoadFromBytes(
        "From: Ann <ann@example.org>\r\nSubject: b\r\nMessage-ID: <1@example.org>\r\n\r\nbody\r\n"));
    // A body is attached to a header that is already stored. For an unknown message id there is no
    // row to fill, and none is created.
    EXPECT_FALSE(Store->StoreArticle(group, u"<9@example.org>"_s, article, 0xA0));
    ASSERT_TRUE(Store->Exec(u"UPDATE articles SET art_flags=4096 WHERE art_number=1;"_s));
    ASSERT_TRUE(Store->StoreArticle(group, u"<1@example.org>"_s, article, 0xA0));
    // The new flags are added to those the row has: 0x1000, set just before, and 0xA0 make 0x10A0.
    // A label given to the header thus survives the arrival of the body.
    EXPECT_EQ(Count(u"SELECT art_flags FROM articles WHERE art_number=1;"_s), 0x10A0);
    TArticle read;
    EXPECT_TRUE(Store->GetArticle(group, u"<1@example.org>"_s, read));
    EXPECT_EQ(read.Subject(), u"b"_s);
    // The header of this article is stored but its body is not, which counts as a failure to read
    // it.
    EXPECT_FALSE(Store->GetArticle(group, u"<2@example.org>"_s, read));
    ASSERT_TRUE(Store->SetArticleRead(group, u"<1@example.org>"_s, false));
    // Marking as unread clears only the bit 0x20, so 0x10A0 becomes 0x1080 and the label stays.
    EXPECT_EQ(Count(u"SELECT art_flags FROM articles WHERE art_number=1;"_s), 0x1080);
    TNNTPArticleHeader one;
    ASSERT_TRUE(Store->GetHeader(group, u"<1@example.org>"_s, one));
    EXPECT_EQ(one.Flags, 0x1080);
}

TEST_F(NewsStoreTest, ArticlesGoByNumberByDateAndWithTheirSubscription) {
    const std::vector<int32_t> groups = AddGroups({u"a.one"_s, u"b.two"_s});
    // Gives both groups two fresh articles, number 1 from 2023 and number 2 from 2024. It runs
    // before each case, so no case depends on what an earlier one deleted.
    const auto fill = [&] {
        ASSERT_TRUE(Store->Exec(u"DELETE FROM articles;"_s));
        for (const int32_t group : groups) {
            std::vector<TNNTPArticleHeader> batch = {Header(1, u"x"_s, u"2023-06-01 00:00:00"_s),
                                                     Header(2, u"y"_s, u"2024-06-01 00:00:00"_s)};
            ASSERT_TRUE(Store->StoreHeaders(group, batch, 0, 1, 0));
        }
    };
    ASSERT_TRUE(Store->SetNewsgroupSubscribed(groups[0], true, true));
    struct TCase {
        const char* Name;
        std::function<bool()> Delete;
        bool Result;
        int64_t LeftInFirst;
        int64_t LeftInSecond;
    };
    // The number bound is exclusive, so below 2 removes only article 1. A date of 0 is refused and
    // deletes nothing, rather than counting as a bound. The last argument of
    // SetNewsgroupSubscribed tells whether the articles of the group go too.
    const TCase cases[] = {
        {"below number 2", [&] { return Store->DeleteArticles(groups[0], 2); }, true, 1, 2},
        {"all of a group", [&] { return Store->DeleteArticles(groups[0]); }, true, 0, 2},
        {"older than 2024", [&] { return Store->DeleteArticlesByDate(groups[1], At(2024, 1, 1, 0, 0, 0)); },
         true, 2, 1},
        {"a date of 0", [&] { return Store->DeleteArticlesByDate(groups[1], 0); }, false, 2, 2},
        {"of groups not subscribed", [&] { return Store->DeleteUnsubsArticles(); }, true, 2, 0},
        {"unsubscribed keeping articles",
         [&] { return Store->SetNewsgroupSubscribed(groups[0], false, false); }, true, 2, 2},
        {"unsubscribed with articles", [&] { return Store->SetNewsgroupSubscribed(groups[1], false, true); },
         true, 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fill();
        // One case unsubscribes this group and filling does not restore that, so the subscription
        // is renewed each time. The second group is never subscribed, which makes it the one
        // DeleteUnsubsArticles empties.
        ASSERT_TRUE(Store->SetNewsgroupSubscribed(groups[0], true, false));
        EXPECT_EQ(c.Delete(), c.Result);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM articles WHERE art_newsgroupid=%1;"_s.arg(groups[0])),
                  c.LeftInFirst);
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM articles WHERE art_newsgroupid=%1;"_s.arg(groups[1])),
                  c.LeftInSecond);
    }

    // The request answers its window.
    TReplyWindow window;
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), NNTPDB_DELETE_UNSUBSCRIBED, window.Handle(), 0));
    EXPECT_EQ(window.Take(NNTPDB_UNSUBSCRIBED_DELETED, 0), std::optional<plat::WPARAM>(1));
}

TEST_F(NewsStoreTest, SettingsWordPacksColourMinutesAndType) {
    struct TCase {
        TNNTPDBThread::TGroupSettings Settings;
        uint32_t Word;
        TNNTPDBThread::TGroupSettings Back;
    };
    // The colour takes the low 24 bits, the minutes the next 6 and the type the top 2. For 15
    // minutes and type 1 the top byte is 15 + 1 * 64 = 0x4F. Values too large lose their high
    // bits: 64 minutes and type 4 both become 0, so 63 and 3 are the highest that survive.
    const TCase cases[] = {
        {{0x123456, 15, 1}, 0x4F123456, {0x123456, 15, 1}},
        {{0xFFFFFF, 63, 3}, 0xFFFFFFFF, {0xFFFFFF, 63, 3}},
        {{0x1FFFFFFF, 64, 4}, 0x00FFFFFF, {0xFFFFFF, 0, 0}},
        {{0, 0, 0}, 0, {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TNNTPDBThread::PackSettings(c.Settings), c.Word) << std::hex << c.Word;
        EXPECT_EQ(TNNTPDBThread::UnpackSettings(c.Word), c.Back) << std::hex << c.Word;
    }

    const std::vector<int32_t> groups = AddGroups({u"a.one"_s, u"b.two"_s});
    TJobsSeen jobs;
    Store->SetJobScheduler(&jobs);
    TReplyWindow window;
    // Replies go to this window when a request names none, as in the next three.
    Store->SetResultWindow(window.Handle());
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), NNTPDB_SET_GROUP_SETTINGS, 0x4F123456, groups[0]));
    EXPECT_EQ(window.Take(NNTPDB_GROUP_SETTINGS_SET, 0), std::optional<plat::WPARAM>(1));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), NNTPDB_GET_GROUP_SETTINGS, 0, groups[0]));
    EXPECT_EQ(window.Take(NNTPDB_GROUP_SETTINGS, 1), std::optional<plat::WPARAM>(0x4F123456));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), NNTPDB_GET_GROUP_SETTINGS, 0, 9999));
    // A group without settings also packs to the word 0, so the word alone cannot tell that the
    // group is unknown. The second argument does: 1 came with the group that exists, 0 comes here.
    EXPECT_EQ(window.Take(NNTPDB_GROUP_SETTINGS, 0), std::optional<plat::WPARAM>(0));
    // The interval is in milliseconds: 15 minutes * 60 * 1000 = 900000. Storing the settings
    // schedules the check at once, and reading them adds no job.
    EXPECT_EQ(jobs.Jobs(),
              (std::vector<TJobsSeen::TJob> {{groups[0], 900000, TStoreJobScheduler::NewsCheck}}));

    // Only subscribed groups with minutes are checked periodically.
    ASSERT_TRUE(Store->SetNewsgroupSubscribed(groups[0], true, false));
    ASSERT_TRUE(Store->SetNewsgroupSubscribed(groups[1], true, false));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), DBM_SCHEDULE_UPDATE_JOBS, 0, 0));
    // The schedule request has no reply of its own. Messages are handled in the order they are
    // posted, so the answer to this check shows that the scheduling is finished and the jobs can
    // be read.
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), DBM_QUICK_CHECK, window.Handle(), 0));
    ASSERT_TRUE(window.Take(DBM_CHECK_DONE, 0).has_value());
    // One job came from storing the settings and one from this request. The second group is
    // subscribed too but still has 0 minutes, so it adds none.
    EXPECT_EQ(jobs.Jobs().size(), 2u);
    EXPECT_EQ(jobs.Jobs().back(), (TJobsSeen::TJob {groups[0], 900000, TStoreJobScheduler::NewsCheck}));

    // A request that names its window (the subscription editor's) is answered there, not to the
    // result window.
    TReplyWindow editor;
    // Here the first parameter is taken by the settings word, so the window travels in the second
    // one together with the group id. The get request has its first parameter free and names the
    // window there.
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), NNTPDB_SET_GROUP_SETTINGS, 0x4F123456,
                                        SettingsTarget(groups[0], editor.Handle())));
    EXPECT_EQ(editor.Take(NNTPDB_GROUP_SETTINGS_SET, 0), std::optional<plat::WPARAM>(1));
    ASSERT_TRUE(
        plat::PostThreadMessage(Store->ThreadID(), NNTPDB_GET_GROUP_SETTINGS, editor.Handle(), groups[0]));
    EXPECT_EQ(editor.Take(NNTPDB_GROUP_SETTINGS, 1), std::optional<plat::WPARAM>(0x4F123456));
    ASSERT_TRUE(plat::PostThreadMessage(Store->ThreadID(), DBM_QUICK_CHECK, window.Handle(), 0));
    ASSERT_TRUE(window.Take(DBM_CHECK_DONE, 0).has_value());
    // The check is answered after the requests before it.
    EXPECT_TRUE(std::none_of(window.Replies.begin(), window.Replies.end(),
                             [](const TReplyWindow::TReply& aReply) {
                                 return aReply.Msg == NNTPDB_GROUP_SETTINGS ||
                                        aReply.Msg == NNTPDB_GROUP_SETTINGS_SET;
                             }))
        << "the result window was answered too";

    // A damaged store takes no settings.
    Store->SetStatus(TDatabaseThread::DBSTATUS_FAILED);
    EXPECT_FALSE(Store->SetGroupSettings(groups[1], {0, 5, 0}));
    // The call must not only report failure but also leave the row alone, here the minutes at
    // their initial 0.
    EXPECT_EQ(Count(u"SELECT ng_update FROM newsgroups WHERE id=%1;"_s.arg(groups[1])), 0);
    // The store belongs to the fixture and outlives the locals of this test. Its thread is stopped
    // while the job recorder and the windows it was given still exist.
    Store->Stop();
}

TEST_F(NewsStoreTest, LocalFolderTreesTrashAndAncestry) {
    const int32_t trash = Store->GetFolderID(TNNTPDBThread::FolderTrash);
    const int32_t templates = Store->GetFolderID(TNNTPDBThread::FolderTemplate);
    ASSERT_TRUE(Store->AddLocalFolder(0, u"top"_s));
    // Looks a folder up by name, since AddLocalFolder does not return the id. The names used in
    // this test are unique; a missing one gives -1.
    const auto idOf = [&](const QString& aName) {
        return static_cast<int32_t>(Count(u"SELECT id FROM folders WHERE fld_name='%1';"_s.arg(aName)));
    };
    const int32_t top = idOf(u"top"_s);
    ASSERT_TRUE(Store->AddLocalFolder(top, u"mid"_s));
    const int32_t mid = idOf(u"mid"_s);
    ASSERT_TRUE(Store->AddLocalFolder(mid, u"low"_s));
    const int32_t low = idOf(u"low"_s);
    // A parent that does not exist is refused, otherwise the folder would hang outside the tree.
    EXPECT_FALSE(Store->AddLocalFolder(9999, u"orphan"_s));

    // Below itself a folder would form a cycle.
    EXPECT_FALSE(Store->MoveFolder(top, low));
    EXPECT_FALSE(Store->MoveFolder(top, top));
    EXPECT_FALSE(Store->TrashLocalFolder(trash));

    TArticle article;
    ASSERT_TRUE(
        article.LoadFromBytes("From: a@example.org\r\nSubject: s\r\nMessage-ID: <l@x>\r\n\r\nbody\r\n"));
    int32_t inLow = 0;
    int32_t inTemplate = 0;
    int32_t inTrash = 0;
    // One article goes into the deepest folder, one into the templates and one straight into the
    // trash, so emptying the trash has something to remove at both depths and something to keep.
    ASSERT_TRUE(Store->InsertLocalArticle(article, low, 0, 0xA0, u"nntp://h/g"_s, &inLow));
    ASSERT_TRUE(Store->InsertLocalArticle(article, templates, 3, 0x80, u"nntp://h/g"_s, &inTemplate));
    ASSERT_TRUE(Store->InsertLocalArticle(article, trash, 0, 0x80, u"nntp://h/g"_s, &inTrash));
    // A message counts the folder it lies in as a parent. A folder does not count itself, which is
    // why the trash is expected not to be below the trash further down.
    EXPECT_TRUE(Store->MessageHasFlagParent(inTemplate, TNNTPDBThread::FolderTemplate));
    EXPECT_FALSE(Store->MessageHasFlagParent(inLow, TNNTPDBThread::FolderTrash));

    // Only the top folder is named, yet the low one two levels down must be found below the trash
    // too, because ancestry is followed up through all parents.
    ASSERT_TRUE(Store->TrashLocalFolder(top));
    struct TBelow {
        int32_t Folder;
        bool Below;
    };
    for (const TBelow& c :
         {TBelow {low, true}, TBelow {top, true}, TBelow {trash, false}, TBelow {templates, false}})
        EXPECT_EQ(Store->FolderHasFlagParent(c.Folder, TNNTPDBThread::FolderTrash), c.Below) << c.Folder;
    EXPECT_TRUE(Store->MessageHasFlagParent(inLow, TNNTPDBThread::FolderTrash));

    ASSERT_TRUE(Store->EmptyTrash());
    // The three folders made here are gone with their articles, and the four special ones remain.
    // The trash loses its contents but keeps its row and id.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM folders;"_s), 4);
    EXPECT_EQ(Store->Column(u"SELECT id FROM localarticles;"_s), QStringList {QString::number(inTemplate)});
    EXPECT_EQ(Store->GetFolderID(TNNTPDBThread::FolderTrash), trash);

    int32_t signature = 0;
    int32_t flags = 0;
    QString uri;
    TArticle read;
    ASSERT_TRUE(Store->GetLocalArticle(inTemplate, read, signature, flags, uri));
    EXPECT_EQ(signature, 3);
    EXPECT_EQ(uri, u"nntp://h/g"_s);
    std::vector<TNNTPArticleHeader> headers;
    ASSERT_TRUE(Store->GetLocalArtHeaders(templates, 0, headers));
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_TRUE(headers[0].Used);
    // The article was stored with a Message-ID, but the header list of a local folder does not
    // fill it in. Local articles are addressed by their row id instead.
    EXPECT_TRUE(headers[0].MessageID.isEmpty());
}

TEST_F(NewsStoreTest, LabelRulesAndFlagTogglesChangeWholeOrNotAtAll) {
    TArticlesFlagsCfgArray rules;
    ASSERT_TRUE(Store->GetArtFlags(rules));
    // Without stored rules each entry must be overwritten with the default, index -1 and no texts.
    for (const TArticlesFlagsCfg& rule : rules)
        EXPECT_EQ(rule, (TArticlesFlagsCfg {0, -1, {}, {}}));
    rules[3] = {3, 7, u"news"_s, u"News"_s};
    ASSERT_TRUE(Store->SetArtFlags(rules));
    // The whole array is written, unset rules included: 16 rows with the indexes 0 to 15 under
    // account 0.
    EXPECT_EQ(
        Store->Column(
            u"SELECT COUNT(*)||','||MIN(aflg_index)||','||MAX(aflg_index)||','||MAX(aflg_accountid) FROM artflags;"_s),
        QStringList {u"16,0,15,0"_s});
    // Index 16 lies just past the array of 16 rules. Reading has to skip such a row, not write
    // behind the end.
    ASSERT_TRUE(
        Store->Exec(u"INSERT INTO artflags (aflg_accountid,aflg_index,aflg_field) VALUES (0,16,3);"_s));
    TArticlesFlagsCfgArray back;
    ASSERT_TRUE(Store->GetArtFlags(back));
    EXPECT_EQ(back, rules);
    // A rule set that cannot be written whole leaves the stored one.
    ASSERT_TRUE(
        Store->Exec(u"CREATE TRIGGER refuse_rule BEFORE INSERT ON artflags WHEN NEW.aflg_index=9 BEGIN "
                    "SELECT RAISE(ABORT,'refused'); END;"_s));
    // The refused index 9 lies in the middle of the set. If the rows around it were kept, or the
    // old ones stayed deleted, the comparison with the earlier rules would fail.
    TArticlesFlagsCfgArray other;
    other[0] = {1, 2, u"x"_s, u"X"_s};
    EXPECT_FALSE(Store->SetArtFlags(other));
    ASSERT_TRUE(Store->GetArtFlags(back));
    EXPECT_EQ(back, rules);

    const int32_t group = AddGroups({u"a.one"_s}).front();
    std::vector<TNNTPArticleHeader> batch = {Header(1, u"a"_s), Header(2, u"b"_s)};
    batch[0].Flags = 0x4000;
    // With no rules left, the headers get no label bits and the flags checked below come from the
    // batch alone.
    ASSERT_TRUE(Store->Exec(u"DELETE FROM artflags;"_s));
    ASSERT_TRUE(Store->StoreHeaders(group, batch, 0, 1, 0));
    const QStringList ids = Store->Column(u"SELECT id FROM articles ORDER BY art_number;"_s);
    const std::vector<int32_t> selection = {ids[0].toInt(), ids[1].toInt()};
    // Each message is flipped by itself, not set to a common state: the first had 0x4000 and loses
    // it, the second had none and gains it, 16384 in decimal.
    ASSERT_TRUE(Store->ToggleMessageFlags(0x4000, selection, false));
    EXPECT_EQ(Store->Column(u"SELECT art_flags FROM articles ORDER BY art_number;"_s),
              (QStringList {u"0"_s, u"16384"_s}));
    // The second write fails: the first is undone with it.
    ASSERT_TRUE(Store->Exec(
        u"CREATE TRIGGER refuse_flag BEFORE UPDATE OF art_flags ON articles WHEN NEW.art_number=2 "
        "BEGIN SELECT RAISE(ABORT,'refused'); END;"_s));
    // Had the first write been kept, its row would now show 32 instead of 0.
    EXPECT_FALSE(Store->ToggleMessageFlags(0x20, selection, false));
    EXPECT_EQ(Store->Column(u"SELECT art_flags FROM articles ORDER BY art_number;"_s),
              (QStringList {u"0"_s, u"16384"_s}));
}

// Runs without the fixture, whose store would already have created a current file. The old layout
// is written with SQLite directly, and the store then finds it on opening.
TEST(NewsStoreUpgrade, OldServersGainTheLoginColumnsAndTheStandardPort) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(TNNTPDBThread::FileName());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(
                      db,
                      "CREATE TABLE servers (id INTEGER PRIMARY KEY,ser_name TEXT UNIQUE,ser_date TEXT);"
                      "INSERT INTO servers (ser_name) VALUES ('old.example.org');"
                      "CREATE TABLE articles (id INTEGER PRIMARY KEY,art_newsgroupid INTEGER,art_messageid "
                      "TEXT,art_subject TEXT,art_from_name TEXT,art_from_address TEXT,art_date TEXT,"
                      "art_flags INTEGER,art_number INTEGER,art_datastream BLOB);"
                      "CREATE TABLE folders (id INTEGER PRIMARY KEY,fld_parentid INTEGER,fld_flag INTEGER,"
                      "fld_name TEXT);",
                      nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The connection is closed before the store opens the same file, so no lock or open handle
        // stands in the way of the upgrade.
        sqlite3_close(db);
    }
    TFakeDownloadManager hub;
    TStoredPasswordKeys keys;
    keys.Mode = TInstallationMode::Installed;
    keys.ProtectionKeyFile = dir.filePath(u"key.bin"_s);
    TStore store(&hub, file, keys);
    store.Start();
    const auto report = hub.WaitForStatus();
    ASSERT_TRUE(report.has_value() && report->OK);
    EXPECT_EQ(store.Column(u"SELECT name FROM pragma_table_info('servers');"_s),
              (QStringList {u"id"_s, u"ser_name"_s, u"ser_date"_s, u"ser_port"_s, u"ser_username"_s,
                            u"ser_password"_s}));
    // The row existed before the column did, so the upgrade has to supply a value: 119, the
    // standard NNTP port.
    EXPECT_EQ(store.Column(u"SELECT ser_port FROM servers;"_s), QStringList {u"119"_s});
    const std::vector<uint32_t> sent = hub.Messages();
    // The hub is told once about the upgrade, although several columns are added.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), DMM_UPGRADING_DATABASE), 1);
    // An existing articles table gets its index; an existing folders table gets no seeds.
    EXPECT_EQ(store.Column(u"SELECT name FROM sqlite_master WHERE name='articles_idx';"_s),
              QStringList {u"articles_idx"_s});
    EXPECT_EQ(store.Column(u"SELECT COUNT(*) FROM folders;"_s), QStringList {u"0"_s});
}

TEST_F(NewsStoreTest, SubscriptionsListByHostThenGroupWithTheirLogins) {
    // The vector starts with one element to show that, with no subscription to list, the call
    // fails and leaves the caller's data untouched.
    std::vector<TNNTPSubscriptionInfo> none {{}};
    EXPECT_FALSE(Store->GetNewsgroupSubscription(none));
    EXPECT_EQ(none.size(), 1u);
    // Hosts and groups are stored in the reverse of the expected order, so a list in insertion
    // order would not pass.
    const std::vector<int32_t> b = AddGroups({u"z.last"_s, u"a.first"_s}, u"b.example.org"_s);
    const std::vector<int32_t> a = AddGroups({u"m.middle"_s}, u"a.example.org"_s);
    for (const int32_t id : {b[0], b[1], a[0]})
        ASSERT_TRUE(Store->SetNewsgroupSubscribed(id, true, false));
    std::vector<TNNTPSubscriptionInfo> list;
    ASSERT_TRUE(Store->GetNewsgroupSubscription(list));
    QStringList order;
    for (const TNNTPSubscriptionInfo& s : list) {
        order.append(s.host + u'/' + s.newsgroup);
        // The password is stored in protected form, so the list has to decode it for each entry
        // before it is of use for a login.
        EXPECT_EQ(s.password, u"pw"_s);
    }
    EXPECT_EQ(order, (QStringList {u"a.example.org/m.middle"_s, u"b.example.org/a.first"_s,
                                   u"b.example.org/z.last"_s}));
    std::vector<TNewsgroupInfo> subscribed;
    ASSERT_TRUE(Store->GetSubscriptionList(subscribed));
    EXPECT_EQ(subscribed.size(), 3u);
}
