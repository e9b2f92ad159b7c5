#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// What the hub needs of the table of languages (language tags, descriptions and the Windows
// language codes): the Accept-Language list, the default dictionary language and the language
// entry points. Indexes are the table's rows; the searches answer the first matching row or -1.
class TLanguageCodeTable {
public:
    // As a sub-code: compare the primary code only.
    static constexpr int32_t AnySubCode = -1;

    virtual ~TLanguageCodeTable() = default;
    TLanguageCodeTable(const TLanguageCodeTable&) = delete;
    TLanguageCodeTable& operator=(const TLanguageCodeTable&) = delete;

    [[nodiscard]] virtual int32_t SearchWinLangCode(int32_t aWinLangCode, int32_t aWinLangSubCode) const = 0;
    // Letters compared without regard to case; with aReplaceUnderscore "_" reads as "-".
    [[nodiscard]] virtual int32_t SearchLanguageCode(const QString& aLanguageCode,
                                                     bool aReplaceUnderscore) const = 0;
    // Empty for an index outside the table.
    [[nodiscard]] virtual QString GetDescription(int32_t aIndex) const = 0;
    [[nodiscard]] virtual QString GetLanguageCode(int32_t aIndex) const = 0;
    // Appends every description in row order.
    [[nodiscard]] virtual bool GetAllLanguageDescriptions(QStringList& aDescriptions) const = 0;
    // Takes the translated texts of the language now in force.
    virtual void UpdateTranslation() = 0;

protected:
    TLanguageCodeTable() = default;
};
