#pragma once

#include "compose/rtf/RTFContolWord.h"

// \uN with the fallback characters that followed it, which the tokenizer takes so that they are
// not read as text.
class TRTFUControlWord : public TRTFContolWord {
public:
    TRTFUControlWord(TRTFDocument* aOwnerDocument, int32_t aTag, const QString& aExtra)
        : TRTFContolWord(aOwnerDocument, aTag, QString()), FExtra(aExtra) {}

    [[nodiscard]] const QString& Extra() const { return FExtra; }
    [[nodiscard]] QString AsRTFString() const override;

private:
    QString FExtra;
};
