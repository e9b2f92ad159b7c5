#pragma once

#include <cstdint>
#include <optional>

#include <QFile>
#include <QString>

// The change counter in the header of an SQLite file in rollback-journal mode: every connection, of
// this process or another, raises it with each transaction it commits. Reading it costs one read of
// four bytes and no SQL, so a store can tell cheaply whether what it keeps in memory is still true.
class TFileChangeCounter {
public:
    // Opens aPath for reading; a database in memory (":memory:") has no counter.
    void Open(const QString& aPath);
    void Close() { FFile.close(); }
    // The present value; nothing when the file cannot be read.
    [[nodiscard]] std::optional<uint32_t> Read();

private:
    QFile FFile;
};
