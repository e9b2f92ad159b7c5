#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"
#include "core/text/MyHashedString.h"

// A small set of names (an element's classes, a selector's classes) held as hashed strings in
// ascending order of their 64-bit hashes, so that two sets are compared by hash alone. The list
// owns its items. Filled once by its owner, then only read.
class TMyHashedStringList : public TFastList<TMyHashedString> {
public:
    TMyHashedStringList() = default;
    ~TMyHashedStringList(); // frees the items, the last one first

    // Appends one item per piece of aString between carriage returns (U+000D), empty pieces too,
    // then sorts every item by ascending hash.
    void AddStrings(const QString& aString);
    // Whether every hash of aSelectorClassList is among this list's hashes; false whenever this
    // list is empty. Both lists must be in the order AddStrings leaves.
    [[nodiscard]] bool IsSuperSetOf(const TMyHashedStringList& aSelectorClassList) const;
    // The index of an item with hash aHash, or -1.
    [[nodiscard]] int32_t SearchHash(uint64_t aHash) const;
};
