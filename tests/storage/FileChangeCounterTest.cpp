#include "storage/FileChangeCounter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A connection of its own to the file, as another program sharing it would have.
class TOtherConnection {
public:
    explicit TOtherConnection(const QString& aPath) {
        EXPECT_EQ(sqlite3_open16(aPath.utf16(), &FDB), SQLITE_OK);
    }
    ~TOtherConnection() { sqlite3_close(FDB); }
    TOtherConnection(const TOtherConnection&) = delete;
    TOtherConnection& operator=(const TOtherConnection&) = delete;

    [[nodiscard]] int Exec(const char* aSQL) { return sqlite3_exec(FDB, aSQL, nullptr, nullptr, nullptr); }

private:
    sqlite3* FDB = nullptr;
};

TEST(FileChangeCounter, SeesTheCommitsOfAnotherConnectionWithoutBeingOpenedAgain) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("cookies.db"));
    ASSERT_EQ(TOtherConnection(path).Exec("CREATE TABLE t (x INTEGER);"), SQLITE_OK);
    TFileChangeCounter counter;
    counter.Open(path);
    struct TCase {
        const char* Name;
        const char* SQL;
        bool Changes;
    };
    const TCase cases[] = {
        {"ACommittedInsert", "INSERT INTO t VALUES (1);", true},
        {"ARead", "SELECT * FROM t;", false},
        {"ARolledBackTransaction", "BEGIN; INSERT INTO t VALUES (2); ROLLBACK;", false},
        {"AnUpdateInATransaction", "BEGIN; UPDATE t SET x = 3; COMMIT;", true},
        {"ANewTable", "CREATE TABLE u (y TEXT);", true},
        {"ADelete", "DELETE FROM t;", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<uint32_t> before = counter.Read();
        ASSERT_TRUE(before.has_value());
        ASSERT_EQ(TOtherConnection(path).Exec(c.SQL), SQLITE_OK);
        const std::optional<uint32_t> after = counter.Read();
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(*after != *before, c.Changes);
    }
}

TEST(FileChangeCounter, HasNoValueUntilTheFileHoldsAHeader) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString empty = folder.filePath(QStringLiteral("empty.db"));
    const QString shortFile = folder.filePath(QStringLiteral("short.db"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QFile part(shortFile);
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        ASSERT_EQ(part.write("SQLite format 3"), 15);
    }
    const struct {
        const char* Name;
        QString Path;
    } cases[] = {
        {"Missing", folder.filePath(QStringLiteral("missing.db"))},
        {"InMemory", QStringLiteral(":memory:")},
        {"Empty", empty},
        {"ShorterThanAHeader", shortFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileChangeCounter counter;
        counter.Open(c.Path);
        EXPECT_FALSE(counter.Read().has_value());
    }

    // An empty file that becomes a database is read once it has its header.
    TFileChangeCounter counter;
    counter.Open(empty);
    EXPECT_FALSE(counter.Read().has_value());
    ASSERT_EQ(TOtherConnection(empty).Exec("CREATE TABLE t (x INTEGER);"), SQLITE_OK);
    EXPECT_TRUE(counter.Read().has_value());
}

} // namespace
