#pragma once

#include <cstdint>

#include <QString>

class TTranslations;

// The three languages the program carries in its own code, under their Windows language codes
// (sub-code 0 for each).
inline constexpr int32_t BuiltInEnglishCode = 9;
inline constexpr int32_t BuiltInSpanishCode = 10;
inline constexpr int32_t BuiltInFrenchCode = 12;

// Built-in text aIndex (0 .. 1884) of the language aLangCode; empty for another code or index.
// Every built-in text is non-empty and on one line.
[[nodiscard]] QString BuiltInText(int32_t aLangCode, int32_t aIndex);

// Gives each empty text of a built-in language (its code and sub-code 0) the built-in wording of
// that number and leaves every other text as the user edited it; answers how many texts it filled
// (0 for a language that is not built in). Repairing a stored built-in language this way keeps
// the user's edits, where putting back the whole built-in table would lose them.
int32_t RestoreEmptyBuiltInTexts(TTranslations& aLanguage);
