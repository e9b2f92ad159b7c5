#pragma once

#include "compose/rtf/RTFTextControlSymbol.h"

// \- and \_, optional and non-breaking hyphens, both written as "-".
class TRTFHyphenControlSymbol : public TRTFTextControlSymbol {
public:
    using TRTFTextControlSymbol::TRTFTextControlSymbol;

    [[nodiscard]] QString RawText() const override { return QStringLiteral("-"); }
    [[nodiscard]] QString AsHTMLString() const override { return RawText(); }
};
