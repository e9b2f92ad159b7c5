#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/CacheDBThread.h"
#include "storage/DownloadManagerServices.h"
#include "resources/TextResourceElement.h"

namespace {

constexpr int RowCount = 10000;
constexpr int BodySize = 2048;
// Each benchmark runs this often; the ratios compare the medians.
constexpr int Repeats = 7;

// The resources of one run: addresses as a page's assets have them, each with a small body.
struct TRows {
    std::vector<std::unique_ptr<TTextResourceElement>> Elements;
    std::vector<TURI> Addresses;
};

const TRows& Rows() {
    static const TRows rows = [] {
        TRows made;
        for (int i = 0; i < RowCount; ++i) {
            auto element = std::make_unique<TTextResourceElement>(static_cast<uint32_t>(i + 1));
            element->SetURI(QStringLiteral("https://www.example.com/assets/v2/item-%1.js?rev=7").arg(i));
            (void)element->LoadFromStream(QByteArray(BodySize, static_cast<char>('a' + i % 26)));
            element->SetContentType(QStringLiteral("text/javascript; charset=utf-8"));
            element->SetETag(QStringLiteral("\"%1\"").arg(i));
            made.Addresses.push_back(element->URI());
            made.Elements.push_back(std::move(element));
        }
        return made;
    }();
    return rows;
}

class TBenchHub : public TDownloadManagerServices {
public:
    void NextStatus(uint32_t, bool aOK) override { FReady.set_value(aOK); }
    void SendDMMessage(uint32_t, uint32_t, int32_t) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return ++FNextID; }
    [[nodiscard]] bool WaitReady() { return FReady.get_future().get(); }

private:
    std::promise<bool> FReady;
    uint32_t FNextID = 0;
};

class TBenchStore : public TCacheDBThread {
public:
    using TCacheDBThread::TCacheDBThread;
    ~TBenchStore() override {
        Terminate();
        (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
        (void)WaitFor();
    }
};

// A started cache store in a fresh folder.
struct TStoreRun {
    QTemporaryDir Folder;
    std::unique_ptr<TBenchHub> Hub;
    std::unique_ptr<TBenchStore> Store;

    TStoreRun() { Start(); }

    void Start() {
        Hub = std::make_unique<TBenchHub>();
        Store = std::make_unique<TBenchStore>(Hub.get(), Folder.filePath(QStringLiteral("cache.db")));
        Store->Start();
        (void)Hub->WaitReady();
    }

    // Ends the store and starts another on the same file. The last connection to close checkpoints
    // the log into the file and deletes it, so the look-ups read the file in the state the reference
    // reads its own in.
    void Restart() {
        Store.reset();
        Start();
    }

    // Returns once the store has handled every request posted before. The request that answers is a
    // listing of the empty history, which costs next to nothing (an integrity check here would time
    // work the reference never does).
    void Drain() {
        bool answered = false;
        plat::TMessageReceiver window([&answered](plat::UINT, plat::WPARAM, plat::LPARAM) {
            answered = true;
            return plat::LRESULT(0);
        });
        (void)plat::PostThreadMessage(Store->ThreadID(), TCacheDBThread::HISTORY_SELECT_ALL,
                                      static_cast<plat::WPARAM>(window.Handle()), 0);
        QEventLoop loop;
        while (!answered)
            loop.processEvents(QEventLoop::WaitForMoreEvents);
    }

    void WriteAll() {
        for (const auto& element : Rows().Elements)
            Store->StoreResourceElement(element.get());
        Drain();
    }
};

void BM_CacheStoreWrite(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        TStoreRun run;
        aState.ResumeTiming();
        run.WriteAll();
        aState.PauseTiming();
        run.Store.reset();
        aState.ResumeTiming();
    }
    aState.SetItemsProcessed(aState.iterations() * RowCount);
}
BENCHMARK(BM_CacheStoreWrite)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repeats);

void BM_CacheStoreLookUp(benchmark::State& aState) {
    TStoreRun run;
    run.WriteAll();
    run.Restart();
    for (auto _ : aState) {
        for (const TURI& address : Rows().Addresses) {
            std::unique_ptr<TTextResourceElement> found;
            benchmark::DoNotOptimize(run.Store->GetTextResourceElement(address, found));
        }
    }
    aState.SetItemsProcessed(aState.iterations() * RowCount);
}
BENCHMARK(BM_CacheStoreLookUp)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repeats);

// The reference: the same rows through plain sqlite3 calls on a file with the store's settings and
// text encoding (a file made through the UTF-16 interface keeps its texts in UTF-16, as the store's
// does), one transaction and one prepared statement for the writes, one prepared statement for the
// reads.
struct TPlainRun {
    QTemporaryDir Folder;
    sqlite3* Db = nullptr;

    TPlainRun() {
        Open();
        Exec(
            "CREATE TABLE cache (id INTEGER PRIMARY KEY,rsc_urihash INTEGER,rsc_datastream BLOB,"
            "rsc_lastmodified TEXT,rsc_expires TEXT,rsc_date TEXT,rsc_responsetime TEXT,rsc_requesttime TEXT,"
            "rsc_age INTEGER,rsc_etag TEXT,rsc_cachecontrol TEXT,rsc_charset TEXT,rsc_contenttype TEXT,"
            "rsc_uri TEXT,UNIQUE(rsc_urihash,rsc_uri));");
    }
    ~TPlainRun() { sqlite3_close(Db); }
    TPlainRun(const TPlainRun&) = delete;
    TPlainRun& operator=(const TPlainRun&) = delete;

    void Open() {
        (void)sqlite3_open16(Folder.filePath(QStringLiteral("plain.db")).utf16(), &Db);
        Exec("PRAGMA auto_vacuum=FULL; PRAGMA journal_mode=WAL; PRAGMA temp_store=MEMORY; "
             "PRAGMA synchronous=NORMAL;");
    }

    // Closes and opens the file again, as the store's look-ups get it: the log checkpointed and
    // deleted, the connection's page cache empty.
    void Reopen() {
        sqlite3_close(Db);
        Open();
    }

    void Exec(const char* aSQL) const { (void)sqlite3_exec(Db, aSQL, nullptr, nullptr, nullptr); }

    void WriteAll() const {
        Exec("BEGIN EXCLUSIVE TRANSACTION;");
        sqlite3_stmt* statement = nullptr;
        (void)sqlite3_prepare_v2(
            Db,
            "INSERT OR REPLACE INTO cache (rsc_urihash, rsc_datastream, rsc_lastmodified, "
            "rsc_expires, rsc_date, rsc_responsetime, rsc_requesttime, rsc_age, rsc_etag, "
            "rsc_cachecontrol, rsc_charset, rsc_contenttype, rsc_uri) VALUES (?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?);",
            -1, &statement, nullptr);
        const QString date = QStringLiteral("1899-12-30 00:00:00");
        for (const auto& element : Rows().Elements) {
            QByteArray body;
            (void)element->CopyToBuffer(body);
            const QString address = element->URI().URI();
            const QString type = element->ContentType();
            sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(element->URI().Hash()));
            sqlite3_bind_blob(statement, 2, body.constData(), static_cast<int>(body.size()), SQLITE_STATIC);
            for (int column = 3; column <= 7; ++column)
                sqlite3_bind_text16(statement, column, date.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(statement, 8, element->Age());
            sqlite3_bind_text16(statement, 9, element->ETag().utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(statement, 10, u"", -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(statement, 11, element->CharSet().utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(statement, 12, type.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(statement, 13, address.utf16(), -1, SQLITE_TRANSIENT);
            (void)sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        sqlite3_finalize(statement);
        Exec("COMMIT;");
    }
};

void BM_SQLiteInsert(benchmark::State& aState) {
    for (auto _ : aState) {
        aState.PauseTiming();
        auto run = std::make_unique<TPlainRun>();
        aState.ResumeTiming();
        run->WriteAll();
        aState.PauseTiming();
        run.reset();
        aState.ResumeTiming();
    }
    aState.SetItemsProcessed(aState.iterations() * RowCount);
}
BENCHMARK(BM_SQLiteInsert)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repeats);

void BM_SQLiteSelect(benchmark::State& aState) {
    TPlainRun run;
    run.WriteAll();
    run.Reopen();
    // Prepared once and reset after each row, as a store that keeps its look-up statement does; the
    // row found by hash and address, and every column the store rebuilds an element from read in the
    // form the store reads it: the body copied, the dates seen where SQLite keeps them, the age as a
    // number, the other texts copied (the address is the caller's).
    sqlite3_stmt* statement = nullptr;
    (void)sqlite3_prepare_v2(
        run.Db,
        "SELECT rsc_datastream, rsc_lastmodified, rsc_expires, rsc_date, rsc_responsetime, "
        "rsc_requesttime, rsc_age, rsc_etag, rsc_cachecontrol, rsc_charset, "
        "rsc_contenttype FROM cache WHERE (rsc_urihash=?) AND (rsc_uri=?);",
        -1, &statement, nullptr);
    const auto text = [statement](int aColumn) {
        const auto* chars = static_cast<const char16_t*>(sqlite3_column_text16(statement, aColumn));
        return QStringView(chars, sqlite3_column_bytes16(statement, aColumn) / 2);
    };
    for (auto _ : aState) {
        for (const TURI& address : Rows().Addresses) {
            const QString uri = address.URI();
            sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(address.Hash()));
            sqlite3_bind_text16(statement, 2, uri.utf16(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                const QByteArray body(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                      sqlite3_column_bytes(statement, 0));
                benchmark::DoNotOptimize(body);
                for (int column = 1; column <= 5; ++column)
                    benchmark::DoNotOptimize(text(column));
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, 6));
                for (int column = 7; column <= 10; ++column)
                    benchmark::DoNotOptimize(text(column).toString());
            }
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    }
    sqlite3_finalize(statement);
    aState.SetItemsProcessed(aState.iterations() * RowCount);
}
BENCHMARK(BM_SQLiteSelect)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repeats);

// One line per pair: both times per operation and their ratio on aClock. The times are milliseconds
// per 10,000 operations.
void PrintRatio(const TRatioReporter& aReporter, const char* aLabel, const std::string& aOurs,
                const std::string& aReference, TRatioReporter::TClock aClock) {
    const auto times = aReporter.Times(aOurs, aReference, aClock);
    if (!times)
        return;
    std::printf("%s: cache store %.2f us/op, plain sqlite3 %.2f us/op, %s ratio %.2f (medians)\n", aLabel,
                times->first * 1000.0 / RowCount, times->second * 1000.0 / RowCount,
                aClock == TRatioReporter::TClock::CPU ? "CPU time" : "time", times->first / times->second);
}

} // namespace

int main(int argc, char** argv) {
    // The repeats of both sides take turns, each on a file of its own (run apart, a side's look-ups
    // took 12 or 17.5 us from one run to the next).
    InterleaveRepetitions(argc, argv);
    // The store's replies reach a window, which needs the application's event loop.
    QCoreApplication app(argc, argv);
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
            // Writes run on the store's thread: only the wall clock sees them.
            PrintRatio(aReporter, "10,000 writes (store thread, batched) vs one-transaction inserts",
                       "BM_CacheStoreWrite", "BM_SQLiteInsert", TRatioReporter::TClock::Wall);
            PrintRatio(aReporter, "10,000 look-ups vs one reused prepared select", "BM_CacheStoreLookUp",
                       "BM_SQLiteSelect", TRatioReporter::TClock::Wall);
            // Look-ups run wholly on the calling thread, whose CPU time leaves out the waits for a
            // core on a loaded machine.
            PrintRatio(aReporter, "10,000 look-ups vs one reused prepared select", "BM_CacheStoreLookUp",
                       "BM_SQLiteSelect", TRatioReporter::TClock::CPU);
        });
    FreeGlobalLookupLists();
    return result;
}
