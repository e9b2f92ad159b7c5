/*
 * Passes each call of the hub's language table on to the program's own list, which does the
 * searching and holds the texts.
 */
#include "broker/settings/LanguageCodeListTable.h"

int32_t TLanguageCodeListTable::SearchWinLangCode(int32_t aWinLangCode, int32_t aWinLangSubCode) const {
    return FList.SearchWinLangCode(aWinLangCode, aWinLangSubCode);
}

int32_t TLanguageCodeListTable::SearchLanguageCode(const QString& aLanguageCode,
                                                   bool aReplaceUnderscore) const {
    return FList.SearchLanguageCode(aLanguageCode, aReplaceUnderscore);
}

QString TLanguageCodeListTable::GetDescription(int32_t aIndex) const {
    return FList.GetDescription(aIndex);
}

QString TLanguageCodeListTable::GetLanguageCode(int32_t aIndex) const {
    return FList.GetLanguageCode(aIndex);
}

bool TLanguageCodeListTable::GetAllLanguageDescriptions(QStringList& aDescriptions) const {
    // The list takes a pointer, so the reference is turned into one here and is therefore never
    // null. The list's answer goes back unchanged.
    return FList.GetAllLanguageDescriptions(&aDescriptions);
}

void TLanguageCodeListTable::UpdateTranslation() {
    FList.UpdateTranslation();
}
