#pragma once

#include "compose/rtf/RTFTextControlSymbol.h"

// \- and \_: the optional hyphen (U+00AD, shown only where a line breaks) and the non-breaking
// hyphen (U+2011). Neither has a byte of its own in every code page, so they are written as
// characters.
class TRTFHyphenControlSymbol : public TRTFTextControlSymbol {
public:
    using TRTFTextControlSymbol::TRTFTextControlSymbol;

    [[nodiscard]] char16_t Character() const { return Name() == u'-' ? u'\u00AD' : u'\u2011'; }
    [[nodiscard]] QString AsString() const override { return QString(QChar(Character())); }
    [[nodiscard]] QString AsHTMLString() const override;
    void ConvertToHTML(TRTFHTMLWriter& aWriter) const override;
};
