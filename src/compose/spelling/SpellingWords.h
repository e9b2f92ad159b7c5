#pragma once

#include <cstdint>

#include <QStringView>

#include "broker/spelling/WordItem.h"

// Whether a character separates words: ASCII punctuation, controls and spaces, the Latin-1 signs,
// the multiplication and division signs. Letters, digits, the apostrophe and everything above
// U+00FF belong to words.
[[nodiscard]] bool IsWordDelimiter(char16_t aChar);

// Appends the words of aText, a window of an editor's text that starts at position aFirstIdx, each
// with its position and Correct true. Web addresses and mail addresses are not words to check and
// add nothing. True when a word was appended.
bool AppendWords(QStringView aText, int32_t aFirstIdx, TWordList& aList);
