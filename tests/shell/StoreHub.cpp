/*
 * Builds a hub over real store files that already hold many rows, all within the constructor. A
 * first hub starts so that its stores create their files, then it is destroyed, the rows are
 * written straight through SQLite, and a second hub opens the filled files. Both starts use the
 * same data folder and key file, so the second finds what the first made. A failure on the way
 * leaves Ready() false, so tests check that before they use Hub().
 */
#include "StoreHub.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreads.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

// The look-alike matches its partner when that name is used unescaped as an SQL LIKE pattern: in
// "100% cotton shirts" the % then stands for the second 0 of "1000". A search that escapes
// wildcards finds only the first.
const QString TStoreHub::PercentName = QStringLiteral("100% cotton shirts");
const QString TStoreHub::PercentLookAlikeName = QStringLiteral("1000 cotton shirts");
// The same pair for "_", which stands for exactly one character in LIKE, here the X.
const QString TStoreHub::UnderscoreName = QStringLiteral("snake_case guide");
const QString TStoreHub::UnderscoreLookAlikeName = QStringLiteral("snakeXcase guide");

namespace {

// One SQLite connection for filling a store file.
class TFillConnection {
public:
    explicit TFillConnection(const QString& aFile) {
        // SQLite usually hands out a handle even when opening fails, so it is closed here too. The
        // null left behind makes Exec and InsertRows return false and the destructor's close a
        // no-op.
        if (sqlite3_open(aFile.toUtf8().constData(), &FDb) != SQLITE_OK) {
            sqlite3_close(FDb);
            FDb = nullptr;
        }
    }
    ~TFillConnection() { sqlite3_close(FDb); }
    TFillConnection(const TFillConnection&) = delete;
    TFillConnection& operator=(const TFillConnection&) = delete;

    [[nodiscard]] bool Exec(const char* aSQL) {
        return FDb != nullptr && sqlite3_exec(FDb, aSQL, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Runs aSQL once per row with two bound texts.
    template <typename TRowTexts>
    [[nodiscard]] bool InsertRows(const char* aSQL, int32_t aCount, TRowTexts aTexts) {
        sqlite3_stmt* statement = nullptr;
        if (FDb == nullptr || sqlite3_prepare_v2(FDb, aSQL, -1, &statement, nullptr) != SQLITE_OK)
            return false;
        bool ok = true;
        for (int32_t i = 0; i < aCount && ok; ++i) {
            const auto [first, second] = aTexts(i);
            // The bound lengths are UTF-8 byte counts, so they are taken from these arrays and not
            // from the QStrings.
            const QByteArray a = first.toUtf8();
            const QByteArray b = second.toUtf8();
            // An INSERT yields no rows, so a good step ends with SQLITE_DONE. The reset lets the
            // next turn bind the statement again; the first failing call ends the loop.
            ok = sqlite3_bind_text(statement, 1, a.constData(), static_cast<int>(a.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_bind_text(statement, 2, b.constData(), static_cast<int>(b.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return ok;
    }

private:
    sqlite3* FDb = nullptr;
};

// Chosen by thread kind: the factory gets this as its filter for both starts.
bool WantedStore(THubThread aThread) {
    return aThread == THubThread::htBookmarksStore || aThread == THubThread::htCacheStore;
}

} // namespace

TStoreHub::TStoreHub(TRows aRows)
    : FWindow([](plat::UINT, plat::WPARAM, plat::LPARAM) -> plat::LRESULT { return 0; }) {
    TInstallationEnvironment environment;
    environment.ProgramFolder = FProgram.path();
    environment.LocalAppDataFolder = FData.path();
    FFolder = std::make_unique<TDataFolder>(environment);
    (void)QDir().mkpath(FFolder->GetAppDataFolder());
    // The stores make their files; the rows go in while no store holds them.
    if (!StartHub())
        return;
    // The hub has to go before Fill writes. If Fill then fails, StartHub is skipped and Hub()
    // returns null.
    FHub.reset();
    FReady = Fill(aRows) && StartHub();
}

// Defaulted here because the header only forward-declares the types its unique_ptr members own.
// Members go in reverse order, so the hub ends before its window and the temporary folders.
TStoreHub::~TStoreHub() = default;

QString TStoreHub::DataFolder() const {
    return FFolder->GetAppDataFolder();
}

bool TStoreHub::StartHub() {
    TStoredPasswordKeys keys;
    keys.Mode = FFolder->Mode();
    keys.ProtectionKeyFile = FData.filePath(QStringLiteral("protection.key"));
    FHub = std::make_unique<TDownloadManager>(
        this, std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys, WantedStore),
        TDownloadManager::TLifecycleConfig {});
    FHub->AfterCreation();
    // Waits out the starting phase; a hub that settles in a state other than Ready counts as
    // failed.
    return SpinUntil([&] { return FHub->Status() != THubReadiness::Starting; }) &&
           FHub->Status() == THubReadiness::Ready;
}

bool TStoreHub::Fill(TRows aRows) const {
    const QString folder = FFolder->GetAppDataFolder();
    // The file name is appended directly, so the folder must end with "/". An early return closes
    // the connection with its transaction open, and SQLite rolls that back.
    TFillConnection bookmarks(folder + QStringLiteral("bookmarks.db"));
    // Positions come from the store's insert trigger; the rows hang below the root (id 1).
    const char* insertBookmark =
        "INSERT INTO bookmarks (bk_type,bk_uri,bk_name,bk_icon_hash,bk_parent_id,bk_last_modified) "
        "VALUES (2,?,?,0,1,'2026-01-01 00:00:00')";
    // These four go in after the numbered rows whatever the counts are, so even an empty TRows
    // gives four bookmarks.
    const QString extras[][2] = {
        {QStringLiteral("https://percent.example/"), PercentName},
        {QStringLiteral("https://thousand.example/"), PercentLookAlikeName},
        {QStringLiteral("https://underscore.example/"), UnderscoreName},
        {QStringLiteral("https://lookalike.example/"), UnderscoreLookAlikeName},
    };
    // The insert trigger looks for the parent's last position; an index for the fill keeps that
    // from scanning the table for every row, and it goes again afterwards.
    if (!bookmarks.Exec("BEGIN") ||
        !bookmarks.Exec("CREATE INDEX fill_position ON bookmarks (bk_parent_id, bk_position)") ||
        !bookmarks.InsertRows(insertBookmark, aRows.Bookmarks,
                              [](int32_t i) {
                                  return std::pair(QStringLiteral("https://site%1.example/page").arg(i),
                                                   QStringLiteral("Page %1").arg(i));
                              }) ||
        !bookmarks.InsertRows(insertBookmark, 4,
                              [&](int32_t i) { return std::pair(extras[i][0], extras[i][1]); }) ||
        !bookmarks.Exec("DROP INDEX fill_position") || !bookmarks.Exec("COMMIT"))
        return false;
    TFillConnection cache(folder + QStringLiteral("cache.db"));
    // Visited today, so that no clean-up of old history takes them at start.
    const QByteArray insertVisit =
        QStringLiteral("INSERT INTO history (his_uri,his_title,his_date) VALUES (?,?,'%1')")
            .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            .toUtf8();
    return cache.Exec("BEGIN") && cache.InsertRows(insertVisit.constData(), aRows.History, [](int32_t i) {
        return std::pair(QStringLiteral("https://visited%1.example/").arg(i),
                         QStringLiteral("Visit %1").arg(i));
    }) && cache.Exec("COMMIT");
}
