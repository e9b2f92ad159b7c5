/*
 * Fills, sorts and searches a server's group list and turns the filter's marks into positions in
 * the shown part. NameBefore is the one order behind both Sort and FindItem, so a search is
 * reliable only after SortItems has run on everything added. ApplyFilter changes marks, not
 * places, so list indexes stay the same when the filter changes.
 */
#include "storage/messages/NewsgroupList.h"

#include <algorithm>

namespace {

bool NameBefore(const TNewsgroupInfo& aLeft, const TNewsgroupInfo& aRight) {
    return QString::compare(aLeft.FNewsgroup, aRight.FNewsgroup, Qt::CaseSensitive) < 0;
}

} // namespace

void TNewsgroupList::AddInfoItem(const QString& aNewsgroup, int64_t aHigh, int64_t aLow) {
    TNewsgroupInfo item;
    item.FNewsgroup = aNewsgroup;
    item.FHigh = aHigh;
    item.FLow = aLow;
    FItems.push_back(std::move(item));
}

void TNewsgroupList::CopyItems(const TNewsgroupList& aSource) {
    // Inserting a vector's own range into itself is undefined, as growth would move the elements
    // being read.
    if (&aSource == this) {
        const std::vector<TNewsgroupInfo> copy = FItems;
        FItems.insert(FItems.end(), copy.begin(), copy.end());
        return;
    }
    FItems.insert(FItems.end(), aSource.FItems.begin(), aSource.FItems.end());
}

void TNewsgroupList::Sort(std::vector<TNewsgroupInfo>& aGroups) {
    std::ranges::stable_sort(aGroups, NameBefore);
}

int TNewsgroupList::FindItem(const QString& aNewsgroup) const {
    TNewsgroupInfo key;
    key.FNewsgroup = aNewsgroup;
    const auto found = std::ranges::lower_bound(FItems, key, NameBefore);
    return found != FItems.end() && found->FNewsgroup == aNewsgroup ? static_cast<int>(found - FItems.begin())
                                                                    : -1;
}

void TNewsgroupList::ApplyFilter(const QString& aFilter) {
    for (TNewsgroupInfo& item : FItems)
        item.ApplyFilter(aFilter);
}

int TNewsgroupList::FilteredCount() const {
    return static_cast<int>(std::ranges::count_if(FItems, &TNewsgroupInfo::FVisible));
}

int TNewsgroupList::GetFilteredIndex(int aIndex) const {
    if (aIndex < 0)
        return -1;
    int seen = -1;
    // With groups shown, hidden, shown, aIndex 1 gives i = 2.
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].FVisible && ++seen == aIndex)
            return i;
    return -1;
}

int TNewsgroupList::CountFilteredItems(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count() || !FItems[static_cast<size_t>(aIndex)].FVisible)
        return FilteredCount() - 1;
    // The range ends one past aIndex, so the group counts itself: index 2 of shown, hidden, shown
    // gives 2 - 1 = 1.
    return static_cast<int>(std::count_if(FItems.begin(), FItems.begin() + aIndex + 1,
                                          [](const TNewsgroupInfo& aItem) { return aItem.FVisible; })) -
           1;
}
