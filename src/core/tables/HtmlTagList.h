#pragma once

#include <cstdint>
#include <span>

#include "core/tables/SortedNameTable.h"

// Numbers the HTML tag names for the engine and its style selectors.
class THtmlTagList {
public:
    static constexpr int32_t Initial = 0;
    static constexpr int32_t Universal = 101; // the selector "*"
    static constexpr int32_t Unknown = 102;   // a name not in the table
    static constexpr int32_t Auto = 103;

    THtmlTagList();

    // The number of the tag named exactly aName (lower case), Universal for "*", else Unknown.
    [[nodiscard]] int32_t GetTagByName(QStringView aName) const;
    // The tag name of 1 .. 100, "initial", "*", "unknown" or "auto" for 0, 101, 102 and 103;
    // empty for any other number.
    [[nodiscard]] QString GetNameByTag(int32_t aTagNumber) const;

    // Row 0 is "*", rows 1 .. 100 the tags numbered by their position.
    [[nodiscard]] std::span<const THtmlTagSearchItem> ItemList() const { return FItemList; }

private:
    std::span<const THtmlTagSearchItem> FItemList;
};
