#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "storage/DownloadManagerServices.h"
#include "storage/messages/NNTPDBThread.h"

namespace {

constexpr int HeaderCount = 20000;
constexpr int Repeats = 7;

class TBenchHub : public TDownloadManagerServices {
public:
    void NextStatus(uint32_t, bool aOK) override { FReady.set_value(aOK); }
    void SendDMMessage(uint32_t, uint32_t, int32_t) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return 0; }
    [[nodiscard]] bool WaitReady() { return FReady.get_future().get(); }

private:
    std::promise<bool> FReady;
};

class TBenchStore : public TNNTPDBThread {
public:
    using TNNTPDBThread::TNNTPDBThread;
    ~TBenchStore() override {
        Terminate();
        (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
        (void)WaitFor();
    }
};

// One store file with a group and the batch of headers a fetch hands over; made once.
struct TFixture {
    QTemporaryDir Dir;
    TBenchHub Hub;
    std::unique_ptr<TBenchStore> Store;
    int32_t Group = 0;
    std::vector<TNNTPArticleHeader> Headers;

    TFixture() {
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        keys.ProtectionKeyFile = Dir.filePath(QStringLiteral("key.bin"));
        Store = std::make_unique<TBenchStore>(&Hub, Dir.filePath(TNNTPDBThread::FileName()), keys);
        Store->Start();
        if (!Hub.WaitReady() || Store->StoreServer(QStringLiteral("news.example.org"), 119, {}, {}) <= 0)
            return;
        std::vector<TNewsgroupInfo> groups(1);
        groups[0].FNewsgroup = QStringLiteral("bench.group");
        if (!Store->UpdateServerDate(QStringLiteral("news.example.org"), 0, groups))
            return;
        Group = groups[0].FID;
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

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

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
        sqlite3_exec(db, "BEGIN EXCLUSIVE TRANSACTION;", nullptr, nullptr, nullptr);
        for (const TNNTPArticleHeader& h : f.Headers) {
            sqlite3_bind_int(insert, 1, f.Group);
            sqlite3_bind_text16(insert, 2, h.MessageID.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 3, h.Subject.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 4, h.From_name.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text16(insert, 5, h.From_address.utf16(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, "2024-01-02 10:11:12", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 7, h.Flags);
            sqlite3_bind_int64(insert, 8, h.Number);
            if (sqlite3_step(insert) != SQLITE_DONE)
                aState.SkipWithError("insert failed");
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_SQLiteInserts)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_NewsStoreHeaders", "BM_SQLiteInserts");
    if (times)
        std::printf("storing 20,000 headers: news store %.2f ms, plain prepared inserts %.2f ms, "
                    "time ratio %.2f (medians)\n",
                    times->first, times->second, times->first / times->second);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall,
                         [](const TRatioReporter& aReporter) { PrintRatio(aReporter); });
}
