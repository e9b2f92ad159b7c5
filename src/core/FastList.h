#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// The capacity a full list of aCapacity entries grows to when one more entry is added:
// 4 more up to 8, 16 more up to 64, then a quarter more.
[[nodiscard]] int32_t FastListGrownCapacity(int32_t aCapacity);

// Quicksort over aItems[aLeft .. aRight] with the middle entry's value as pivot; aCompare(a, b)
// answers below 0, 0 or above 0. Equal items may change order. The smaller part is sorted by
// recursion and the larger by the loop, so the stack stays shallow on any input.
template <typename TItem, typename TCompare>
void QuickSortItems(TItem* aItems, int32_t aLeft, int32_t aRight, TCompare& aCompare) {
    while (aLeft < aRight) {
        int32_t i = aLeft;
        int32_t j = aRight;
        const TItem pivot = aItems[aLeft + (aRight - aLeft) / 2];
        do {
            // The bounds only matter for a comparison that is not a consistent order: they keep
            // such a comparison from walking off the array.
            while (i < aRight && aCompare(aItems[i], pivot) < 0)
                ++i;
            while (j > aLeft && aCompare(aItems[j], pivot) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    std::swap(aItems[i], aItems[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - aLeft < aRight - i) {
            if (aLeft < j)
                QuickSortItems(aItems, aLeft, j, aCompare);
            aLeft = i;
        } else {
            if (i < aRight)
                QuickSortItems(aItems, i, aRight, aCompare);
            aRight = j;
        }
    }
}

// A light list of item pointers, without notifications or bounds checks on Items. It never owns
// its items by itself: an owner that does calls ClearAndFree (or the range freeing operations)
// before the list goes. Not thread-safe; owners guard it with their own lock.
//
// Items has exactly Capacity() entries; entries 0 .. Count() - 1 are the items and callers may
// read and write them directly. TFastList<void> is the list of untyped pointers; the freeing
// operations need a complete object type.
template <typename T> class TFastList {
public:
    std::vector<T*> Items;

    TFastList() = default;
    TFastList(const TFastList&) = delete;
    TFastList& operator=(const TFastList&) = delete;
    ~TFastList() = default;

    [[nodiscard]] int32_t Count() const { return FCount; }
    [[nodiscard]] int32_t Capacity() const { return static_cast<int32_t>(Items.size()); }

    // Appends aItem and answers its index.
    int32_t Add(T* aItem) {
        if (FCount == Capacity())
            Grow();
        Items[FCount] = aItem;
        return FCount++;
    }

    // Appends an item the list's owner frees and answers its index. The list takes the item over
    // only once it holds it, so an item that could not be stored (the growth failed) is still freed.
    int32_t AddOwned(std::unique_ptr<T> aItem) requires(!std::is_void_v<T>) {
        const int32_t index = Add(aItem.get());
        static_cast<void>(aItem.release());
        return index;
    }

    // Stores aItem at aIndex (0 .. Count()), moving the items from there up by one. An index
    // outside that range is ignored.
    void Insert(int32_t aIndex, T* aItem) {
        if (aIndex < 0 || aIndex > FCount)
            return;
        if (FCount == Capacity())
            Grow();
        std::move_backward(Items.begin() + aIndex, Items.begin() + FCount, Items.begin() + FCount + 1);
        Items[aIndex] = aItem;
        ++FCount;
    }

    // Removes the entry at aIndex without freeing the item; an invalid index is ignored.
    void Delete(int32_t aIndex) {
        if (aIndex < 0 || aIndex >= FCount)
            return;
        std::move(Items.begin() + aIndex + 1, Items.begin() + FCount, Items.begin() + aIndex);
        --FCount;
        Items[FCount] = nullptr;
    }

    // Answers the index the item had, or -1 when it was not in the list.
    int32_t Remove(T* aItem) {
        const int32_t index = IndexOf(aItem);
        if (index >= 0)
            Delete(index);
        return index;
    }

    [[nodiscard]] int32_t IndexOf(const T* aItem) const {
        for (int32_t i = 0; i < FCount; ++i) {
            if (Items[i] == aItem)
                return i;
        }
        return -1;
    }

    // Empties the list and releases the array; the items are not freed.
    void Clear() {
        FCount = 0;
        std::vector<T*>().swap(Items);
    }

    // Frees the items from the last to the first, then clears the list.
    void ClearAndFree() requires(!std::is_void_v<T>) {
        for (int32_t i = FCount - 1; i >= 0; --i) {
            delete Items[i];
            Items[i] = nullptr;
        }
        Clear();
    }

    // Appends the items of aList (nothing for an absent or empty list). When the new count
    // reaches the capacity, the capacity becomes the new count plus a quarter of it.
    void AddItems(const TFastList* aList) {
        if (aList == nullptr || aList->FCount == 0)
            return;
        const int32_t added = aList->FCount;
        const int32_t newCount = FCount + added;
        if (newCount >= Capacity())
            Items.resize(static_cast<size_t>(newCount + newCount / 4));
        // By index, so that a list may append itself.
        for (int32_t i = 0; i < added; ++i)
            Items[FCount + i] = aList->Items[i];
        FCount = newCount;
    }

    // aCompare(T* a, T* b) answers below 0, 0 or above 0.
    template <typename TCompare> void Sort(TCompare aCompare) {
        if (FCount > 1)
            QuickSortItems(Items.data(), 0, FCount - 1, aCompare);
    }

    // Frees the items of aFrom .. aTo (inclusive) and leaves their entries empty; Count() stays.
    void FreeRange(int32_t aFrom, int32_t aTo) requires(!std::is_void_v<T>) {
        if (!ValidRange(aFrom, aTo))
            return;
        for (int32_t i = aFrom; i <= aTo; ++i) {
            delete Items[i];
            Items[i] = nullptr;
        }
    }

    // Removes the entries aFrom .. aTo (inclusive) without freeing their items.
    void DeleteRange(int32_t aFrom, int32_t aTo) {
        if (!ValidRange(aFrom, aTo))
            return;
        const int32_t removed = aTo - aFrom + 1;
        std::move(Items.begin() + aTo + 1, Items.begin() + FCount, Items.begin() + aFrom);
        std::fill(Items.begin() + FCount - removed, Items.begin() + FCount, nullptr);
        FCount -= removed;
    }

    void FreeAndDeleteRange(int32_t aFrom, int32_t aTo) requires(!std::is_void_v<T>) {
        if (!ValidRange(aFrom, aTo))
            return;
        FreeRange(aFrom, aTo);
        DeleteRange(aFrom, aTo);
    }

    // Swaps the item with the one before it; nothing unless 0 < aIndex < Count().
    void MoveUp(int32_t aIndex) {
        if (aIndex > 0 && aIndex < FCount)
            std::swap(Items[aIndex], Items[aIndex - 1]);
    }

    // Swaps the item with the one after it; nothing unless 0 <= aIndex and aIndex + 1 < Count().
    void MoveDown(int32_t aIndex) {
        if (aIndex >= 0 && aIndex + 1 < FCount)
            std::swap(Items[aIndex], Items[aIndex + 1]);
    }

    // Takes the item out of aFrom and puts it at aTo; the items between shift by one place.
    void Move(int32_t aFrom, int32_t aTo) {
        if (aFrom == aTo || aFrom < 0 || aTo < 0 || aFrom >= FCount || aTo >= FCount)
            return;
        const auto from = Items.begin() + aFrom;
        const auto to = Items.begin() + aTo;
        if (aFrom < aTo)
            std::rotate(from, from + 1, to + 1);
        else
            std::rotate(to, from, from + 1);
    }

private:
    int32_t FCount {0};

    void Grow() { Items.resize(static_cast<size_t>(FastListGrownCapacity(Capacity()))); }

    [[nodiscard]] bool ValidRange(int32_t aFrom, int32_t aTo) const {
        return aFrom >= 0 && aFrom < FCount && aTo >= aFrom && aTo < FCount;
    }
};
