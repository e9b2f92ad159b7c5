#pragma once

#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFTextPool.h"

// A word kept with its name as written: a destination or a word without behaviour that leads its
// group. The handled words, far more numerous, carry no name of their own.
class TRTFNamedContolWord : public TRTFContolWord {
public:
    TRTFNamedContolWord(TRTFDocument* aOwnerDocument, int32_t aTag, TRTFTextSlice aName)
        : TRTFContolWord(aOwnerDocument, aTag), FNameStart(aName.Start), FNameLength(aName.Length) {}

    // Without a name of its own (\rtf), the word of its tag.
    [[nodiscard]] QString Name() const override;

private:
    int32_t FNameStart = 0; // in the document's text pool
    int32_t FNameLength = 0;
};
