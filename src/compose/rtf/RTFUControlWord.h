#pragma once

#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFTextPool.h"

// \uN with the fallback characters that followed it (after the word's space delimiter), which the
// tokenizer takes so that they are not read as text.
class TRTFUControlWord : public TRTFContolWord {
public:
    TRTFUControlWord(TRTFDocument* aOwnerDocument, int32_t aTag) : TRTFContolWord(aOwnerDocument, aTag) {}

    [[nodiscard]] QString Extra() const;
    void SetExtra(TRTFTextSlice aExtra) {
        FExtraStart = aExtra.Start;
        FExtraLength = aExtra.Length;
    }
    [[nodiscard]] QString AsRTFString() const override;

private:
    int32_t FExtraStart = 0; // in the document's text pool
    int32_t FExtraLength = 0;
};
