#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"
#include "i18n/Translations.h"

// Whole languages on their way between the settings store and the language manager. Owns its
// items; not locked (its users guard it).
class TTranslationList : public TFastList<TTranslations> {
public:
    TTranslationList() = default;
    ~TTranslationList();

    // Appends a copy of each language of aSrcList after the items already here; false for a null
    // source or a failure (the copies made so far stay).
    [[nodiscard]] bool CopyFromList(const TTranslationList* aSrcList);
    // Frees the language at aIdx and removes its slot; false for an index outside the list.
    bool DeleteAndFreeTranslation(int32_t aIdx);
    // Index of the first language with this code and sub-code, or -1.
    [[nodiscard]] int32_t SearchTranslation(int32_t aCode, int32_t aSubCode) const;
    // Index of the first language with exactly this name, or -1.
    [[nodiscard]] int32_t SearchTranslation(const QString& aName) const;
    // Appends a new, unstored language with the texts of the language at aSrcIdx and the given
    // code, sub-code and name; answers its index, or -1.
    [[nodiscard]] int32_t CreateTranslation(int32_t aSrcIdx, int32_t aNewCode, int32_t aNewSubCode,
                                            const QString& aNewName);
    // Writes the language at aIdx as a translation file.
    [[nodiscard]] bool ExportTranslation(int32_t aIdx, const QString& aFileName) const;
    // Reads a translation file into a new, unstored language and appends it; texts the file does
    // not give stay empty.
    [[nodiscard]] bool ImportTranslation(const QString& aFileName);

private:
    [[nodiscard]] const TTranslations* ItemAt(int32_t aIdx) const;
};
