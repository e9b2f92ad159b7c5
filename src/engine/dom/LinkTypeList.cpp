#include "engine/dom/LinkTypeList.h"

#include <span>

#include "core/tables/SortedNameTable.h"

namespace {

constexpr std::array<TLinkTypeSearchItem, TLinkTypeList::Count> kItems = {{
    {0, u"alternate"},
    {1, u"appendix"},
    {2, u"apple-touch-icon"},
    {3, u"apple-touch-icon-precomposed"},
    {4, u"bookmark"},
    {5, u"chapter"},
    {6, u"contents"},
    {7, u"copyright"},
    {8, u"foaf"},
    {9, u"glossary"},
    {10, u"help"},
    {11, u"icon"},
    {12, u"image_src"},
    {13, u"index"},
    {14, u"next"},
    {15, u"nofollow"},
    {16, u"prev"},
    {17, u"section"},
    {18, u"start"},
    {19, u"stylesheet"},
    {20, u"subsection"},
}};

} // namespace

const std::array<TLinkTypeSearchItem, TLinkTypeList::Count>& TLinkTypeList::ItemList() {
    return kItems;
}

int32_t TLinkTypeList::GetValueByName(QStringView aName) const {
    const qsizetype found = SortedNameTable::FindRow(std::span<const TLinkTypeSearchItem>(kItems), aName);
    return found < 0 ? FUnknown : kItems[static_cast<size_t>(found)].number;
}

void TLinkTypeList::GetNameByValue(int32_t aValue, QString& name) const {
    if (aValue >= 0 && aValue < static_cast<int32_t>(Count))
        name = kItems[static_cast<size_t>(aValue)].name.toString();
    else
        name.clear();
}
