#include "engine/dom/MyHashedStringList.h"

TMyHashedStringList::~TMyHashedStringList() {
    ClearAndFree();
}

void TMyHashedStringList::AddStrings(const QString& aString) {
    qsizetype start = 0;
    while (true) {
        const qsizetype end = aString.indexOf(QChar(0x000D), start);
        if (end < 0) {
            Add(new TMyHashedString(aString.mid(start)));
            break;
        }
        Add(new TMyHashedString(aString.mid(start, end - start)));
        start = end + 1;
    }
    Sort([](const TMyHashedString* a, const TMyHashedString* b) {
        if (a->Hash() > b->Hash())
            return 1;
        return a->Hash() < b->Hash() ? -1 : 0;
    });
}

bool TMyHashedStringList::IsSuperSetOf(const TMyHashedStringList& aSelectorClassList) const {
    if (Count() == 0)
        return false;
    if (Count() == 1 && aSelectorClassList.Count() == 1)
        return Items[0]->Hash() == aSelectorClassList.Items[0]->Hash();
    // Both lists ascend, so the search position only ever moves down.
    int32_t i = Count() - 1;
    for (int32_t j = aSelectorClassList.Count() - 1; j >= 0; --j) {
        const uint64_t wanted = aSelectorClassList.Items[j]->Hash();
        while (i >= 0 && Items[i]->Hash() != wanted)
            --i;
        if (i < 0)
            return false;
    }
    return true;
}

int32_t TMyHashedStringList::SearchHash(uint64_t aHash) const {
    int32_t lo = -1;
    int32_t hi = Count() - 1;
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        const uint64_t hash = Items[mid]->Hash();
        if (aHash < hash)
            hi = mid;
        else if (aHash > hash)
            lo = mid;
        else
            return mid;
    }
    return hi >= 0 && Items[hi]->Hash() == aHash ? hi : -1;
}
