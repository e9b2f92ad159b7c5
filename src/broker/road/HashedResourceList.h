#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/CriticalSectionWrapper.h"

class TResourceElement;
class TURI;

// One of the hub's memory lists of shared resources (texts, images, style sheets): elements sorted
// ascending by the 64-bit hash of their address. Successive versions of one address share a hash
// and lie side by side, the newest last, so a search finds the newest. The hash collides often, so
// one run may hold several addresses: a request is answered only by its own address. The list owns
// its elements. Every call needs CS held by the caller, for the whole of a loading call.
//
// The elements lie in blocks of a bounded size, so that an insert or a delete moves the rest of
// one block and a start index per block, never half of a long list.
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
    [[nodiscard]] int32_t Count() const { return FCount; }
    [[nodiscard]] TResourceElement* Item(int32_t aIndex) const;

    TCriticalSectionWrapper CS;

private:
    using TBlock = std::vector<std::unique_ptr<TResourceElement>>;

    // The block that holds aIndex (0 <= aIndex < Count) and the index within it.
    [[nodiscard]] std::pair<size_t, size_t> Locate(int32_t aIndex) const;
    // Start indices from block aFrom on, after a block changed size.
    void RenumberFrom(size_t aFrom);

    std::vector<TBlock> FBlocks;
    // The list index of each block's first element.
    std::vector<int32_t> FStarts;
    int32_t FCount = 0;
};
