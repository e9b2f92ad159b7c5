#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

// A light list of texts. Sort and IndexOf compare without regard to letter case, following the
// collation of the user's locale. Not thread-safe; owners guard it with their own lock.
//
// Items has exactly Capacity() entries; entries 0 .. Count() - 1 are in use and callers may read
// and write them directly.
class TFastStringList {
public:
    std::vector<QString> Items;

    [[nodiscard]] int32_t Count() const { return FCount; }
    [[nodiscard]] int32_t Capacity() const { return static_cast<int32_t>(Items.size()); }
    // Enlarges the array; a smaller capacity than the present one is ignored.
    void SetCapacity(int32_t aCapacity);
    // Set by Sort and never cleared, even when later changes break the order: a caller that
    // changes a sorted list and still searches it sorts it again first.
    [[nodiscard]] bool Sorted() const { return FSorted; }

    // Appends aText and answers its index. Taken by value, so that a text of this list may be
    // appended while the array grows.
    int32_t Add(QString aText);
    // Removes the text at aIndex; an invalid index is ignored.
    void Delete(int32_t aIndex);
    // Deletes every text after aIndex; the text at aIndex stays.
    void DeleteItemsFromIndex(int32_t aIndex);
    // Releases all texts and the array.
    void Clear();
    // Replaces the content by the lines of aSource split at carriage returns only: line feeds stay
    // in the texts, and a carriage return that ends aSource stays at the end of the last text.
    void SetText(const QString& aSource);
    void AddStrings(const QStringList& aSource);
    void AddStrings(const TFastStringList& aSource);
    // Ascending order of the case-insensitive comparison; sets Sorted().
    void Sort();
    // The index of a text equal to aText without regard to case, -1 when there is none; a binary
    // search once the list is Sorted(). With equal texts, any of their indexes may be answered.
    [[nodiscard]] int32_t IndexOf(const QString& aText) const;

private:
    int32_t FCount {0};
    bool FSorted {false};
};
