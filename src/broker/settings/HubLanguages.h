#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>

#include "broker/settings/LanguageCodeTable.h"

// The hub's language entry points over its table of languages, and what the table tells the hub's
// settings: the Accept-Language list and the default dictionary language. Without a table every
// entry point answers its default (index 0, empty texts, false), the Accept-Language list is empty
// and the dictionary language is en_US.
class THubLanguages {
public:
    // aTable may be null.
    explicit THubLanguages(std::unique_ptr<TLanguageCodeTable> aTable);
    ~THubLanguages();
    THubLanguages(const THubLanguages&) = delete;
    THubLanguages& operator=(const THubLanguages&) = delete;

    [[nodiscard]] int32_t SearchLanguage(int32_t aLangCode, int32_t aSubLangCode) const;
    [[nodiscard]] int32_t SearchLanguage(const QString& aLangStr) const;
    [[nodiscard]] QString GetLanguageDescription(int32_t aIndex) const;
    // The language tag of a row; empty outside the table.
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const;
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList& aDescriptions) const;
    void UpdateTranslation();

    // The tags of the interface language aLanguageID (primary language in the low 10 bits, the
    // sub-language above), then the language alone, Spanish for the languages of Spain, and "*",
    // joined by commas.
    [[nodiscard]] QString BuildAcceptLanguageList(uint16_t aLanguageID) const;
    // The tag of aLanguageID written with "_" when aDicFolder (ending in "/") holds its ".aff" and
    // ".dic" files; en_US otherwise.
    [[nodiscard]] QString DefaultDicLanguage(uint16_t aLanguageID, const QString& aDicFolder) const;

private:
    std::unique_ptr<TLanguageCodeTable> FLanguageCodes;
};
