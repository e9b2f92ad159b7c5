/*
 * Carries out a spelling task by selecting its language and then choosing a routine by the task's
 * concrete type. Results are written into the task itself, as Correct flags on its words or as a
 * new list of suggestions. The stop callback is asked before each word, so a stopped run leaves a
 * partly processed task. A task of some other type only has its language selected.
 */
#include "compose/spelling/SpellingTaskRunner.h"

#include <QStringList>

#include "broker/spelling/SpellingTask_NextWord.h"
#include "broker/spelling/SpellingTask_Suggestions.h"
#include "broker/spelling/SpellingTask_WordList.h"
#include "compose/spelling/SpellChecker.h"

namespace {

// The position just past the word: "word" at 10 gives 14. The sum is 64-bit, so a large index
// cannot overflow.
int64_t WordEnd(const TWordItem& aWord) {
    return int64_t(aWord.Idx) + aWord.Text.size();
}

void RunWordList(TSpellChecker& aChecker, TSpellingTask_WordList& aTask,
                 const std::function<bool()>& aTerminated) {
    for (size_t i = aTask.WordList.size(); i-- > 0 && !aTerminated();) {
        TWordItem& word = aTask.WordList[i];
        // Both ends are inclusive, so a word from 10 to 14 is checked for a range that starts at
        // 14 or ends at 10. Words outside the range keep their flag.
        if (WordEnd(word) >= aTask.WordListStart && aTask.WordListEnd >= word.Idx) {
            word.Correct = aChecker.CheckSpelling(word.Text);
        }
    }
}

void RunNextWord(TSpellChecker& aChecker, TSpellingTask_NextWord& aTask,
                 const std::function<bool()>& aTerminated) {
    for (TWordItem& word : aTask.WordList) {
        if (aTerminated()) {
            return;
        }
        // A word ending at or before the position is skipped: one from 10 to 14 is skipped at 14
        // but checked at 13. If no misspelt word follows, no flag changes.
        if (WordEnd(word) <= aTask.WordIdx || aChecker.CheckSpelling(word.Text)) {
            continue;
        }
        word.Correct = false;
        return;
    }
}

void RunSuggestions(TSpellChecker& aChecker, TSpellingTask_Suggestions& aTask,
                    const std::function<bool()>& aTerminated) {
    QStringList suggestions;
    (void)aChecker.GetSuggestions(aTask.MisspelledWord, suggestions);
    // The list is cleared even when nothing was found, so an empty list means no suggestions.
    // Suggestions have no place in the text, hence index 0.
    aTask.WordList.clear();
    for (const QString& suggestion : suggestions) {
        if (aTerminated()) {
            return;
        }
        aTask.WordList.push_back(TWordItem {suggestion, 0, true});
    }
}

} // namespace

void RunSpellingTask(TSpellChecker& aChecker, TSpellingTask& aTask,
                     const std::function<bool()>& aTerminated) {
    // Done for each task, since one checker serves tasks in different languages.
    aChecker.SetLanguage(aTask.Language);
    if (auto* list = dynamic_cast<TSpellingTask_WordList*>(&aTask)) {
        RunWordList(aChecker, *list, aTerminated);
    } else if (auto* next = dynamic_cast<TSpellingTask_NextWord*>(&aTask)) {
        RunNextWord(aChecker, *next, aTerminated);
    } else if (auto* suggestions = dynamic_cast<TSpellingTask_Suggestions*>(&aTask)) {
        RunSuggestions(aChecker, *suggestions, aTerminated);
    }
}
