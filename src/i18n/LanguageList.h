#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"
#include "i18n/Translations.h"

// One stored language without its texts.
struct TLanguageItem {
    QString Name;
    int32_t ID {NoLangID};
    int32_t Code {0};
    int32_t SubCode {0};
};

// The stored languages, for the language menu. Owns its items; not locked.
class TLanguageList : public TFastList<TLanguageItem> {
public:
    TLanguageList() = default;
    ~TLanguageList();

    [[nodiscard]] bool AddLanguage(const QString& aName, int32_t aID, int32_t aCode, int32_t aSubCode);
    // Appends a copy of aItem; false for a null item.
    [[nodiscard]] bool AddLanguage(const TLanguageItem* aItem);
    // Replaces the items by copies of aSrcList's; true only when the list is then not empty.
    [[nodiscard]] bool CopyFromList(const TLanguageList* aSrcList);
};
