#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QStringView>

// One row of an element's list: an attribute name and its attribute number.
struct THtmlAttribrSearchItem {
    int32_t number = 0;
    QStringView name;
};

// Which attribute names each HTML element takes, with their attribute numbers. List 0 is the
// general list of all 148 names; list n belongs to tag number n (1 a .. 100 xmp). Built once by the
// constructor and only read afterwards, from any thread.
class THtmlAttribList {
public:
    static constexpr int32_t FUnknown = 0;

    THtmlAttribList();

    // The attribute number of aName (lower case, matched exactly) for an element of tag number
    // ElementTagNumber, or 0 when that element's list does not hold it. A tag number outside
    // 1 .. 100 (0, 101 for "*", the unknown tag) asks the general list.
    [[nodiscard]] int32_t GetTagByName(int32_t ElementTagNumber, QStringView aName) const;
    // The list that GetTagByName searches for ElementTagNumber, in ascending ordinal order.
    [[nodiscard]] const std::vector<THtmlAttribrSearchItem>& ListOf(int32_t ElementTagNumber) const;

private:
    std::array<std::vector<THtmlAttribrSearchItem>, 101> ItemList;
};
