#pragma once

#include <cstdint>
#include <span>

#include "core/tables/SortedNameTable.h"

// What the MIME type table and the subtype tables share: rows numbered by position (stored in
// the settings database), found by name through their ordinal order.
class TMimeNameList {
public:
    static constexpr int32_t Unknown = 9999; // a name the table does not hold
    static constexpr int32_t None = 9998;    // no name given; has no row either

    // The number of the row named exactly aName (lower case), or Unknown.
    [[nodiscard]] int32_t GetValueByName(QStringView aName) const;
    // The name of row aValue; empty when aValue is not a row number.
    [[nodiscard]] QString GetNameByValue(int32_t aValue) const;

    [[nodiscard]] std::span<const TMimeSearchItem> ItemList() const { return FItemList; }
    [[nodiscard]] int32_t Count() const { return int32_t(FItemList.size()); }

protected:
    // Rows already in ordinal order of their names.
    explicit TMimeNameList(std::span<const TMimeSearchItem> aRows) : FItemList(aRows) {}
    // Rows in an order of their own, searched through aOrder (their positions in ordinal order).
    TMimeNameList(std::span<const TMimeSearchItem> aRows, std::span<const uint16_t> aOrder)
        : FItemList(aRows), FOrder(aOrder) {}

private:
    std::span<const TMimeSearchItem> FItemList;
    std::span<const uint16_t> FOrder; // empty when FItemList itself is in ordinal order
};
