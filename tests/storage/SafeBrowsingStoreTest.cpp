// The safe-browsing file: list updates checked against the server's checksum, look-ups by prefixes
// of every length, and cached verdicts.
#include "storage/SafeBrowsingStore.h"

#include <future>
#include <thread>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using TList = TSafeBrowsingStore::TList;
using TLookup = TSafeBrowsingStore::TLookup;
using TApplyResult = TSafeBrowsingStore::TApplyResult;

constexpr TDateTime Now = 46000.5;
constexpr TDateTime OneSecond = 1.0 / 86400.0;

QString ChecksumOf(QStringList aPrefixes) {
    aPrefixes.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& prefix : aPrefixes)
        hash.addData(QByteArray::fromHex(prefix.toLatin1()));
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

TSafeBrowsingListUpdate Update(const QString& aType, const QStringList& aAdditions,
                               const std::vector<int32_t>& aRemovals, const QStringList& aListAfter) {
    TSafeBrowsingListUpdate update;
    update.responseType = aType;
    update.newClientState = u"state"_s;
    for (const QString& prefix : aAdditions) {
        if (!update.additions.AddHexPrefix(prefix))
            ADD_FAILURE() << "not a prefix: " << prefix.toStdString();
    }
    update.removals.rawIndices = aRemovals;
    update.checksum = ChecksumOf(aListAfter);
    return update;
}

// The update with a byte more than its last prefix run splits into.
TSafeBrowsingListUpdate BrokenRun(TSafeBrowsingListUpdate aUpdate) {
    aUpdate.additions.rawHashes.back().Bytes += '\x01';
    return aUpdate;
}

QString Hash(QChar aDigit, const QString& aStart = {}) {
    return aStart + QString(64 - aStart.size(), aDigit);
}

class SafeBrowsingStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    [[nodiscard]] QString Path() const { return Folder.filePath(u"safebrowsing.db"_s); }

    QTemporaryDir Folder;
};

TEST_F(SafeBrowsingStore, UpdatesApplyRemovalIndicesToTheSortedList) {
    TSafeBrowsingStore store(Path());
    // Added out of order: the indices below refer to the sorted list.
    const QStringList first {u"CCCCCCCC"_s, u"AAAAAAAA"_s, u"DDDDDDDD"_s, u"BBBBBBBB"_s};
    ASSERT_EQ(store.Apply(TList::Malware, Update(u"FULL_UPDATE"_s, first, {}, first)), TApplyResult::Applied);
    EXPECT_EQ(store.Count(TList::Malware), 4);

    struct TStep {
        const char* Why;
        TSafeBrowsingListUpdate Update;
        TApplyResult Result;
        int64_t CountAfter;
    };
    const TStep steps[] = {
        {"indices 1 and 3 of A B C D remove B and D; E is added",
         Update(u"PARTIAL_UPDATE"_s, {u"EEEEEEEE"_s}, {3, 1}, {u"AAAAAAAA"_s, u"CCCCCCCC"_s, u"EEEEEEEE"_s}),
         TApplyResult::Applied, 3},
        {"an index outside the list is skipped, and the checksum still holds",
         Update(u"PARTIAL_UPDATE"_s, {}, {0, 99}, {u"CCCCCCCC"_s, u"EEEEEEEE"_s}), TApplyResult::Applied, 2},
        {"a list that comes out unlike the server's is not kept",
         Update(u"PARTIAL_UPDATE"_s, {u"FFFFFFFF"_s}, {}, {u"CCCCCCCC"_s}), TApplyResult::ChecksumMismatch,
         2},
        {"a missing response type changes nothing",
         Update(u""_s, {u"FFFFFFFF"_s}, {}, {u"CCCCCCCC"_s, u"EEEEEEEE"_s, u"FFFFFFFF"_s}),
         TApplyResult::Failed, 2},
        {"prefix bytes that do not split into whole prefixes change nothing",
         BrokenRun(Update(u"PARTIAL_UPDATE"_s, {u"FFFFFFFF"_s}, {}, {u"CCCCCCCC"_s, u"EEEEEEEE"_s})),
         TApplyResult::Failed, 2},
        {"a full update replaces whatever was there",
         Update(u"full_update"_s, {u"11111111"_s}, {}, {u"11111111"_s}), TApplyResult::Applied, 1},
    };
    for (const TStep& step : steps) {
        EXPECT_EQ(store.Apply(TList::Malware, step.Update), step.Result) << step.Why;
        EXPECT_EQ(store.Count(TList::Malware), step.CountAfter) << step.Why;
    }
    EXPECT_EQ(store.Count(TList::SocEng), 0) << "the other list is untouched";
    EXPECT_EQ(store.Checksum(TList::Malware), ChecksumOf({u"11111111"_s}));
}

TEST_F(SafeBrowsingStore, LookUpsMatchPrefixesOfEveryLengthTheListsHold) {
    TSafeBrowsingStore store(Path());
    const QStringList malware {u"AAAA0000"_s, u"BBBB0000BBBB"_s};
    const QStringList socEng {Hash(u'C', u"CCCC"_s)};
    ASSERT_EQ(store.Apply(TList::Malware, Update(u"FULL_UPDATE"_s, malware, {}, malware)),
              TApplyResult::Applied);
    ASSERT_EQ(store.Apply(TList::SocEng, Update(u"FULL_UPDATE"_s, socEng, {}, socEng)),
              TApplyResult::Applied);

    struct TCase {
        const char* Why;
        QStringList Hashes;
        TLookup Result;
        QStringList ToAsk;
    };
    const TCase cases[] = {
        {"a four-byte prefix",
         {Hash(u'1'), Hash(u'0', u"AAAA"_s)},
         TLookup::NeedsFullHash,
         {Hash(u'0', u"AAAA"_s)}},
        {"a six-byte prefix",
         {Hash(u'B', u"BBBB0000BBBB"_s)},
         TLookup::NeedsFullHash,
         {Hash(u'B', u"BBBB0000BBBB"_s)}},
        {"a six-byte prefix whose first four bytes alone are not listed",
         {Hash(u'0', u"BBBB0000"_s)},
         TLookup::NotListed,
         {}},
        {"a whole hash, in lower case", {Hash(u'c')}, TLookup::NeedsFullHash, {Hash(u'C')}},
        {"nothing listed", {Hash(u'E')}, TLookup::NotListed, {}},
    };
    for (const TCase& c : cases) {
        QStringList toAsk {u"left over"_s};
        EXPECT_EQ(store.Lookup(c.Hashes, Now, toAsk), c.Result) << c.Why;
        EXPECT_EQ(toAsk, c.ToAsk) << c.Why;
    }
}

TEST_F(SafeBrowsingStore, CachedVerdictsAnswerUntilTheyExpire) {
    TSafeBrowsingStore store(Path());
    const QStringList malware {u"AAAA0000"_s, u"BBBB0000"_s};
    ASSERT_EQ(store.Apply(TList::Malware, Update(u"FULL_UPDATE"_s, malware, {}, malware)),
              TApplyResult::Applied);
    const QString threat = Hash(u'0', u"AAAA"_s);
    const QString safe = Hash(u'0', u"BBBB"_s);
    TSafeBrowsingThreat match;
    match.threat_hash = threat;
    match.cacheDuration = 600000;
    // The answer names one of the two hashes asked; the other is safe for the negative duration.
    ASSERT_TRUE(store.StoreVerdicts({match}, {threat.toLower(), safe}, 300000, Now));

    struct TCase {
        const char* Why;
        QStringList Hashes;
        TDateTime At;
        TLookup Result;
    };
    const TCase cases[] = {
        {"a cached threat", {safe, threat}, Now + 10 * OneSecond, TLookup::CachedThreat},
        {"a cached safe verdict", {safe}, Now + 10 * OneSecond, TLookup::CachedSafe},
        {"the safe verdict has expired, the prefix is asked again",
         {safe},
         Now + 301 * OneSecond,
         TLookup::NeedsFullHash},
        {"the threat is still cached", {threat}, Now + 500 * OneSecond, TLookup::CachedThreat},
        {"a safe verdict of one expression does not clear another listed one",
         {safe, Hash(u'1', u"AAAA0000"_s)},
         Now + 10 * OneSecond,
         TLookup::NeedsFullHash},
        {"a safe verdict and nothing else listed",
         {safe, Hash(u'7')},
         Now + 10 * OneSecond,
         TLookup::CachedSafe},
    };
    for (const TCase& c : cases) {
        QStringList toAsk;
        EXPECT_EQ(store.Lookup(c.Hashes, c.At, toAsk), c.Result) << c.Why;
    }
    ASSERT_TRUE(store.DeleteExpired(Now + 400 * OneSecond));
    QStringList toAsk;
    EXPECT_EQ(store.Lookup({safe}, Now, toAsk), TLookup::NeedsFullHash) << "the expired row is gone";
    EXPECT_EQ(store.Lookup({threat}, Now, toAsk), TLookup::CachedThreat);
    EXPECT_FALSE(store.StoreVerdicts({}, {}, 300000, Now)) << "nothing asked, nothing stored";
}

TEST_F(SafeBrowsingStore, ALookUpDuringAnUpdateIsNeverNotListed) {
    // A look-up that cannot wait for the update answers "unknown" and names every hash; the prefix
    // asked is listed before and after the update, so "not listed" is never right.
    TSafeBrowsingStore store(Path(), std::chrono::milliseconds(0));
    const QStringList before {u"FFFFFFFF"_s};
    ASSERT_EQ(store.Apply(TList::Malware, Update(u"FULL_UPDATE"_s, before, {}, before)),
              TApplyResult::Applied);
    QStringList big;
    for (int i = 0; i < 20000; ++i)
        big.append(u"%1"_s.arg(i, 8, 16, QChar(u'0')).toUpper());
    big.append(u"FFFFFFFF"_s);
    auto update = std::async(std::launch::async, [&] {
        return store.Apply(TList::Malware, Update(u"FULL_UPDATE"_s, big, {}, big));
    });
    do {
        QStringList toAsk;
        const TLookup result = store.Lookup({Hash(u'F')}, Now, toAsk);
        EXPECT_TRUE(result == TLookup::Unknown || result == TLookup::NeedsFullHash);
        EXPECT_EQ(toAsk, QStringList {Hash(u'F')});
        std::this_thread::yield();
    } while (update.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    EXPECT_EQ(update.get(), TApplyResult::Applied);
}

// The store is made on the GUI thread while the program starts: its file is opened and written
// later, by Prepare on another thread or by the first call, and a look-up never finds the lists
// missing because it came first or while they were prepared.
TEST_F(SafeBrowsingStore, TheFileIsTouchedOnlyWhenPreparedOrFirstUsedAndALookUpWaitsForIt) {
    {
        TSafeBrowsingStore store(Path());
        EXPECT_FALSE(QFileInfo::exists(Path())) << "made before anything needed it";
        store.Prepare();
        EXPECT_TRUE(QFileInfo::exists(Path()));
        EXPECT_EQ(store.Count(TList::Malware), 0);
        const QStringList listed {u"ABCD0123"_s};
        ASSERT_EQ(store.Apply(TList::Malware, Update(u"FULL_UPDATE"_s, listed, {}, listed)),
                  TApplyResult::Applied);
    }
    struct TCase {
        const char* Name;
        bool PreparedElsewhere;
    };
    for (const TCase c : {TCase {.Name = "the look-up comes first", .PreparedElsewhere = false},
                          TCase {.Name = "another thread prepares meanwhile", .PreparedElsewhere = true}}) {
        SCOPED_TRACE(c.Name);
        TSafeBrowsingStore store(Path());
        std::future<void> preparing;
        if (c.PreparedElsewhere)
            preparing = std::async(std::launch::async, [&store] { store.Prepare(); });
        QStringList toAsk;
        EXPECT_EQ(store.Lookup({Hash(u'9', u"ABCD0123"_s)}, Now, toAsk), TLookup::NeedsFullHash);
        EXPECT_EQ(toAsk, QStringList {Hash(u'9', u"ABCD0123"_s)});
        if (preparing.valid())
            preparing.get();
    }
}

TEST_F(SafeBrowsingStore, TheListsOutliveTheStoreObject) {
    const QStringList prefixes {u"AAAA0000BB"_s};
    {
        TSafeBrowsingStore store(Path());
        ASSERT_EQ(store.Apply(TList::SocEng, Update(u"FULL_UPDATE"_s, prefixes, {}, prefixes)),
                  TApplyResult::Applied);
    }
    TSafeBrowsingStore reopened(Path());
    QStringList toAsk;
    EXPECT_EQ(reopened.Lookup({Hash(u'0', u"AAAA0000BB"_s)}, Now, toAsk), TLookup::NeedsFullHash)
        << "the prefix lengths are read from the file";
}

} // namespace

TEST(SafeBrowsingPrefixes, HexPrefixesAreKeptAsBytesInRunsOfOneLength) {
    TSafeBrowsingThreatEntrySet set;
    for (const QString& hex : {u"0a0B0c0D"_s, u"FFFFFFFF"_s, u"0102030405"_s, u"aabbccdd"_s})
        EXPECT_TRUE(set.AddHexPrefix(hex)) << hex.toStdString();
    for (const QString& refused : {u""_s, u"ABC"_s, u"X1"_s, u"12 4"_s, u"\u0661\u0662"_s})
        EXPECT_FALSE(set.AddHexPrefix(refused)) << refused.toStdString();
    EXPECT_EQ(set.HexPrefixes(),
              (QStringList {u"0A0B0C0D"_s, u"FFFFFFFF"_s, u"0102030405"_s, u"AABBCCDD"_s}));
    ASSERT_EQ(set.rawHashes.size(), 3U) << "a run per change of length";
    EXPECT_EQ(set.rawHashes[0].Bytes.size(), 8);
    EXPECT_TRUE(set.PrefixesWhole());
    set.rawHashes.push_back({0, QByteArray("x")});
    EXPECT_FALSE(set.PrefixesWhole()) << "a run of no length";
}
