/*
 * Opens and closes one SQLite handle. Both ways of opening first drop the connection held so far,
 * then leave the outcome to Take, so a failed open leaves the object closed rather than on its old
 * database.
 */
#include "storage/SQLiteConnection.h"

#include <QString>

#include <sqlite3.h>

TSQLiteConnection::~TSQLiteConnection() {
    Close();
}

bool TSQLiteConnection::Open(const QString& aPath) {
    Close();
    sqlite3* handle = nullptr;
    const int result = sqlite3_open16(aPath.utf16(), &handle);
    return Take(result, handle);
}

bool TSQLiteConnection::OpenExisting(const QString& aPath) {
    Close();
    sqlite3* handle = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error.
    const int result = sqlite3_open_v2(aPath.toUtf8().constData(), &handle,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    return Take(result, handle);
}

bool TSQLiteConnection::Take(int aResult, sqlite3* aHandle) {
    if (aResult != SQLITE_OK || aHandle == nullptr) {
        if (aHandle != nullptr)
            sqlite3_close_v2(aHandle);
        return false;
    }
    FHandle = aHandle;
    return true;
}

void TSQLiteConnection::Close() {
    if (FHandle == nullptr)
        return;
    // close_v2 also ends a connection whose statements were left unfinalized, so the handle is
    // never leaked.
    sqlite3_close_v2(FHandle);
    // Cleared so that a second Close, such as the destructor's, does nothing.
    FHandle = nullptr;
}
