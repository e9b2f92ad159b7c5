/*
 * Times a TSafeBrowsingStore taking in a full update of about 500,000 prefixes and looking up
 * 1,000 addresses, each against plain sqlite3 doing comparable work, and measures how much memory
 * it takes to read a list answer near the size cap. The update and look-up cases draw on one list,
 * built from a fixed seed on first use and then kept. Both look-up cases share one filled store:
 * ours goes through its interface, the reference opens its database file directly. After the run,
 * main prints a time ratio for each pair; the memory figure is a counter on its own case.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "broker/safebrowsing/SafeBrowsingProtocol.h"
#include "broker/safebrowsing/SafeBrowsingURL.h"
#include "storage/SafeBrowsingStore.h"

namespace {

constexpr int PrefixCount = 500000;
constexpr int AddressCount = 1000;
constexpr int Repeats = 3;
// Passed to every Lookup in place of the clock, so the result cannot depend on when the bench
// runs.
constexpr TDateTime Now = 46000.5;

// 500,000 distinct random four-byte prefixes, and the list's checksum over them sorted.
struct TList {
    // Eight uppercase hex digits each, in the order drawn, not sorted.
    QStringList Prefixes;
    QString Checksum;
    QStringList Addresses;

    TList() {
        // The fixed seed gives the same prefixes in every run, so times from different runs
        // compare.
        std::mt19937 random(20261215);
        QStringList sorted;
        for (int i = 0; i < PrefixCount; ++i)
            Prefixes.append(QString::number(random(), 16).rightJustified(8, u'0').toUpper().left(8));
        // PrefixCount is the number of draws: among 2^32 values about 29 repeats are expected, so
        // the list ends slightly shorter. That is why main prints the real size.
        Prefixes.removeDuplicates();
        sorted = Prefixes;
        // With equal lengths and uppercase digits, text order is also byte order ('9' sorts before
        // 'A'), so the hash below runs over the four-byte values in ascending order.
        sorted.sort();
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& prefix : sorted)
            hash.addData(QByteArray::fromHex(prefix.toLatin1()));
        Checksum = QString::fromLatin1(hash.result().toHex().toUpper());
        for (int i = 0; i < AddressCount; ++i)
            Addresses.append(QStringLiteral("https://www%1.example.com/section/%2/page.html?id=%3")
                                 .arg(i % 37)
                                 .arg(i)
                                 .arg(i * 7));
    }
};

const TList& List() {
    static const TList list;
    return list;
}

// The additions go in as drawn, while the checksum was taken over the sorted prefixes.
TSafeBrowsingListUpdate FullUpdate() {
    TSafeBrowsingListUpdate update;
    update.responseType = QStringLiteral("FULL_UPDATE");
    for (const QString& prefix : List().Prefixes)
        static_cast<void>(update.additions.AddHexPrefix(prefix));
    update.checksum = List().Checksum;
    return update;
}

// Kilobytes of a /proc/self/status line ("VmHWM", "VmRSS"); 0 when it cannot be read.
qint64 StatusKiB(const QByteArray& aKey) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a key from matching a longer one that starts with it. From "VmRSS:
        // 1234 kB" the rest is trimmed and split at the space, giving 1234.
        if (line.startsWith(aKey + ':'))
            return line.mid(aKey.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// A list-update answer just under the reader's size cap, both lists full of four-byte prefixes,
// read while the peak of the resident memory is watched: the counter is the memory the reading
// took, as a multiple of the answer's size.
void BM_ReadListUpdateNearTheCap(benchmark::State& aState) {
    // Each list gets half the cap less 4096 bytes for the JSON around it. Base64 turns 3 bytes
    // into 4 characters, hence the 3/4, and the last division and multiplication round down to
    // whole four-byte prefixes. With 1000 characters to fill: 250 * 3 = 750, rounded to 748 bytes,
    // or 187 prefixes, which encode to 1000 characters again.
    const qsizetype prefixBytes = (TSafeBrowsingProtocol::MaxListUpdateBytes / 2 - 4096) / 4 * 3 / 4 * 4;
    QByteArray prefixes(prefixBytes, Qt::Uninitialized);
    std::mt19937 random(20261218);
    for (char& byte : prefixes)
        byte = static_cast<char>(random());
    const QByteArray encoded = prefixes.toBase64();
    QByteArray answer = R"({"listUpdateResponses":[)";
    for (const char* type : {"MALWARE", "SOCIAL_ENGINEERING"}) {
        answer += R"({"threatType":")" + QByteArray(type) +
                  R"(","threatEntryType":"URL","platformType":"ANY_PLATFORM","responseType":"FULL_UPDATE",)"
                  R"("additions":[{"compressionType":"RAW","rawHashes":{"prefixSize":4,"rawHashes":")" +
                  encoded + R"("}}],"newClientState":"s","checksum":{"sha256":"AAAA"}},)";
    }
    // Removes the comma after the last list, which JSON does not allow.
    answer.chop(1);
    answer += R"(],"minimumWaitDuration":"60s"})";
    double ratio = 0;
    for (auto _ : aState) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // 5 resets the peak to the present size.
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
            aState.SkipWithError("the memory peak cannot be reset here");
        // Closing flushes QFile's buffer, so the byte is handed to the kernel before the starting
        // size is read.
        clear.close();
        // The answer is already in memory here, so it counts in the starting size and not in the
        // growth.
        const qint64 before = StatusKiB("VmRSS");
        TSafeBrowsingProtocol::TListUpdates updates;
        if (!TSafeBrowsingProtocol::ReadListUpdates(answer, updates))
            aState.SkipWithError("the answer was not read");
        // The status values are KiB, the answer's size is bytes: a growth of 30,720 KiB over a 10
        // MiB answer gives 3.0.
        ratio =
            static_cast<double>(StatusKiB("VmHWM") - before) * 1024.0 / static_cast<double>(answer.size());
        benchmark::DoNotOptimize(updates);
    }
    aState.counters["answer_MiB"] = static_cast<double>(answer.size()) / (1024.0 * 1024.0);
    aState.counters["memory_x_answer"] = ratio;
}
// First, before the other cases have grown the process.
BENCHMARK(BM_ReadListUpdateNearTheCap)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullUpdate500k(benchmark::State& aState) {
    const TSafeBrowsingListUpdate update = FullUpdate();
    for (auto _ : aState) {
        // A new folder for each pass means the store starts without a database. It is declared
        // before the store so that the store is destroyed first, while its folder still exists.
        QTemporaryDir folder;
        TSafeBrowsingStore store(folder.filePath(QStringLiteral("safebrowsing.db")));
        if (store.Apply(TSafeBrowsingStore::TList::Malware, update) !=
            TSafeBrowsingStore::TApplyResult::Applied)
            aState.SkipWithError("the update was not applied");
    }
}
BENCHMARK(BM_FullUpdate500k)->Iterations(1)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// The reference: the same prefixes inserted with one reused prepared statement in one transaction.
void BM_SQLiteInsert500k(benchmark::State& aState) {
    // Converted outside the timing. SQLITE_STATIC makes sqlite use these bytes without copying
    // them, so the strings must stay unchanged while they are bound.
    std::vector<std::string> prefixes;
    for (const QString& prefix : List().Prefixes)
        prefixes.push_back(prefix.toStdString());
    for (auto _ : aState) {
        QTemporaryDir folder;
        sqlite3* db = nullptr;
        sqlite3_open(folder.filePath(QStringLiteral("plain.db")).toUtf8().constData(), &db);
        // The index exists before the rows, so every insert also updates it. The BEGIN stays open
        // until the COMMIT below, which spares a commit per row.
        sqlite3_exec(db,
                     "CREATE TABLE malware (id INTEGER PRIMARY KEY,sb_hash TEXT);"
                     "CREATE INDEX malware_idx ON malware (sb_hash);BEGIN;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO malware (sb_hash) VALUES (?);", -1, &insert, nullptr);
        for (const std::string& prefix : prefixes) {
            sqlite3_bind_text(insert, 1, prefix.c_str(), static_cast<int>(prefix.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can be bound again.
            sqlite3_reset(insert);
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_SQLiteInsert500k)->Iterations(1)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

struct TFilledStore {
    // Declared before Store, so the folder is made first and removed last.
    QTemporaryDir Folder;
    std::unique_ptr<TSafeBrowsingStore> Store;
    TFilledStore()
        : Store(std::make_unique<TSafeBrowsingStore>(Folder.filePath(QStringLiteral("safebrowsing.db")))) {
        static_cast<void>(Store->Apply(TSafeBrowsingStore::TList::Malware, FullUpdate()));
    }
};

TFilledStore& Filled() {
    static TFilledStore filled;
    return filled;
}

// What a navigation costs: the address's expressions and hashes, then the cache and both lists.
void BM_NavigationLookUp(benchmark::State& aState) {
    // Fetched before the loop, so that filling the store, and building the list it needs, is not
    // timed.
    TSafeBrowsingStore& store = *Filled().Store;
    for (auto _ : aState) {
        for (const QString& address : List().Addresses) {
            QStringList toAsk;
            benchmark::DoNotOptimize(store.Lookup(TSafeBrowsingURL::FullHashes(address), Now, toAsk));
        }
    }
    aState.SetItemsProcessed(aState.iterations() * AddressCount);
}
BENCHMARK(BM_NavigationLookUp)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// The reference: one reused prepared select per full hash's prefix in the same file.
void BM_SQLitePrefixSelect(benchmark::State& aState) {
    // The first eight hex digits of a full hash are its four-byte prefix. An address can give
    // several hashes, so one pass may run more selects than there are addresses.
    std::vector<std::string> prefixes;
    for (const QString& address : List().Addresses) {
        for (const QString& hash : TSafeBrowsingURL::FullHashes(address))
            prefixes.push_back(hash.left(8).toStdString());
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(Filled().Folder.filePath(QStringLiteral("safebrowsing.db")).toUtf8().constData(), &db,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT id FROM malware WHERE (sb_hash=?) LIMIT 1;", -1, &select, nullptr);
    for (auto _ : aState) {
        for (const std::string& prefix : prefixes) {
            sqlite3_bind_text(select, 1, prefix.c_str(), static_cast<int>(prefix.size()), SQLITE_STATIC);
            benchmark::DoNotOptimize(sqlite3_step(select));
            sqlite3_reset(select);
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    // Counts addresses, not selects, so the item rate compares with BM_NavigationLookUp.
    aState.SetItemsProcessed(aState.iterations() * AddressCount);
}
BENCHMARK(BM_SQLitePrefixSelect)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// aPer scales the two printed times to aUnit; the ratio does not depend on it. Nothing is printed
// when the reporter has no pair of times to give.
void PrintRatio(const TRatioReporter& aReporter, const char* aLabel, const std::string& aOurs,
                const std::string& aReference, double aPer, const char* aUnit) {
    const auto times = aReporter.Times(aOurs, aReference);
    if (!times)
        return;
    std::printf("%s: ours %.3f %s, plain sqlite3 %.3f %s, time ratio %.2f (medians)\n", aLabel,
                times->first / aPer, aUnit, times->second / aPer, aUnit, times->first / times->second);
}

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        std::printf("Prefixes: %lld, addresses looked up: %d\n",
                    static_cast<long long>(List().Prefixes.size()), AddressCount);
        PrintRatio(aReporter, "Full update of 500,000 prefixes, checksum verified, vs bare inserts",
                   "BM_FullUpdate500k", "BM_SQLiteInsert500k", 1.0, "ms");
        // A pass in milliseconds covers AddressCount addresses, so dividing by AddressCount / 1000
        // gives microseconds per address: 25 ms for 1,000 addresses is 25 us each.
        PrintRatio(aReporter,
                   "Look-up per navigation (expressions, hashes, cache, both lists) vs one select per prefix",
                   "BM_NavigationLookUp", "BM_SQLitePrefixSelect", AddressCount / 1000.0, "us");
    });
}
