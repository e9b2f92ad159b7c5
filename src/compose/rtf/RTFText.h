#pragma once

#include "compose/rtf/RTFNode.h"
#include "compose/rtf/RTFTextPool.h"

// A run of text exactly as written between control words, symbols and braces.
class TRTFText : public TRTFNode {
public:
    TRTFText(TRTFDocument* aOwnerDocument, TRTFTextSlice aText)
        : TRTFNode(aOwnerDocument), FStart(aText.Start), FLength(aText.Length) {}
    TRTFText(TRTFDocument* aOwnerDocument, QStringView aText);

    [[nodiscard]] QString Text() const;
    [[nodiscard]] QString AsRTFString() const override { return Text(); }
    // Decoded in the node's code page, line breaks removed.
    [[nodiscard]] QString AsString() const override;
    [[nodiscard]] QString RawText() const override { return Text(); }
    // Undecoded, line breaks removed, escaped with white space collapsed.
    [[nodiscard]] QString AsHTMLString() const override;

    void Process(TProcessingInfo& aProcessingInfo) override { ProcessText(aProcessingInfo); }
    void ConvertToHTML(TRTFHTMLWriter& aWriter) const override;

private:
    int32_t FStart = 0; // in the document's text pool
    int32_t FLength = 0;
};
