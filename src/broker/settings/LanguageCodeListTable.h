/*
 * Adapts TLanguageCodeList to the interface the hub works with, so the hub depends on
 * TLanguageCodeTable alone and any other table could take its place.
 */
#pragma once

#include "broker/settings/LanguageCodeTable.h"
#include "core/LanguageCodeList.h"

// The hub's table of languages: the program's one table, TLanguageCodeList.
class TLanguageCodeListTable final : public TLanguageCodeTable {
public:
    TLanguageCodeListTable() = default;

    [[nodiscard]] int32_t SearchWinLangCode(int32_t aWinLangCode, int32_t aWinLangSubCode) const override;
    [[nodiscard]] int32_t SearchLanguageCode(const QString& aLanguageCode,
                                             bool aReplaceUnderscore) const override;
    [[nodiscard]] QString GetDescription(int32_t aIndex) const override;
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const override;
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList& aDescriptions) const override;
    void UpdateTranslation() override;

private:
    // Held by value: it is built and destroyed with this object, and UpdateTranslation changes
    // this list in place.
    TLanguageCodeList FList;
};
