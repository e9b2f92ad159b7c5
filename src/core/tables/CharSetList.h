#pragma once

#include <cstdint>
#include <span>

#include "core/tables/SortedNameTable.h"

// Maps the names by which texts declare their character set to a character set number (stored
// with resources) and a Windows code page (resolved when the text is decoded).
class TCharSetList {
public:
    static constexpr int32_t Unknown = 0xFFFF; // no such character set, and no code page

    TCharSetList();

    // The number of the character set named exactly aName (trimmed, lower case), or Unknown.
    // "cp154" is held twice; the search answers its second row, the one with a code page.
    [[nodiscard]] int32_t GetCharSetByName(QStringView aName) const;
    // The code page of the character set named exactly aName, or Unknown.
    [[nodiscard]] int32_t GetCodePageByName(QStringView aName) const;
    // The name of character set aCharSet; empty outside 0 .. 1029.
    [[nodiscard]] QString GetNameByCharSet(int32_t aCharSet) const;
    // The code page of character set aCharSet; Unknown outside 0 .. 1029.
    [[nodiscard]] int32_t GetCodePageByCharSet(int32_t aCharSet) const;

    [[nodiscard]] std::span<const TCodePageSearchItem> ItemList() const { return FItemList; }

private:
    std::span<const TCodePageSearchItem> FItemList;
};
