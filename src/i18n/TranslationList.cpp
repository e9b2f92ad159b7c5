#include "i18n/TranslationList.h"

#include <exception>
#include <memory>
#include <utility>

#include <QFileInfo>

TTranslationList::~TTranslationList() {
    ClearAndFree();
}

const TTranslations* TTranslationList::ItemAt(int32_t aIdx) const {
    return aIdx >= 0 && aIdx < Count() ? Items[static_cast<size_t>(aIdx)] : nullptr;
}

bool TTranslationList::CopyFromList(const TTranslationList* aSrcList) {
    if (aSrcList == nullptr)
        return false;
    try {
        // By index over the count taken first, so a list may copy itself onto its end.
        const int32_t count = aSrcList->Count();
        for (int32_t i = 0; i < count; ++i) {
            auto copy = std::make_unique<TTranslations>();
            copy->LoadFromTranslations(aSrcList->Items[static_cast<size_t>(i)]);
            AddOwned(std::move(copy));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTranslationList::DeleteAndFreeTranslation(int32_t aIdx) {
    if (aIdx < 0 || aIdx >= Count())
        return false;
    delete Items[static_cast<size_t>(aIdx)];
    Delete(aIdx);
    return true;
}

int32_t TTranslationList::SearchTranslation(int32_t aCode, int32_t aSubCode) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const TTranslations* item = ItemAt(i);
        if (item != nullptr && item->LangCode() == aCode && item->LangSubCode() == aSubCode)
            return i;
    }
    return -1;
}

int32_t TTranslationList::SearchTranslation(const QString& aName) const {
    for (int32_t i = 0; i < Count(); ++i) {
        const TTranslations* item = ItemAt(i);
        if (item != nullptr && item->LangName() == aName)
            return i;
    }
    return -1;
}

int32_t TTranslationList::CreateTranslation(int32_t aSrcIdx, int32_t aNewCode, int32_t aNewSubCode,
                                            const QString& aNewName) {
    const TTranslations* source = ItemAt(aSrcIdx);
    if (source == nullptr)
        return -1;
    try {
        auto created = std::make_unique<TTranslations>();
        created->SetLangName(aNewName);
        created->SetLangCode(aNewCode);
        created->SetLangSubCode(aNewSubCode);
        created->CopyFromTranslations(source);
        return AddOwned(std::move(created));
    } catch (const std::exception&) {
        return -1;
    }
}

bool TTranslationList::ExportTranslation(int32_t aIdx, const QString& aFileName) const {
    const TTranslations* item = ItemAt(aIdx);
    return item != nullptr && item->SaveToFile(aFileName);
}

bool TTranslationList::ImportTranslation(const QString& aFileName) {
    if (aFileName.isEmpty() || !QFileInfo::exists(aFileName))
        return false;
    try {
        auto imported = std::make_unique<TTranslations>();
        if (!imported->LoadFromFile(aFileName))
            return false;
        AddOwned(std::move(imported));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
