#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// One language of the table: its tag ("en-US", "zh-CHS", "sr-SP-Cyrl"), English description and
// Windows primary and sub-language codes.
struct TLanguageInfo {
    QString Description;
    QString LanguageCode;
    uint16_t WinLangCode = 0;
    uint16_t WinLangSubCode = 0;
};

// The program's one table of languages: 229 rows in a fixed order, which callers keep as indexes.
// Row 0 is the wildcard "*", described by the translated text "All". Rows are not unique ("es-ES"
// twice; several pairs share their Windows codes): every search answers the first match. Used by
// one thread at a time; only row 0's description changes after construction.
class TLanguageCodeList {
public:
    static constexpr int32_t RowCount = 229;
    // As a sub-code: compare the primary code only.
    static constexpr int32_t AnySubCode = -1;

    TLanguageCodeList();

    // The first row with this primary code and, unless aWinLangSubCode is AnySubCode, this
    // sub-code; -1 when none.
    [[nodiscard]] int32_t SearchWinLangCode(int32_t aWinLangCode, int32_t aWinLangSubCode) const;
    // The first row with this tag, the letters A to Z compared without regard to case and every
    // other character exactly; with aReplaceUnderscore "_" reads as "-". -1 when none.
    [[nodiscard]] int32_t SearchLanguageCode(const QString& aLanguageCode, bool aReplaceUnderscore) const;
    // The first row with this description, under the same case rule; -1 when none.
    [[nodiscard]] int32_t SearchDescription(const QString& aDescription) const;

    // Empty outside 0 .. RowCount - 1.
    [[nodiscard]] QString GetDescription(int32_t aIndex) const;
    [[nodiscard]] QString GetLanguageCode(int32_t aIndex) const;
    // A copy of the row; row 0 outside the table.
    [[nodiscard]] TLanguageInfo GetItem(int32_t aIndex) const;
    // Appends every description, row 0 first; false without a list.
    [[nodiscard]] bool GetAllLanguageDescriptions(QStringList* aDescriptions) const;

    // Takes row 0's description again from the language now in force.
    void UpdateTranslation();

private:
    QString FAllDescription;
};
