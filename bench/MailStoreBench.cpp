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
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

namespace {

constexpr int MessageCount = 50000;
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

class TBenchStore : public TEmailDBThread {
public:
    using TEmailDBThread::TEmailDBThread;
    ~TBenchStore() override {
        Terminate();
        (void)plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0);
        (void)WaitFor();
    }
};

// One store file with an account whose Inbox holds the messages; made once for every benchmark.
struct TFixture {
    QTemporaryDir Dir;
    TBenchHub Hub;
    std::unique_ptr<TBenchStore> Store;
    int32_t Inbox = 0;

    TFixture() {
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        keys.ProtectionKeyFile = Dir.filePath(QStringLiteral("key.bin"));
        Store = std::make_unique<TBenchStore>(&Hub, Dir.filePath(TEmailDBThread::FileName()), keys);
        Store->Start();
        if (!Hub.WaitReady())
            return;
        std::vector<TMailAccount> accounts(1);
        if (!Store->SetAccounts(accounts))
            return;
        Inbox = Store->GetFolderID(accounts[0].Config.ID, TEmailDBThread::FolderInbox);
        // The rows are written straight into the file in one transaction: the bench measures reading.
        sqlite3* db = nullptr;
        sqlite3_open(Dir.filePath(TEmailDBThread::FileName()).toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
            "msg_from_address, msg_date, msg_flags, msg_read, msg_to) VALUES (?, ?, ?, ?, ?, ?, 0, "
            "0, ?);",
            -1, &insert, nullptr);
        for (int i = 0; i < MessageCount; ++i) {
            const QByteArray n = QByteArray::number(i);
            sqlite3_bind_int(insert, 1, Inbox);
            sqlite3_bind_text(insert, 2, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, ("Subject " + n).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, ("Sender " + n).constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, ("s" + n + "@example.org").constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 6, "2024-01-02 10:11:12", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, "Bob <bob@example.net>", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_MailStoreHeaders(benchmark::State& aState) {
    TFixture& f = Fixture();
    for (auto _ : aState) {
        std::vector<TEmailHeaderInfo> headers;
        if (!f.Store->GetHeaders(f.Inbox, 2, {}, headers) || headers.size() != MessageCount)
            aState.SkipWithError("header listing failed");
        benchmark::DoNotOptimize(headers.data());
    }
}
BENCHMARK(BM_MailStoreHeaders)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

// The same rows, the same order, through one prepared statement on a connection of its own.
void BM_SQLiteHeaders(benchmark::State& aState) {
    TFixture& f = Fixture();
    sqlite3* db = nullptr;
    sqlite3_open(f.Dir.filePath(TEmailDBThread::FileName()).toUtf8().constData(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(
        db,
        "SELECT msg_subject,msg_from_name,msg_from_address,msg_date,id,msg_uid,msg_flags,msg_read,"
        "msg_to,msg_internaldate FROM messages WHERE (msg_folderid=?) ORDER BY msg_date DESC;",
        -1, &select, nullptr);
    for (auto _ : aState) {
        sqlite3_bind_int(select, 1, f.Inbox);
        std::vector<TEmailHeaderInfo> headers;
        headers.reserve(MessageCount);
        while (sqlite3_step(select) == SQLITE_ROW) {
            TEmailHeaderInfo h;
            h.Subject = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            h.From_name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
            h.From_address = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)));
            h.ID = sqlite3_column_int(select, 4);
            h.UID = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 5)));
            h.Recipients = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 8)));
            h.Used = true;
            headers.push_back(std::move(h));
        }
        sqlite3_reset(select);
        benchmark::DoNotOptimize(headers.data());
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_SQLiteHeaders)->Repetitions(Repeats)->Unit(benchmark::kMillisecond);

void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_MailStoreHeaders", "BM_SQLiteHeaders");
    if (times)
        std::printf("header listing of 50,000 messages: mail store %.2f ms, one prepared select %.2f ms, "
                    "time ratio %.2f (medians)\n",
                    times->first, times->second, times->first / times->second);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall,
                         [](const TRatioReporter& aReporter) { PrintRatio(aReporter); });
}
