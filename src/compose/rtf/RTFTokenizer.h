#pragma once

#include <cstdint>

#include <QString>

#include "compose/rtf/RTFSource.h"

class TRTFDocument;
class TRTFGroup;

// One forward scan of an RTF text that appends its groups, words, symbols and text runs to a
// document. Groups are opened and closed by moving the current group, never by recursion.
class TRTFTokenizer {
public:
    TRTFTokenizer(TRTFDocument& aDocument, TRTFSource aRTFString);

    // False when a backslash ends the text or a token follows the close of the document's group.
    [[nodiscard]] bool Run();

private:
    void ParseText();
    void ParseControlWord();
    void ParseControlSymbol();
    // Adds a word without behaviour, from its backslash at aStart, to the group's folded words.
    void FoldWord(qsizetype aStart);
    // Adds the source from aStart to here to the group's folded words.
    void Fold(qsizetype aStart);
    [[nodiscard]] int32_t SkipCount() const;
    // Where the fallback character at aPos ends; aPos itself when none starts there.
    [[nodiscard]] qsizetype FallbackCharacterEnd(qsizetype aPos) const;
    [[nodiscard]] static int32_t ParameterValue(QStringView aText);
    template <class TNode> void Append(TNode* aNode);

    TRTFDocument& FDocument;
    const TRTFSource FRTFString;
    qsizetype FRTFStringPos = 0; // 0-based
    TRTFGroup* FNewParentNode = nullptr;
};
