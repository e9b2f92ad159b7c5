/*
 * Compares how fast the mail store lists the headers of a large folder with one prepared SELECT
 * that fetches the same rows. The table in Cases() drives it all: for each entry main registers a
 * store benchmark and a reference benchmark, and PrintRatios finds the pair again by name. Both
 * sides read one database that the fixture fills on first use, and neither changes it afterwards,
 * so the order of the runs doesn't alter the data.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "StoreBenchHub.h"
#include "MessageSamples.h"
#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "storage/messages/EmailDBThread.h"

namespace {

constexpr int MessageCount = 100000;
constexpr int Repeats = 11;

using TStore = TBenchStore<TEmailDBThread>;

// One store file with an account whose Inbox holds the headers of a large IMAP mailbox (the rows an
// account that downloads headers first keeps); made once for every benchmark.
struct TFixture {
    QTemporaryDir Dir;
    TBenchHub Hub;
    std::unique_ptr<TStore> Store;
    // Stays 0 when the set-up stops early.
    int32_t Inbox = 0;

    TFixture() {
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        keys.ProtectionKeyFile = Dir.filePath(QStringLiteral("key.bin"));
        Store = std::make_unique<TStore>(&Hub, Dir.filePath(TEmailDBThread::FileName()), keys);
        Store->Start();
        if (!Hub.WaitReady())
            return;
        std::vector<TMailAccount> accounts(1);
        if (!Store->SetAccounts(accounts))
            return;
        Inbox = Store->GetFolderID(accounts[0].Config.ID, TEmailDBThread::FolderInbox);
        // The rows are written straight into the file in one transaction: the bench measures reading.
        sqlite3* db = nullptr;
        // Opened only after the store is ready and the account is set, because the insert needs an
        // existing messages table and the Inbox ID.
        sqlite3_open(Dir.filePath(TEmailDBThread::FileName()).toUtf8().constData(), &db);
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // Ten columns and nine parameters: msg_flags is a literal 0, so msg_read is parameter 7.
        // The read state is kept in that column alone.
        sqlite3_prepare_v2(db,
                           "INSERT INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
                           "msg_from_address, msg_date, msg_flags, msg_read, msg_to, msg_internaldate) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?);",
                           -1, &insert, nullptr);
        const std::vector<TSampleHeader> samples = SampleHeaders(MessageCount);
        int uid = 0;
        for (const TSampleHeader& sample : samples) {
            const QByteArray date = TEmailDBThread::DateTimeToDBStr(sample.Date).toUtf8();
            const auto text = [insert](int aIndex, const QString& aText) {
                // SQLite must take a copy here. The UID string passed below is a temporary that is
                // gone before sqlite3_step() runs, so SQLITE_STATIC would leave a dangling
                // pointer.
                sqlite3_bind_text16(insert, aIndex, aText.utf16(), -1, SQLITE_TRANSIENT);
            };
            sqlite3_bind_int(insert, 1, Inbox);
            // UIDs run from 1 to 100000 in the order of the samples.
            text(2, QString::number(++uid));
            text(3, sample.Subject);
            text(4, sample.FromName);
            text(5, sample.FromAddress);
            sqlite3_bind_text(insert, 6, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 7, sample.Read ? 1 : 0);
            text(8, sample.To);
            sqlite3_bind_text(insert, 9, date.constData(), -1, SQLITE_TRANSIENT);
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

// One way the mail tab reads the folder: a sort order of its header sections and its filter bar; the
// reference runs the statement the same rows and order come from, with the same values bound.
struct TCase {
    // Ends both benchmark names, as in BM_MailStore_by_date and BM_SQLite_by_date, so it must be
    // unique among the cases.
    std::string Name;
    const char* Label;
    // Passed to GetHeaders() unchanged. It must describe the same order as the ORDER BY in Where,
    // or the two sides do different work.
    int32_t Order;
    TFilterParameters Filter;
    // The tab's filter has no read state: the caller keeps the unread rows of the whole list.
    bool UnreadOnly;
    // Appended right after the folder condition, so it holds further conditions starting with AND,
    // an ORDER BY, both or nothing.
    const char* Where;
    // One value for each question mark in Where, in the same order.
    std::vector<QString> Values;
};

const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = [] {
        TFilterParameters subject;
        subject.MsgSubject = QStringLiteral("report");
        TFilterParameters sender;
        sender.MsgFrom = QStringLiteral("miller");
        // LIKE with a percent sign on both sides finds the word anywhere in the text, and by
        // default ignores the case of ASCII letters, so "Report" matches too.
        const QString like = QStringLiteral("%report%");
        const QString likeSender = QStringLiteral("%miller%");
        // The sender filter is a single field for the store, but its SQL compares both name and
        // address, so the same pattern is listed twice.
        return std::vector<TCase> {
            {"list", "listing, stored order", 0, {}, false, "", {}},
            {"by_date", "sorted by date", 2, {}, false, "ORDER BY msg_date DESC", {}},
            {"by_sender", "sorted by sender", 1 << 4, {}, false, "ORDER BY msg_from_name ASC", {}},
            {"by_subject", "sorted by subject", 1 << 6, {}, false, "ORDER BY msg_subject ASC", {}},
            {"subject_filter",
             "subject filter, by date",
             2,
             subject,
             false,
             " AND (msg_subject LIKE ?)ORDER BY msg_date DESC",
             {like}},
            {"sender_filter",
             "sender filter, by date",
             2,
             sender,
             false,
             " AND ((msg_from_name LIKE ?) OR (msg_from_address LIKE ?))ORDER BY msg_date DESC",
             {likeSender, likeSender}},
            {"unread", "unread only, by date", 2, {}, true, " AND (msg_read=0) ORDER BY msg_date DESC", {}},
        };
    }();
    return cases;
}

// Copies the column, since SQLite's buffer lasts only until the next step or reset. Both calls
// work on the UTF-8 form, so it doesn't matter which argument is evaluated first. A NULL column
// gives an empty string.
QString Text(sqlite3_stmt* aStatement, int aColumn) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(aStatement, aColumn)),
                             sqlite3_column_bytes(aStatement, aColumn));
}

void StoreHeaders(benchmark::State& aState, const TCase& aCase) {
    TFixture& f = Fixture();
    size_t rows = 0;
    for (auto _ : aState) {
        // A new vector each time, as in SQLiteHeaders, so both sides pay for growing and freeing
        // it.
        std::vector<TEmailHeaderInfo> headers;
        if (!f.Store->GetHeaders(f.Inbox, aCase.Order, aCase.Filter, headers))
            aState.SkipWithError("header listing failed");
        // The store lists the whole folder and the read rows are dropped afterwards, within the
        // timed part, while the reference lets SQL leave them out.
        if (aCase.UnreadOnly)
            std::erase_if(headers, [](const TEmailHeaderInfo& aHeader) {
                return (aHeader.Flags & TEmailDBThread::FlagRead) != 0;
            });
        // Entries past the matching rows stay unused.
        rows = static_cast<size_t>(std::count_if(
            headers.begin(), headers.end(), [](const TEmailHeaderInfo& aHeader) { return aHeader.Used; }));
        benchmark::DoNotOptimize(headers.data());
    }
    // The reference sets the same counter, so the two can be compared to see that a case matched
    // equally many rows.
    aState.counters["rows"] = static_cast<double>(rows);
}

// The same rows in the same order through one prepared statement on a connection of its own, each
// read into the same record with the same fields.
void SQLiteHeaders(benchmark::State& aState, const TCase& aCase) {
    TFixture& f = Fixture();
    sqlite3* db = nullptr;
    sqlite3_open(f.Dir.filePath(TEmailDBThread::FileName()).toUtf8().constData(), &db);
    // For by_date the end reads "WHERE (msg_folderid=?) ORDER BY msg_date DESC;". The column order
    // here fixes the numbers used in the Text() and sqlite3_column_int() calls below.
    const QByteArray sql =
        QByteArrayLiteral("SELECT msg_subject,msg_from_name,msg_from_address,msg_date,id,msg_uid,msg_flags,"
                          "msg_read,msg_to,msg_internaldate FROM messages WHERE (msg_folderid=?) ") +
        aCase.Where + ';';
    sqlite3_stmt* select = nullptr;
    // Prepared once, outside the timed loop. After a failure the loop doesn't run, so the null
    // statement is never stepped.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr) != SQLITE_OK)
        aState.SkipWithError("prepare failed");
    size_t rows = 0;
    for (auto _ : aState) {
        sqlite3_bind_int(select, 1, f.Inbox);
        // Parameter 1 is the folder and the index is raised before use, so the case's values start
        // at 2. For sender_filter they fill 2 and 3.
        int index = 1;
        for (const QString& value : aCase.Values)
            sqlite3_bind_text16(select, ++index, value.utf16(), -1, SQLITE_TRANSIENT);
        std::vector<TEmailHeaderInfo> headers;
        while (sqlite3_step(select) == SQLITE_ROW) {
            TEmailHeaderInfo h;
            h.Subject = Text(select, 0);
            h.From_name = Text(select, 1);
            h.From_address = Text(select, 2);
            h.Date = TEmailDBThread::DBStrToDateTime(Text(select, 3));
            h.ID = sqlite3_column_int(select, 4);
            h.UID = Text(select, 5);
            // Folds the separate read column into the flags as bit 0x20. The fixture's rows have
            // flags 0, so a read one becomes 0x20 and an unread one stays 0.
            h.Flags = sqlite3_column_int(select, 6) | (sqlite3_column_int(select, 7) != 0 ? 0x20 : 0);
            h.Recipients = Text(select, 8);
            h.IMAPInternalDate = TEmailDBThread::DBStrToDateTime(Text(select, 9));
            h.Used = true;
            headers.push_back(std::move(h));
        }
        // Ends the read and makes the statement ready for the next round's bindings.
        sqlite3_reset(select);
        rows = headers.size();
        benchmark::DoNotOptimize(headers.data());
    }
    aState.counters["rows"] = static_cast<double>(rows);
    sqlite3_finalize(select);
    sqlite3_close(db);
}

void PrintRatios(const TRatioReporter& aReporter) {
    for (const TCase& c : Cases()) {
        // Both prefixes must stay the same as those in main, or the pair isn't found and its line
        // is left out.
        const auto times = aReporter.Times("BM_MailStore_" + c.Name, "BM_SQLite_" + c.Name);
        if (times)
            std::printf("mail store, %d headers, %s: store %.2f ms, one prepared select %.2f ms, "
                        "time ratio %.2f (medians)\n",
                        MessageCount, c.Label, times->first, times->second, times->first / times->second);
    }
}

} // namespace

int main(int argc, char** argv) {
    InterleaveRepetitions(argc, argv);
    QCoreApplication app(argc, argv);
    // All benchmarks have to be registered before RunWithRatios() starts them. Each pair gets the
    // same repetitions and iterations, so their medians rest on equally many runs.
    for (const TCase& c : Cases()) {
        benchmark::RegisterBenchmark(("BM_MailStore_" + c.Name).c_str(), StoreHeaders, c)
            ->Repetitions(Repeats)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_SQLite_" + c.Name).c_str(), SQLiteHeaders, c)
            ->Repetitions(Repeats)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatios);
}
