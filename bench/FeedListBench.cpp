/*
 * Measures listing each feed's items and flipping their read marks, once through the feeds store
 * and once through SQL statements on the same database file. A shared fixture creates the database
 * in a temporary folder and fills it on first use; its ready flag tells the benchmarks whether
 * that worked. Each iteration walks the feeds in order, collects the ids from the listing and then
 * marks those ids. Both sides are repeated, and main prints the ratio of their medians.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "StoreBenchHub.h"
#include "core/MailValueHelpers.h"
#include "core/text/DateUtils.h"
#include "platform/base/Messages.h"
#include "storage/messages/FeedsDBThread.h"

// The feeds tab's two everyday store calls over 10,000 items of 100 feeds: each feed's items
// listed, then all of a feed's items marked read, against plain SQL over the same rows.

namespace {

constexpr int FeedCount = 100;
constexpr int ItemsPerFeed = 100;
constexpr int Repeats = 5;
// Newest first, as the tab lists them.
constexpr int32_t DateDescending = 2;

using TStore = TBenchStore<TFeedsDBThread>;

// The store holds a pointer to Hub and keeps its file in Dir. Being declared after both, it is
// destroyed first, and the folder is removed last.
struct TFixture {
    QTemporaryDir Dir;
    TBenchHub Hub;
    std::unique_ptr<TStore> Store;
    std::vector<int32_t> Feeds;
    bool Ready = false;

    // Any failed step returns early and leaves Ready false, so a partly filled store is never
    // measured.
    TFixture() {
        Store =
            std::make_unique<TStore>(&Hub, Dir.filePath(TFeedsDBThread::FileName()), QStringLiteral("Root"));
        Store->Start();
        TFeedFolder root;
        // The store is asked for its folders only after the hub reports it ready; the root
        // folder's id is needed for every subscription below.
        if (!Hub.WaitReady() || !Store->GetAllFolders(root, false))
            return;
        const TDateTime now = UTCNow();
        for (int f = 0; f < FeedCount; ++f) {
            TFeedSubscription subscription;
            subscription.FolderID = root.FID;
            subscription.name = QStringLiteral("Feed %1").arg(f);
            subscription.Link = QStringLiteral("http://feeds.example/%1.xml").arg(f);
            if (!Store->InsertSubsciption(subscription))
                return;
            // The id is read only after the insert, which has to fill it in, because the items and
            // the benchmarks refer to the feed by it.
            Feeds.push_back(subscription.id);
            std::vector<TStoredFeedItem> items;
            for (int i = 0; i < ItemsPerFeed; ++i) {
                TStoredFeedItem item;
                item.SubscriptionID = subscription.id;
                item.Title = QStringLiteral("Item %1 of feed %2").arg(i).arg(f);
                item.Description = QStringLiteral("What item %1 says, in a sentence or two of text.").arg(i);
                item.HTML = QStringLiteral("<p>%1</p>").arg(item.Description);
                // Dividing by 24.0 rather than 24 keeps the fraction, so each item in a feed has
                // its own date and the newest-first order has no ties. Item 0 is the newest and
                // item 99 lies 4.125 earlier.
                item.Date = now - i / 24.0;
                item.Flags = 0x80;
                // Numbers the items from 1 to 10,000 with no repeats across feeds: item 5 of feed
                // 2 gets 206.
                item.Hash = static_cast<uint64_t>(f) * ItemsPerFeed + static_cast<uint64_t>(i) + 1;
                items.push_back(std::move(item));
            }
            int32_t added = 0;
            // A smaller count would make the listing check in the store benchmark fail later, so
            // it is treated as a failed setup here.
            if (!Store->InsertFeedItemList(items, added, 0) || added != ItemsPerFeed)
                return;
        }
        Ready = true;
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_FeedStoreListAndMarkRead(benchmark::State& aState) {
    TFixture& f = Fixture();
    // No return is needed here: after SkipWithError the benchmark loop does not run its body.
    // Inside the loop the error must be followed by a return.
    if (!f.Ready)
        aState.SkipWithError("no store");
    const int32_t readMask = FlagIndexToMask(ReadMarkFlagIndex);
    for (auto _ : aState) {
        for (int32_t feed : f.Feeds) {
            std::vector<TStoredFeedItem> items;
            if (!f.Store->GetFeedItems(items, feed, DateDescending) || items.size() != ItemsPerFeed) {
                aState.SkipWithError("listing failed");
                return;
            }
            // Marking uses the ids the listing just returned, so the second call depends on the
            // first, as on the SQL side.
            std::vector<int32_t> ids;
            for (const TStoredFeedItem& item : items)
                ids.push_back(item.id);
            // Toggled twice over the repetitions, so every round starts from the same rows.
            if (!f.Store->ToggleMessageFlags(readMask, ids)) {
                aState.SkipWithError("marking failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_FeedStoreListAndMarkRead)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// The same rows read and flipped through plain prepared statements on a connection of its own, one
// transaction per feed's marking as the store's toggle does.
void BM_SQLiteListAndMarkRead(benchmark::State& aState) {
    TFixture& f = Fixture();
    if (!f.Ready)
        aState.SkipWithError("no store");
    sqlite3* db = nullptr;
    sqlite3_open(f.Dir.filePath(TFeedsDBThread::FileName()).toUtf8().constData(), &db);
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id,fitm_title,fitm_description,fitm_date,fitm_flags,fitm_read FROM items "
                       "WHERE (fitm_subscriptionid=?) ORDER BY fitm_date DESC;",
                       -1, &list, nullptr);
    sqlite3_stmt* flip = nullptr;
    // Subtracting from 1 turns 0 into 1 and 1 into 0, so the same statement marks and unmarks.
    sqlite3_prepare_v2(db, "UPDATE items SET fitm_read=1-fitm_read WHERE (id=?);", -1, &flip, nullptr);
    for (auto _ : aState) {
        for (int32_t feed : f.Feeds) {
            std::vector<int32_t> ids;
            std::vector<QString> texts;
            sqlite3_bind_int(list, 1, feed);
            while (sqlite3_step(list) == SQLITE_ROW) {
                ids.push_back(sqlite3_column_int(list, 0));
                // The text is copied at once because SQLite's pointer is valid only until the next
                // step or reset of the statement.
                texts.push_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1))));
                texts.push_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 2))));
                benchmark::DoNotOptimize(sqlite3_column_text(list, 3));
            }
            // The reset ends the read and lets the next feed's id be bound; SQLite refuses to bind
            // to a statement that has been stepped and not reset.
            sqlite3_reset(list);
            // Without the explicit transaction each update would commit by itself, 100 commits per
            // feed instead of one.
            sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
            for (int32_t id : ids) {
                sqlite3_bind_int(flip, 1, id);
                sqlite3_step(flip);
                sqlite3_reset(flip);
            }
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            benchmark::DoNotOptimize(texts.data());
        }
    }
    // The statements are finalized first, since sqlite3_close refuses to close a connection that
    // still has some open.
    sqlite3_finalize(list);
    sqlite3_finalize(flip);
    sqlite3_close(db);
}
BENCHMARK(BM_SQLiteListAndMarkRead)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    InterleaveRepetitions(argc, argv);
    QCoreApplication app(argc, argv);
    // Wall time also counts waits for the disk and for other threads, which CPU time would leave
    // out.
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_FeedStoreListAndMarkRead", "BM_SQLiteListAndMarkRead"))
            std::printf("feeds store, %d items of %d feeds listed and marked read: store %.2f ms, plain SQL "
                        "%.2f ms, time ratio %.2f (medians)\n",
                        FeedCount * ItemsPerFeed, FeedCount, times->first, times->second,
                        times->first / times->second);
    });
}
