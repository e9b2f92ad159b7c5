#pragma once

#include "compose/rtf/RTFContolWord.h"

// \uN with the fallback characters that followed it (after the word's space delimiter), which the
// tokenizer takes so that they are not read as text.
class TRTFUControlWord : public TRTFContolWord {
public:
    TRTFUControlWord(TRTFDocument* aOwnerDocument, int32_t aTag)
        : TRTFContolWord(aOwnerDocument, aTag, QString()) {}

    [[nodiscard]] const QString& Extra() const { return FExtra; }
    void SetExtra(const QString& aExtra) { FExtra = aExtra; }
    [[nodiscard]] QString AsRTFString() const override;

private:
    QString FExtra;
};
