/*
 * Checks that stores whose cache table is keyed by a 64-bit address hash keep two addresses with
 * the same hash apart. Each test runs once for every entry of StoreKinds, which supplies the
 * functions that make the store, name its file mutex and, for the cache store, look an address up.
 * Elements go in through the store, while a separate SQLite connection polls the file until the
 * rows arrive and then reads the bodies. One test begins with a store on a new file, the other
 * with a file whose table allows one row per hash.
 */
#include "storage/CommonCacheDBThread.h"

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/StringHash.h"
#include "platform/base/NamedMutex.h"
#include "resources/TextResourceElement.h"
#include "storage/BookmarksDBThread.h"
#include "storage/CacheDBThread.h"
#include "storage/FakeBrowserHub.h"
#include "storage/StoreThreadTestSupport.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

namespace {

// Pairs of addresses with one StringHash64, found by a search over numbered addresses.
const std::vector<std::pair<QString, QString>>& CollidingPairs() {
    // The pairs depend on the hash function. If that changes they stop colliding, and the first
    // test then fails at its opening ASSERT_EQ instead of passing without a collision.
    static const std::vector<std::pair<QString, QString>> pairs {
        {QStringLiteral("https://example.com/474"), QStringLiteral("https://example.com/663")},
        {QStringLiteral("https://www.example.com/assets/v2/item-1469.js?rev=7"),
         QStringLiteral("https://www.example.com/assets/v2/item-5009.js?rev=7")},
    };
    return pairs;
}

TURI Address(const QString& aText) {
    TURI uri;
    uri.SetURI(aText);
    return uri;
}

// A plain connection to a store's file. It reads under the store's file mutex, as the program's
// other connections do: the store never waits for a lock, so a read meeting its write would drop
// the write.
class TFileReader {
public:
    TFileReader(const QString& aPath, const QString& aMutexName) : FMutex(aMutexName) {
        // sqlite3_open16 creates a missing file, which lets a test build a table before the store
        // has opened anything.
        static_cast<void>(sqlite3_open16(aPath.utf16(), &FDb));
    }
    ~TFileReader() { sqlite3_close(FDb); }
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // The count stays -1 when the statement cannot be prepared, for instance while the table does
    // not exist yet. StoreEveryPair polls for at least 2, so it takes -1 as "not yet" and tries
    // again.
    [[nodiscard]] int64_t RowsWithHash(uint64_t aHash) const {
        int64_t count = -1;
        Query("SELECT COUNT(*) FROM cache WHERE rsc_urihash=?;", aHash, QString(),
              [&](sqlite3_stmt* aRow) { count = sqlite3_column_int64(aRow, 0); });
        return count;
    }
    // The body stored for exactly this hash and address; null when there is no such row.
    [[nodiscard]] QByteArray Body(uint64_t aHash, const QString& aAddress) const {
        QByteArray body;
        Query("SELECT rsc_datastream FROM cache WHERE rsc_urihash=? AND rsc_uri=?;", aHash, aAddress,
              [&](sqlite3_stmt* aRow) {
                  // SQLite owns the column's memory and frees it or reuses it at the next step or
                  // finalize, so the bytes are copied here.
                  body = QByteArray(static_cast<const char*>(sqlite3_column_blob(aRow, 0)),
                                    sqlite3_column_bytes(aRow, 0));
              });
        return body;
    }
    void Exec(const char* aSQL) const {
        const TMutexHold hold(FMutex);
        ASSERT_EQ(sqlite3_exec(FDb, aSQL, nullptr, nullptr, nullptr), SQLITE_OK);
    }

private:
    // Runs one statement and calls aRow for each row. The file mutex is held from prepare to
    // finalize, so aRow must not call back into this reader.
    void Query(const char* aSQL, uint64_t aHash, const QString& aAddress,
               const std::function<void(sqlite3_stmt*)>& aRow) const {
        const TMutexHold hold(FMutex);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(FDb, aSQL, -1, &statement, nullptr) != SQLITE_OK)
            return;
        // SQLite integers are signed, so the hash is bound with its bits unchanged: a hash of 2^64
        // - 1 goes in as -1. The hand-written INSERT of the older table casts in the same way.
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(aHash));
        // A null address means that the statement has no second parameter, as in RowsWithHash.
        if (!aAddress.isNull())
            sqlite3_bind_text16(statement, 2, aAddress.utf16(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            aRow(statement);
        sqlite3_finalize(statement);
    }

    // Ties the mutex to a scope, so the early return in Query after a failed prepare releases it
    // too.
    class TMutexHold {
    public:
        explicit TMutexHold(plat::TNamedMutex& aMutex) : FHeld(aMutex) { EXPECT_TRUE(FHeld.Acquire()); }
        ~TMutexHold() { FHeld.Release(); }
        TMutexHold(const TMutexHold&) = delete;
        TMutexHold& operator=(const TMutexHold&) = delete;

    private:
        plat::TNamedMutex& FHeld;
    };

    // Mutable because the const reading methods have to acquire and release it.
    mutable plat::TNamedMutex FMutex;
    sqlite3* FDb = nullptr;
};

// The body is the address itself in UTF-8. If a look-up returned the other element of a colliding
// pair, its body would give it away.
std::unique_ptr<TTextResourceElement> Element(const QString& aAddress) {
    auto element = std::make_unique<TTextResourceElement>(1);
    element->SetURI(aAddress);
    EXPECT_TRUE(element->LoadFromStream(aAddress.toUtf8()));
    return element;
}

// Each store that keeps a cache table keyed by the address hash: the cache store, and the bookmarks
// store, which keeps the favicons in one.
struct TStoreKind {
    const char* Name;
    const char* FileName;
    std::function<std::unique_ptr<TCommonCacheDBThread>(TDownloadManagerServices*, const QString&)> Make;
    // The store's own look-up by address, where it has one.
    std::function<QByteArray(TCommonCacheDBThread&, const QString&)> LookUp;
    std::function<QString(TCommonCacheDBThread&)> MutexName;
};

// GoogleTest finds this by argument-dependent look-up and prints the store's name for the
// parameter instead of its raw bytes.
void PrintTo(const TStoreKind& aKind, std::ostream* aOut) {
    *aOut << aKind.Name;
}

// Wraps the store in TStoreUnderTest, which is the type that MutexNameOf casts back to. A kind
// must therefore use the same TStore for both functions, or the cast throws std::bad_cast.
template <typename TStore>
std::unique_ptr<TCommonCacheDBThread> Make(TDownloadManagerServices* aHub, const QString& aPath) {
    return std::make_unique<TStoreUnderTest<TStore>>(aHub, aPath);
}

template <typename TStore> QString MutexNameOf(TCommonCacheDBThread& aStore) {
    return dynamic_cast<TStoreUnderTest<TStore>&>(aStore).FileMutexName();
}

// Returns an empty body when nothing is found. The bodies these tests expect are not empty, so a
// miss fails the comparison.
QByteArray CacheLookUp(TCommonCacheDBThread& aStore, const QString& aAddress) {
    std::unique_ptr<TTextResourceElement> found;
    QByteArray body;
    if (dynamic_cast<TCacheDBThread&>(aStore).GetTextResourceElement(Address(aAddress), found)) {
        EXPECT_TRUE(found->SaveToStream(body));
    }
    return body;
}

// The nullptr makes an empty std::function, which tests as false. For bookmarks the look-up checks
// are skipped and the rows are checked through the file alone.
const TStoreKind StoreKinds[] = {
    {"cache", "cache.db", &Make<TCacheDBThread>, &CacheLookUp, &MutexNameOf<TCacheDBThread>},
    {"bookmarks", "bookmarks.db", &Make<TBookmarksDBThread>, nullptr, &MutexNameOf<TBookmarksDBThread>},
};

class StoresKeyedByTheAddressHash : public ::testing::TestWithParam<TStoreKind> {
protected:
    const TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};

    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }
    // The store goes before the hub and the folder, since it was given a pointer to the one and a
    // file in the other.
    void TearDown() override { FStore.reset(); }

    // Before the store runs nobody else writes the file, and a mutex of the reader's own does.
    [[nodiscard]] TFileReader Reader() const {
        // TFileReader can be neither copied nor moved, so the braces build it directly in the
        // caller's variable.
        return {Path(), FStore != nullptr ? GetParam().MutexName(*FStore) : QString()};
    }
    [[nodiscard]] QString Path() const { return FFolder.filePath(QString::fromLatin1(GetParam().FileName)); }

    void StartStore() {
        FStore = GetParam().Make(&FHub, Path());
        FStore->Start();
        const auto report = FHub.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK) << "the store did not open";
    }

    // Stores both addresses of every pair and waits until the file holds them.
    void StoreEveryPair() {
        for (const auto& [first, second] : CollidingPairs()) {
            // The element is destroyed at the end of this statement, so the test relies on the
            // store not using the pointer after the call returns.
            FStore->StoreResourceElement(Element(first).get());
            FStore->StoreResourceElement(Element(second).get());
        }
        const TFileReader file = Reader();
        EXPECT_TRUE(SpinUntil([&] {
            for (const auto& pair : CollidingPairs()) {
                if (file.RowsWithHash(Address(pair.first).Hash()) < 2)
                    return false;
            }
            return true;
        })) << "both rows of a pair never reached the file";
    }

    void ExpectEveryAddressFoundWithItsOwnBody() {
        const TFileReader file = Reader();
        for (const auto& [first, second] : CollidingPairs()) {
            for (const QString& address : {first, second}) {
                SCOPED_TRACE(address.toStdString());
                EXPECT_EQ(file.Body(Address(address).Hash(), address), address.toUtf8());
                if (GetParam().LookUp) {
                    EXPECT_EQ(GetParam().LookUp(*FStore, address), address.toUtf8());
                }
            }
        }
    }

    QTemporaryDir FFolder;
    TFakeBrowserHub FHub;
    std::unique_ptr<TCommonCacheDBThread> FStore;
};

TEST_P(StoresKeyedByTheAddressHash, TwoAddressesWithOneHashAreBothStoredAndBothFound) {
    for (const auto& [first, second] : CollidingPairs())
        ASSERT_EQ(Address(first).Hash(), Address(second).Hash()) << first.toStdString();
    // A failed ASSERT inside StartStore leaves only that function. This wrapper ends the test as
    // well, before it uses a store that did not open.
    ASSERT_NO_FATAL_FAILURE(StartStore());
    StoreEveryPair();
    ExpectEveryAddressFoundWithItsOwnBody();
}

TEST_P(StoresKeyedByTheAddressHash, AFileKeyedByTheHashAloneKeepsItsRowsAndThenStoresBothAddresses) {
    const QString kept = QStringLiteral("https://kept.example/style.css");
    const uint64_t keptHash = Address(kept).Hash();
    {
        // The table as an older release made it, before the store first opens the file.
        const TFileReader file = Reader();
        // UNIQUE on rsc_urihash alone leaves room for one row per hash. Both addresses of a pair
        // can be found later only if the store has lifted that limit, and the row inserted below
        // must survive the change.
        file.Exec("CREATE TABLE cache (id INTEGER PRIMARY KEY,rsc_urihash INTEGER UNIQUE,rsc_datastream BLOB,"
                  "rsc_lastmodified TEXT,rsc_expires TEXT,rsc_date TEXT,rsc_responsetime TEXT,"
                  "rsc_requesttime TEXT,rsc_age INTEGER,rsc_etag TEXT,rsc_cachecontrol TEXT,rsc_charset TEXT,"
                  "rsc_contenttype TEXT);");
        file.Exec("ALTER TABLE cache ADD COLUMN rsc_uri TEXT;");
        const QByteArray insert =
            QStringLiteral("INSERT INTO cache (id, rsc_urihash, rsc_datastream, rsc_uri) "
                           "VALUES (7, %1, X'6B657074', '%2');")
                .arg(static_cast<qlonglong>(keptHash))
                .arg(kept)
                .toUtf8();
        file.Exec(insert.constData());
    }
    ASSERT_NO_FATAL_FAILURE(StartStore());
    // This reader is made after the start, so it shares the running store's mutex. The one above
    // was closed with its block, before the store opened the file.
    const TFileReader file = Reader();
    EXPECT_EQ(file.Body(keptHash, kept), QByteArray("kept"));
    if (GetParam().LookUp) {
        EXPECT_EQ(GetParam().LookUp(*FStore, kept), QByteArray("kept"));
    }
    StoreEveryPair();
    ExpectEveryAddressFoundWithItsOwnBody();
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// which also binds the Name of any new StoreKinds entry.
INSTANTIATE_TEST_SUITE_P(EachStore, StoresKeyedByTheAddressHash, ::testing::ValuesIn(StoreKinds),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
