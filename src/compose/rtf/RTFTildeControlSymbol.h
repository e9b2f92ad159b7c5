/*
 * Stands for \~ with two forms: a plain space as raw text, which the inherited AsString returns
 * too, and an entity as HTML.
 */
#pragma once

#include "compose/rtf/RTFTextControlSymbol.h"

// \~, the non-breaking space, converted as a plain space.
class TRTFTildeControlSymbol : public TRTFTextControlSymbol {
public:
    explicit TRTFTildeControlSymbol(TRTFDocument* aOwnerDocument)
        : TRTFTextControlSymbol(aOwnerDocument, u'~') {}

    [[nodiscard]] QString RawText() const override { return QStringLiteral(" "); }
    [[nodiscard]] QString AsHTMLString() const override { return QStringLiteral("&nbsp;"); }
};
