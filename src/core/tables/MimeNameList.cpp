/*
 * Maps names to row numbers by bisection and numbers back to names by direct indexing.
 */
#include "core/tables/MimeNameList.h"

int32_t TMimeNameList::GetValueByName(QStringView aName) const {
    const qsizetype row = FOrder.empty() ? SortedNameTable::FindRow(FItemList, aName)
                                         : SortedNameTable::FindRow(FItemList, FOrder, aName);
    return row < 0 ? Unknown : FItemList[row].number;
}

QString TMimeNameList::GetNameByValue(int32_t aValue) const {
    // Unknown and None have no row, so they too end here as an empty name.
    if (aValue < 0 || aValue >= qsizetype(FItemList.size())) {
        return {};
    }
    return SortedNameTable::NameOf(FItemList[aValue].name);
}
