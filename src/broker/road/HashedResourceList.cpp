#include "broker/road/HashedResourceList.h"

#include <algorithm>
#include <iterator>

#include "core/URI.h"
#include "resources/ResourceElement.h"

namespace {

// A block splits in two when it grows past this; small enough that its shift is cheap, large
// enough that the starts stay few.
constexpr size_t MaxBlockSize = 512;

uint64_t HashOf(const std::unique_ptr<TResourceElement>& aElement) {
    return aElement->URI().Hash();
}

} // namespace

THashedResourceList::~THashedResourceList() = default;

std::pair<size_t, size_t> THashedResourceList::Locate(int32_t aIndex) const {
    const auto after = std::upper_bound(FStarts.begin(), FStarts.end(), aIndex);
    const auto block = static_cast<size_t>(std::distance(FStarts.begin(), after) - 1);
    return {block, static_cast<size_t>(aIndex - FStarts[block])};
}

void THashedResourceList::RenumberFrom(size_t aFrom) {
    int32_t start = aFrom == 0 ? 0 : FStarts[aFrom - 1] + static_cast<int32_t>(FBlocks[aFrom - 1].size());
    for (size_t i = aFrom; i < FBlocks.size(); ++i) {
        FStarts[i] = start;
        start += static_cast<int32_t>(FBlocks[i].size());
    }
}

TResourceElement* THashedResourceList::Item(int32_t aIndex) const {
    const auto [block, offset] = Locate(aIndex);
    return FBlocks[block][offset].get();
}

TResourceElement* THashedResourceList::Find(uint64_t aHash, int32_t& aIndex) const {
    // The first block whose last hash is not below aHash holds the start of the run, if any.
    auto block = std::partition_point(FBlocks.begin(), FBlocks.end(), [aHash](const TBlock& aBlock) {
        return HashOf(aBlock.back()) < aHash;
    });
    if (block == FBlocks.end()) {
        aIndex = FCount;
        return nullptr;
    }
    auto blockIndex = static_cast<size_t>(block - FBlocks.begin());
    auto item = std::partition_point(block->begin(), block->end(),
                                     [aHash](const auto& aItem) { return HashOf(aItem) < aHash; });
    TResourceElement* last = nullptr;
    // A run may go on into the following blocks.
    for (;;) {
        while (item != FBlocks[blockIndex].end() && HashOf(*item) == aHash) {
            last = item->get();
            ++item;
        }
        if (item != FBlocks[blockIndex].end() || blockIndex + 1 == FBlocks.size() || last == nullptr)
            break;
        ++blockIndex;
        item = FBlocks[blockIndex].begin();
    }
    aIndex = FStarts[blockIndex] + static_cast<int32_t>(item - FBlocks[blockIndex].begin());
    return last;
}

TResourceElement* THashedResourceList::Find(const TURI& aURI, int32_t& aIndex) const {
    if (Find(aURI.Hash(), aIndex) == nullptr)
        return nullptr;
    for (int32_t i = aIndex - 1; i >= 0; --i) {
        TResourceElement* element = Item(i);
        if (element->URI().Hash() != aURI.Hash())
            break;
        if (element->URI().URI() == aURI.URI())
            return element;
    }
    return nullptr;
}

TResourceElement* THashedResourceList::Insert(int32_t aIndex, std::unique_ptr<TResourceElement> aElement) {
    const auto index = std::clamp<int32_t>(aIndex, 0, FCount);
    TResourceElement* element = aElement.get();
    if (FBlocks.empty()) {
        FBlocks.emplace_back();
        FStarts.push_back(0);
    }
    // The end of the list belongs to the last block.
    const auto [block, offset] =
        index == FCount ? std::pair {FBlocks.size() - 1, FBlocks.back().size()} : Locate(index);
    TBlock& items = FBlocks[block];
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(offset), std::move(aElement));
    ++FCount;
    if (items.size() > MaxBlockSize) {
        const auto half = static_cast<std::ptrdiff_t>(items.size() / 2);
        TBlock upper(std::make_move_iterator(items.begin() + half), std::make_move_iterator(items.end()));
        items.erase(items.begin() + half, items.end());
        FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
        FStarts.insert(FStarts.begin() + static_cast<std::ptrdiff_t>(block) + 1, 0);
    }
    RenumberFrom(block + 1);
    return element;
}

void THashedResourceList::Delete(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= FCount)
        return;
    const auto [block, offset] = Locate(aIndex);
    TBlock& items = FBlocks[block];
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(offset));
    --FCount;
    if (items.empty()) {
        FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(block));
        FStarts.erase(FStarts.begin() + static_cast<std::ptrdiff_t>(block));
        RenumberFrom(block);
        return;
    }
    RenumberFrom(block + 1);
}
