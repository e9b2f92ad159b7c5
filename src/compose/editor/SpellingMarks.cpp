#include "compose/editor/SpellingMarks.h"

#include <algorithm>

#include "compose/editor/SyntaxRichEdit.h"
#include "compose/spelling/SpellingWords.h"

bool TSpellingMarks::BuildWordList(TWordList& aList) {
    FEditor.UpdateCheckedCharLimits();
    const QString text = FEditor.GetSelection(0, FEditor.RawTextLength());
    int first = std::max(0, FEditor.FirstCheckedChar());
    int last = std::min(int(text.size()), FEditor.LastCheckedChar());
    // Whole pieces at both ends, up to the next space: neither a cut word nor a cut address is
    // checked.
    while (first > 0 && !text[first - 1].isSpace()) {
        --first;
    }
    while (last < text.size() && !text[last].isSpace()) {
        ++last;
    }
    return first < last && AppendWords(QStringView(text).mid(first, last - first), first, aList);
}

void TSpellingMarks::ResetSpellingMarks() {
    FEditor.BeginUpdate();
    FEditor.ResetWave(0, FEditor.RawTextLength());
    FEditor.EndUpdate();
}

void TSpellingMarks::ApplySpellingMarks(const TWordList& aList) {
    FEditor.BeginUpdate();
    const int first = FEditor.FirstCheckedChar();
    const int last = FEditor.LastCheckedChar();
    FEditor.ResetWave(first, last);
    for (const TWordItem& word : aList) {
        const int end = word.Idx + int(word.Text.size());
        if (!word.Correct && end >= first && last >= word.Idx) {
            FEditor.SetWave(word.Idx, end);
        }
    }
    FEditor.EndUpdate();
}
