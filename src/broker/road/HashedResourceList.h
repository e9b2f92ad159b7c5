#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CriticalSectionWrapper.h"

class TResourceElement;
class TURI;

// One of the hub's memory lists of shared resources (texts, images, style sheets): elements sorted
// ascending by the 64-bit hash of their address. Successive versions of one address share a hash
// and lie side by side, the newest last, so a search finds the newest. The hash collides often, so
// one run may hold several addresses: a request is answered only by its own address. The list owns
// its elements. Every call needs CS held by the caller, for the whole of a loading call.
class THashedResourceList {
public:
    THashedResourceList() = default;
    ~THashedResourceList();
    THashedResourceList(const THashedResourceList&) = delete;
    THashedResourceList& operator=(const THashedResourceList&) = delete;

    // The last element of the run with aHash, whatever its address, and in aIndex the index just
    // after that run; on a miss nothing, and in aIndex the index at which an element with aHash
    // keeps the list sorted.
    [[nodiscard]] TResourceElement* Find(uint64_t aHash, int32_t& aIndex) const;
    // The newest element whose address is aURI's, compared in full; aIndex as for the hash search.
    [[nodiscard]] TResourceElement* Find(const TURI& aURI, int32_t& aIndex) const;
    // Takes aElement over at aIndex (clamped to the list), moving the later ones up.
    TResourceElement* Insert(int32_t aIndex, std::unique_ptr<TResourceElement> aElement);
    // Frees the element at aIndex; an index outside the list changes nothing.
    void Delete(int32_t aIndex);
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    [[nodiscard]] TResourceElement* Item(int32_t aIndex) const { return FItems[aIndex].get(); }

    TCriticalSectionWrapper CS;

private:
    std::vector<std::unique_ptr<TResourceElement>> FItems;
};
