#pragma once

#include <cstdint>

#include "compose/rtf/RTFTextControlSymbol.h"

// \'hh: one byte of text in the code page in force, queued with the text around it so that a
// character of several bytes decodes whole.
class TRTFHexControlSymbol : public TRTFTextControlSymbol {
public:
    TRTFHexControlSymbol(TRTFDocument* aOwnerDocument, uint8_t aValue)
        : TRTFTextControlSymbol(aOwnerDocument, u'\''), FValue(aValue) {}

    [[nodiscard]] uint8_t Value() const { return FValue; }
    [[nodiscard]] QString AsRTFString() const override;
    [[nodiscard]] QString RawText() const override { return QString(QChar(char16_t(FValue))); }
    [[nodiscard]] QString AsString() const override;
    // A reference to the decoded character; empty when the byte decodes to nothing.
    [[nodiscard]] QString AsHTMLString() const override;

private:
    uint8_t FValue = 0;
};
