/*
 * Holds the outside handlers of URI schemes and finds them by scheme number. A name goes through
 * the global scheme table to a number, the number through the binary search to an index, and the
 * index to the path. The search relies on ordered items, so SortList has to follow the last
 * AddItem.
 */
#include "storage/settings/ProtocolList.h"

#include "core/tables/GlobalLookupLists.h"
#include "core/tables/SchemeList.h"

bool TProtocolItem::CopyFromItem(const TProtocolItem* aSrcItem) {
    if (aSrcItem == nullptr)
        return false;
    FID = aSrcItem->FID;
    FScheme = aSrcItem->FScheme;
    FPath = aSrcItem->FPath;
    return true;
}

QString TProtocolItem::SchemeStr() const {
    const TSchemeList* schemes = SchemeList();
    return schemes == nullptr ? QString() : schemes->GetNameByScheme(FScheme);
}

TProtocolList::~TProtocolList() {
    ClearAndFree();
}

bool TProtocolList::CopyFrom(const TProtocolList* aSrcList) {
    ClearAndFree();
    if (aSrcList == nullptr)
        return false;
    for (int32_t i = 0; i < aSrcList->Count(); ++i) {
        const TProtocolItem* source = aSrcList->Items[i];
        if (source == nullptr)
            continue;
        // Unset entries of the source are skipped, so an item's index here can be lower than in
        // the source.
        auto* item = new TProtocolItem;
        static_cast<void>(item->CopyFromItem(source));
        Add(item);
    }
    return true;
}

void TProtocolList::SortList() {
    Sort([](const TProtocolItem* a, const TProtocolItem* b) {
        return a->FScheme < b->FScheme ? -1 : (a->FScheme > b->FScheme ? 1 : 0);
    });
}

bool TProtocolList::AddItem(int32_t aID, int32_t aScheme, const QString& aPath) {
    auto* item = new TProtocolItem;
    item->FID = aID;
    item->FScheme = aScheme;
    item->FPath = aPath;
    Add(item);
    return true;
}

int32_t TProtocolList::SearchScheme(int32_t aScheme) const {
    // With schemes 3, 8, 20 and a search for 20, mid is 0, then 1; low ends at 1 and high at 2,
    // whose item is compared after the loop. An empty list has high -1 and gives -1.
    int32_t low = -1;
    int32_t high = Count() - 1;
    while (high - low > 1) {
        const int32_t mid = (low + high) / 2;
        const int32_t scheme = Items[mid]->FScheme;
        if (aScheme < scheme)
            high = mid;
        else if (aScheme == scheme)
            return mid;
        else
            low = mid;
    }
    return high >= 0 && Items[high]->FScheme == aScheme ? high : -1;
}

bool TProtocolList::SearchScheme(int32_t aScheme, QString& aPath) const {
    aPath.clear();
    const int32_t index = SearchScheme(aScheme);
    if (index < 0)
        return false;
    aPath = Items[index]->FPath;
    return true;
}

int32_t TProtocolList::SearchScheme(QStringView aScheme) const {
    const TSchemeList* schemes = SchemeList();
    return schemes == nullptr ? -1 : SearchScheme(schemes->GetSchemeByName(aScheme));
}

QString TProtocolList::SearchProtocolPath(int32_t aScheme) const {
    QString path;
    // An unknown scheme and an item with an empty path both give an empty string.
    static_cast<void>(SearchScheme(aScheme, path));
    return path;
}
