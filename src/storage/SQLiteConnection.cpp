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
    if (result != SQLITE_OK || handle == nullptr) {
        if (handle != nullptr)
            sqlite3_close_v2(handle);
        return false;
    }
    FHandle = handle;
    return true;
}

void TSQLiteConnection::Close() {
    if (FHandle == nullptr)
        return;
    // close_v2 also ends a connection whose statements were left unfinalized, so the handle is
    // never leaked.
    sqlite3_close_v2(FHandle);
    FHandle = nullptr;
}
