/*
 * Answers tag lookups both ways over one static row set: names by bisection, numbers by position.
 * Four numbers get fixed names before any row is touched.
 */
#include "core/tables/HtmlTagList.h"

#include "core/tables/NameTableRows.h"

THtmlTagList::THtmlTagList() : FItemList(NameTableRows::HtmlTags) {}

int32_t THtmlTagList::GetTagByName(QStringView aName) const {
    const qsizetype row = SortedNameTable::FindRow(FItemList, aName);
    return row < 0 ? Unknown : FItemList[row].number;
}

QString THtmlTagList::GetNameByTag(int32_t aTagNumber) const {
    // Number 0 must be caught here, since row 0 holds "*" and not "initial".
    switch (aTagNumber) {
    case Initial:
        return QStringLiteral("initial");
    case Universal:
        return QStringLiteral("*");
    case Unknown:
        return QStringLiteral("unknown");
    case Auto:
        return QStringLiteral("auto");
    default:
        break;
    }
    if (aTagNumber < 1 || aTagNumber >= qsizetype(FItemList.size())) {
        return {};
    }
    return SortedNameTable::NameOf(FItemList[aTagNumber].name);
}
