#pragma once

#include <memory>
#include <vector>

#include "engine/dom/TextInfo.h"
#include "engine/layout/FontMeasurer.h"

// A document's fonts as measured, sorted by name index, size, bold and italic; owns its records,
// which nodes point at. A font is measured once however many nodes use it.
class TTextInfoList {
public:
    // The index of the record of aKey, or -1 with aInsertAt where it belongs.
    [[nodiscard]] int32_t Search(const TTextInfoKey& aKey, int32_t& aInsertAt) const;
    TTextInfo* InsertTextInfo(int32_t aIndex, std::unique_ptr<TTextInfo> aInfo);
    // The record of aKey, measured with aMeasurer when the list has none yet.
    TTextInfo* Find(const TTextInfoKey& aKey, TFontMeasurer& aMeasurer);
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(FItems.size()); }

private:
    std::vector<std::unique_ptr<TTextInfo>> FItems;
};
