#pragma once

#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFTextPool.h"

// \binN with the N characters of binary data after it, taken by count whatever they hold.
class TRTFBinControlWord : public TRTFContolWord {
public:
    TRTFBinControlWord(TRTFDocument* aOwnerDocument, int32_t aTag) : TRTFContolWord(aOwnerDocument, aTag) {}

    [[nodiscard]] QString Data() const;
    void SetData(TRTFTextSlice aData) {
        FDataStart = aData.Start;
        FDataLength = aData.Length;
    }
    // The count written is the data's own, which is shorter than N when the text ended early.
    [[nodiscard]] QString AsRTFString() const override;

private:
    int32_t FDataStart = 0; // in the document's text pool
    int32_t FDataLength = 0;
};
