/*
 * Times two bulk operations of the news store, storing 20,000 headers and listing a group of
 * 50,000, against plain SQLite statements on the same database file. One fixture, made on first
 * use, holds the store in a temporary folder with two groups: the first is emptied before each
 * storing run, the second is filled once and then read. main registers a pair of listing
 * benchmarks for each entry of ListCases, and PrintRatio goes through the same entries to find
 * their results.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <future>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "StoreBenchHub.h"
#include "MessageSamples.h"
#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "storage/messages/NNTPDBThread.h"

namespace {

constexpr int HeaderCount = 20000;
// The group that is read: a busy group's headers as a fetch stores them.
constexpr int ListedCount = 50000;
constexpr int Repeats = 7;

using TStore = TBenchStore<TNNTPDBThread>;

// One store file with a group and the batch of headers a fetch hands over, and a second group holding
// the headers that are listed; made once.
struct TFixture {
    // Members are destroyed in reverse order: the store goes before the hub it points to, and the
    // folder with the database file goes last. Moving Dir or Hub below Store would break that.
    QTemporaryDir Dir;
    TBenchHub Hub;
    std::unique_ptr<TStore> Store;
    int32_t Group = 0;
    int32_t Listed = 0;
    std::vector<TNNTPArticleHeader> Headers;

    // A step that fails returns early and leaves the rest unfilled, with no error raised here. The
    // listing benchmarks notice it by counting: fewer than 50,000 rows is reported as a failed
    // listing.
    TFixture() {
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        keys.ProtectionKeyFile = Dir.filePath(QStringLiteral("key.bin"));
        Store = std::make_unique<TStore>(&Hub, Dir.filePath(TNNTPDBThread::FileName()), keys);
        Store->Start();
        if (!Hub.WaitReady() || Store->StoreServer(QStringLiteral("news.example.org"), 119, {}, {}) <= 0)
            return;
        std::vector<TNewsgroupInfo> groups(2);
        // The two names are given in the order they sort in, "bench.group" before
        // "comp.lang.bench", so indexes 0 and 1 mean the same groups before and after
        // UpdateServerDate.
        groups[0].FNewsgroup = QStringLiteral("bench.group");
        groups[1].FNewsgroup = QStringLiteral("comp.lang.bench");
        if (!Store->UpdateServerDate(QStringLiteral("news.example.org"), 0, groups))
            return;
        // The list comes back sorted by name.
        Group = groups[0].FID;
        Listed = groups[1].FID;
        std::vector<TNNTPArticleHeader> listed;
        int64_t number = 0;
        for (const TSampleHeader& sample : SampleHeaders(ListedCount, 3)) {
            TNNTPArticleHeader h;
            h.Subject = sample.Subject;
            h.From_name = sample.FromName;
            h.From_address = sample.FromAddress;
            h.Date = sample.Date;
            h.Number = ++number;
            h.MessageID = QStringLiteral("<%1.bench@news.example.org>").arg(number);
            h.Flags = sample.Read ? TNNTPDBThread::FlagRead : 0;
            h.Used = true;
            listed.push_back(std::move(h));
        }
        // The range ends at ListedCount - 1 = 49999, the last index of the vector, whereas the
        // article numbers given above run from 1 to 50000.
        if (!Store->StoreHeaders(Listed, listed, 0, ListedCount - 1, 0))
            return;
        for (int i = 1; i <= HeaderCount; ++i) {
            TNNTPArticleHeader h;
            const QString n = QString::number(i);
            h.Subject = QStringLiteral("Subject ") + n;
            h.From_name = QStringLiteral("Sender ") + n;
            h.From_address = QStringLiteral("s") + n + QStringLiteral("@example.org");
            h.MessageID = QStringLiteral("<") + n + QStringLiteral("@example.org>");
            h.Date = 45000 + i / 1000.0;
            h.Number = i;
            h.Used = true;
            Headers.push_back(std::move(h));
        }
    }
};

// Built by whichever benchmark runs first, in the call before its timed loop, and shared by the
// later ones.
TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

// Empties the group off the clock, so that each storing run starts without the articles of the run
// before, for the store and the plain inserts alike.
void Clear(TFixture& aFixture, benchmark::State& aState) {
    aState.PauseTiming();
    if (!aFixture.Store->DeleteArticles(aFixture.Group))
        aState.SkipWithError("clearing failed");
    aState.ResumeTiming();
}

void BM_NewsStoreHeaders(benchmark::State& aState) {
    TFixture& f = Fixture();
    for (auto _ : aState) {
        Clear(f, aState);
        if (!f.Store->StoreHeaders(f.Group, f.Headers, 0, HeaderCount - 1, 0))
            aState.SkipWithError("storing failed");
    }
}
BENCHMARK(BM_NewsStoreHeaders)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// The same rows through one plain prepared INSERT in one transaction, on a connection of its own.
void BM_SQLiteInserts(benchmark::State& aState) {
    TFixture& f = Fixture();
    sqlite3* db = nullptr;
    sqlite3_open(f.Dir.filePath(TNNTPDBThread::FileName()).toUtf8().constData(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO articles (art_newsgroupid, art_messageid, art_subject, art_from_name, "
                       "art_from_address, art_date, art_flags, art_number) VALUES (?, ?, ?, ?, ?, ?, ?, ?);",
                       -1, &insert, nullptr);
    for (auto _ : aState) {
        Clear(f, aState);
        // One transaction for the whole batch; without it SQLite would commit after each row,
        // which costs far more than the insert. Clear has to come first: it deletes through the
        // store, and this lock keeps other connections from writing until COMMIT.
        sqlite3_exec(db, "BEGIN EXCLUSIVE TRANSACTION;", nullptr, nullptr, nullptr);
        for (const TNNTPArticleHeader& h : f.Headers) {
            sqlite3_bind_int(insert, 1, f.Group);
            sqlite3_bind_text16(insert, 2, h.MessageID.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 3, h.Subject.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 4, h.From_name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 5, h.From_address.utf16(), -1, SQLITE_TRANSIENT);
            // The same date for each row, so no date is turned into text here. SQLITE_STATIC
            // spares a copy, as a literal outlives the statement.
            sqlite3_bind_text(insert, 6, "2024-01-02 10:11:12", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 7, h.Flags);
            sqlite3_bind_int64(insert, 8, h.Number);
            if (sqlite3_step(insert) != SQLITE_DONE)
                aState.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses to close a connection that still has a prepared statement, so the
    // statement goes first.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_SQLiteInserts)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// One order the news tab lists the group in; the reference runs the statement the same rows and
// order come from.
struct TListCase {
    std::string Name;
    const char* Label;
    // Handed to the store's GetHeaders as it is: 0, 2, 1 << 2 = 4 and 1 << 4 = 16 in the cases
    // below. It must mean the same column and direction as OrderBy, or the two sides would time
    // different sorts.
    int32_t Order;
    const char* OrderBy;
};

const std::vector<TListCase>& ListCases() {
    static const std::vector<TListCase> cases = {
        {"list", "listing, stored order", 0, ""},
        {"by_date", "sorted by date", 2, "ORDER BY art_date DESC"},
        {"by_sender", "sorted by sender", 1 << 2, "ORDER BY art_from_name ASC"},
        {"by_subject", "sorted by subject", 1 << 4, "ORDER BY art_subject ASC"},
    };
    return cases;
}

void StoreList(benchmark::State& aState, const TListCase& aCase) {
    TFixture& f = Fixture();
    for (auto _ : aState) {
        std::vector<TNNTPArticleHeader> headers;
        if (!f.Store->GetHeaders(f.Listed, headers, aCase.Order) || headers.size() != ListedCount)
            aState.SkipWithError("header listing failed");
        benchmark::DoNotOptimize(headers.data());
    }
}

// Copies the column's text, as SQLite's pointer holds only until the next step or reset. A NULL
// column comes as a null pointer with length 0 and gives an empty string.
QString Text(sqlite3_stmt* aStatement, int aColumn) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(aStatement, aColumn)),
                             sqlite3_column_bytes(aStatement, aColumn));
}

// The same rows in the same order through one prepared statement on a connection of its own, each
// read into the same record with the same fields.
void SQLiteList(benchmark::State& aState, const TListCase& aCase) {
    TFixture& f = Fixture();
    sqlite3* db = nullptr;
    sqlite3_open(f.Dir.filePath(TNNTPDBThread::FileName()).toUtf8().constData(), &db);
    // The reads below go by position, so the columns here and the indexes 0 to 7 must change
    // together. An empty OrderBy leaves the order to SQLite.
    const QByteArray sql =
        QByteArrayLiteral("SELECT id,art_subject,art_from_name,art_from_address,art_date,art_messageid,"
                          "art_number,art_flags FROM articles WHERE (art_newsgroupid=?) ") +
        aCase.OrderBy + ';';
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr) != SQLITE_OK)
        aState.SkipWithError("prepare failed");
    for (auto _ : aState) {
        sqlite3_bind_int(select, 1, f.Listed);
        std::vector<TNNTPArticleHeader> headers;
        while (sqlite3_step(select) == SQLITE_ROW) {
            TNNTPArticleHeader h;
            h.ID = sqlite3_column_int(select, 0);
            h.Subject = Text(select, 1);
            h.From_name = Text(select, 2);
            h.From_address = Text(select, 3);
            h.Date = TNNTPDBThread::DBStrToDateTime(Text(select, 4));
            h.MessageID = Text(select, 5);
            h.Number = sqlite3_column_int64(select, 6);
            h.Flags = sqlite3_column_int(select, 7);
            h.Used = true;
            headers.push_back(std::move(h));
        }
        // Ends this read, so that the next iteration can bind again and start at the first row.
        sqlite3_reset(select);
        if (headers.size() != ListedCount)
            aState.SkipWithError("select failed");
        benchmark::DoNotOptimize(headers.data());
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_NewsStoreHeaders", "BM_SQLiteInserts");
    if (times)
        std::printf("storing 20,000 headers: news store %.2f ms, plain prepared inserts %.2f ms, "
                    "time ratio %.2f (medians)\n",
                    times->first, times->second, times->first / times->second);
    for (const TListCase& c : ListCases()) {
        // The names are put together as in main, prefix plus case name, so a prefix changed in one
        // place only would lose the line. A ratio above 1 means the store took longer: 30 ms
        // against 20 ms prints 1.50.
        const auto list = aReporter.Times("BM_NewsStore_" + c.Name, "BM_SQLite_" + c.Name);
        if (list)
            std::printf("news store, %d headers of a group, %s: store %.2f ms, one prepared select %.2f ms, "
                        "time ratio %.2f (medians)\n",
                        ListedCount, c.Label, list->first, list->second, list->first / list->second);
    }
}

} // namespace

int main(int argc, char** argv) {
    InterleaveRepetitions(argc, argv);
    QCoreApplication app(argc, argv);
    for (const TListCase& c : ListCases()) {
        // Registered at run time because the names come from ListCases, and before RunWithRatios
        // so that the run includes them. The fixed count of 2 iterations spares the library's
        // search for a run length: 7 repetitions make 14 listings for each side of a case.
        benchmark::RegisterBenchmark(("BM_NewsStore_" + c.Name).c_str(), StoreList, c)
            ->Repetitions(Repeats)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SQLite_" + c.Name).c_str(), SQLiteList, c)
            ->Repetitions(Repeats)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall,
                         [](const TRatioReporter& aReporter) { PrintRatio(aReporter); });
}
