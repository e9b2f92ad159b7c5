#pragma once

#include <array>
#include <cstdint>

#include <QStringView>

struct TCSSPorpertySearchItem {
    int32_t number = 0;
    QStringView name;
};

// The CSS property numbering: the CSS 2.1 property names with "opacity", "overflow-x" and
// "overflow-y", numbered 0 .. 117 in ordinal order of their lower-case names, then the flexible box
// names from 118 on, in that order among themselves. The list is indexed by number. Declarations
// carry the number in one byte. Only read after construction, from any thread.
class TCSSPorpertiesList {
public:
    static constexpr int32_t FUnknown = 133;
    static constexpr size_t Count = 133;
    static constexpr size_t FirstLaterNumber = 118;

    TCSSPorpertiesList() = default;

    // The number of the property named exactly aName (lower case), else FUnknown.
    [[nodiscard]] int32_t GetPropertyByName(QStringView aName) const;
    [[nodiscard]] static const std::array<TCSSPorpertySearchItem, Count>& ItemList();
};
