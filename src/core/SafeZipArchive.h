#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

class QIODevice;
struct zip;

// A ZIP archive that comes from outside, read so that nothing in it can reach beyond the folder it
// is unpacked into: an archive with an entry that is an absolute path, climbs with "..", or is a
// link is refused whole before anything is read, and an entry's bytes are counted as they come
// rather than trusted from the sizes the archive declares. Only the files at the archive's top
// level are offered; folders and entries in sub-folders are passed over.
class TSafeZipArchive {
public:
    struct TEntry {
        uint64_t Index {0};
        QString Name;
    };

    TSafeZipArchive();
    ~TSafeZipArchive();
    TSafeZipArchive(const TSafeZipArchive&) = delete;
    TSafeZipArchive& operator=(const TSafeZipArchive&) = delete;

    // Each answers false when the bytes are no ZIP archive or hold an unsafe entry; the archive is
    // then empty. OpenData keeps its own copy of aData.
    [[nodiscard]] bool OpenData(const QByteArray& aData);
    [[nodiscard]] bool OpenFile(const QString& aPath);

    // The files at the archive's top level, in the archive's order.
    [[nodiscard]] const std::vector<TEntry>& Files() const { return FFiles; }
    // Copies aEntry into aOutput; false when it cannot be read, grows past aMaxSize bytes or
    // aOutput takes not every byte.
    [[nodiscard]] bool CopyTo(const TEntry& aEntry, QIODevice& aOutput, int64_t aMaxSize) const;

private:
    struct TDiscarder {
        void operator()(zip* aArchive) const;
    };

    [[nodiscard]] bool ReadEntries();

    QByteArray FData;
    std::unique_ptr<zip, TDiscarder> FArchive;
    std::vector<TEntry> FFiles;
};
