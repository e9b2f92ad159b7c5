#pragma once

#include "compose/rtf/RTFContolWord.h"

// \binN with the N characters of binary data after it, taken by count whatever they hold.
class TRTFBinControlWord : public TRTFContolWord {
public:
    TRTFBinControlWord(TRTFDocument* aOwnerDocument, int32_t aTag)
        : TRTFContolWord(aOwnerDocument, aTag, QString()) {}

    [[nodiscard]] const QString& Data() const { return FData; }
    void SetData(const QString& aData) { FData = aData; }
    // The count written is the data's own, which is shorter than N when the text ended early.
    [[nodiscard]] QString AsRTFString() const override;

private:
    QString FData;
};
