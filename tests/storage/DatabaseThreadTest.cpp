/*
 * Runs a small store built on TDatabaseThread against real SQLite files in a temporary folder and
 * checks what the hub, a reply window and the file show of it. The fixture gives a test its own
 * folder and mutex name, and StartStore returns once the store has reported to the fake hub. Tests
 * then post requests to the store's thread and wait for replies, or call its public methods on
 * their own thread. The hub is declared before the store, so the store is stopped and destroyed
 * first. The last tests check file names, paths and date texts without a store.
 */
#include "storage/DatabaseThread.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeDownloadManager.h"
#include "storage/SQLiteStatement.h"
#include "storage/StoreThreadTestSupport.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using namespace plat;

namespace {

// Passed to RunMessageLoop and expected back in the hub's report, which shows that the report came
// from this store.
constexpr uint32_t TestBit = 0x100;
// A request of the test store's own: replies TEST_ITEM_COUNT with the number of rows in wParam.
constexpr UINT TEST_COUNT_ITEMS = 0x8500;
// The reply to that request: wParam holds the count itself, not a success flag, and lParam is 0.
constexpr UINT TEST_ITEM_COUNT = 0x8501;
// An upper limit of one minute for a thread or a helper process to act. The waits return as soon
// as the event comes, so a passing run doesn't take this long.
constexpr DWORD WaitLimitMs = 60000;

// The foreign key names a table that the store doesn't create. SQLite doesn't enforce foreign keys
// unless told to, so plain inserts work; the failed-commit test creates "owners" and turns
// enforcement on. DEFERRABLE INITIALLY DEFERRED moves the check from the INSERT to the COMMIT.
const QString ItemsTable = QStringLiteral(
    "CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT, data BLOB, note TEXT, owner INTEGER "
    "REFERENCES owners(id) DEFERRABLE INITIALLY DEFERRED);");

// The smallest store: one table "items", with the column "note" added by an upgrade.
class TTestStore : public TDatabaseThread {
public:
    // Nothing is opened here. The path and the mutex name are set before Start(), because the new
    // thread needs both.
    TTestStore(TDownloadManagerServices* aHub, const QString& aPath, const QString& aMutexName)
        : TDatabaseThread(aHub), FMutexName(aMutexName) {
        SetDBPath(aPath);
    }
    // The thread runs this class's overrides and reads FMutexName, so it has to end here, while
    // the derived part still exists; in the base destructor that part would already be gone.
    ~TTestStore() override { Stop(); }

    // What the hub does before freeing a store.
    void Stop() { StopStoreThread(*this); }

    // Public methods as stores have them: they run on the caller's thread under the file mutex.
    bool Exec(const QString& aSQL) {
        // The lock is declared before the statement, so the statement is destroyed first and is
        // finished while the mutex is still held. The other methods here keep the same order.
        const TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        if (!lock.Owned() || !PrepareStatement(aSQL, statement))
            return false;
        const int result = StepStatement(statement);
        return result == 100 || result == 101;
    }
    // Gives the first column of the first row as text. A refused lock, a failed prepare and an
    // empty result all give "<no row>", which differs from an empty text stored in the table.
    QString Value(const QString& aSQL) {
        const TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        if (!lock.Owned() || !PrepareStatement(aSQL, statement) || StepStatement(statement) != 100)
            return QStringLiteral("<no row>");
        return statement.ColumnText(0);
    }
    // "<no row>" is not a number and converts to 0, so a count that could not be read looks the
    // same as an empty table. Tests that expect rows compare with the exact number.
    int64_t Count() { return Value(QStringLiteral("SELECT COUNT(*) FROM items;")).toLongLong(); }
    bool InsertItem(const QString& aName, const QByteArray& aData) {
        const TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        // The chain stops at the first step that fails. Bind positions start at 1, and the blob is
        // bound with its length, so zero bytes inside it are kept. An INSERT returns no rows, so
        // only 101 means success.
        return lock.Owned() &&
               PrepareStatement(QStringLiteral("INSERT INTO items (name, data) VALUES (?, ?);"), statement) &&
               BindText(statement, 1, aName) &&
               BindBlob(statement, 2, static_cast<int>(aData.size()), aData.constData()) &&
               StepStatement(statement) == 101;
    }
    bool ReadData(const QString& aName, QByteArray& aData) {
        const TDBMutexLock lock(*this);
        TSQLiteStatement statement;
        // Unlike the bind positions, column numbers start at 0. The result is also false when the
        // row exists but its blob is empty, and aData then keeps its old content.
        return lock.Owned() &&
               PrepareStatement(QStringLiteral("SELECT data FROM items WHERE name=?;"), statement) &&
               BindText(statement, 1, aName) && StepStatement(statement) == 100 &&
               ColumnToStream(statement, 0, aData);
    }
    bool Begin() {
        // The lock ends with this call, but the transaction belongs to the connection and stays
        // open until Commit or Rollback. Statements run by later calls therefore fall inside it.
        const TDBMutexLock lock(*this);
        return lock.Owned() && BeginTransaction();
    }
    bool Commit() {
        const TDBMutexLock lock(*this);
        return lock.Owned() && CommitTransaction();
    }
    bool Rollback() {
        const TDBMutexLock lock(*this);
        return lock.Owned() && RollbackTransaction();
    }
    bool HasTable(const QString& aName) {
        const TDBMutexLock lock(*this);
        return lock.Owned() && TableExists(aName);
    }
    bool HasColumn(const QString& aTable, const QString& aColumn) {
        const TDBMutexLock lock(*this);
        return lock.Owned() && ColumnExists(aTable, aColumn);
    }
    bool Recreate() { return RecreateDatabase(); }
    // One row written in the scopes a store operation runs in; with aFail the work throws once the
    // row is written, as a failing library call inside an operation would.
    bool InsertInScopes(const QString& aName, bool aFail) {
        // InsertItem below takes the lock again on the same thread, so the lock has to allow
        // nesting. Being declared first, it is also released last, after the busy status and the
        // transaction have been undone.
        const TDBMutexLock lock(*this);
        if (!lock.Owned())
            return false;
        // Leaving without Finish rolls back a transaction that this scope opened. That covers the
        // early returns as well as the exception. Inside a transaction that is already open, the
        // scope joins it and leaves its outcome alone.
        TTransaction transaction(*this);
        if (!transaction.Open())
            return false;
        const TBusyStatus busy(*this);
        if (!InsertItem(aName, "s"))
            return false;
        if (aFail)
            throw std::runtime_error("failed inside the operation");
        // Reached only when the row was written and nothing was thrown; true asks for the work to
        // be kept.
        return transaction.Finish(true);
    }
    using TDatabaseThread::ReplyResult;
    using TDatabaseThread::SharedReplyMessage;

protected:
    // Runs on the store's own thread. For a store that opened, the loop hands requests to
    // HandleRequest until the thread is stopped; for one that failed to open it returns at once.
    void Execute() override { RunMessageLoop(TestBit); }
    QString GetMutexName() const override { return FMutexName; }
    QString GetThreadsInfo() const override { return FormatThreadsInfo(QStringLiteral("TestDB (")); }

    // Brings the file to the current layout, and is also run when the file is recreated. Each
    // notice goes to the hub before its work starts, so the hub knows of it while the work is
    // still going on.
    bool CreateTables() override {
        // The table is tested first because a column look-up in a missing table is false too: the
        // other way round, a new file would be taken for an old one. The new table already has
        // "note", so creating it sends one notice and not two.
        if (!TableExists(QStringLiteral("items"))) {
            SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
            return Exec(ItemsTable);
        }
        if (!ColumnExists(QStringLiteral("items"), QStringLiteral("note"))) {
            SendDMMessage(DMM_UPGRADING_DATABASE, 0, 0);
            return AddColumn(QStringLiteral("items"), QStringLiteral("note"), QStringLiteral("TEXT"));
        }
        return true;
    }

    // Runs on the store's thread. True means that the request was dealt with here; requests such
    // as the full and quick checks go on to the base class.
    bool HandleRequest(const MSG& aMsg) override {
        switch (aMsg.message) {
        case DBM_VACUUM:
            (void)Vacuum(static_cast<HWND>(aMsg.wParam));
            return true;
        // Both requests empty the table. They differ only in the reply number, which
        // ReplyToRequest finds from the request.
        case DBM_CLEAR_CACHE:
        case DBM_DELETE_ALL_COOKIES:
            ReplyToRequest(aMsg, Exec(QStringLiteral("DELETE FROM items;")));
            return true;
        case DBM_DELETE_COOKIE: {
            // A DELETE that matches no row still succeeds, so the result alone can't tell a
            // missing id. changes() gives the rows changed by the last statement on this
            // connection: id 2 of two rows gives "1" and true, while id 99 gives "0" and false.
            const bool deleted = Exec(QStringLiteral("DELETE FROM items WHERE id=%1;").arg(aMsg.lParam)) &&
                                 Value(QStringLiteral("SELECT changes();")) == QStringLiteral("1");
            ReplyToRequest(aMsg, deleted);
            return true;
        }
        case DBM_SELECT_ALL_COOKIES:
            ReplyToRequest(aMsg, Count() > 0);
            return true;
        // Count() waits for the file mutex like a call from outside, which the test with a second
        // process relies on. The number is posted straight to the window, because ReplyToRequest
        // carries only success or failure.
        case TEST_COUNT_ITEMS:
            (void)PostMessage(static_cast<HWND>(aMsg.wParam), TEST_ITEM_COUNT, static_cast<WPARAM>(Count()),
                              0);
            return true;
        default:
            return TDatabaseThread::HandleRequest(aMsg);
        }
    }

private:
    QString FMutexName;
};

// A file that can't be opened gives the same empty array as an empty file. Compared with non-empty
// bytes this still shows up, as a difference at offset 0.
QByteArray ReadFile(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The offset of the first byte that differs, -1 when both are equal; keeps failure messages short.
qsizetype FirstDifference(const QByteArray& aLeft, const QByteArray& aRight) {
    const qsizetype common = std::min(aLeft.size(), aRight.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (aLeft[i] != aRight[i])
            return i;
    }
    // When one array is the start of the other, the first difference lies where the shorter one
    // ends: "abc" and "abcd" give 3.
    return aLeft.size() == aRight.size() ? -1 : common;
}

// Replaces the whole file. Writing no bytes succeeds and leaves an empty file, which the data
// folder test uses as a marker. The file is closed on return, before a store opens it.
bool WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size();
}

// A new object is made for each test, so folder and mutex name are not carried over. Stores that a
// test holds in local variables are gone before the folder is removed.
class DatabaseThreadTest : public ::testing::Test {
protected:
    // Without a usable folder the body of the test is skipped, instead of working on a wrong path.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    [[nodiscard]] QString DBFile(const QString& aName = QStringLiteral("test.db")) const {
        return FDir.filePath(aName);
    }
    // Unique per test, so that tests running in parallel never share a mutex.
    [[nodiscard]] static QString UniqueMutexName() {
        // The process id separates test processes running side by side, and the counter separates
        // the tests within one process.
        static std::atomic<int> counter {0};
        return TDatabaseThread::DatabaseMutexName(
            QStringLiteral("test%1_%2.db").arg(getpid()).arg(++counter));
    }

    // A started store that has reported its readiness to aHub.
    std::unique_ptr<TTestStore> StartStore(const QString& aPath, TFakeDownloadManager& aHub) {
        // Stores started in the same test share FMutexName, as they would for the same file. The
        // helper process gets this name too.
        auto store = std::make_unique<TTestStore>(&aHub, aPath, FMutexName);
        store->Start();
        // Waits for a report of either kind; whether opening succeeded is in its OK field, for the
        // test to check. EXPECT is used because gtest's ASSERT macros can't be used in a function
        // that returns a value.
        EXPECT_TRUE(aHub.WaitForStatus().has_value()) << "the store never reported";
        return store;
    }

    QTemporaryDir FDir;
    QString FMutexName {UniqueMutexName()};
};

TEST_F(DatabaseThreadTest, ANewFileGetsItsTablesAndTheStoreReportsReady) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_EQ(hub.Reports().size(), 1U);
    EXPECT_EQ(hub.Reports()[0].Bit, TestBit);
    EXPECT_TRUE(hub.Reports()[0].OK);
    EXPECT_EQ(store->Status(), TDatabaseThread::DBSTATUS_READY);
    // The exact list is compared, so an upgrade notice for a new file would fail the test as well.
    EXPECT_EQ(hub.Messages(), std::vector<uint32_t> {DMM_CREATING_DATABASE});
    EXPECT_TRUE(store->HasTable(QStringLiteral("items")));
    EXPECT_TRUE(QFile::exists(DBFile()));
    EXPECT_GT(store->PageSize(), 0);
    EXPECT_EQ(store->ThreadsInfo(), QStringLiteral("TestDB (%1) - Status: 'IDLE'").arg(store->ThreadID()));
}

// The inner block makes the old file: it creates the current table, drops "note" and closes the
// store before the second one opens the same path with a hub whose message list is still empty.
TEST_F(DatabaseThreadTest, AnOlderSchemaIsUpgradedAfterTheUpgradeNotice) {
    {
        TFakeDownloadManager hub;
        auto store = StartStore(DBFile(), hub);
        ASSERT_TRUE(store->Exec(QStringLiteral("ALTER TABLE items DROP COLUMN note;")));
    }
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    EXPECT_TRUE(hub.Reports()[0].OK);
    EXPECT_EQ(hub.Messages(), std::vector<uint32_t> {DMM_UPGRADING_DATABASE});
    EXPECT_TRUE(store->HasColumn(QStringLiteral("items"), QStringLiteral("note")));
}

TEST_F(DatabaseThreadTest, ACurrentFileOpensWithoutNoticesAndKeepsItsRows) {
    {
        TFakeDownloadManager hub;
        auto store = StartStore(DBFile(), hub);
        ASSERT_TRUE(store->InsertItem(QStringLiteral("kept"), "x"));
    }
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    EXPECT_TRUE(hub.Reports()[0].OK);
    EXPECT_TRUE(hub.Messages().empty());
    EXPECT_EQ(store->Count(), 1);
}

TEST_F(DatabaseThreadTest, TheConnectionRunsWithThePragmasAsSet) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    struct TCase {
        const char* Pragma;
        const char* Expected;
    };
    static const TCase cases[] = {
        {"auto_vacuum", "1"}, {"journal_mode", "delete"},  {"temp_store", "2"},
        {"synchronous", "2"}, {"recursive_triggers", "1"}, {"busy_timeout", "0"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pragma);
        EXPECT_EQ(store->Value(QStringLiteral("PRAGMA %1;").arg(QLatin1String(c.Pragma))),
                  QLatin1String(c.Expected));
    }
}

// A row names only what differs from the normal start: with a hub, an existing folder and no file.
struct TOpenFailureCase {
    const char* Name;
    bool WithHub = true;
    // What stands at the database path before the store starts; null for nothing.
    const char* Content = nullptr;
    bool InMissingFolder = false;
};

class OpenFailureTest : public DatabaseThreadTest, public ::testing::WithParamInterface<TOpenFailureCase> {};

// In each case the thread ends by itself with the status FAILED, reports once if there is a hub,
// and leaves a file that was already there byte for byte as it was.
TEST_P(OpenFailureTest, TheStoreFailsReportsAndServesNothing) {
    const TOpenFailureCase& c = GetParam();
    // SQLite creates a missing file but not a missing folder, so this path can't be opened.
    const QString path = c.InMissingFolder ? FDir.filePath(QStringLiteral("missing/test.db")) : DBFile();
    QByteArray before;
    if (c.Content != nullptr) {
        // Bytes past the header, so that the file is not mistaken for an empty database.
        before = QByteArray(c.Content) + QByteArray(4096, '\x5A');
        ASSERT_TRUE(WriteFile(path, before));
    }
    TFakeDownloadManager hub;
    // StartStore is not used here: it expects a report, and a store without a hub has nobody to
    // report to.
    auto store = std::make_unique<TTestStore>(c.WithHub ? &hub : nullptr, path, FMutexName);
    store->Start();
    // A failed store runs no loop: its thread ends without being told to.
    ASSERT_TRUE(store->WaitFor(WaitLimitMs));
    EXPECT_EQ(store->Status(), TDatabaseThread::DBSTATUS_FAILED);
    if (c.WithHub) {
        ASSERT_EQ(hub.Reports().size(), 1U);
        EXPECT_EQ(hub.Reports()[0].Bit, TestBit);
        EXPECT_FALSE(hub.Reports()[0].OK);
    } else {
        EXPECT_TRUE(hub.Reports().empty());
    }
    EXPECT_TRUE(hub.Messages().empty()) << "nothing is created in a file that failed";
    if (c.Content != nullptr) {
        EXPECT_EQ(FirstDifference(ReadFile(path), before), -1) << "the file must not be touched";
    }
}

const TOpenFailureCase OpenFailureCases[] = {
    {.Name = "NoHub", .WithHub = false},
    {.Name = "FolderMissing", .InMissingFolder = true},
    {.Name = "NotADatabase", .Content = "This is a letter, not a database."},
    {.Name = "HeaderBytesFlipped", .Content = "SQLite format 2\0"},
};

// gtest makes the test's name from this text, so a row's name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OpenFailureTest, ::testing::ValuesIn(OpenFailureCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// The damage lies in a page that opening doesn't read. The store therefore starts well, and only
// the full check finds it and turns the status to FAILED.
TEST_F(DatabaseThreadTest, ACorruptedPageFailsTheCheckAndLeavesTheFileAsItWas) {
    qint64 rootPage = 0;
    qint64 pageSize = 0;
    {
        TFakeDownloadManager hub;
        auto store = StartStore(DBFile(), hub);
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(store->InsertItem(QStringLiteral("row %1").arg(i), QByteArray(100, 'r')));
        // SQLite numbers its pages from 1, and page 1 holds the schema. Number and page size are
        // read while the store is open; the file is read only after the block has closed it.
        rootPage = store->Value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='items';"))
                       .toLongLong();
        pageSize = store->PageSize();
    }
    // If the query had found nothing, "<no row>" would have become 0 and stopped the test here.
    // Root page 1 would be wrong too, since damage there would already make opening fail.
    ASSERT_GT(rootPage, 1);
    QByteArray bytes = ReadFile(DBFile());
    // Makes sure that the whole page lies inside the bytes read. With 4096-byte pages and root
    // page 3, the file must have at least 12288 bytes and the byte changed is at 2 * 4096 = 8192.
    ASSERT_GE(bytes.size(), rootPage * pageSize);
    // An invalid b-tree page type at the start of the table's root page.
    bytes[(rootPage - 1) * pageSize] = '\x7F';
    ASSERT_TRUE(WriteFile(DBFile(), bytes));

    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(hub.Reports()[0].OK) << "only the schema page is read while opening";
    TReplyWindow window;
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), DBM_FULL_CHECK, window.Handle(), 0));
    ASSERT_TRUE(window.WaitFor(1));
    EXPECT_EQ(window.Replies[0].Msg, DBM_CHECK_DONE);
    EXPECT_EQ(window.Replies[0].WParam, 0U);
    EXPECT_EQ(store->Status(), TDatabaseThread::DBSTATUS_FAILED);
    // A failed store refuses later checks, and still replies.
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), DBM_QUICK_CHECK, window.Handle(), 0));
    // WaitFor counts all replies since the window was made, not new ones, so the second reply is
    // awaited with 2 and found at index 1.
    ASSERT_TRUE(window.WaitFor(2));
    EXPECT_EQ(window.Replies[1].Msg, DBM_CHECK_DONE);
    EXPECT_EQ(window.Replies[1].WParam, 0U);
    EXPECT_EQ(store->Status(), TDatabaseThread::DBSTATUS_FAILED);
    // Closes the connection, so that the file is in its final state before it is read.
    store.reset();
    // Opening runs "PRAGMA auto_vacuum=FULL;", which SQLite records as a write of page 1: the file
    // change counter and the version that goes with it move on. Every other byte stays.
    QByteArray after = ReadFile(DBFile());
    // The two four-byte fields are set back to their values from before, and then the whole file
    // can be compared.
    for (const qsizetype counter : {24, 92}) {
        ASSERT_GE(after.size(), counter + 4);
        after.replace(counter, 4, bytes.mid(counter, 4));
    }
    EXPECT_EQ(FirstDifference(after, bytes), -1) << "the file must not be overwritten";
}

TEST_F(DatabaseThreadTest, ChecksOfAHealthyFilePassAndARequestWithoutWindowGetsNoReply) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(store->InsertItem(QStringLiteral("a"), "data"));
    TReplyWindow window;
    // The queue is served in order, so the unanswered request has run before the last reply comes.
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), DBM_FULL_CHECK, 0, 0));
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), DBM_FULL_CHECK, window.Handle(), 0));
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), DBM_QUICK_CHECK, window.Handle(), 0));
    ASSERT_TRUE(window.WaitFor(2));
    // WaitFor(2) asks for at least two replies. The exact size shows that the request without a
    // window did not produce a third.
    ASSERT_EQ(window.Replies.size(), 2U);
    for (const TReplyWindow::TReply& reply : window.Replies) {
        EXPECT_EQ(reply.Msg, DBM_CHECK_DONE);
        EXPECT_EQ(reply.WParam, 1U);
    }
    EXPECT_EQ(store->Status(), TDatabaseThread::DBSTATUS_READY);
}

// Argument travels as the request's lParam. ReplyLParam is what should come back: the id for a
// single deletion, 0 for the other requests.
struct TSharedRequestCase {
    const char* Name;
    UINT Request;
    LPARAM Argument;
    UINT Reply;
    WPARAM Result;
    LPARAM ReplyLParam;
};

class SharedRequestTest : public DatabaseThreadTest,
                          public ::testing::WithParamInterface<TSharedRequestCase> {};

// A request is posted to the store's thread and its reply compared in full. The two rows get the
// ids 1 and 2, so id 2 can be deleted and 99 is missing, and the select-all request finds rows and
// answers 1.
TEST_P(SharedRequestTest, TheReplyHasItsFixedNumberAndTheResult) {
    const TSharedRequestCase& c = GetParam();
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(store->InsertItem(QStringLiteral("first"), "1"));
    ASSERT_TRUE(store->InsertItem(QStringLiteral("second"), "2"));
    TReplyWindow window;
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), c.Request, window.Handle(), c.Argument));
    ASSERT_TRUE(window.WaitFor(1));
    EXPECT_EQ(window.Replies[0].Msg, c.Reply);
    EXPECT_EQ(window.Replies[0].WParam, c.Result);
    EXPECT_EQ(window.Replies[0].LParam, c.ReplyLParam);
    // The same number must come from the static look-up, which needs no store.
    EXPECT_EQ(TTestStore::SharedReplyMessage(c.Request), c.Reply);
}

const TSharedRequestCase SharedRequestCases[] = {
    {"Vacuum", DBM_VACUUM, 0, DBM_VACUUM_DONE, 1, 0},
    {"FullCheck", DBM_FULL_CHECK, 0, DBM_CHECK_DONE, 1, 0},
    {"QuickCheck", DBM_QUICK_CHECK, 0, DBM_CHECK_DONE, 1, 0},
    {"ClearCache", DBM_CLEAR_CACHE, 0, DBM_CACHE_CLEARED, 1, 0},
    {"DeleteAll", DBM_DELETE_ALL_COOKIES, 0, DBM_ALL_COOKIES_DELETED, 1, 0},
    {"DeleteOneEchoesTheId", DBM_DELETE_COOKIE, 2, DBM_COOKIE_DELETED, 1, 2},
    {"DeleteMissingFailsAndEchoesTheId", DBM_DELETE_COOKIE, 99, DBM_COOKIE_DELETED, 0, 99},
    {"SelectAll", DBM_SELECT_ALL_COOKIES, 0, DBM_COOKIES_SELECTED, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SharedRequestTest, ::testing::ValuesIn(SharedRequestCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// 0 means that a request has no shared reply.
TEST(DatabaseThreadRepliesTest, RequestsWithoutAFixedReplyHaveNone) {
    for (const UINT request :
         {DBM_WRITE_PENDING_CACHE, DBM_CHECK_CACHE_SIZE, DBM_SCHEDULE_UPDATE_JOBS, WM_QUIT}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(TTestStore::SharedReplyMessage(request), 0U);
    }
}

// Each refused call must leave the state as it was. After the second Begin fails, one Rollback
// still removes the row and a further one finds nothing to end.
TEST_F(DatabaseThreadTest, TransactionsDoNotNestAndMisuseIsRefused) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    EXPECT_FALSE(store->Commit()) << "no transaction to commit";
    EXPECT_FALSE(store->Rollback()) << "no transaction to roll back";

    ASSERT_TRUE(store->Begin());
    ASSERT_TRUE(store->InsertItem(QStringLiteral("undone"), "u"));
    EXPECT_FALSE(store->Begin()) << "a second begin inside the transaction";
    // The refused begin left the first transaction as it was: rolling back undoes the row.
    EXPECT_TRUE(store->Rollback());
    EXPECT_FALSE(store->Rollback());
    EXPECT_EQ(store->Count(), 0);

    ASSERT_TRUE(store->Begin());
    ASSERT_TRUE(store->InsertItem(QStringLiteral("kept"), "k"));
    EXPECT_TRUE(store->Commit());
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->Count(), 1);
}

TEST_F(DatabaseThreadTest, AFailedCommitIsReportedAndLaterTransactionsStillBegin) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(store->Exec(QStringLiteral("CREATE TABLE owners (id INTEGER PRIMARY KEY);")));
    ASSERT_TRUE(store->Exec(QStringLiteral("PRAGMA foreign_keys=ON;")));
    ASSERT_TRUE(store->Begin());
    // The deferred key is checked only at COMMIT, which then fails with the transaction still open.
    ASSERT_TRUE(store->Exec(QStringLiteral("INSERT INTO items (name, owner) VALUES ('orphan', 7);")));
    // "owners" is empty, so owner 7 has no match. SQLite keeps the transaction open after such a
    // failure, and the store must roll it back itself; the count of 0 and the Begin below depend
    // on that.
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->Count(), 0) << "the failed transaction is not half kept";

    ASSERT_TRUE(store->Begin()) << "the store must not stay stuck in the failed transaction";
    ASSERT_TRUE(store->InsertItem(QStringLiteral("after"), "a"));
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->Count(), 1);
}

TEST_F(DatabaseThreadTest, AnErrorInsideAnOperationIsUndoneAndItsReplyReportsFailure) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    // ReplyResult runs the operation and turns an exception into false, so the requester gets an
    // answer and the error doesn't leave the store's thread.
    EXPECT_FALSE(
        TTestStore::ReplyResult([&] { return store->InsertInScopes(QStringLiteral("lost"), true); }));
    EXPECT_EQ(store->Count(), 0) << "the row written before the error is rolled back";
    EXPECT_EQ(store->Status(), TDatabaseThread::DBSTATUS_READY) << "the store does not stay busy";
    EXPECT_FALSE(store->Rollback()) << "no transaction is left open";

    EXPECT_TRUE(
        TTestStore::ReplyResult([&] { return store->InsertInScopes(QStringLiteral("kept"), false); }));
    EXPECT_EQ(store->Count(), 1);
}

// Begin() inside an open transaction is refused, but the scope used by InsertInScopes joins it and
// reports success. The row then depends on the outer Rollback, which removes it.
TEST_F(DatabaseThreadTest, AScopedTransactionInsideAnOpenOneLeavesTheOutcomeToTheOuter) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(store->Begin());
    EXPECT_TRUE(store->InsertInScopes(QStringLiteral("joined"), false));
    EXPECT_TRUE(store->Rollback()) << "the inner scope neither committed nor ended the outer transaction";
    EXPECT_EQ(store->Count(), 0);
}

TEST_F(DatabaseThreadTest, TableAndColumnLookUps) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(store->Exec(QStringLiteral("CREATE TABLE \"it's\" (x INTEGER);")));
    struct TCase {
        const char* Name;
        bool Table = false;
        QString Subject;
        QString Column;
        bool Expected = false;
    };
    // Table names are matched with their case and column names without it. The quote rows show
    // that a name is treated as plain text: put into the SQL as it stands, "x' OR '1'='1" would be
    // true for every row and seem to find a table.
    const TCase cases[] = {
        {.Name = "TableFound", .Table = true, .Subject = QStringLiteral("items"), .Expected = true},
        {.Name = "TableWithQuoteFound", .Table = true, .Subject = QStringLiteral("it's"), .Expected = true},
        {.Name = "TableInOtherCaseNotFound", .Table = true, .Subject = QStringLiteral("ITEMS")},
        {.Name = "QuoteInjectionNotFound", .Table = true, .Subject = QStringLiteral("x' OR '1'='1")},
        {.Name = "ColumnFound",
         .Subject = QStringLiteral("items"),
         .Column = QStringLiteral("name"),
         .Expected = true},
        {.Name = "ColumnInOtherCaseFound",
         .Subject = QStringLiteral("items"),
         .Column = QStringLiteral("NaMe"),
         .Expected = true},
        {.Name = "ColumnOfQuotedTableFound",
         .Subject = QStringLiteral("it's"),
         .Column = QStringLiteral("X"),
         .Expected = true},
        {.Name = "ColumnMissing", .Subject = QStringLiteral("items"), .Column = QStringLiteral("missing")},
        {.Name = "ColumnOfMissingTable",
         .Subject = QStringLiteral("nothing"),
         .Column = QStringLiteral("name")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A row with Table set looks up Subject as a table; the others look for Column inside the
        // table Subject.
        EXPECT_EQ(c.Table ? store->HasTable(c.Subject) : store->HasColumn(c.Subject, c.Column), c.Expected);
    }
}

TEST_F(DatabaseThreadTest, BlobsComeBackWholeAndEmptyValuesGiveNothing) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    // The length is given because the array would otherwise end at the first zero byte, which here
    // is the very first one.
    const QByteArray binary("\x00\x01\xFF\x00zz", 6);
    ASSERT_TRUE(store->InsertItem(QStringLiteral("binary"), binary));
    ASSERT_TRUE(store->InsertItem(QStringLiteral("empty"), QByteArray()));
    QByteArray data;
    EXPECT_TRUE(store->ReadData(QStringLiteral("binary"), data));
    EXPECT_EQ(data, binary);
    // A known text shows that the failed read leaves the caller's array alone instead of clearing
    // it.
    data = "untouched";
    EXPECT_FALSE(store->ReadData(QStringLiteral("empty"), data));
    EXPECT_EQ(data, QByteArray("untouched"));
}

// The second creation notice shows that recreating goes through CreateTables again, as opening a
// new file does.
TEST_F(DatabaseThreadTest, RecreatingAFileStartsItEmptyWithItsTables) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    ASSERT_TRUE(store->InsertItem(QStringLiteral("old"), "o"));
    EXPECT_TRUE(store->Recreate());
    EXPECT_EQ(store->Count(), 0);
    EXPECT_EQ(hub.Messages(), (std::vector<uint32_t> {DMM_CREATING_DATABASE, DMM_CREATING_DATABASE}));
}

// Such a database lives only in its connection. The refused call must leave that connection open,
// or the row would be lost; the empty folder shows that no file was made beside it.
TEST_F(DatabaseThreadTest, ADatabaseInMemoryWorksButCannotBeRecreated) {
    TFakeDownloadManager hub;
    auto store = StartStore(QStringLiteral(":memory:"), hub);
    EXPECT_TRUE(hub.Reports()[0].OK);
    ASSERT_TRUE(store->InsertItem(QStringLiteral("row"), "r"));
    EXPECT_FALSE(store->Recreate());
    EXPECT_EQ(store->Count(), 1);
    EXPECT_TRUE(QDir(FDir.path()).isEmpty());
}

// A request to stop is taken only in the status BUSY, so one that comes while the store is ready
// can't cut short the next operation.
TEST_F(DatabaseThreadTest, StopProcessingIsRecordedOnlyWhileBusy) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    store->SetStopProcessing(true);
    EXPECT_FALSE(store->StopProcessing()) << "a ready store has nothing to stop";
    store->SetStatus(TDatabaseThread::DBSTATUS_BUSY);
    store->SetStopProcessing(true);
    EXPECT_TRUE(store->StopProcessing());
    store->SetStatus(TDatabaseThread::DBSTATUS_READY);
    store->SetStopProcessing(false);
    EXPECT_FALSE(store->StopProcessing());
}

TEST_F(DatabaseThreadTest, AnotherProcessHoldingTheFileMutexMakesTheStoreWait) {
    TFakeDownloadManager hub;
    auto store = StartStore(DBFile(), hub);
    QProcess helper;
    // The helper starts only after the store has reported ready, because its INSERT needs the
    // "items" table and nothing else may be holding the mutex for long.
    helper.start(TestPath(DATABASE_LOCK_HELPER), {FMutexName, DBFile()});
    // The helper prints "held" once it owns the mutex, so from here on the store can't get it
    // before the helper lets go.
    ASSERT_TRUE(helper.waitForReadyRead(WaitLimitMs));
    ASSERT_EQ(helper.readLine().trimmed(), QByteArray("held"));

    // The store takes the request while the other process holds the mutex; it can only count after
    // that process has added its row and let go.
    TReplyWindow window;
    ASSERT_TRUE(PostThreadMessage(store->ThreadID(), TEST_COUNT_ITEMS, window.Handle(), 0));
    // The helper waits for this line before it adds its row. Sending it only after the request was
    // posted gives the store the chance to run into the held mutex.
    helper.write("go\n");
    helper.closeWriteChannel();
    ASSERT_TRUE(window.WaitFor(1));
    EXPECT_EQ(window.Replies[0].Msg, TEST_ITEM_COUNT);
    EXPECT_EQ(window.Replies[0].WParam, 1U);
    // The event loop that delivered the reply may have seen the helper end already.
    ASSERT_TRUE(helper.state() == QProcess::NotRunning || helper.waitForFinished(WaitLimitMs));
    // The exit code has a meaning only after a normal exit. 0 says that the row was added and the
    // mutex released.
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 0);
}

// The dot is left out of the name, so "cache.db" appears as "cachedb". A name without an extension
// still gets "db", as "settings" shows. Processes meet on the mutex only if they form the same
// name.
TEST(DatabaseNamesTest, TheMutexIsNamedAfterTheFile) {
    struct TCase {
        const char* File;
        const char* Mutex;
    };
    static const TCase cases[] = {
        {"cache.db", "Corvalune_cachedb_mutex"},
        {"ftpbookmarks.db", "Corvalune_ftpbookmarksdb_mutex"},
        {"web.db", "Corvalune_webdb_mutex"},
        {"settings", "Corvalune_settingsdb_mutex"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(TDatabaseThread::DatabaseMutexName(QLatin1String(c.File)), QLatin1String(c.Mutex));
    }
}

// A settings.cfg in the program folder makes an installation portable, and its data then stays
// there. If that folder can't be written, the database is kept in memory instead.
TEST(DatabaseNamesTest, TheFileLiesInTheDataFolderOrInMemory) {
    struct TCase {
        const char* Name;
        bool Portable = false;
        bool Writable = false;
        bool InMemory = false;
    };
    static const TCase cases[] = {
        {.Name = "Installed", .Writable = true},
        {.Name = "Portable", .Portable = true, .Writable = true},
        {.Name = "ReadOnlyPortable", .Portable = true, .InMemory = true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir program;
        QTemporaryDir data;
        ASSERT_TRUE(program.isValid() && data.isValid());
        if (c.Portable) {
            // The file is empty: its presence is what counts.
            ASSERT_TRUE(WriteFile(program.filePath(QStringLiteral("settings.cfg")), QByteArray()));
        }
        TInstallationEnvironment environment;
        environment.ProgramFolder = program.path();
        environment.LocalAppDataFolder = data.path();
        // Stands in for the real test of the folder, so the read-only case needs no change of file
        // permissions.
        environment.FolderWritable = [&](const QString&) { return c.Writable; };
        const TDataFolder folder(environment);
        const QString path = TDatabaseThread::DatabasePath(folder, QStringLiteral("cookies.db"));
        if (c.InMemory) {
            EXPECT_EQ(path, QStringLiteral(":memory:"));
        } else {
            EXPECT_EQ(path, folder.GetAppDataFolder() + QStringLiteral("cookies.db"));
            EXPECT_TRUE(path.startsWith(c.Portable ? program.path() : data.path())) << path.toStdString();
        }
    }
}

// Parts are year, month, day, hour, minute, second and millisecond. Valid says whether they are
// turned into the expected value.
struct TDateCase {
    const char* Name;
    TDateTimeParts Parts;
    bool Valid = false;
    const char* Text;
    // Which way the row is checked.
    bool Format = false;
    // Off where the text has lost something: 750 milliseconds are not written, so reading the text
    // back would give another value.
    bool Parse = true;
};

TEST(DatabaseDatesTest, DatesAsTextAndBack) {
    // The colon and slash rows need an explicit digit check. ':' follows '9' and would count as
    // 10, so "1:" would give day 1 * 10 + 10 = 20; '/' precedes '0' and would count as -1, so "2/"
    // would give day 19. Both are real days in January, so a range check alone would let them
    // through.
    static const TDateCase cases[] = {
        {.Name = "ZeroDate",
         .Parts = {1899, 12, 30, 0, 0, 0, 0},
         .Valid = true,
         .Text = "1899-12-30 00:00:00",
         .Format = true},
        {.Name = "Ordinary",
         .Parts = {2024, 2, 29, 13, 5, 9, 0},
         .Valid = true,
         .Text = "2024-02-29 13:05:09",
         .Format = true},
        {.Name = "BeforeTheZeroDate",
         .Parts = {1899, 12, 29, 6, 0, 0, 0},
         .Valid = true,
         .Text = "1899-12-29 06:00:00",
         .Format = true},
        {.Name = "LastSecond",
         .Parts = {9999, 12, 31, 23, 59, 59, 0},
         .Valid = true,
         .Text = "9999-12-31 23:59:59",
         .Format = true},
        {.Name = "FirstYear",
         .Parts = {1, 1, 1, 0, 0, 0, 0},
         .Valid = true,
         .Text = "0001-01-01 00:00:00",
         .Format = true},
        {.Name = "FractionDropped",
         .Parts = {2024, 2, 29, 13, 5, 9, 750},
         .Valid = true,
         .Text = "2024-02-29 13:05:09",
         .Format = true,
         .Parse = false},
        {.Name = "DateOnly", .Parts = {2024, 2, 29, 0, 0, 0, 0}, .Valid = true, .Text = "2024-02-29"},
        {.Name = "EmptyText", .Parts = {}, .Text = ""},
        {.Name = "Garbage", .Parts = {}, .Text = "yesterday"},
        {.Name = "NoSuchDay", .Parts = {}, .Text = "2024-02-30 10:00:00"},
        {.Name = "NoSuchHour", .Parts = {}, .Text = "2024-02-28 24:00:00"},
        {.Name = "OtherSeparators", .Parts = {}, .Text = "2024/02/28 10:00:00"},
        {.Name = "NoSuchSecond", .Parts = {}, .Text = "2024-02-28 10:00:60"},
        {.Name = "LetterForADigit", .Parts = {}, .Text = "2024-02-2x 10:00:00"},
        {.Name = "SignForADigit", .Parts = {}, .Text = "2024-02-28 +1:00:00"},
        // The characters either side of the digits, where a digit's value would still give a date.
        {.Name = "ColonForADigit", .Parts = {}, .Text = "2024-01-1: 10:00:00"},
        {.Name = "SlashForADigit", .Parts = {}, .Text = "2024-01-2/ 10:00:00"},
        {.Name = "TabBeforeTheTime",
         .Parts = {2024, 2, 28, 10, 0, 0, 0},
         .Valid = true,
         .Text = "2024-02-28\t10:00:00"},
        {.Name = "BlanksAround",
         .Parts = {2024, 2, 29, 13, 5, 9, 0},
         .Valid = true,
         .Text = " 2024-02-29 13:05:09 "},
        {.Name = "ShortFields", .Parts = {2024, 2, 9, 3, 5, 0, 0}, .Valid = true, .Text = "2024-2-9 3:05"},
    };
    for (const TDateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Stays 0 for rows that are not valid, which is also what text that can't be read must
        // give.
        TDateTime value = 0;
        if (c.Valid) {
            ASSERT_TRUE(TryEncodeDateTime(c.Parts, value));
        }
        if (c.Format) {
            EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(value), QLatin1String(c.Text));
        }
        if (c.Parse) {
            // The value is a floating-point number of days, so the comparison allows for rounding
            // in the last digits.
            EXPECT_DOUBLE_EQ(TDatabaseThread::DBStrToDateTime(QString::fromLatin1(c.Text)), value);
        }
    }
    EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(std::numeric_limits<double>::quiet_NaN()), QString());
    // A day after the last one the text can hold is not written as a wrong four-digit year.
    TDateTime last = 0;
    ASSERT_TRUE(TryEncodeDateTime({9999, 12, 31, 0, 0, 0, 0}, last));
    // Adding 1 moves on by one day, to the first day of the year 10000, which needs five digits;
    // the result is an empty text.
    EXPECT_EQ(TDatabaseThread::DateTimeToDBStr(last + 1), QString());
}

} // namespace
