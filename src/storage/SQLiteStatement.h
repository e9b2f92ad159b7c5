#pragma once

#include <cstdint>

#include <QStringView>

class QString;
struct sqlite3_stmt;

// One prepared statement, finalized when the object goes, so that no statement outlives the
// operation that prepared it.
class TSQLiteStatement {
public:
    TSQLiteStatement() = default;
    ~TSQLiteStatement();
    TSQLiteStatement(TSQLiteStatement&& aOther) noexcept;
    TSQLiteStatement& operator=(TSQLiteStatement&& aOther) noexcept;
    TSQLiteStatement(const TSQLiteStatement&) = delete;
    TSQLiteStatement& operator=(const TSQLiteStatement&) = delete;

    [[nodiscard]] sqlite3_stmt* Handle() const { return FHandle; }
    [[nodiscard]] bool Prepared() const { return FHandle != nullptr; }
    // Finalizes the statement held so far and takes aHandle.
    void Reset(sqlite3_stmt* aHandle = nullptr);

    // Columns of the current row, 0-based; a NULL value reads as an empty text or 0.
    [[nodiscard]] QString ColumnText(int aColumn) const;
    // The same text without a copy: valid until the statement steps, resets or goes, or the column is
    // read in another form.
    [[nodiscard]] QStringView ColumnView(int aColumn) const;
    [[nodiscard]] int64_t ColumnInt64(int aColumn) const;

private:
    sqlite3_stmt* FHandle = nullptr;
};
