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
    // By type text, then subtype text, ordinal comparison without regard to case (MIME types
    // ignore case).
    void SortList();
    // The order of SortList: below 0 when a sorts first, 0 for the same type and subtype.
    [[nodiscard]] static int CompareTypes(const TContentType& a, const TContentType& b);
    // The index of the entry of aContentType's type and subtype, by halves over the sorted list;
    // -1 when none.
    [[nodiscard]] int32_t SearchContentTypeAction(const TContentType& aContentType) const;
    // That entry's action; 0 (default) when there is none.
    [[nodiscard]] int32_t SearchAction(const TContentType& aContentType) const;
    // The index of an entry other than aExcept with aContentType's type and subtype, searched entry
    // by entry so that it holds whatever the order; -1 when none.
    [[nodiscard]] int32_t SearchOther(const TContentType& aContentType, int32_t aExcept) const;
    // Replaces the items by copies of aSrcList's items that copy; false for a null source, which
    // leaves the list as it was.
    [[nodiscard]] bool CopyFromContentTypeActionList(const TContentTypeActionList* aSrcList);
    // Appends one action for every subtype of the global subtype tables and sorts the list; false
    // when the tables have not been created.
    [[nodiscard]] bool SetDefaultValues();
};
