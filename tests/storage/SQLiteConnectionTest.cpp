#include "storage/SQLiteConnection.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The one value of the table "t" read through aConnection; -1 when it cannot be read.
int64_t StoredValue(const TSQLiteConnection& aConnection) {
    sqlite3_stmt* statement = nullptr;
    int64_t value = -1;
    if (sqlite3_prepare_v2(aConnection.Handle(), "SELECT x FROM t;", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

struct TOpenExistingCase {
    const char* Name;
    bool FileThere;
};

const TOpenExistingCase kOpenExistingCases[] = {
    {.Name = "FileThere", .FileThere = true},
    {.Name = "FileMissing", .FileThere = false},
};

class SQLiteConnectionOpenExisting : public ::testing::TestWithParam<TOpenExistingCase> {};

TEST_P(SQLiteConnectionOpenExisting, OpensTheFileThereAndNeverMakesOne) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("store.db"));
    if (GetParam().FileThere) {
        TSQLiteConnection maker;
        ASSERT_TRUE(maker.Open(path));
        ASSERT_EQ(sqlite3_exec(maker.Handle(), "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (7);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    TSQLiteConnection connection;
    EXPECT_EQ(connection.OpenExisting(path), GetParam().FileThere);
    EXPECT_EQ(connection.IsOpen(), GetParam().FileThere);
    EXPECT_EQ(QFile::exists(path), GetParam().FileThere);
    if (GetParam().FileThere) {
        EXPECT_EQ(StoredValue(connection), 7);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SQLiteConnectionOpenExisting, ::testing::ValuesIn(kOpenExistingCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
