#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// Unpacks the spelling dictionaries of a downloaded ZIP archive into one folder. The archive comes
// from the network, so only plain "*.aff" and "*.dic" files are written, under their own names and
// within a size cap; an archive with an entry that would reach outside the folder (an absolute
// path, "..", a link) is refused as a whole before anything is written.
class TZIPExtractor {
public:
    static constexpr int64_t DefaultMaxEntrySize = int64_t {64} * 1024 * 1024;

    explicit TZIPExtractor(int64_t aMaxEntrySize = DefaultMaxEntrySize) : FMaxEntrySize(aMaxEntrySize) {}

    // True when at least one dictionary file was written into aFolder (made when missing); an
    // existing file of the same name is replaced. Other files of the archive are skipped.
    [[nodiscard]] bool Extract(const QByteArray& aArchive, const QString& aFolder) const;

private:
    int64_t FMaxEntrySize;
};
