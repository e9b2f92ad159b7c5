#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringView>

// A colour name and its value: 0x00BBGGRR for an RGB colour, 0x20000000 transparent, 0x21000000
// invert, 0x40000000 .. 0x5B000000 the system colours.
struct TColorSearchItem {
    int32_t number = 0;
    QStringView name;
};

// The CSS colour names: 141 keywords, "transparent", "invert" and the 28 system colours, in
// ordinal order of their lower-case names. Only read after construction, from any thread.
class TColorList {
public:
    static constexpr int32_t FUnknown = 0x22000000;
    static constexpr size_t Count = 171;

    TColorList() = default;

    // The value of the colour named exactly aName, else FUnknown.
    [[nodiscard]] int32_t GetTagByName(QStringView aName) const;
    // The first name, in list order, whose value is aNumber; empty when none has it.
    void GetTagByNumberSecuentially(int32_t aNumber, QString& name) const;
    [[nodiscard]] static const std::array<TColorSearchItem, Count>& ItemList();
};
