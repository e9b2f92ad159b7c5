/*
 * Owns a prepared statement and reads columns of its current row. Reset finalizes the old handle
 * before it takes another, for the destructor and move assignment too, and ColumnText is a copy of
 * what ColumnView finds.
 */
#include "storage/SQLiteStatement.h"

#include <utility>

#include <QString>

#include <sqlite3.h>

TSQLiteStatement::~TSQLiteStatement() {
    Reset();
}

// The source is left with a null handle, so only one of the two objects finalizes the statement.
TSQLiteStatement::TSQLiteStatement(TSQLiteStatement&& aOther) noexcept
    : FHandle(std::exchange(aOther.FHandle, nullptr)) {}

TSQLiteStatement& TSQLiteStatement::operator=(TSQLiteStatement&& aOther) noexcept {
    if (this != &aOther)
        Reset(std::exchange(aOther.FHandle, nullptr));
    return *this;
}

void TSQLiteStatement::Reset(sqlite3_stmt* aHandle) {
    if (FHandle != nullptr)
        sqlite3_finalize(FHandle);
    FHandle = aHandle;
}

QString TSQLiteStatement::ColumnText(int aColumn) const {
    const QStringView text = ColumnView(aColumn);
    return text.isNull() ? QString() : text.toString();
}

QStringView TSQLiteStatement::ColumnView(int aColumn) const {
    if (FHandle == nullptr)
        return {};
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(FHandle, aColumn));
    if (text == nullptr)
        return {};
    // The byte count must be asked after the text, which may have been converted to UTF-16 only now.
    const int bytes = sqlite3_column_bytes16(FHandle, aColumn);
    // SQLite counts bytes, the view UTF-16 units of two bytes: 10 bytes give a length of 5.
    return {text, bytes / 2};
}

int64_t TSQLiteStatement::ColumnInt64(int aColumn) const {
    return FHandle != nullptr ? sqlite3_column_int64(FHandle, aColumn) : 0;
}
