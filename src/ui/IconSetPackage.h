#pragma once

#include <cstdint>

#include <QString>

class TIconSets;

// Icon-set packages: ZIP archives of a set's icon files under their bare names. A package comes
// from outside, so one with an entry that would reach outside the set's folder (an absolute path,
// "..", a link) or an entry beyond the size cap is refused as a whole and leaves nothing behind;
// entries in sub-folders and files that are not numbered icons are skipped.
class TIconSetPackage {
public:
    static constexpr int64_t DefaultMaxEntrySize = int64_t {1} * 1024 * 1024;

    explicit TIconSetPackage(const TIconSets& aSets, int64_t aMaxEntrySize = DefaultMaxEntrySize)
        : FSets(aSets), FMaxEntrySize(aMaxEntrySize) {}

    // Writes every icon the set has (Deflate) into a new archive that replaces aZipFile.
    [[nodiscard]] bool Save(const QString& aSetName, const QString& aZipFile) const;
    // Unpacks aZipFile into a new set named after the file (without its last extension, cleaned),
    // with " (n)"-style suffix "(1)", "(2)" ... while the name is taken; answers the new set's name,
    // empty when nothing was unpacked.
    [[nodiscard]] QString Open(const QString& aZipFile) const;
    // The name a package of that file would get now.
    [[nodiscard]] QString FreeSetName(const QString& aZipFile) const;

private:
    const TIconSets& FSets;
    int64_t FMaxEntrySize;
};
