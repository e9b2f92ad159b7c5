#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QFile>
#include <QString>

// The header of the shared index ("-shm") of an SQLite file in write-ahead-log mode. Every commit
// of every connection, of this process or another, rewrites it, so two equal reads mean that no
// commit came between them. The index is mapped into memory, as SQLite itself shares it between
// processes: a read costs a few loads, neither SQL nor a system call.
//
// SQLite empties the index only when the first connection to the file opens it: open this only
// while a connection of this process holds the file open, and close it before the last one closes.
class TLogIndexHeader {
public:
    // The header as written (SQLite writes it in the machine's byte order).
    using TMark = std::array<uint32_t, 12>;

    TLogIndexHeader() = default;
    ~TLogIndexHeader() { Close(); }
    TLogIndexHeader(const TLogIndexHeader&) = delete;
    TLogIndexHeader& operator=(const TLogIndexHeader&) = delete;

    // Opens the index of the database at aDBPath; false when it has none (a database in memory, a
    // file without a log) or it is shorter than its header.
    [[nodiscard]] bool Open(const QString& aDBPath);
    void Close();
    [[nodiscard]] bool IsOpen() const { return FHeader != nullptr; }
    // The present header; nothing when the index is not open, of a layout this code does not know,
    // or caught in the middle of a write.
    [[nodiscard]] std::optional<TMark> Read() const;
    // Whether the header still is aKnown, a mark Read gave. Only the first copy is compared: a commit
    // is published by rewriting both, and readers take it only once the two agree, so while the first
    // is still aKnown no reader sees a later commit either.
    [[nodiscard]] bool Still(const TMark& aKnown) const;

private:
    QFile FFile;
    const uchar* FHeader = nullptr;
};
