#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/css/CSSStyleProperty.h"

// The scratch table with which a shorthand reader adds the declarations of its longhands to a list
// sorted by property number in one step: per longhand the declaration that will hold it (one in the
// list, or a new one the table owns until it is added), where it stands and where a new one goes.
// Indexes are 0 .. Count() - 1; the table checks none.
class TPropertiesArray {
public:
    explicit TPropertiesArray(int32_t aSize);

    [[nodiscard]] int32_t Count() const { return FCount; }

    [[nodiscard]] TCSSStyleProperty* GetProperties(int32_t aIndex) const { return FProperties[Idx(aIndex)]; }
    // An existing declaration of the list; the table does not own it.
    void SetProperties(int32_t aIndex, TCSSStyleProperty* aItem);
    // A new declaration, owned by the table until AddProperties moves it into the list.
    void SetNewProperties(int32_t aIndex, std::unique_ptr<TCSSStyleProperty> aItem);
    [[nodiscard]] int32_t GetInsertIdx(int32_t aIndex) const { return FInsertIdx[Idx(aIndex)]; }
    void SetInsertIdx(int32_t aIndex, int32_t aValue) { FInsertIdx[Idx(aIndex)] = aValue; }
    [[nodiscard]] int32_t GetPropertyIdx(int32_t aIndex) const { return FPropertyIdx[Idx(aIndex)]; }
    void SetPropertyIdx(int32_t aIndex, int32_t aValue) { FPropertyIdx[Idx(aIndex)] = aValue; }
    [[nodiscard]] int32_t GetPropOrderArray(int32_t aIndex) const { return FPropOrderArray[Idx(aIndex)]; }
    void SetPropOrderArray(int32_t aIndex, int32_t aValue) { FPropOrderArray[Idx(aIndex)] = aValue; }
    [[nodiscard]] bool GetAddProperty(int32_t aIndex) const { return FAddProperty[Idx(aIndex)]; }
    void SetAddProperty(int32_t aIndex, bool aValue) { FAddProperty[Idx(aIndex)] = aValue; }
    [[nodiscard]] bool GetUsedProp(int32_t aIndex) const { return FUsedProp[Idx(aIndex)]; }
    void SetUsedProp(int32_t aIndex, bool aValue) { FUsedProp[Idx(aIndex)] = aValue; }

    // An entry is to be added when the list holds no declaration of its longhand.
    void SetAllAddProperties();
    // Every entry's declaration is important (all must be set).
    [[nodiscard]] bool ImportantProperties() const;
    // Frees the new declarations; used when the shorthand is abandoned.
    void FinalizeAddedProperties();
    // Orders the entries by insertion position (equal positions in entry order). A second call
    // changes nothing.
    void SortProperties();
    // Inserts every new declaration that is to be added at its position, from the highest position
    // down so that the positions of the others stay valid.
    void AddProperties(TCSSDeclarationList& aList);

private:
    [[nodiscard]] static size_t Idx(int32_t aIndex) { return static_cast<size_t>(aIndex); }

    int32_t FCount = 0;
    std::vector<TCSSStyleProperty*> FProperties;
    std::vector<std::unique_ptr<TCSSStyleProperty>> FOwned;
    std::vector<int32_t> FInsertIdx;
    std::vector<int32_t> FPropertyIdx;
    std::vector<int32_t> FPropOrderArray;
    std::vector<bool> FAddProperty;
    std::vector<bool> FUsedProp;
};
