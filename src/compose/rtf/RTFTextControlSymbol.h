#pragma once

#include "compose/rtf/RTFContolSymbol.h"

// The symbols that stand for text share the processing and the conversion of text runs.
class TRTFTextControlSymbol : public TRTFContolSymbol {
public:
    using TRTFContolSymbol::TRTFContolSymbol;

    [[nodiscard]] QString AsString() const override { return RawText(); }
    void Process(TProcessingInfo& aProcessingInfo) override { ProcessText(aProcessingInfo); }
    void ConvertToHTML(TRTFHTMLWriter& aWriter) const override;
};
