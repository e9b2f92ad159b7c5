#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"

// One tab of the tab row as it is kept between runs.
struct TTabInfoItem {
    static constexpr uint32_t NoColor = 0x1FFFFFFF;

    int32_t FID = -1;       // row id in the settings database; -1 when never stored
    int32_t FPageType = 0;  // the kind of tab page, numbered by the shell
    int32_t FPageIndex = 0; // position in the tab row
    QString FURI;
    uint32_t FColor = NoColor; // 0x00BBGGRR
};

// Owns its items; not locked (its holders guard it).
class TTabInfoList : public TFastList<TTabInfoItem> {
public:
    TTabInfoList() = default;
    ~TTabInfoList();

    bool AddItem(int32_t aID, int32_t aPageType, int32_t aPageIndex, const QString& aURI, uint32_t aColor);
    // Frees the items, then appends a copy of every item of aSrcList that is set; false for a null
    // source (the list is then empty).
    [[nodiscard]] bool CopyFrom(const TTabInfoList* aSrcList);
};
