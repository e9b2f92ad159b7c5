/*
 * Looks up character sets in one fixed table, where a row's position is the character set number,
 * so moving rows would change the numbers.
 */
#include "core/tables/CharSetList.h"

#include "core/tables/NameTableRows.h"

TCharSetList::TCharSetList() : FItemList(NameTableRows::CharSets) {}

int32_t TCharSetList::GetCharSetByName(QStringView aName) const {
    const qsizetype row = SortedNameTable::FindRow(FItemList, aName);
    return row < 0 ? Unknown : int32_t(row);
}

int32_t TCharSetList::GetCodePageByName(QStringView aName) const {
    // An unknown name needs no test here: Unknown is 65535, past the last row, and comes back as
    // Unknown.
    return GetCodePageByCharSet(GetCharSetByName(aName));
}

QString TCharSetList::GetNameByCharSet(int32_t aCharSet) const {
    if (aCharSet < 0 || aCharSet >= qsizetype(FItemList.size())) {
        return {};
    }
    return SortedNameTable::NameOf(FItemList[aCharSet].name);
}

int32_t TCharSetList::GetCodePageByCharSet(int32_t aCharSet) const {
    if (aCharSet < 0 || aCharSet >= qsizetype(FItemList.size())) {
        return Unknown;
    }
    return FItemList[aCharSet].codepage;
}
