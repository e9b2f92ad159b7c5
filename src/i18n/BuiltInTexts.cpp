#include "i18n/BuiltInTexts.h"

#include <string>

#include "i18n/Translations.h"

// The tables, generated into BuiltInTexts<Language>.cpp by scripts/gen-builtin-texts.py.
extern const char16_t* const BuiltInEnglishTable[TranslationItemCount];
extern const char16_t* const BuiltInSpanishTable[TranslationItemCount];
extern const char16_t* const BuiltInFrenchTable[TranslationItemCount];

namespace {

[[nodiscard]] const char16_t* const* TableOf(int32_t aLangCode) {
    switch (aLangCode) {
    case BuiltInEnglishCode:
        return BuiltInEnglishTable;
    case BuiltInSpanishCode:
        return BuiltInSpanishTable;
    case BuiltInFrenchCode:
        return BuiltInFrenchTable;
    default:
        return nullptr;
    }
}

} // namespace

QString BuiltInText(int32_t aLangCode, int32_t aIndex) {
    const char16_t* const* table = TableOf(aLangCode);
    if (table == nullptr || aIndex < 0 || aIndex >= TranslationItemCount)
        return {};
    const char16_t* text = table[aIndex];
    // The tables are static: the string shares their storage instead of copying it.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text),
                                static_cast<qsizetype>(std::char_traits<char16_t>::length(text)));
}

int32_t RestoreEmptyBuiltInTexts(TTranslations& aLanguage) {
    const int32_t code = aLanguage.LangCode();
    if (TableOf(code) == nullptr || aLanguage.LangSubCode() != 0)
        return 0;
    int32_t restored = 0;
    for (int32_t i = 0; i < TranslationItemCount; ++i) {
        if (aLanguage.GetItem(i).isEmpty()) {
            aLanguage.SetItem(i, BuiltInText(code, i));
            ++restored;
        }
    }
    return restored;
}
