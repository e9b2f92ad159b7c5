#pragma once

#include <vector>

#include <QString>

#include "storage/messages/NewsStoreRecords.h"

// The groups of one news server, sorted by name so that a group is found by binary search, with a
// text filter that marks which of them are shown. Adding keeps no order and allows duplicates:
// fill, then sort.
class TNewsgroupList {
public:
    // A group of a LIST answer: allowed, visible, not subscribed, without ids.
    void AddInfoItem(const QString& aNewsgroup, int64_t aHigh, int64_t aLow);
    void AddInfoItem(const TNewsgroupInfo& aItem) { FItems.push_back(aItem); }
    // Appends copies of aSource's groups in their order.
    void CopyItems(const TNewsgroupList& aSource);
    void SortItems() { Sort(FItems); }
    // By name, letter case as written; -1 when absent. The list must be sorted.
    [[nodiscard]] int FindItem(const QString& aNewsgroup) const;
    void ApplyFilter(const QString& aFilter);
    [[nodiscard]] int FilteredCount() const;
    // The list index of visible group number aIndex (from 0); -1 when there is none.
    [[nodiscard]] int GetFilteredIndex(int aIndex) const;
    // The visible position of group aIndex; for a hidden group or an index beyond the list, the
    // number of visible groups minus one.
    [[nodiscard]] int CountFilteredItems(int aIndex) const;

    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] const TNewsgroupInfo& Item(int aIndex) const {
        return FItems.at(static_cast<size_t>(aIndex));
    }
    [[nodiscard]] std::vector<TNewsgroupInfo>& Items() { return FItems; }

    // The order of the list: by name, comparing UTF-16 code units.
    static void Sort(std::vector<TNewsgroupInfo>& aGroups);

private:
    std::vector<TNewsgroupInfo> FItems;
};
