#pragma once

#include <cstdint>
#include <ranges>
#include <vector>

#include "platform/base/WinTypes.h"
#include "resources/OwnerInfo.h"

// The owners of one resource element, oldest first, and what the element asks of them as a group.
// A plain value: the element guards it with its owner lock, so two elements' lists can be locked
// in the element's own order.
class TOwnerInfoList {
public:
    void Add(const TOwnerInfo& aOwner) { FOwners.push_back(aOwner); }
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FOwners.size()); }
    [[nodiscard]] bool Empty() const { return FOwners.empty(); }
    void Clear() { FOwners.clear(); }

    // The oldest owner; null for an empty list.
    [[nodiscard]] const TOwnerInfo* Oldest() const { return FOwners.empty() ? nullptr : &FOwners.front(); }
    // Owners from the newest to the oldest: the order in which they hear of the element.
    [[nodiscard]] auto NewestFirst() const { return FOwners | std::views::reverse; }
    [[nodiscard]] const std::vector<TOwnerInfo>& OldestFirst() const { return FOwners; }

    // Whether an owner has both that document and that page number.
    [[nodiscard]] bool HasDocumentOwner(int32_t aDocID, int32_t aPageID) const;
    [[nodiscard]] bool ExistsDocID(int32_t aDocID) const;
    [[nodiscard]] bool AnyReloading() const;
    // The tick of the newest owner with that document number; 0 for none.
    [[nodiscard]] uint32_t TickCount(int32_t aDocID) const;
    // Every document owner takes its document's last drawing tick.
    void RefreshTickCounts();

    // Copies, oldest first, the document owners of aOther whose document and page this list lacks;
    // each copy takes its document's present reloading state. The answer counts the copies.
    int32_t AddMissingDocuments(const TOwnerInfoList& aOther);
    // Removes the newest owner with that document number; false when there is none.
    bool RemoveNewestDocID(int32_t aDocID);
    // Removes every HTML panel owner with that window; the answer counts the removed owners.
    int32_t RemoveHTMLPanels(plat::HWND aHandle);

private:
    std::vector<TOwnerInfo> FOwners;
};
