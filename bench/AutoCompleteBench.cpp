// The address edit's auto-complete, one keystroke at a time, over store files of 10,000 and of
// 100,000 bookmarks with as many history rows beside them: the search through the hub and its
// bookmarks store, the answer and the copy of the matches, against the same LIKE query run with plain
// sqlite3 over the same file. Each round types the text from its first letters, so the store searches
// the table for the first keystroke and narrows its last matches for the others, as it does while the
// user types.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <sqlite3.h>

#include "BenchSupport.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "platform/base/MessageReceiver.h"
#include "shell/AddressAutoComplete.h"
#include "shell/StoreHub.h"
#include "storage/BookmarkMessages.h"

namespace {

// The sizes measured: as many bookmarks as history rows.
constexpr int32_t RowCounts[] = {10000, 100000};

// What the user types, a character at a time; searches start at the third.
const QString Typed = QStringLiteral("Page 4242");

std::vector<QString> Keystrokes() {
    std::vector<QString> texts;
    for (qsizetype n = TAddressAutoComplete::MinSearchLength; n <= Typed.size(); ++n)
        texts.push_back(Typed.left(n));
    return texts;
}

// One hub at a time: the benchmarks of a size run one after the other, and two hubs would share the
// stores' named mutexes.
TStoreHub& Stores(int32_t aRows) {
    static std::unique_ptr<TStoreHub> stores;
    static int32_t rows = 0;
    if (stores == nullptr || rows != aRows) {
        stores.reset();
        stores = std::make_unique<TStoreHub>(TStoreHub::TRows {.Bookmarks = aRows, .History = aRows});
        rows = aRows;
    }
    return *stores;
}

std::string AutoCompleteName(int32_t aRows) {
    return "BM_AutoCompleteKeystrokes/" + std::to_string(aRows);
}

std::string SQLiteLikeName(int32_t aRows) {
    return "BM_SQLiteLikeKeystrokes/" + std::to_string(aRows);
}

void BM_AutoCompleteKeystrokes(benchmark::State& aState, int32_t aRows) {
    if (!Stores(aRows).Ready()) {
        aState.SkipWithError("the stores did not start");
        return;
    }
    TAddressAutoComplete autoComplete;
    autoComplete.SetDownloadManager(Stores(aRows).Hub());
    int32_t answered = -1;
    bool found = false;
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        if (aMsg == BMM_AUTOCOMPLETE_DONE) {
            answered = static_cast<int32_t>(aLParam);
            found = aWParam != 0;
        }
        return plat::LRESULT {0};
    });
    const std::vector<QString> keystrokes = Keystrokes();
    QEventLoop loop;
    int64_t matches = 0;
    for (auto _ : aState) {
        for (const QString& text : keystrokes) {
            if (!autoComplete.Search(window.Handle(), text)) {
                aState.SkipWithError("no search started");
                return;
            }
            while (answered != autoComplete.SearchID())
                loop.processEvents(QEventLoop::WaitForMoreEvents);
            if (autoComplete.HandleAnswer(found, answered) == TAddressAutoComplete::TAnswer::Show)
                matches += autoComplete.MatchCount();
        }
    }
    benchmark::DoNotOptimize(matches);
}

// The store's query as one would write it by hand, every column read.
void BM_SQLiteLikeKeystrokes(benchmark::State& aState, int32_t aRows) {
    if (!Stores(aRows).Ready()) {
        aState.SkipWithError("the stores did not start");
        return;
    }
    sqlite3* db = nullptr;
    const QByteArray file = (Stores(aRows).DataFolder() + QStringLiteral("bookmarks.db")).toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT * FROM bookmarks WHERE bk_type=2 AND (bk_uri LIKE ?1 ESCAPE '\\' OR "
                           "bk_name LIKE ?1 ESCAPE '\\')",
                           -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        aState.SkipWithError("the file did not open");
        return;
    }
    std::vector<QByteArray> patterns;
    for (const QString& text : Keystrokes())
        patterns.push_back((QLatin1Char('%') + text + QLatin1Char('%')).toUtf8());
    int64_t matches = 0;
    for (auto _ : aState) {
        for (const QByteArray& pattern : patterns) {
            sqlite3_bind_text(statement, 1, pattern.constData(), static_cast<int>(pattern.size()),
                              SQLITE_STATIC);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
                ++matches;
            }
            sqlite3_reset(statement);
        }
    }
    benchmark::DoNotOptimize(matches);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char** argv) {
    // The hub's answers reach a window, which needs the application's event loop.
    QCoreApplication app(argc, argv);
    for (const int32_t rows : RowCounts) {
        benchmark::RegisterBenchmark(AutoCompleteName(rows).c_str(), BM_AutoCompleteKeystrokes, rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(SQLiteLikeName(rows).c_str(), BM_SQLiteLikeKeystrokes, rows)
            ->Unit(benchmark::kMillisecond);
    }
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        const auto perKeystroke = static_cast<double>(Keystrokes().size());
        for (const int32_t rows : RowCounts) {
            const auto times = aReporter.Times(AutoCompleteName(rows), SQLiteLikeName(rows));
            if (!times)
                continue;
            std::printf("auto-complete over %d bookmarks (as many history rows beside them): %.2f ms per "
                        "keystroke, plain sqlite3 LIKE %.2f ms per keystroke, time ratio %.2f\n",
                        rows, times->first / perKeystroke, times->second / perKeystroke,
                        times->first / times->second);
        }
    });
}
