#pragma once

#include <array>
#include <cstdint>

#include <QString>
#include <QStringView>

struct TLinkTypeSearchItem {
    int32_t number = 0;
    QStringView name;
};

// The link types of LINK and A "rel" values, numbered in ordinal order of their names.
class TLinkTypeList {
public:
    static constexpr int32_t FUnknown = 9999;
    static constexpr size_t Count = 21;

    TLinkTypeList() = default;

    // The number of the link type named exactly aName, else FUnknown.
    [[nodiscard]] int32_t GetValueByName(QStringView aName) const;
    // The name of link type aValue (0 .. 20); empty for any other number.
    void GetNameByValue(int32_t aValue, QString& name) const;
    [[nodiscard]] static const std::array<TLinkTypeSearchItem, Count>& ItemList();
};
