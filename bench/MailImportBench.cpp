/*
 * Measures how long the mail store takes to import a folder of generated .eml files, against plain
 * SQLite inserts of the same rows and against parsing alone. The three benchmarks share one
 * fixture, built when the first of them asks for it: it writes the files, parses them back into
 * rows for the reference, then starts a store with one account. The import and the insert
 * benchmark write to the same database file, so each clears the messages left there before its
 * timed part. PrintRatio then sets the measured times against each other.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <future>
#include <memory>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "StoreBenchHub.h"
#include "MessageSamples.h"
#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

namespace {

constexpr int FileCount = 10000;
// Each benchmark is repeated this often, and the median that the report prints is then the third
// of five sorted times.
constexpr int Repeats = 5;

using TStore = TBenchStore<TEmailDBThread>;

// A header value as a mail program writes it: plain ASCII as it is, anything else as one encoded word.
QByteArray HeaderText(const QString& aText) {
    const QByteArray utf8 = aText.toUtf8();
    // One byte above 0x7F is enough to encode the whole text. The cast matters where char is
    // signed: the first UTF-8 byte of "ü" is 0xC3, which would read as -61 and never reach 0x80.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return "=?UTF-8?B?" + utf8.toBase64() + "?=";
    return utf8;
}

// Builds the body text from words drawn at random. The generator comes in by reference, so each
// call moves it on, and the same seed with the same order of calls gives the same text again.
QByteArray Paragraphs(std::mt19937& aRandom, int aCount) {
    static const QStringList words =
        QStringLiteral(
            "the a of to and in is for on that with as this we be it by at from are have not will can "
            "please attached find below meeting report project team next week Monday thanks regards "
            "numbers budget plan draft review changes server release update customer order invoice "
            "schedule question answer Grüße déjà vu naïve résumé")
            .split(u' ');
    QString text;
    for (int p = 0; p < aCount; ++p) {
        // 20 to 99 words for each paragraph.
        const int length = 20 + static_cast<int>(aRandom() % 80);
        for (int w = 0; w < length; ++w) {
            text += words[static_cast<qsizetype>(aRandom() % static_cast<uint32_t>(words.size()))];
            // Breaks the line after every twelfth word, first at w = 11, so that lines stay short
            // as in real mail.
            text += (w + 1) % 12 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        }
        // The empty line ends the paragraph. Message() looks for this same "\r\n\r\n" when it
        // makes the HTML part, so the two must change together.
        text += QStringLiteral(".\r\n\r\n");
    }
    return text.toUtf8();
}

// One message of a mix a real mailbox has: most plain text, many with an HTML alternative, some with
// an attachment; replies quote and refer to their thread.
QByteArray Message(const TSampleHeader& aHeader, int aIndex, std::mt19937& aRandom) {
    const QDateTime date = DateTimeToQDateTime(aHeader.Date);
    QByteArray m;
    m += "Return-Path: <" + aHeader.FromAddress.toUtf8() + ">\r\n";
    m += "Received: from mx" + QByteArray::number(aIndex % 7) +
         ".example.net (mx.example.net [192.0.2.7])\r\n\tby mail.example.org with ESMTPS id " +
         QByteArray::number(0x5f3a00 + aIndex, 16) + "\r\n\tfor <me@example.org>; " +
         QLocale::c().toString(date, QStringLiteral("ddd, d MMM yyyy hh:mm:ss")).toUtf8() + " +0000\r\n";
    m +=
        "From: " + (aHeader.FromName.isEmpty() ? QByteArray() : "\"" + HeaderText(aHeader.FromName) + "\" ") +
        "<" + aHeader.FromAddress.toUtf8() + ">\r\n";
    m += "To: " + aHeader.To.toUtf8() + "\r\n";
    m += "Subject: " + HeaderText(aHeader.Subject) + "\r\n";
    m += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, d MMM yyyy hh:mm:ss")).toUtf8() +
         " +0000\r\n";
    // The generator is drawn from here, then for the paragraph count, the text, the kind and the
    // attachment. Another order or an additional draw changes all later messages of the run.
    m += "Message-ID: <" + QByteArray::number(aIndex) + "." + QByteArray::number(aRandom(), 36) +
         "@mail.example.org>\r\n";
    // Only subjects that start with "Re: " get the reply headers. Integer division gives two
    // neighbours the same reference: replies 10 and 11 both name 5.
    if (aHeader.Subject.startsWith(QStringLiteral("Re: ")))
        m += "In-Reply-To: <" + QByteArray::number(aIndex / 2) + "@mail.example.org>\r\nReferences: <" +
             QByteArray::number(aIndex / 2) + "@mail.example.org>\r\n";
    m += "MIME-Version: 1.0\r\nX-Mailer: Bench Mailer 3.1\r\n";
    const QByteArray text = Paragraphs(aRandom, 1 + static_cast<int>(aRandom() % 6));
    // Out of 100 values, 0 to 54 give plain text, 55 to 84 an HTML alternative and 85 to 99 an
    // attachment, so about 55, 30 and 15 percent.
    const uint32_t kind = aRandom() % 100;
    if (kind < 55) {
        m += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + text;
    } else if (kind < 85) {
        // The index in the boundary makes it differ from message to message. Each part starts with
        // "--" and the boundary, and the closing line has "--" after it as well.
        m += "Content-Type: multipart/alternative; boundary=\"alt-" + QByteArray::number(aIndex) +
             "\"\r\n\r\n--alt-" + QByteArray::number(aIndex) +
             "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + text +
             "\r\n--alt-" + QByteArray::number(aIndex) +
             "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
             "<html><body><div style=\"font-family: sans-serif\"><p>" +
             QByteArray(text).replace("\r\n\r\n", "</p><p>") + "</p></div></body></html>\r\n--alt-" +
             QByteArray::number(aIndex) + "--\r\n";
    } else {
        // 4000 to 39999 bytes. They may start uninitialised because the loop below writes each
        // one; random content also leaves compression little to gain.
        QByteArray attachment(static_cast<qsizetype>(4000 + aRandom() % 36000), Qt::Uninitialized);
        for (char& c : attachment)
            c = static_cast<char>(aRandom());
        QByteArray encoded = attachment.toBase64();
        // Folds the base64 text into lines of 76 characters. The step is 78 because the inserted
        // CRLF counts too: the first break goes in at 76, the next line starts at 78 and its break
        // belongs at 154.
        for (qsizetype i = 76; i < encoded.size(); i += 78)
            encoded.insert(i, "\r\n");
        m += "Content-Type: multipart/mixed; boundary=\"mix-" + QByteArray::number(aIndex) +
             "\"\r\n\r\n--mix-" + QByteArray::number(aIndex) +
             "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + text +
             "\r\n--mix-" + QByteArray::number(aIndex) +
             "\r\nContent-Type: application/pdf; name=\"report.pdf\"\r\nContent-Disposition: attachment; "
             "filename=\"report.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
             encoded + "\r\n--mix-" + QByteArray::number(aIndex) + "--\r\n";
    }
    return m;
}

// A row as the import stores it, made beforehand for the reference.
struct TRow {
    QString Subject;
    QString FromName;
    QString FromAddress;
    QString Date;
    int32_t Flags = 0;
    QByteArray Stream;
    QString Text;
    QString To;
};

// The ".eml" folder, a store with an account and, for the reference, the rows the files make.
struct TFixture {
    QTemporaryDir Dir;
    QTemporaryDir Files;
    TBenchHub Hub;
    std::unique_ptr<TStore> Store;
    int32_t Inbox = 0;
    std::vector<TRow> Rows;
    // Size of all files written, shown as the MB counter.
    qint64 Bytes = 0;

    TFixture() {
        std::mt19937 random(11);
        const std::vector<TSampleHeader> headers = SampleHeaders(FileCount, 11);
        for (int i = 0; i < FileCount; ++i) {
            // Zero-padded to five digits, as in m00042.eml, so that sorting by name gives the
            // order of the indexes.
            QFile file(Files.filePath(QStringLiteral("m%1.eml").arg(i, 5, 10, QLatin1Char('0'))));
            const QByteArray message = Message(headers[static_cast<size_t>(i)], i, random);
            // A short write counts as a failure too. The QFile closes at the end of each round, so
            // the data is flushed before the files are read back below.
            if (!file.open(QIODevice::WriteOnly) || file.write(message) != message.size())
                return;
            Bytes += message.size();
        }
        for (const QString& name :
             QDir(Files.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
            TArticle article;
            if (!article.LoadFromFile(Files.filePath(name)))
                return;
            // An attachment sets FlagBody as well, even where HasBody() is false.
            int32_t flags = article.HasBody() ? TEmailDBThread::FlagBody : 0;
            if (article.HasAttachments())
                flags |= TEmailDBThread::FlagBody | TEmailDBThread::FlagAttachments;
            // The values follow the order of the fields in TRow. Subject, FromName and FromAddress
            // are all strings, so a swap would still compile.
            Rows.push_back({article.Subject(), article.FromName(), article.FromAddress(),
                            TEmailDBThread::DateTimeToDBStr(article.Date()), flags,
                            article.SaveToCompressedStream(), article.ViewerText(), article.Recipients()});
        }
        TStoredPasswordKeys keys;
        keys.Mode = TInstallationMode::Installed;
        // The key file lies beside the database in the temporary folder and is removed with it.
        keys.ProtectionKeyFile = Dir.filePath(QStringLiteral("key.bin"));
        Store = std::make_unique<TStore>(&Hub, Dir.filePath(TEmailDBThread::FileName()), keys);
        Store->Start();
        // The account is set only after the hub reports ready.
        if (!Hub.WaitReady())
            return;
        std::vector<TMailAccount> accounts(1);
        if (!Store->SetAccounts(accounts))
            return;
        Inbox = Store->GetFolderID(accounts[0].Config.ID, TEmailDBThread::FolderInbox);
        // ImportMessages() is called without a path, so the folder with the files is set here once
        // for all runs.
        Store->SetPath(Files.path());
    }
};

// The static is built on the first call, so the set-up happens once, outside the timed loops, and
// later calls return the same object.
TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

// Counts through a connection of its own, which sees only committed rows. The count covers the
// whole table, not just the Inbox. If the query yields no row the result is -1, which can't equal
// FileCount.
int64_t StoredCount(const TFixture& aFixture) {
    sqlite3* db = nullptr;
    sqlite3_open(aFixture.Dir.filePath(TEmailDBThread::FileName()).toUtf8().constData(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM messages;", -1, &count, nullptr);
    const int64_t rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// The store's own import job, as the mail tab's "Import" starts it, into an emptied Inbox.
void BM_StoreImport(benchmark::State& aState) {
    TFixture& f = Fixture();
    // An error reported before the loop keeps the loop from running.
    if (f.Inbox <= 0 || f.Rows.size() != FileCount)
        aState.SkipWithError("fixture failed");
    for (auto _ : aState) {
        aState.PauseTiming();
        // Removes what an earlier run of this benchmark or of BM_SQLiteInsert left in the Inbox.
        // Otherwise the rows would add up and the count after the loop would not be FileCount. The
        // clock stands still meanwhile.
        const bool emptied = f.Store->EmptyFolder(f.Inbox);
        aState.ResumeTiming();
        if (!emptied || !f.Store->ImportMessages(0, f.Inbox))
            aState.SkipWithError("import failed");
    }
    if (StoredCount(f) != FileCount)
        aState.SkipWithError("not every message stored");
    aState.counters["MB"] = static_cast<double>(f.Bytes) / 1e6;
}

// The same rows through one prepared INSERT in one transaction, on a connection of its own.
void BM_SQLiteInsert(benchmark::State& aState) {
    TFixture& f = Fixture();
    sqlite3* db = nullptr;
    sqlite3_open(f.Dir.filePath(TEmailDBThread::FileName()).toUtf8().constData(), &db);
    sqlite3_stmt* insert = nullptr;
    // Thirteen columns but eleven parameters, because msg_read and msg_signatureid are a literal
    // 0. The bind numbers therefore skip them: msg_datastream is 8 and msg_text is 9.
    sqlite3_prepare_v2(db,
                       "INSERT INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
                       "msg_from_address, msg_date, msg_flags, msg_read, msg_datastream, msg_signatureid, "
                       "msg_text, msg_to, msg_internaldate) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?);",
                       -1, &insert, nullptr);
    const auto text = [insert](int aIndex, const QString& aText) {
        // SQLITE_STATIC makes no copy, so the string must live until the step is done. The rows
        // belong to the static fixture and do. A length of -1 reads up to the terminating zero
        // that utf16() provides.
        sqlite3_bind_text16(insert, aIndex, aText.utf16(), -1, SQLITE_STATIC);
    };
    for (auto _ : aState) {
        aState.PauseTiming();
        // Empties the table untimed, so each repetition inserts into the same starting state.
        sqlite3_exec(db, "DELETE FROM messages;", nullptr, nullptr, nullptr);
        aState.ResumeTiming();
        // Without this each insert would be a transaction of its own, and the time would mostly
        // show commits. The COMMIT is inside the timed part, so its writing counts.
        sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
        for (const TRow& row : f.Rows) {
            sqlite3_bind_int(insert, 1, f.Inbox);
            sqlite3_bind_text16(insert, 2, u"", 0, SQLITE_STATIC);
            text(3, row.Subject);
            text(4, row.FromName);
            text(5, row.FromAddress);
            text(6, row.Date);
            sqlite3_bind_int(insert, 7, row.Flags);
            sqlite3_bind_blob(insert, 8, row.Stream.constData(), static_cast<int>(row.Stream.size()),
                              SQLITE_STATIC);
            text(9, row.Text);
            text(10, row.To);
            sqlite3_bind_text16(insert, 11, u"", 0, SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE)
                aState.SkipWithError("insert failed");
            // A statement that has been stepped accepts no new bindings until it is reset.
            sqlite3_reset(insert);
        }
        if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
            aState.SkipWithError("commit failed");
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// What no store can save: reading and parsing the files and compressing each message.
void BM_ParseOnly(benchmark::State& aState) {
    TFixture& f = Fixture();
    // Listed before the loop, so reading the directory is not part of the time.
    const QStringList names =
        QDir(f.Files.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    for (auto _ : aState) {
        TArticle article;
        for (const QString& name : names) {
            if (!article.LoadFromFile(f.Files.filePath(name)))
                aState.SkipWithError("parse failed");
            // The results are handed to DoNotOptimize so the compiler can't drop the work. These
            // are the calls that the fixture makes for the larger fields of a row.
            benchmark::DoNotOptimize(article.SaveToCompressedStream());
            benchmark::DoNotOptimize(article.ViewerText());
            benchmark::DoNotOptimize(article.Recipients());
        }
    }
}

// The names must match the benchmark functions. A ratio above 1 means the store is slower: 3000 ms
// against 1500 ms prints 2.00.
void PrintRatio(const TRatioReporter& aReporter) {
    const auto times = aReporter.Times("BM_StoreImport", "BM_SQLiteInsert");
    if (times)
        std::printf("importing %d .eml files: mail store %.0f ms, one-transaction inserts of the same rows "
                    "%.0f ms, time ratio %.2f (medians)\n",
                    FileCount, times->first, times->second, times->first / times->second);
    const auto parse = aReporter.Times("BM_ParseOnly", "BM_SQLiteInsert");
    if (parse)
        std::printf("of which reading, parsing and compressing the files alone: %.0f ms\n", parse->first);
}

} // namespace

// One iteration already handles all 10000 files, so the count is fixed at one and the spread comes
// from the repetitions.
BENCHMARK(BM_StoreImport)->Repetitions(Repeats)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteInsert)->Repetitions(Repeats)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Repetitions(Repeats)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    InterleaveRepetitions(argc, argv);
    QCoreApplication app(argc, argv);
    // Wall time also includes waiting, such as for the disk, which CPU time would leave out. The
    // fixture is first built in here, while the application object exists.
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, PrintRatio);
}
