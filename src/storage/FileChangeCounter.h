#pragma once

#include <cstdint>
#include <optional>

#include <QFile>
#include <QString>

// The change counter in the header of an SQLite file in rollback-journal mode: every connection, of
// this process or another, raises it with each transaction it commits. The header is mapped into
// memory, which the system keeps in step with every write to the file, so a read costs a load and
// neither SQL nor a system call: a store can ask on every request whether what it keeps in memory is
// still true.
class TFileChangeCounter {
public:
    TFileChangeCounter() = default;
    ~TFileChangeCounter() { Close(); }
    TFileChangeCounter(const TFileChangeCounter&) = delete;
    TFileChangeCounter& operator=(const TFileChangeCounter&) = delete;

    // Opens aPath for reading; a database in memory (":memory:") has no counter.
    void Open(const QString& aPath);
    void Close();
    // The present value; nothing when the file has no header (yet).
    [[nodiscard]] std::optional<uint32_t> Read();

private:
    // Maps the header once the file holds one; a shorter file is never mapped, since reading a
    // mapping past the file's end faults.
    [[nodiscard]] bool MapHeader();

    QFile FFile;
    uchar* FHeader = nullptr;
};
