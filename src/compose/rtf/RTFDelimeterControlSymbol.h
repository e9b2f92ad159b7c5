/*
 * Passes an escaped backslash or brace through as its own one-character text; HTML needs no
 * escaping for these three.
 */
#pragma once

#include "compose/rtf/RTFTextControlSymbol.h"

// \\, \{ and \}: the escaped character itself as text.
class TRTFDelimeterControlSymbol : public TRTFTextControlSymbol {
public:
    using TRTFTextControlSymbol::TRTFTextControlSymbol;

    [[nodiscard]] QString RawText() const override { return QString(Name()); }
    [[nodiscard]] QString AsHTMLString() const override { return RawText(); }
};
