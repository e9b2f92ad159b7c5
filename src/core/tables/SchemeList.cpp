/*
 * Finds a scheme's number by bisecting the sorted names and its name by indexing the rows, so
 * position and number must agree.
 */
#include "core/tables/SchemeList.h"

#include "core/tables/NameTableRows.h"

TSchemeList::TSchemeList() : FItemList(NameTableRows::Schemes) {}

int32_t TSchemeList::GetSchemeByName(QStringView aName) const {
    const qsizetype row = SortedNameTable::FindRow(FItemList, aName);
    return row < 0 ? Unknown : FItemList[row].number;
}

QString TSchemeList::GetNameByScheme(int32_t aScheme) const {
    if (aScheme < 0 || aScheme >= qsizetype(FItemList.size())) {
        return {};
    }
    return SortedNameTable::NameOf(FItemList[aScheme].name);
}
