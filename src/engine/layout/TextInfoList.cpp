/*
 * Keeps font records in key order, so that a lookup is a binary search and a missing font is
 * inserted where the search ended. The records are held by pointer, so those handed out stay valid
 * when the vector grows or shifts.
 */
#include "engine/layout/TextInfoList.h"

namespace {

TTextInfoKey KeyOf(const TTextInfo& aInfo) {
    return {aInfo.FontNameIdx, aInfo.FontSize_refr, aInfo.FontWeight, aInfo.FontStyle};
}

} // namespace

// When nothing matches, low ends at the insert position. With three records and a key between the
// first two, middle 1 lowers high to 0, middle 0 raises low to 1, and the record belongs at 1.
int32_t TTextInfoList::Search(const TTextInfoKey& aKey, int32_t& aInsertAt) const {
    int32_t low = 0;
    int32_t high = Count() - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const auto order = KeyOf(*FItems[static_cast<size_t>(middle)]) <=> aKey;
        if (order == 0) {
            aInsertAt = middle;
            return middle;
        }
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    aInsertAt = low;
    return -1;
}

// aIndex has to be the position Search gave for this record's key; another one would break the
// order and make later searches miss.
TTextInfo* TTextInfoList::InsertTextInfo(int32_t aIndex, std::unique_ptr<TTextInfo> aInfo) {
    return FItems.insert(FItems.begin() + aIndex, std::move(aInfo))->get();
}

TTextInfo* TTextInfoList::Find(const TTextInfoKey& aKey, TFontMeasurer& aMeasurer) {
    int32_t insertAt = 0;
    const int32_t found = Search(aKey, insertAt);
    if (found >= 0)
        return FItems[static_cast<size_t>(found)].get();
    auto info = std::make_unique<TTextInfo>();
    // KeyOf reads these four fields back in later searches, so they must equal the key.
    info->FontNameIdx = aKey.FontNameIdx;
    info->FontSize_refr = aKey.FontSize;
    info->FontWeight = aKey.Bold;
    info->FontStyle = aKey.Italic;
    aMeasurer.FillTextInfo(aKey, *info);
    return InsertTextInfo(insertAt, std::move(info));
}
