#pragma once

#include <cstdint>

#include <QString>

#include "core/ContentType.h"
#include "core/FastList.h"

// What is done with downloads of each content type. Owns its items; not locked.
class TContentTypeActionList : public TFastList<TContentTypeAction> {
public:
    TContentTypeActionList() = default;
    ~TContentTypeActionList();

    // Appends an item whose content type is set with TContentType::SetAllInfo, so an empty text
    // is taken from the number.
    bool AddContentTypeAction(const QString& aMimeTypeStr, const QString& aMimeSubTypeStr, int32_t aMimeType,
                              int32_t aMimeSubType, int32_t aAction);
    // By type text, then subtype text, ordinal comparison.
    void SortList();
    // Replaces the items by copies of aSrcList's items that copy; false for a null source, which
    // leaves the list as it was.
    [[nodiscard]] bool CopyFromContentTypeActionList(const TContentTypeActionList* aSrcList);
    // Appends one action for every subtype of the global subtype tables and sorts the list; false
    // when the tables have not been created.
    [[nodiscard]] bool SetDefaultValues();
};
