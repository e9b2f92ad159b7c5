#pragma once

#include <functional>

class TSpellChecker;
class TSpellingTask;

// Runs one spelling task on the checker's thread: the verdicts of a word-list task's words that
// touch its range, the first misspelt word after a next-word task's position, or the suggestions
// for a word. aTerminated is asked between words; a terminated run stops where it is.
void RunSpellingTask(TSpellChecker& aChecker, TSpellingTask& aTask, const std::function<bool()>& aTerminated);
