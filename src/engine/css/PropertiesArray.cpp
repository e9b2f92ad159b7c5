/*
 * Gathers the declarations a shorthand sets and merges the new ones into a declaration list. The
 * caller fills the entries and sets the add flags; then AddProperties orders the entries and moves
 * the flagged new declarations out of FOwned, or FinalizeAddedProperties frees them. FProperties
 * keeps a plain pointer for each filled entry, whoever owns the declaration.
 */
#include "engine/css/PropertiesArray.h"

#include <climits>

TPropertiesArray::TPropertiesArray(int32_t aSize)
    : FCount(aSize), FProperties(Idx(aSize), nullptr), FOwned(Idx(aSize)), FInsertIdx(Idx(aSize), -1),
      FPropertyIdx(Idx(aSize), -1), FPropOrderArray(Idx(aSize), -1), FAddProperty(Idx(aSize), false),
      FUsedProp(Idx(aSize), false) {}

void TPropertiesArray::SetProperties(int32_t aIndex, TCSSStyleProperty* aItem) {
    // Frees a new declaration the entry may still own before the pointer is replaced.
    FOwned[Idx(aIndex)].reset();
    FProperties[Idx(aIndex)] = aItem;
}

void TPropertiesArray::SetNewProperties(int32_t aIndex, std::unique_ptr<TCSSStyleProperty> aItem) {
    FProperties[Idx(aIndex)] = aItem.get();
    FOwned[Idx(aIndex)] = std::move(aItem);
}

void TPropertiesArray::SetAllAddProperties() {
    for (int32_t i = 0; i < FCount; ++i)
        FAddProperty[Idx(i)] = FPropertyIdx[Idx(i)] < 0;
}

bool TPropertiesArray::ImportantProperties() const {
    for (int32_t i = 0; i < FCount; ++i)
        if (!FProperties[Idx(i)]->Important())
            return false;
    return true;
}

void TPropertiesArray::FinalizeAddedProperties() {
    for (int32_t i = 0; i < FCount; ++i)
        if (FAddProperty[Idx(i)] && FOwned[Idx(i)] != nullptr) {
            FOwned[Idx(i)].reset();
            FProperties[Idx(i)] = nullptr;
        }
}

void TPropertiesArray::SortProperties() {
    for (int32_t i = 0; i < FCount; ++i) {
        int32_t best = INT32_MAX;
        for (int32_t j = 0; j < FCount; ++j)
            if (!FUsedProp[Idx(j)] && FInsertIdx[Idx(j)] < best) {
                best = FInsertIdx[Idx(j)];
                FPropOrderArray[Idx(i)] = j;
            }
        // In a second call all entries are already used, so the order found before stays.
        if (FPropOrderArray[Idx(i)] >= 0)
            FUsedProp[Idx(FPropOrderArray[Idx(i)])] = true;
    }
}

void TPropertiesArray::AddProperties(TCSSDeclarationList& aList) {
    SortProperties();
    // Two entries for position 3 also keep their order: entry 1 goes in first, then entry 0 lands
    // before it.
    for (int32_t i = FCount - 1; i >= 0; --i) {
        const int32_t p = FPropOrderArray[Idx(i)];
        if (p < 0 || !FAddProperty[Idx(p)] || FOwned[Idx(p)] == nullptr)
            continue;
        const int32_t at = FInsertIdx[Idx(p)];
        if (at >= 0 && at < static_cast<int32_t>(aList.size()))
            aList.insert(aList.begin() + at, std::move(FOwned[Idx(p)]));
        else
            aList.push_back(std::move(FOwned[Idx(p)]));
    }
}
