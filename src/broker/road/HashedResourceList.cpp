#include "broker/road/HashedResourceList.h"

#include <algorithm>

#include "core/URI.h"
#include "resources/ResourceElement.h"

THashedResourceList::~THashedResourceList() = default;

TResourceElement* THashedResourceList::Find(uint64_t aHash, int32_t& aIndex) const {
    const auto first =
        std::lower_bound(FItems.begin(), FItems.end(), aHash,
                         [](const auto& aItem, uint64_t aValue) { return aItem->URI().Hash() < aValue; });
    auto last = first;
    while (last != FItems.end() && (*last)->URI().Hash() == aHash)
        ++last;
    aIndex = static_cast<int32_t>(last - FItems.begin());
    return last == first ? nullptr : std::prev(last)->get();
}

TResourceElement* THashedResourceList::Find(const TURI& aURI, int32_t& aIndex) const {
    if (Find(aURI.Hash(), aIndex) == nullptr)
        return nullptr;
    for (int32_t i = aIndex - 1; i >= 0 && FItems[i]->URI().Hash() == aURI.Hash(); --i) {
        if (FItems[i]->URI().URI() == aURI.URI())
            return FItems[i].get();
    }
    return nullptr;
}

TResourceElement* THashedResourceList::Insert(int32_t aIndex, std::unique_ptr<TResourceElement> aElement) {
    const auto index = std::clamp<int32_t>(aIndex, 0, Count());
    return FItems.insert(FItems.begin() + index, std::move(aElement))->get();
}

void THashedResourceList::Delete(int32_t aIndex) {
    if (aIndex >= 0 && aIndex < Count())
        FItems.erase(FItems.begin() + aIndex);
}
