#pragma once

#include <vector>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

// An address and the title or name stored with it.
struct TStoredRow {
    QString URI;
    QString Title;
};

// The rows aQuery reads from a copy of the store file aFile: the program's stores never wait for a
// lock, so a reader of the file itself could make a running write fail. Empty when unreadable.
inline std::vector<TStoredRow> StoredRows(const QString& aFile, const char* aQuery) {
    std::vector<TStoredRow> rows;
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("store.db"));
    if (!copyFolder.isValid() || !QFile::copy(aFile, copy))
        return rows;
    // Rows a store has not checkpointed yet stand in its write-ahead log.
    for (const char* suffix : {"-wal", "-shm"})
        if (QFile::exists(aFile + QLatin1StringView(suffix)))
            static_cast<void>(
                QFile::copy(aFile + QLatin1StringView(suffix), copy + QLatin1StringView(suffix)));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, aQuery, -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto text = [&](int aColumn) {
                    return QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, aColumn)));
                };
                rows.push_back({.URI = text(0), .Title = text(1)});
            }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}
