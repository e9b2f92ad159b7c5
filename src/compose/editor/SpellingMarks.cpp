#include "compose/editor/SpellingMarks.h"

#include <algorithm>

#include "compose/editor/SyntaxRichEdit.h"
#include "compose/spelling/SpellingWords.h"

bool TSpellingMarks::BuildWordList(TWordList& aList) {
    // The longest piece of text between spaces that is widened to whole at the window's ends.
    constexpr int kMargin = 256;
    FEditor.UpdateCheckedCharLimits();
    const int length = FEditor.RawTextLength();
    int first = std::max(0, FEditor.FirstCheckedChar());
    int last = std::min(length, FEditor.LastCheckedChar());
    const int textStart = std::max(0, first - kMargin);
    const QString text = FEditor.GetSelection(textStart, std::min(length, last + kMargin));
    first -= textStart;
    last -= textStart;
    // Whole pieces at both ends, up to the next space: neither a cut word nor a cut address is
    // checked.
    while (first > 0 && !text[first - 1].isSpace()) {
        --first;
    }
    while (last < text.size() && !text[last].isSpace()) {
        ++last;
    }
    return first < last && AppendWords(QStringView(text).mid(first, last - first), textStart + first, aList);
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
