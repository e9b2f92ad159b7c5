#include "i18n/LanguageList.h"

#include <exception>
#include <memory>

TLanguageList::~TLanguageList() {
    ClearAndFree();
}

bool TLanguageList::AddLanguage(const QString& aName, int32_t aID, int32_t aCode, int32_t aSubCode) {
    try {
        AddOwned(std::make_unique<TLanguageItem>(TLanguageItem {aName, aID, aCode, aSubCode}));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TLanguageList::AddLanguage(const TLanguageItem* aItem) {
    return aItem != nullptr && AddLanguage(aItem->Name, aItem->ID, aItem->Code, aItem->SubCode);
}

bool TLanguageList::CopyFromList(const TLanguageList* aSrcList) {
    if (aSrcList == nullptr)
        return false;
    if (aSrcList == this)
        return Count() > 0;
    ClearAndFree();
    for (int32_t i = 0; i < aSrcList->Count(); ++i) {
        if (!AddLanguage(aSrcList->Items[static_cast<size_t>(i)]))
            return false;
    }
    return Count() > 0;
}
