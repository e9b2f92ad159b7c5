// A second process for the database tests: takes a database file's named mutex, prints "held", waits
// for a line on its standard input, then adds one row to the file's "items" table and releases the
// mutex. Arguments: the mutex name, the database path.
#include <cstdio>

#include <QString>

#include <sqlite3.h>

#include "platform/base/NamedMutex.h"

namespace {

bool AddRow(const char* aPath) {
    sqlite3* db = nullptr;
    bool added = false;
    if (sqlite3_open(aPath, &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT INTO items (name) VALUES (?);", -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_bind_text(statement, 1, "from the other process", -1, SQLITE_STATIC) == SQLITE_OK)
            added = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return added;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    plat::TNamedMutex mutex(QString::fromLocal8Bit(argv[1]));
    if (!mutex.Acquire())
        return 1;
    std::puts("held");
    std::fflush(stdout);
    char line[16];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        return 1;
    const bool added = AddRow(argv[2]);
    return mutex.Release() && added ? 0 : 1;
}
