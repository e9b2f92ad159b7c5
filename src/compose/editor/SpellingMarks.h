#pragma once

#include "broker/spelling/WordItem.h"

class TSyntaxRichEdit;

// Cuts an editor's checked window into words for the spell checker and puts the verdicts on the
// text as marks. The window is widened to whole words at its ends.
class TSpellingMarks {
public:
    explicit TSpellingMarks(TSyntaxRichEdit& aEditor) : FEditor(aEditor) {}

    // Appends the words of the checked window (recomputed first); true when there was one.
    bool BuildWordList(TWordList& aList);
    // The marks of the misspelt words that touch the checked window, in place of the window's old
    // ones. aList must be the list built for this text.
    void ApplySpellingMarks(const TWordList& aList);
    // Takes the marks off the checked window (after an edit, until the next answer).
    void ResetSpellingMarks();

private:
    TSyntaxRichEdit& FEditor;
};
