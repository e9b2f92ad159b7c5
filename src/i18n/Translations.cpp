/*
 * Keeps one language's fields and texts without any locking and builds the bulk operations from
 * the class's own virtual accessors. Loading, copying and searching go through the setters and
 * getters instead of the fields, so a derived class that overrides those accessors takes part in
 * each step. Reading and writing files is left to the functions of TranslationFile.h, which
 * receive the object itself.
 */
#include "i18n/Translations.h"

#include "i18n/TranslationFile.h"

namespace {

// Both item accessors rely on this test, because operator[] of std::array checks nothing: 1884
// passes, -1 and 1885 do not.
[[nodiscard]] bool ValidIndex(int32_t aIndex) {
    return aIndex >= 0 && aIndex < TranslationItemCount;
}

} // namespace

void TTranslations::SetLangName(const QString& aValue) {
    FName = aValue;
}

void TTranslations::SetLangID(int32_t aValue) {
    FLangID = aValue;
}

void TTranslations::SetLangCode(int32_t aValue) {
    FLangCode = aValue;
}

void TTranslations::SetLangSubCode(int32_t aValue) {
    FLangSubCode = aValue;
}

void TTranslations::SetItem(int32_t aIndex, const QString& aItem) {
    if (ValidIndex(aIndex))
        FList[static_cast<size_t>(aIndex)] = aItem;
}

QString TTranslations::LangName() const {
    return FName;
}

int32_t TTranslations::LangID() const {
    return FLangID;
}

int32_t TTranslations::LangCode() const {
    return FLangCode;
}

int32_t TTranslations::LangSubCode() const {
    return FLangSubCode;
}

QString TTranslations::GetItem(int32_t aIndex) const {
    return ValidIndex(aIndex) ? FList[static_cast<size_t>(aIndex)] : QString();
}

void TTranslations::LoadFromTranslations(const TTranslations* aSrcTrans) {
    if (aSrcTrans == nullptr)
        return;
    SetLangName(aSrcTrans->LangName());
    SetLangID(aSrcTrans->LangID());
    SetLangCode(aSrcTrans->LangCode());
    SetLangSubCode(aSrcTrans->LangSubCode());
    CopyFromTranslations(aSrcTrans);
}

bool TTranslations::LoadFromFile(const QString& aFilePath) {
    return ReadTranslationFile(aFilePath, *this);
}

bool TTranslations::SaveToFile(const QString& aFilePath) const {
    return WriteTranslationFile(aFilePath, *this);
}

void TTranslations::CopyFromTranslations(const TTranslations* aSrcTrans) {
    if (aSrcTrans == nullptr)
        return;
    // Through the virtual accessors, so that a locked source or destination guards each text.
    for (int32_t i = 0; i < TranslationItemCount; ++i)
        SetItem(i, aSrcTrans->GetItem(i));
}

// GetItem is virtual, so in a locked language the lock is taken anew for each text, and another
// thread may change texts between two steps of the scan.
int32_t TTranslations::SearchItem(const QString& aString) const {
    for (int32_t i = 0; i < TranslationItemCount; ++i) {
        if (GetItem(i) == aString)
            return i;
    }
    return -1;
}
